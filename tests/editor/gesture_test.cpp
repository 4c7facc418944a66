#include "editor/editsession.h"
#include "platform/random.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qm {

void PrintTo(const Triangle& t, std::ostream* os); // transform_test.cpp

namespace {

// Default table: triangle 1 is X (138,316), O (65,212), Y (284,136); triangle 2 is X (54,230),
// O (17,16), Y (303,7).
constexpr Triangle kFirst{{138, 316}, {65, 212}, {284, 136}};
constexpr Triangle kSecond{{54, 230}, {17, 16}, {303, 7}};
constexpr PointF kSecondO{17, 16};

class Gestures : public ::testing::Test {
  protected:
    Gestures() {
        editor.startWithDefaults();
        start = editor.livePoints();
    }
    Triangle triangle(int m) const { return editor.triangleOf(m); }
    // A whole drag: hover at the press position, press, moves, release.
    void drag(MouseButton button, TShiftState keys, std::initializer_list<std::pair<int, int>> path) {
        const TShiftState held = keys | (button == MouseButton::Left     ? ssLeft
                                         : button == MouseButton::Middle ? ssMiddle
                                                                         : ssRight);
        auto it = path.begin();
        session.mouseMove(keys, it->first, it->second);
        session.mouseDown(button, held, it->first, it->second);
        for (++it; it != path.end(); ++it)
            session.mouseMove(held, it->first, it->second);
        session.mouseUp(button);
    }
    // The gesture is one undo step, undo gives back the start and redo the result.
    void expectOneStep() {
        const Table after = editor.livePoints();
        EXPECT_EQ(session.history().undoSteps(), 1u);
        ASSERT_TRUE(session.undo());
        EXPECT_EQ(editor.livePoints(), start);
        ASSERT_TRUE(session.redo());
        EXPECT_EQ(editor.livePoints(), after);
    }

