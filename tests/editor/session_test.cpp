#include "editor/editsession.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace qm {
namespace {

class Session : public ::testing::Test {
  protected:
    Session() { editor.startWithDefaults(); }
    Table table() const { return editor.livePoints(); }

    // Undo must give back exactly `before`, and redo exactly `after`.
    void expectUndoRedo(const Table& before, const Table& after) {
        ASSERT_TRUE(session.undo());
        EXPECT_EQ(table(), before);
        ASSERT_TRUE(session.redo());
        EXPECT_EQ(table(), after);
    }

    Editor editor;
    EditSession session{editor};
};

TEST_F(Session, AWholeDragIsOneStep) {
    const Table before = table();
    session.mouseMove(0, 65, 212);
    session.mouseDown(MouseButton::Left, ssLeft, 65, 212);
    for (int k = 1; k <= 50; ++k)
        session.mouseMove(ssLeft, 65 + k, 212 - k);
    session.mouseUp(MouseButton::Left);
    const Table after = table();
    EXPECT_EQ(after[1], (Point{115, 162}));
    EXPECT_EQ(session.history().undoSteps(), 1u);
    expectUndoRedo(before, after);
}

TEST_F(Session, DragThatEndsWhereItStartedLeavesNoStep) {
    session.mouseMove(0, 65, 212);
    session.mouseDown(MouseButton::Left, ssLeft, 65, 212);
    session.mouseUp(MouseButton::Left);
    EXPECT_FALSE(session.history().canUndo());
}

TEST_F(Session, EachKindOfEditUndoesAndRedoes) {
    struct Edit {
        const char* name;
        std::function<void(EditSession&, Editor&)> run;
    } edits[] = {
        {"RightPressDelete",
         [](EditSession& s, Editor&) { s.mouseDown(MouseButton::Right, ssRight, 303, 7); }},
        {"Add", [](EditSession& s, Editor&) { s.add(); }},
        {"LoadOrImport",
         [](EditSession& s, Editor&) {
             s.replace({{1, 2}, {3, 4}, {5, 6}});
         }},
        {"KeyboardMove",
         [](EditSession& s, Editor& e) {
             e.mouseMove(0, 17, 16);
             s.nudge(-10, 0);
         }},
        {"DeleteKey",
         [](EditSession& s, Editor& e) {
             e.mouseMove(0, 17, 16);
             s.deleteSelected();
         }},
    };
    for (const auto& edit : edits) {
        Editor e;
        e.startWithDefaults();
        EditSession s(e);
        const Table before = e.livePoints();
        edit.run(s, e);
        const Table after = e.livePoints();
        EXPECT_NE(after, before) << edit.name;
        ASSERT_TRUE(s.undo()) << edit.name;
        EXPECT_EQ(e.livePoints(), before) << edit.name;
        ASSERT_TRUE(s.redo()) << edit.name;
        EXPECT_EQ(e.livePoints(), after) << edit.name;
    }
}

TEST_F(Session, RightSweepDeletingTwoTrianglesIsTwoSteps) {
    session.mouseMove(ssRight, 303, 7);
    session.mouseMove(ssRight, 65, 212);
    EXPECT_EQ(editor.NumTri, 0);
    EXPECT_EQ(session.history().undoSteps(), 2u);
}

TEST_F(Session, KeyboardMoveIsClampedAndNeedsASelection) {
    session.nudge(5, 5); // nothing selected
    EXPECT_FALSE(session.history().canUndo());
    editor.mouseMove(0, 303, 7);
    session.nudge(10, -10);
    EXPECT_EQ(editor.Pts[6], (Point{313, 0}));
    session.nudge(10, 0);
    EXPECT_EQ(editor.Pts[6], (Point{321, 0}));
    session.nudge(10, 0); // already at the edge: no step
    EXPECT_EQ(session.history().undoSteps(), 2u);
    EXPECT_EQ(editor.PenMode, psNormal); // drawn as a drag step: a full redraw last
}

// Loaded coordinates are not clamped, so a point may sit anywhere in the 32-bit range; a keyboard move
// from there lands on the nearest edge of the surface instead of wrapping round.
TEST_F(Session, KeyboardMoveFromTheEdgesOfThe32BitRangeStopsAtTheSurface) {
    struct Case {
        const char* name;
        Point from;
        int dx, dy;
        Point to;
    } cases[] = {
        {"RightFromMax", {INT32_MAX, 5}, 1, 0, {321, 5}}, {"DownFromMax", {5, INT32_MAX}, 0, 10, {5, 320}},
        {"LeftFromMin", {INT32_MIN, 5}, -1, 0, {0, 5}},   {"UpFromMin", {5, INT32_MIN}, 0, -10, {5, 0}},
        {"RightFromMin", {INT32_MIN, 5}, 1, 0, {0, 5}},
    };
    for (const auto& c : cases) {
        session.replace({c.from, {1, 1}, {2, 2}});
        editor.SelPt = 1;
        session.nudge(c.dx, c.dy);
        EXPECT_EQ(editor.Pts[1], c.to) << c.name;
    }
}

TEST_F(Session, RevisionCountsEveryChangeOfTheTableAndNothingElse) {
    std::uint64_t seen = session.revision();
    auto changed = [&] {
        const bool news = session.revision() != seen;
        seen = session.revision();
        return news;
    };
    session.mouseMove(0, 65, 212); // hover: selects only
    EXPECT_FALSE(changed());
    session.mouseDown(MouseButton::Left, ssLeft, 65, 212); // a press where the point is
    EXPECT_FALSE(changed());
    session.mouseMove(ssLeft, 70, 212);
    EXPECT_TRUE(changed());
    session.mouseMove(ssLeft, 70, 212); // a step to the same place
    EXPECT_FALSE(changed());
    session.mouseUp(MouseButton::Left);
    EXPECT_FALSE(changed());
    session.nudge(1, 0);
    EXPECT_TRUE(changed());
    ASSERT_TRUE(session.add());
    EXPECT_TRUE(changed());
    session.deleteSelected();
    EXPECT_TRUE(changed());
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(changed());
    ASSERT_TRUE(session.redo());
    EXPECT_TRUE(changed());
    session.replace(table());
    EXPECT_TRUE(changed());
    session.mouseMove(ssRight, 10, 10); // a right press on a handle deletes
    EXPECT_TRUE(changed());
    session.mouseMove(ssRight, 160, 60); // and on empty surface does not
    EXPECT_FALSE(changed());
}

TEST_F(Session, ModifiedUntilTheTableIsTheSavedOneAgain) {
    session.markSaved();
    EXPECT_FALSE(session.modified());
    session.mouseMove(0, 303, 7);
    session.nudge(-1, 0);
    EXPECT_TRUE(session.modified());
    session.nudge(1, 0); // back where it was, by a second step
    EXPECT_FALSE(session.modified());
    session.nudge(-5, 0);
    session.markSaved();
    EXPECT_FALSE(session.modified());
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(session.modified());
    ASSERT_TRUE(session.redo());
    EXPECT_FALSE(session.modified());
}

TEST_F(Session, NewChangeAfterUndoDropsTheRedoSteps) {
    session.add();
    session.add();
    session.undo();
    EXPECT_TRUE(session.history().canRedo());
    session.mouseDown(MouseButton::Right, ssRight, 303, 7);
    EXPECT_FALSE(session.history().canRedo());
    EXPECT_FALSE(session.redo());
}

TEST_F(Session, UndoRedrawsTheHandlesAndKeepsSelectionAndDots) {
    session.add();
    editor.image().setPixel(250, 250, kBlack); // a fractal dot
    editor.SelPt = 4;
    editor.ShowFract = true;
    session.undo();
    EXPECT_EQ(editor.image().pixel(10, 10), kWhite);  // the added triangle's handles are gone
    EXPECT_EQ(editor.image().pixel(61, 208), kBlack); // the others are drawn
    EXPECT_EQ(editor.image().pixel(250, 250), kBlack);
    EXPECT_EQ(editor.SelPt, 4);
    EXPECT_TRUE(editor.ShowFract);
}

TEST(History, KeepsTheLatestThousandSteps) {
    History h;
    for (int k = 0; k < 1005; ++k)
        h.record({{k, k}});
    EXPECT_EQ(h.undoSteps(), History::kDepth);
    Table current;
    for (int k = 1004; k >= 5; --k) {
        auto back = h.undo(current);
        ASSERT_TRUE(back);
        EXPECT_EQ((*back)[0], (Point{k, k}));
        current = *back;
    }
    EXPECT_FALSE(h.undo(current));
}

} // namespace
} // namespace qm

