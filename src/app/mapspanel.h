#pragma once
// "Maps": a window beside the main window with one row per triangle: its weight, its colour (a swatch
// with its palette index, and a colour chooser), its colour speed, and its map's coefficients both as
// a b c d e f (x' = a·x + b·y + e, y' = c·x + d·y + f, in surface pixels) and as scale x, scale y,
// rotation (degrees, clockwise on the screen), shear and translation (e, f). Typing a number moves the
// triangle's handles at once, each edit one undo step; the selected handle's triangle is the
// highlighted row, and choosing a row selects that triangle's 0 handle in the window. "Auto weights"
// sets the weights in proportion to the maps' areas.
//
// For a sketch with a flame, the part below lists the variations of the current row's map (or of the
// final transform) with their weights and parameters, its post transform and, for the final transform,
// its pre-transform; all of it can be typed, and variations added and removed. Every change is one
// undo step of the edit session.

#include "editor/editor.h"
#include "editor/editsession.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMoveEvent;
class QPushButton;
class QTableWidget;

namespace qm {

class MapsPanel : public QWidget {
    Q_OBJECT
  public:
    // A tool window of `owner`'s, placed beside it.
    MapsPanel(QWidget* owner, Editor& editor, EditSession& session);

    // Called after an edit in the panel changed the sketch: the window shows it.
    std::function<void()> OnEdited;
    // Called after choosing a row selected its triangle's handle in the window.
    std::function<void()> OnSelected;

    // The sketch changed: rows and numbers are filled in afresh.
    void tableChanged();
    // The selection may have moved: the highlighted row follows it.
    void selectionChanged();
    // Where the user last put the panel relative to the owner (kept in the desktop's settings) when
    // that place is on a screen and clear of the owner; else right of the owner, or below it when the
    // screen has no room on the right, or left of it when there is none below either.
    void placeBesideOwner();

    enum Column {
        Weight,
        Colour,
        ColourSpeed,
        A,
        B,
        C,
        D,
        E,
        F,
        ScaleX,
        ScaleY,
        Rotation,
        Shear,
        Translation,
        kColumns
    };
    QTableWidget* table() const { return table_; }

    // "Auto weights": each map's weight max(|det|, kAreaFloor · the largest |det|), the weights summing
    // to 1, as one undo step. With every |det| zero the weights are all equal.
    void autoWeights();
    static constexpr double kAreaFloor = 0.01;
    // The colour chooser (ui's ChooseColour) for the current row's map; the colour chosen becomes the
    // nearest palette entry.
    void chooseColourOfCurrentMap();

    // The flame part: which xform it shows, and its tables.
    enum class Target { Map, Final };
    enum VariationColumn { VariationName, VariationWeight, VariationParams, kVariationColumns };
    enum TransformRow { PreRow, PostRow };
    QTableWidget* variations() const { return variations_; }
    QTableWidget* transforms() const { return transforms_; } // rows PreRow, PostRow; columns a..f
    QComboBox* targetBox() const { return targetBox_; }
    QComboBox* addVariationBox() const { return addVariationBox_; }
    QPushButton* addVariationButton() const { return addVariationButton_; }
    QPushButton* removeVariationButton() const { return removeVariationButton_; }
    QPushButton* removePostButton() const { return removePostButton_; }
    QPushButton* finalButton() const { return finalButton_; }
    QPushButton* autoWeightsButton() const { return autoWeightsButton_; }
    QWidget* flamePart() const { return flamePart_; }

  protected:
    void moveEvent(QMoveEvent* event) override;
    // Keys without Ctrl, Alt or Meta belong to the panel: the window's own keys (arrows nudge, Delete
    // deletes, letters turn and flip) are shortcuts of the window, which a tool window of its shares.
    bool event(QEvent* event) override;

  private:
    void buildFlamePart();
    void fillRow(int row, const std::array<QString, kColumns>& texts, const QColor& swatch);
    void fillFlamePart();
    void cellEdited(int row, int column);
    void styleEdited(int row, int column, const QString& text);
    void currentRowChanged(int row);
    void variationEdited(int row, int column);
    void transformEdited(int row, int column);
    void addVariation();
    void removeVariation();
    void removePost();
    void toggleFinal();
    // Applies `change` to a copy of the sketch's maps and makes it one undo step; true when it changed.
    bool changeMaps(const std::function<bool(SketchMaps&)>& change);
    // Gives row `row` (of `count` maps) `style` as one undo step, and tells OnEdited when it changed.
    void setStyle(int row, std::size_t count, const MapStyle& style);
    // The xform the flame part shows inside `maps`, or null (no flame, no row, no final transform).
    flame::Xform* targetXform(SketchMaps& maps) const;
    int currentMap() const; // 0-based, or -1
    QColor colourAt(double position) const;
    void rememberPlace();

    QWidget* owner_;
    Editor& editor_;
    EditSession& session_;
    QTableWidget* table_;
    QPushButton* autoWeightsButton_;
    QPushButton* colourButton_;
    QWidget* flamePart_;
    QComboBox* targetBox_;
    QLabel* targetLabel_;
    QTableWidget* variations_;
    QComboBox* addVariationBox_;
    QPushButton* addVariationButton_;
    QPushButton* removeVariationButton_;
    QTableWidget* transforms_;
    QPushButton* removePostButton_;
    QPushButton* finalButton_;
    bool filling_ = false; // cells written by tableChanged are not edits
    bool placing_ = false; // a move made by placeBesideOwner is not the user's
};

} // namespace qm
