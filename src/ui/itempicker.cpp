/*
 * Builds a dialog of a label, a filter line and a list, where each row keeps its index in the
 * caller's list. Typing hides the rows whose text lacks the filter, in any case, and moves the
 * current row to the first shown one when the current one was hidden. Return, OK or activating a
 * row accepts, and chosenIndex then reads back the kept index.
 */
#include "ui/itempicker.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace qm {

ItemPicker::ItemPicker(QWidget* parent, const QString& label, const QStringList& items,
                       const QStringList& problems)
    : QDialog(parent), filter_(new QLineEdit(this)), list_(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(label, this));
    filter_->setPlaceholderText(QStringLiteral("Type to filter"));
    filter_->setClearButtonEnabled(true);
    layout->addWidget(filter_);
    for (int i = 0; i < items.size(); ++i) {
        // `problems` may be shorter than `items`, or empty; an item without an entry counts as
        // usable.
        const QString problem = i < problems.size() ? problems[i] : QString();
        auto* item = new QListWidgetItem(
            problem.isEmpty() ? items[i] : items[i] + QStringLiteral(" \u2014 ") + problem, list_);
        // The shown text may carry the problem after the name, so chosenIndex reads the index from
        // this role.
        item->setData(Qt::UserRole, i);
        if (!problem.isEmpty()) {
            // Greyed with the disabled text brush, yet the row stays selectable.
            item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
            item->setToolTip(QStringLiteral("Cannot be drawn: ") + problem);
        }
    }
    list_->setUniformItemSizes(true); // thousands of entries lay out at once
    // With no items there is no row 0, so nothing is current and chosenIndex yields nothing.
    list_->setCurrentRow(0);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(filter_, &QLineEdit::textChanged, this, &ItemPicker::applyFilter);
    connect(filter_, &QLineEdit::returnPressed, this, &QDialog::accept);
    filter_->setFocus();
}

void ItemPicker::applyFilter(const QString& text) {
    QListWidgetItem* firstShown = nullptr;
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        // Matches the shown text, problem included; an empty filter shows every row.
        const bool shown = item->text().contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !firstShown) firstShown = item;
    }
    // A current row that is still shown is kept; when nothing matches, firstShown is null and no
    // row is current.
    if (!list_->currentItem() || list_->currentItem()->isHidden()) list_->setCurrentItem(firstShown);
}

std::optional<int> ItemPicker::chosenIndex() const {
    const QListWidgetItem* item = list_->currentItem();
    if (!item || item->isHidden()) return std::nullopt;
    return item->data(Qt::UserRole).toInt();
}

QStringList ItemPicker::shownItems() const {
    QStringList shown;
    for (int row = 0; row < list_->count(); ++row)
        if (!list_->item(row)->isHidden()) shown << list_->item(row)->text();
    return shown;
}

} // namespace qm