namespace qm {
namespace {

// A handle off the surface, with and without a reach beyond it: without one, events there are clamped
// to the surface as they always were; with one, a hover selects the handle, a gesture follows the
// pointer there and an unmodified drag still lands on the surface.
TEST_F(Session, AReachBeyondTheSurfaceReachesHandlesThere) {
    session.replace({{420, 160}, {360, 160}, {360, 200}});
    const struct {
        const char* name;
        std::optional<EditSession::Reach> reach;
        int selectedAfterHover;
        Point oAfterMove; // after an Alt drag from (359, 160) to (259, 160)
    } cases[] = {
        {"NoReach", std::nullopt, kNoSelection, {360, 160}},
        {"HalfZoomCanvas", EditSession::Reach{-161, -160, 480, 479}, 2, {260, 160}},
    };
    for (const auto& c : cases) {
        session.setReach(c.reach);
        editor.SelPt = kNoSelection;
        session.mouseMove(0, 359, 160);
        if (!c.reach) {
            EXPECT_FALSE(editor.isLive(editor.SelPt)) << c.name; // clamped to x = 321: nothing there
            session.mouseDown(MouseButton::Left, ssLeft | ssAlt, 359, 160);
            session.mouseUp(MouseButton::Left);
            EXPECT_EQ(editor.Pts[2], c.oAfterMove) << c.name;
            continue;
        }
        EXPECT_EQ(editor.SelPt, c.selectedAfterHover) << c.name;
        session.mouseDown(MouseButton::Left, ssLeft | ssAlt, 359, 160);
        session.mouseMove(ssLeft | ssAlt, 259, 160);
        session.mouseUp(MouseButton::Left);
        EXPECT_EQ(editor.Pts[2], c.oAfterMove) << c.name;
        // The plain drag of the X handle from out there lands on the surface's edge.
        ASSERT_TRUE(session.undo());
        session.mouseMove(0, 420, 160);
        ASSERT_EQ(editor.SelPt, 1) << c.name;
        session.mouseDown(MouseButton::Left, ssLeft, 420, 160);
        session.mouseUp(MouseButton::Left);
        EXPECT_EQ(editor.Pts[1], (Point{321, 160})) << c.name;
    }
}

} // namespace
} // namespace qm