    Editor editor;
    EditSession session{editor};
    Table start;
};

TEST_F(Gestures, CtrlDragTurnsTheTriangleByThePointersAngleAboutItsOrigin) {
    // Grab the X point of triangle 2 and carry it round the origin by 40° anticlockwise.
    const double angle = -40 * std::numbers::pi / 180;
    const Triangle target = rotated(kSecond, kSecondO, angle);
    drag(MouseButton::Left, ssCtrl, {{54, 230}, {120, 200}, {target.x.x, target.x.y}});
    const double travelled = *pointerAngle(kSecondO, {54, 230}, {double(target.x.x), double(target.x.y)});
    EXPECT_EQ(triangle(2), rotated(kSecond, kSecondO, travelled));
    EXPECT_LE(std::abs(triangle(2).x.x - target.x.x), 1);
    EXPECT_LE(std::abs(triangle(2).x.y - target.x.y), 1);
    EXPECT_EQ(triangle(2).o, kSecond.o);
    EXPECT_EQ(triangle(1), kFirst);
    EXPECT_EQ(editor.SelPt, 4); // the press selected the grabbed handle
    expectOneStep();
}

TEST_F(Gestures, CtrlShiftSnapsTheTurnAndTheScale) {
    drag(MouseButton::Left, ssCtrl | ssShift, {{54, 230}, {100, 230}});
    const double travelled = *pointerAngle(kSecondO, {54, 230}, {100, 230});
    EXPECT_EQ(triangle(2), rotated(kSecond, kSecondO, snappedAngle(travelled)));
    EXPECT_NE(snappedAngle(travelled), travelled);

    // A scale started with Shift snaps while Ctrl joins it, and follows the pointer again once it lets go.
    editor.startWithDefaults();
    const TShiftState scaling = ssLeft | ssShift;
    session.mouseMove(0, 303, 7);
    session.mouseDown(MouseButton::Left, scaling, 303, 7);
    session.mouseMove(scaling | ssCtrl, 160, 12);
    const double factor = *pointerScale(kSecondO, {303, 7}, {160, 12});
    EXPECT_EQ(triangle(2), scaled(kSecond, kSecondO, snappedScale(factor)));
    session.mouseMove(scaling, 160, 12);
    EXPECT_EQ(triangle(2), scaled(kSecond, kSecondO, factor));
    session.mouseUp(MouseButton::Left);
}

TEST_F(Gestures, ShiftDragScalesByTheRatioOfThePointersDistances) {
    // Y of triangle 2 halfway towards its origin: the triangle is halved about O.
    drag(MouseButton::Left, ssShift, {{303, 7}, {200, 10}, {160, 12}});
    const double factor = *pointerScale(kSecondO, {303, 7}, {160, 12});
    EXPECT_NEAR(factor, 0.5, 0.01);
    EXPECT_EQ(triangle(2), scaled(kSecond, kSecondO, factor));
    EXPECT_EQ(triangle(2).o, kSecond.o);
    expectOneStep();
}

TEST_F(Gestures, MiddleDragAndAltDragMoveTheWholeTriangle) {
    drag(MouseButton::Middle, 0, {{65, 212}, {70, 200}, {85, 182}});
    EXPECT_EQ(triangle(1), moved(kFirst, 20, -30));
    EXPECT_EQ(triangle(2), kSecond);
    EXPECT_EQ(editor.SelPt, 2); // the press selected the handle, as a plain middle press does
    expectOneStep();

    // Alt with the left button: from any handle of the triangle; the pointer is clamped to the surface.
    drag(MouseButton::Left, ssAlt, {{303, 7}, {400, -50}});
    EXPECT_EQ(triangle(2), moved(kSecond, 321 - 303, -7));
    EXPECT_EQ(session.history().undoSteps(), 2u);
}

TEST_F(Gestures, TheChosenPivotIsUsed) {
    session.mouseMove(0, 54, 230);
    session.cyclePivot();
    ASSERT_EQ(session.pivotKind(), PivotKind::Centroid);
    const PointF centroid = pivotOf(kSecond, PivotKind::Centroid);
    EXPECT_EQ(session.pivotMark(), centroid);
    drag(MouseButton::Left, ssCtrl, {{54, 230}, {10, 250}});
    EXPECT_EQ(triangle(2), rotated(kSecond, centroid, *pointerAngle(centroid, {54, 230}, {10, 250})));

    session.cyclePivot();
    editor.startWithDefaults();
    const PointF centre{160.5, 160};
    drag(MouseButton::Left, ssShift, {{54, 230}, {20, 270}});
    EXPECT_EQ(triangle(2), scaled(kSecond, centre, *pointerScale(centre, {54, 230}, {20, 270})));
    EXPECT_EQ(session.pivotMark(), centre);
    session.cyclePivot();
    EXPECT_EQ(session.pivotKind(), PivotKind::Origin);
    EXPECT_FALSE(session.pivotMark()); // the O handle shows itself
}

TEST_F(Gestures, ComingBackToTheStartRestoresTheTriangleAndLeavesNoStep) {
    drag(MouseButton::Left, ssCtrl, {{54, 230}, {150, 120}, {300, 300}, {54, 230}});
    drag(MouseButton::Left, ssShift, {{54, 230}, {10, 40}, {300, 300}, {54, 230}});
    drag(MouseButton::Middle, 0, {{54, 230}, {0, 0}, {321, 320}, {54, 230}});
    EXPECT_EQ(editor.livePoints(), start);
    EXPECT_FALSE(session.history().canUndo());
}

TEST_F(Gestures, TurnGrabbedAtThePivotMeasuresFromTheFirstPositionAwayFromIt) {
    const TShiftState turning = ssLeft | ssCtrl;
    session.mouseMove(0, 17, 16);
    session.mouseDown(MouseButton::Left, turning, 17, 16); // the O handle is the pivot itself
    EXPECT_EQ(session.gesture(), EditSession::Gesture::Turn);
    EXPECT_EQ(session.pivotMark(), kSecondO);
    session.mouseMove(turning, 18, 17); // within reach of the pivot: no direction yet
    session.mouseMove(turning, 57, 16); // the reference direction: along x
    EXPECT_EQ(triangle(2), kSecond);
    session.mouseMove(turning, 17, 56); // a quarter turn clockwise on the screen
    EXPECT_EQ(triangle(2), rotated(kSecond, kSecondO, std::numbers::pi / 2));
    session.mouseMove(turning, 18, 16); // at the pivot again: the last step stays
    EXPECT_EQ(triangle(2), rotated(kSecond, kSecondO, std::numbers::pi / 2));
    session.mouseUp(MouseButton::Left);
    EXPECT_EQ(session.gesture(), EditSession::Gesture::None);
    EXPECT_EQ(session.history().undoSteps(), 1u);
}

TEST_F(Gestures, ModifiedPressWithNothingToGrabDoesNothing) {
    drag(MouseButton::Left, ssCtrl, {{160, 60}, {200, 200}});
    drag(MouseButton::Left, ssAlt, {{160, 60}, {200, 200}});
    drag(MouseButton::Middle, 0, {{160, 60}, {65, 212}, {200, 200}});
    EXPECT_EQ(editor.livePoints(), start);
    EXPECT_FALSE(session.history().canUndo());
}

// A press without Ctrl, Shift or Alt is the plain drag it always was, whatever keys join it later.
TEST_F(Gestures, PlainDragStaysAPlainDrag) {
    session.mouseMove(0, 65, 212);
    session.mouseDown(MouseButton::Left, ssLeft, 65, 212);
    session.mouseMove(ssLeft | ssCtrl, 100, 150);
    session.mouseMove(ssLeft | ssShift | ssAlt, 110, 160);
    session.mouseUp(MouseButton::Left);
    EXPECT_EQ(editor.Pts[2], (Point{110, 160}));
    EXPECT_EQ(editor.Pts[1], kFirst.x);
    EXPECT_EQ(session.history().undoSteps(), 1u);
}

TEST_F(Gestures, AKeyDuringAGestureClosesItAndTheHeldButtonDragsNothing) {
    const TShiftState moving = ssLeft | ssAlt;
    session.mouseMove(0, 65, 212);
    session.mouseDown(MouseButton::Left, moving, 65, 212);
    session.mouseMove(moving, 75, 212);
    ASSERT_TRUE(session.undo()); // the gesture so far is one step, and it is undone
    EXPECT_EQ(editor.livePoints(), start);
    session.mouseMove(ssLeft, 100, 100); // still held: neither the gesture nor a drag of point 2
    EXPECT_EQ(editor.livePoints(), start);
    session.mouseUp(MouseButton::Left);
    session.mouseMove(0, 17, 16); // released: plain editing again
    session.mouseDown(MouseButton::Left, ssLeft, 17, 16);
    session.mouseMove(ssLeft, 30, 30);
    EXPECT_EQ(editor.Pts[5], (Point{30, 30}));
}

TEST_F(Gestures, MiddlePressJoiningAnotherButtonIsThePlainEvent) {
    // With the right button held, the middle press deletes what is under the pointer, as a plain
    // event does, and grabs nothing: the index it leaves selected names another triangle now.
    session.mouseMove(0, 65, 212);
    session.mouseDown(MouseButton::Middle, ssRight | ssMiddle, 65, 212);
    EXPECT_EQ(editor.NumTri, 1);
    EXPECT_EQ(session.gesture(), EditSession::Gesture::None);
    session.mouseMove(ssRight | ssMiddle, 100, 100);
    EXPECT_EQ(triangle(1), kSecond);
}

TEST_F(Gestures, AMoveWithoutTheGesturesButtonEndsIt) {
    session.mouseMove(0, 65, 212);
    session.mouseDown(MouseButton::Middle, ssMiddle, 65, 212);
    session.mouseMove(ssMiddle, 75, 212);
    session.mouseMove(0, 85, 212); // the release was lost: a plain move
    EXPECT_EQ(session.gesture(), EditSession::Gesture::None);
    EXPECT_EQ(triangle(1), moved(kFirst, 10, 0));
    EXPECT_EQ(session.history().undoSteps(), 1u);
}

TEST_F(Gestures, RevisionGrowsWithEveryStepThatChangesTheTriangle) {
    const std::uint64_t before = session.revision();
    const TShiftState moving = ssMiddle;
    session.mouseMove(0, 65, 212);
    session.mouseDown(MouseButton::Middle, moving, 65, 212);
    EXPECT_EQ(session.revision(), before);
    session.mouseMove(moving, 66, 212);
    session.mouseMove(moving, 66, 212);
    session.mouseMove(moving, 67, 213);
    EXPECT_EQ(session.revision(), before + 2);
    session.mouseUp(MouseButton::Middle);
}

TEST_F(Gestures, TransformKeysActOnTheSelectedTriangleAsOneStepEach) {
    const struct {
        const char* name;
        std::function<bool(EditSession&)> key;
        Triangle expected; // triangle 2, about its O handle
    } keys[] = {
        {"H", [](EditSession& s) { return s.flipSelected(true); }, flippedHorizontally(kSecond, kSecondO)},
        {"V", [](EditSession& s) { return s.flipSelected(false); }, flippedVertically(kSecond, kSecondO)},
        {"R", [](EditSession& s) { return s.turnSelected(1); }, quarterTurned(kSecond, kSecondO, 1)},
        {"ShiftR", [](EditSession& s) { return s.turnSelected(-1); }, quarterTurned(kSecond, kSecondO, -1)},
        {"Reset", [](EditSession& s) { return s.resetSelected(); }, kDefaultTriangle},
    };
    for (const auto& k : keys) {
        Editor e;
        e.startWithDefaults();
        EditSession s(e);
        const Table before = e.livePoints();
        EXPECT_FALSE(k.key(s)) << k.name << ": nothing selected";
        EXPECT_FALSE(s.history().canUndo()) << k.name;
        e.mouseMove(0, 303, 7);
        ASSERT_TRUE(k.key(s)) << k.name;
        EXPECT_EQ(e.triangleOf(2), k.expected) << k.name;
        EXPECT_EQ(e.triangleOf(1), kFirst) << k.name;
        EXPECT_EQ(s.history().undoSteps(), 1u) << k.name;
        ASSERT_TRUE(s.undo());
        EXPECT_EQ(e.livePoints(), before) << k.name;
    }
}

TEST_F(Gestures, ATypedTriangleIsOneStep) {
    const Triangle typed = triangleOfMap(mapOfShape({0.25, 0.25, 0.5, 0, {40, 50}}));
    EXPECT_FALSE(session.setTriangle(3, typed));   // no such triangle
    EXPECT_FALSE(session.setTriangle(2, kSecond)); // nothing changes
    EXPECT_FALSE(session.history().canUndo());
    ASSERT_TRUE(session.setTriangle(2, typed));
    EXPECT_EQ(triangle(2), typed);
    EXPECT_EQ(triangle(2).o, (Point{40, 50}));
    expectOneStep();
}

TEST_F(Gestures, DuplicateAppendsAnOffsetCopyAndSelectsIt) {
    EXPECT_FALSE(session.duplicateSelected());
    session.mouseMove(0, 17, 16); // the O handle of triangle 2
    ASSERT_TRUE(session.duplicateSelected());
    ASSERT_EQ(editor.NumTri, 3);
    EXPECT_EQ(triangle(3), moved(kSecond, 10, 10));
    EXPECT_EQ(editor.SelPt, 8);                             // the copy's O handle
    EXPECT_EQ(editor.image().pixel(27 - 4, 26 - 4), kLime); // drawn selected
    // Keys now act on the copy.
    ASSERT_TRUE(session.flipSelected(true));
    EXPECT_EQ(triangle(3), flippedHorizontally(moved(kSecond, 10, 10), {27, 26}));
    EXPECT_EQ(triangle(2), kSecond);
    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(editor.livePoints(), start);

    // A full table takes no copy.
    Table full;
    for (int m = 0; m < kMaxTriangles; ++m)
        full.insert(full.end(), {kSecond.x, kSecond.o, kSecond.y});
    session.replace(full);
    editor.SelPt = 1;
    const std::size_t steps = session.history().undoSteps();
    EXPECT_FALSE(session.duplicateSelected());
    EXPECT_EQ(session.history().undoSteps(), steps);
}

TEST_F(Gestures, GestureStepsEraseTheOldHandlesAndDotsBeneathThem) {
    editor.image().setPixel(30, 30, kBlack);   // a dot in the erase box of triangle 2's O handle
    editor.image().setPixel(250, 250, kBlack); // one far away
    drag(MouseButton::Middle, 0, {{17, 16}, {117, 116}});
    EXPECT_EQ(editor.image().pixel(17, 16), kWhite);   // the O handle's old place
    EXPECT_EQ(editor.image().pixel(113, 112), kBlack); // its outline at the new place
    EXPECT_EQ(editor.image().pixel(30, 30), kWhite);
    EXPECT_EQ(editor.image().pixel(250, 250), kBlack);
    EXPECT_EQ(editor.PenMode, psNormal);
}

// Random presses, moves and releases with every button and modifier: gestures and plain editing mixed.
// The table stays sound, and undoing every step gives back the start.
TEST(GestureSoak, RandomGesturesUndoToTheStart) {
    Editor e;
    e.startWithDefaults();
    EditSession s(e);
    const Table start = e.livePoints();
    Random rng(99);
    const TShiftState keys[] = {0, ssCtrl, ssShift, ssAlt, ssCtrl | ssShift, ssCtrl | ssAlt};
    const MouseButton buttons[] = {MouseButton::Left, MouseButton::Left, MouseButton::Middle,
                                   MouseButton::Right};
    TShiftState held = 0;
    for (int k = 0; k < 20000; ++k) {
        const auto r = rng.below(100);
        int x = int(rng.below(361)) - 20, y = int(rng.below(360)) - 20;
        if (rng.below(2) == 0 && e.NumTri > 0) { // at a handle half the time, so that presses grab
            const Point p = e.Pts[1 + int(rng.below(std::uint32_t(e.liveCount())))];
            x = p.x + int(rng.below(7)) - 3;
            y = p.y + int(rng.below(7)) - 3;
        }
        const TShiftState mods = keys[rng.below(std::uint32_t(std::size(keys)))];
        if (r < 8) {
            const MouseButton b = buttons[rng.below(std::uint32_t(std::size(buttons)))];
            if (b == MouseButton::Right) { // a delete now and then: a right press, released at once
                if (rng.below(4) == 0) {
                    s.mouseDown(b, held | ssRight | mods, x, y);
                    s.mouseUp(b);
                }
                continue;
            }
            held |= b == MouseButton::Left ? ssLeft : ssMiddle;
            s.mouseDown(b, held | mods, x, y);
        } else if (r < 14 && held) {
            const MouseButton b = (held & ssLeft) ? MouseButton::Left : MouseButton::Middle;
            held &= ~(b == MouseButton::Left ? ssLeft : ssMiddle);
            s.mouseUp(b);
        } else if (r < 15) {
            s.flipSelected(rng.below(2) == 0);
        } else if (r < 16) {
            s.turnSelected(rng.below(2) ? 1 : -1);
        } else if (r < 17 && e.NumTri < 20) {
            s.duplicateSelected();
        } else if (r < 18 && e.NumTri < 2) {
            s.add();
        } else {
            s.mouseMove(held | mods, x, y);
        }
        ASSERT_GE(e.NumTri, 0);
        ASSERT_LE(e.NumTri, kMaxTriangles);
    }
    for (MouseButton b : {MouseButton::Left, MouseButton::Middle})
        s.mouseUp(b);
    ASSERT_LT(s.history().undoSteps(), History::kDepth);
    EXPECT_GT(s.history().undoSteps(), 100u); // gestures, keys and drags did change the table
    while (s.undo()) {
    }
    EXPECT_EQ(e.livePoints(), start);
}

TEST(FixedPoints, OneForEachMapThatHasOne) {
    Editor e;
    e.startWithDefaults();
    const auto points = e.fixedPoints();
    ASSERT_EQ(points.size(), 2u);
    for (int m = 1; m <= 2; ++m) {
        double x = points[std::size_t(m - 1)].x, y = points[std::size_t(m - 1)].y;
        e.ApplyMap(m, x, y);
        EXPECT_NEAR(x, points[std::size_t(m - 1)].x, 1e-9);
        EXPECT_NEAR(y, points[std::size_t(m - 1)].y, 1e-9);
    }
    e.replaceTable(std::vector<Point>{{321, 0}, {0, 0}, {0, 320}}); // the identity fixes every point
    EXPECT_TRUE(e.fixedPoints().empty());
}

} // namespace
} // namespace qm
