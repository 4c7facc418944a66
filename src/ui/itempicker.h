#pragma once
// A list to pick one item from, with a line above it that filters the list as the user types: a file
// of thousands of entries is searched by a few letters of a name. Items that cannot be used are marked
// before one is chosen: greyed, with why after the name and in their tooltip; they can still be chosen,
// for the caller to say why in full.

#include <QDialog>
#include <QStringList>

#include <optional>

class QLineEdit;
class QListWidget;

namespace qm {

class ItemPicker : public QDialog {
  public:
    // `problems`: empty, or one per item, empty for an item that can be used ("3D camera (cam_pitch)").
    ItemPicker(QWidget* parent, const QString& label, const QStringList& items,
               const QStringList& problems = {});

    // The index in `items` of the current item, when one is shown and selected.
    std::optional<int> chosenIndex() const;
    // The items shown, in order: those whose text holds the filter, in any case.
    QStringList shownItems() const;

    QLineEdit* filter() const { return filter_; }

  private:
    void applyFilter(const QString& text);

    QLineEdit* filter_;
    QListWidget* list_;
};

} // namespace qm
