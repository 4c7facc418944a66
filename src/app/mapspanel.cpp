#include "app/mapspanel.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace qm {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

double valueOf(const AffineMap& m, const MapShape& shape, int column) {
    switch (column) {
    case MapsPanel::A:
        return m.a;
    case MapsPanel::B:
        return m.b;
    case MapsPanel::C:
        return m.c;
    case MapsPanel::D:
        return m.d;
    case MapsPanel::E:
        return m.e;
    case MapsPanel::F:
        return m.f;
    case MapsPanel::ScaleX:
        return shape.scaleX;
    case MapsPanel::ScaleY:
        return shape.scaleY;
    case MapsPanel::Rotation:
        return shape.rotation / kDegree;
    default:
        return shape.shear;
    }
}

} // namespace

MapsPanel::MapsPanel(QWidget* owner, Editor& editor, EditSession& session)
    : QWidget(owner, Qt::Tool), owner_(owner), editor_(editor), session_(session) {
    setWindowTitle(QStringLiteral("Maps"));
    table_ = new QTableWidget(0, kColumns, this);
    table_->setHorizontalHeaderLabels(
        {"a", "b", "c", "d", "e", "f", "scale x", "scale y", "rotation°", "shear"});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(table_);
    resize(640, 240);
    connect(table_, &QTableWidget::cellChanged, this, &MapsPanel::cellEdited);
    tableChanged();
}

void MapsPanel::tableChanged() {
    filling_ = true;
    table_->setRowCount(editor_.NumTri);
    for (int m = 1; m <= editor_.NumTri; ++m) {
        const AffineMap map = editor_.mapOf(m);
        const MapShape shape = shapeOf(map);
        for (int column = 0; column < kColumns; ++column) {
            const QString text = QString::number(valueOf(map, shape, column), 'g', 6);
            QTableWidgetItem* item = table_->item(m - 1, column);
            if (!item)
                table_->setItem(m - 1, column, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
    }
    filling_ = false;
    selectionChanged();
}

void MapsPanel::selectionChanged() {
    const int row = editor_.isLive(editor_.SelPt) ? Editor::triangleHolding(editor_.SelPt) - 1 : -1;
    if (row < 0) {
        table_->clearSelection();
        return;
    }
    if (table_->currentRow() != row || table_->selectedItems().isEmpty()) table_->selectRow(row);
}

void MapsPanel::cellEdited(int row, int column) {
    if (filling_) return;
    bool ok = false;
    const double typed = table_->item(row, column)->text().trimmed().toDouble(&ok);
    const int m = row + 1;
    if (ok && std::isfinite(typed) && m <= editor_.NumTri) {
        AffineMap map = editor_.mapOf(m);
        if (column < ScaleX) {
            double* coefficient[] = {&map.a, &map.b, &map.c, &map.d, &map.e, &map.f};
            *coefficient[column] = typed;
        } else {
            MapShape shape = shapeOf(map);
            if (column == ScaleX) shape.scaleX = typed;
            if (column == ScaleY) shape.scaleY = typed;
            if (column == Rotation) shape.rotation = typed * kDegree;
            if (column == Shear) shape.shear = typed;
            map = mapOfShape(shape);
        }
        if (session_.setTriangle(m, triangleOfMap(map, editor_.W(), editor_.H())) && OnEdited) OnEdited();
    }
    // The row shows what the handles now hold, rounded to whole pixels; a number that did not read goes.
    tableChanged();
}

void MapsPanel::placeBesideOwner() {
    const QRect frame = owner_->frameGeometry();
    const QScreen* screen = owner_->screen() ? owner_->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    QPoint at(frame.right() + 8, frame.top());
    if (at.x() + width() > room.right()) at = QPoint(frame.left(), frame.bottom() + 8);
    move(at);
}

} // namespace qm
