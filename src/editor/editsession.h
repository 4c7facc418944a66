#pragma once
// The editor with undo: every change of the table goes through here and becomes one undo step — a
// whole left-button drag from press to release, a triangle deleted or added, a loaded or imported
// table, a keyboard move, a whole transform gesture, a transform key. Mouse events without a gesture
// reach the editor exactly as they would without the session, which only watches the table around
// them. The selection and the drawing switch are not part of the history. What the sketch holds beside
// its triangles (SketchMaps: a flame's variations, colours, xaos...) is kept in step with them here:
// a deleted triangle takes its map's data along, an added one brings a linear map, and every undo step
// restores both.
//
// Transform gestures take a whole triangle, chosen at the press, until that button is released:
//   Ctrl + left drag    turns it about its pivot by the angle the pointer turns about the pivot;
//   Shift + left drag   scales it about its pivot by the ratio of the pointer's distances from it;
//                       with Ctrl and Shift both held, turns snap to 15° and scales to 10 % steps;
//   Alt + left drag,    moves it by the pointer's travel.
//   middle drag
// The triangle is that of the handle under the pointer at the press (a modified left press selects
// it as hovering would), else that of the live selection; with neither, the press does nothing. A
// left press without Ctrl, Shift or Alt, a right press and every move outside a gesture go to the
// editor unchanged; a middle press goes there too, as the plain event that selects, before its move
// begins. Every step is computed from the triangle as grabbed and the pointer clamped to the reach,
// so returning to the start restores it exactly.
//
// The reach is where the pointer can point: the surface (0..W, 0..H), unless the view shows a larger
// part of the plane (setReach). Then a plain event beyond the surface but within the reach selects,
// highlights and (with the right button) deletes the handle there, as mouseMove does on the surface,
// and gestures follow the pointer anywhere within the reach. A drag step without a modifier lands on
// the surface whatever the reach.

#include "editor/editor.h"
#include "editor/history.h"
#include "editor/sketchmaps.h"
#include "editor/transform.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace qm {

// The table with what the sketch holds beside it: one undo step.
struct SketchState {
    Table points;
    SketchMaps maps;
    friend bool operator==(const SketchState&, const SketchState&) = default;
};

class EditSession {
  public:
    explicit EditSession(Editor& editor) : editor_(editor) {}

    void mouseMove(TShiftState shift, int x, int y);
    void mouseDown(MouseButton button, TShiftState shift, int x, int y);
    // Releasing the left button ends a drag; releasing the button of a gesture ends the gesture. It
    // changes nothing else.
    void mouseUp(MouseButton button);

    // The part of the plane the pointer reaches, in surface pixels, right and bottom included; it is
    // never smaller than the surface. Without one, the surface.
    struct Reach {
        int left = 0, top = 0, right = 0, bottom = 0;
        friend bool operator==(const Reach&, const Reach&) = default;
    };
    void setReach(std::optional<Reach> reach) { reach_ = reach; }
    Reach reach() const;

    enum class Gesture { None, Turn, Scale, Move };
    Gesture gesture() const { return gesture_ ? gesture_->kind : Gesture::None; }

    // The pivot kind the turns, scales and flips use (the O handle at first), and the next one.
    PivotKind pivotKind() const { return pivotKind_; }
    void cyclePivot() { pivotKind_ = nextPivot(pivotKind_); }
    // Where a pivot cross belongs: during a turn or scale, its pivot; otherwise, when the pivot is not
    // the O handle (which shows itself), the pivot of the selected handle's triangle; else none.
    std::optional<PointF> pivotMark() const;

    // Keys on the selected handle's triangle, about its pivot; each change is one undo step. All do
    // nothing and return false without a live selection.
    bool duplicateSelected();             // a copy kDuplicateOffset right and down, appended and selected;
                                          // false when the table is full
    bool flipSelected(bool horizontally); // mirrored left to right, or top to bottom
    bool turnSelected(int quarters);      // quarter turns, positive clockwise on the screen
    bool resetSelected();                 // back to kDefaultTriangle
    // Replaces triangle m (1-based, live) by `t` as one undo step, as a typed coefficient does; false,
    // and nothing changed, when m is not live or `t` is what it holds.
    bool setTriangle(int m, const Triangle& t);

    // Replaces what the sketch holds beside its triangles (a weight, a colour, a variation changed) as one
    // undo step; false, and nothing changed, when `maps` is what it holds. `maps` keeps the invariant of
    // SketchMaps for the live table.
    bool setMaps(SketchMaps maps);

    bool add(); // false when the table is full
    // A loaded or imported table, with what its file holds beside the triangles (`maps`, one map a
    // triangle when it is a flame).
    void replace(const Table& points, SketchMaps maps = {});
    // What the sketch holds beside its triangles, in step with the table.
    const SketchMaps& maps() const { return maps_; }
    // Moves the selected point by (dx, dy), clamped to the surface and drawn as a drag step draws.
    // Does nothing without a live selection.
    void nudge(int dx, int dy);
    // Deletes the selected point's triangle, drawn as a right press draws.
    void deleteSelected();

    bool undo();
    bool redo();
    const BasicHistory<SketchState>& history() const { return history_; }

    // Grows by one with every change of the table made here (a drag step, a key, Add, a delete, undo,
    // redo, a replaced table): whoever remembers the value it last saw knows whether there is news.
    std::uint64_t revision() const { return revision_; }

    // The table now is the one last saved, loaded or started with. modified() compares the live table
    // with it, so undoing back to it is unmodified again.
    void markSaved() { saved_ = {editor_.livePoints(), maps_}; }
    bool modified() const { return editor_.livePoints() != saved_.points || maps_ != saved_.maps; }

  private:
    // Records `before` as the table an undo step goes back to, with the maps as they are now: called
    // before the maps change, if they do.
    void record(Table before) { history_.record({std::move(before), maps_}); }
    void closeDrag(); // ends an open drag or gesture, recording its step
    // (x, y) held within the reach.
    PointF reached(int x, int y) const;
    // A plain event (no left button) for the editor: on the surface, its mouseMove; beyond it within
    // the reach, the same steps at the pointer's own position.
    void plainEvent(TShiftState shift, int x, int y);
    void beginGesture(Gesture kind, MouseButton button, int x, int y);
    void stepGesture(TShiftState shift, int x, int y);
    void finishGesture();
    // Replaces the selected handle's triangle t by change(t, its pivot) as one undo step.
    bool changeSelectedTriangle(const std::function<Triangle(const Triangle&, PointF)>& change);

    struct OpenGesture {
        Gesture kind;
        MouseButton button;
        int triangle;               // 1-based
        Triangle start;             // as grabbed
        PointF pivot;               // of `start`, for the whole gesture
        PointF press;               // the pointer at the press, clamped to the reach
        std::optional<PointF> from; // turn and scale: the first pointer position far enough from the pivot
        Table before;               // the table at the press, for undo
    };

    Editor& editor_;
    BasicHistory<SketchState> history_;
    SketchMaps maps_;
    std::optional<Table> dragStart_; // the table when the open drag began
    std::optional<OpenGesture> gesture_;
    // A gesture ended early (by a key, say) while its button is still held: the moves that button
    // still sends are not a drag of the editor's.
    std::optional<MouseButton> spentButton_;
    PivotKind pivotKind_ = PivotKind::Origin;
    std::optional<Reach> reach_;
    std::uint64_t revision_ = 0;
    SketchState saved_; // empty until markSaved(): a table with triangles is modified
};

} // namespace qm
