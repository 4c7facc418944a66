/*
 * Table-driven and pixel tests for the Editor's plain mouse handling. Each parameterised case
 * starts from the default table, may run its setup, then replays its steps through apply. After
 * every step it checks the triangle count, the selected index and any listed points. The pixel
 * tests check what drags, hovers and deletes erase and redraw on the image. The soak test feeds a
 * long run of random events and checks that the count stays within 0..kMaxTriangles and that every
 * live point stays on the surface.
 */
#include "editor/editor.h"
#include "platform/random.h"
#include "printers.h"
#include "surface_art.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>

namespace qm {
namespace {

// Default table: 1 (138,316) x · 2 (65,212) 0 · 3 (284,136) y · 4 (54,230) x · 5 (17,16) 0 · 6 (303,7) y.

struct Event {
    // The kind picks which Editor call apply makes; Add uses neither the shift state nor the
    // coordinates.
    enum Kind { Move, Down, Add } kind;
    TShiftState shift = 0;
    int x = 0, y = 0;
};
Event move(int x, int y, TShiftState s = 0) {
    return {Event::Move, s, x, y};
}
// No button is given here: apply derives it from the shift state, so a press with ssLeft is a left
// press and any other state is a right press.
Event press(int x, int y, TShiftState s) {
    return {Event::Down, s, x, y};
}
Event add() {
    return {Event::Add};
}

// numTri and selPt are compared after every step, while points names only the indices worth
// checking and leaves the rest unchecked.
struct Expect {
    int numTri;
    int selPt;
    std::vector<std::pair<int, Point>> points = {}; // (index, where it must be)
};

struct Step {
    Event event;
    Expect expect;
};

// setup may be null; it runs after startWithDefaults, so it edits the default table rather than
// building one.
struct MouseCase {
    const char* name;
    std::function<void(Editor&)> setup; // after the default table
    std::vector<Step> steps;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << c.name;
}

void apply(Editor& e, const Event& ev) {
    switch (ev.kind) {
    case Event::Move:
        e.mouseMove(ev.shift, ev.x, ev.y);
        break;
    case Event::Down: {
        // ssLeft wins over every other bit, so a state such as ssLeft | ssRight still makes a left
        // press.
        const MouseButton b = (ev.shift & ssLeft) ? MouseButton::Left : MouseButton::Right;
        e.mouseDown(b, ev.shift, ev.x, ev.y);
        break;
    }
    case Event::Add:
        e.addTriangle();
        break;
    }
}

class MouseEditing : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseEditing, EachEventLeavesTheExpectedTable) {
    Editor e;
    e.startWithDefaults();
    if (GetParam().setup) GetParam().setup(e);
    // Events are counted from 1, so the failure messages name the event as it is listed in the
    // case.
    int n = 0;
    for (const Step& step : GetParam().steps) {
        ++n;
        apply(e, step.event);
        EXPECT_EQ(e.NumTri, step.expect.numTri) << "after event " << n;
        EXPECT_EQ(e.SelPt, step.expect.selPt) << "after event " << n;
        for (const auto& [i, p] : step.expect.points)
            EXPECT_EQ(e.Pts[i], p) << "point " << i << " after event " << n;
    }
}

// The O handles of triangles 1 and 2 in the default table, at points 2 and 5.
const Point kO1{65, 212}, kO2{17, 16};

// A hit zone reaches three pixels each way, so a 7×7 box: from (65,212), x 68 hits and x 69
// misses, y 208 misses. A miss selects 8 while two triangles are live, which becomes a real point
// once a third is added, and kNoSelection on an empty table. Clamping keeps x in 0..kSurfaceWidth
// and y in 0..kSurfaceHeight, both inclusive.
INSTANTIATE_TEST_SUITE_P(
    Table, MouseEditing,
    ::testing::Values(
        MouseCase{"HoverSelectsTheHandleUnderThePointerAndAMissSelectsNone",
                  nullptr,
                  {{move(66, 214), {2, 2}}, {move(200, 200), {2, 8}}, {move(302, 9), {2, 6}}}},
        MouseCase{"HitZoneIsSevenBySeven",
                  nullptr,
                  {{move(68, 215), {2, 2}},
                   {move(69, 212), {2, 8}},
                   {move(65, 208), {2, 8}},
                   {move(62, 209), {2, 2}}}},
        MouseCase{"LeftDragMovesTheSelectedPointAndClampsToTheSurfaceInclusive",
                  nullptr,
                  {{move(66, 213), {2, 2}},
                   {press(66, 213, ssLeft), {2, 2, {{2, {66, 213}}}}},
                   {move(100, 150, ssLeft), {2, 2, {{2, {100, 150}}}}},
                   {move(5000, 9000, ssLeft), {2, 2, {{2, {kSurfaceWidth, kSurfaceHeight}}}}},
                   {move(-7, -9, ssLeft), {2, 2, {{2, {0, 0}}}}},
                   {move(INT32_MIN, INT32_MAX, ssLeft), {2, 2, {{2, {0, 320}}}}}}},
        MouseCase{"SelectionChangesOnlyOnPlainEvents",
                  nullptr,
                  {{move(65, 212), {2, 2}},
                   {move(17, 16, ssLeft), {2, 2, {{2, kO2}, {5, kO2}}}},
                   {move(17, 16), {2, 2}}}}, // two points coincide now; the lower index wins
        MouseCase{
            "OverlappingZonesLowestIndexWinsAndIsDragged",
            [](Editor& e) {
                // Point 4, triangle 2's X, is put one pixel from point 2 so that their hit zones
                // overlap; the press must drag only point 2.
                e.Pts[4] = {67, 214};
            },
            {{move(66, 213), {2, 2}}, {press(66, 213, ssLeft), {2, 2, {{2, {66, 213}}, {4, {67, 214}}}}}}},
        MouseCase{"BothButtonsTogetherAreADragStep",
                  nullptr,
                  {{move(65, 212), {2, 2}}, {move(80, 80, ssLeft | ssRight), {2, 2, {{2, {80, 80}}}}}}},
        MouseCase{"RightPressDeletesTheTriangleAndKeepsTheHitIndex",
                  nullptr,
                  {{press(303, 7, ssRight), {1, 6, {{1, {138, 316}}, {2, kO1}, {3, {284, 136}}}}}}},
        MouseCase{"RightPressAwayFromHandlesDeletesNothing", nullptr, {{press(200, 200, ssRight), {2, 8}}}},
        MouseCase{"RightButtonSweepDeletesEveryTriangleItPasses",
                  [](Editor& e) { e.addTriangle(); },
                  {{move(17, 16, ssRight), {2, 5, {{4, {10, 100}}, {5, {10, 10}}}}},
                   {move(12, 12, ssRight), {1, 5}},
                   {move(65, 212, ssRight), {0, 2}},
                   {move(66, 212, ssRight), {0, kNoSelection}}}},
        MouseCase{"MiddleButtonMoveIsPlain", nullptr, {{move(65, 212, ssMiddle), {2, 2, {{2, kO1}}}}}},
        MouseCase{"LeftPressAwayFromEveryHandleMovesNothing",
                  nullptr,
                  {{move(200, 200), {2, 8}},
                   {press(200, 200, ssLeft), {2, 8, {{2, kO1}, {5, kO2}}}},
                   {move(65, 212, ssLeft), {2, 8, {{2, kO1}}}}}},
        MouseCase{"StaleSelectionAfterADeleteDragsTheNewOccupant",
                  nullptr,
                  {{press(65, 212, ssRight), {1, 2, {{2, kO2}}}},
                   {press(65, 212, ssLeft), {1, 2, {{2, kO1}, {1, {54, 230}}}}}}},
        MouseCase{"MissIndexBecomesLiveAfterAdd",
                  nullptr,
                  {{move(200, 200), {2, 8}},
                   {add(), {3, 8}},
                   {press(150, 150, ssLeft), {3, 8, {{8, {150, 150}}}}}}},
        MouseCase{"EmptyTableNeverHitsAndItsMissStaysDeadAfterAdds",
                  [](Editor& e) { e.NumTri = 0; },
                  {{move(65, 212), {0, kNoSelection}},
                   {press(65, 212, ssRight), {0, kNoSelection}},
                   {add(), {1, kNoSelection}},
                   {add(), {2, kNoSelection}},
                   {press(10, 10, ssLeft), {2, kNoSelection, {{2, {10, 10}}, {5, {10, 10}}}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pixel checks ---------------------------------------------------------------------------------------

using testing::countIn;

// The erase box is larger than the 7×7 handle square, so a dot at (80,200), 15 pixels from point
// 2, is erased, while the one at (250,250) survives.
TEST(MouseDrawing, DragErasesDotsUnderTheOldHandleAndRedrawsHandlesNotDots) {
    Editor e;
    e.startWithDefaults();
    e.image().setPixel(80, 200, kBlack);  // a dot inside the erase box of point 2, off every handle
    e.image().setPixel(250, 250, kBlack); // and one far away
    e.mouseMove(0, 65, 212);
    e.mouseMove(ssLeft, 150, 150);
    EXPECT_EQ(e.image().pixel(80, 200), kWhite);
    EXPECT_EQ(e.image().pixel(250, 250), kBlack);
    EXPECT_EQ(e.PenMode, psNormal);
    // The square is drawn four pixels out from its point: 150 − 4 = 146 is its outline and 148
    // lies inside it.
    EXPECT_EQ(e.image().pixel(146, 146), kBlack); // the square's outline at its new place
    EXPECT_EQ(e.image().pixel(148, 148), kWhite); // normal style again, not highlighted
    // The lime highlight drawn by the hover at (65,212) is gone everywhere once the drag has
    // redrawn the handles.
    EXPECT_EQ(countIn(e.image(), kLime, 0, 0, kSurfaceWidth, kSurfaceHeight), 0);
}

TEST(MouseDrawing, HoverHighlightsAndMovingOnRestoresTheNormalStyle) {
    Editor e;
    e.startWithDefaults();
    e.mouseMove(0, 65, 212);
    EXPECT_EQ(e.image().pixel(61, 208), kLime);
    EXPECT_EQ(e.image().pixel(63, 210), kBlack);
    e.mouseMove(0, 200, 200);
    EXPECT_EQ(e.image().pixel(61, 208), kBlack);
    EXPECT_EQ(e.image().pixel(63, 210), kWhite);
}

// The first move misses, so nothing is selected and the held-button moves drag nothing; the
// highlight met on the way stays until DrawAll.
TEST(MouseDrawing, LeftDragWithoutSelectionLeavesHighlightsBehind) {
    Editor e;
    e.startWithDefaults();
    e.mouseMove(0, 200, 200);
    e.mouseMove(ssLeft, 65, 212);
    e.mouseMove(ssLeft, 200, 200);
    EXPECT_EQ(e.image().pixel(61, 208), kLime); // stays until the next full redraw
    e.DrawAll();
    EXPECT_EQ(e.image().pixel(61, 208), kBlack);
}

// The right press at triangle 2's Y handle deletes triangle 2; triangle 1 is drawn again
// afterwards.
TEST(MouseDrawing, DeleteErasesTheWholeTriangle) {
    Editor e;
    e.startWithDefaults();
    e.image().setPixel(160, 12, kBlack); // a dot on the erased edge O–Y of triangle 2
    e.mouseDown(MouseButton::Right, ssRight, 303, 7);
    // The 40×40 corner around (17,16) holds triangle 2's O handle and its label, so after the
    // delete it must hold no black pixel.
    EXPECT_EQ(countIn(e.image(), kBlack, 0, 0, 40, 40), 0); // origin of triangle 2 and its label
    EXPECT_EQ(e.image().pixel(160, 12), kWhite);
    EXPECT_EQ(e.image().pixel(61, 208), kBlack); // triangle 1 redrawn
}

// A long random session: moves anywhere (far outside the surface too), presses with random shift
// states, Add and Clean. The table must stay consistent and every live point on the surface.
TEST(MouseSoak, RandomEventsKeepTheTableSound) {
    const char* env = std::getenv("QM_SOAK_EVENTS");
    // QM_SOAK_EVENTS overrides the default of a million events; atol gives 0 for text that is not
    // a number, which runs no events.
    const long events = env ? std::atol(env) : 1'000'000;
    Editor e;
    e.startWithDefaults();
    Random rng(12345);
    const TShiftState states[] = {
        0, ssLeft, ssRight, ssLeft | ssRight, ssMiddle, ssMiddle | ssLeft, ssMiddle | ssRight};
    for (long k = 0; k < events; ++k) {
        // r in 0..999 both picks the action (add 0.3%, clean 0.1%, press about 14.6%, move
        // otherwise) and, through r % 17, sends about one event in seventeen far off the surface.
        const auto r = rng.below(1000);
        // Mostly near the handles, sometimes anywhere in the 32-bit plane.
        int x = int(rng.below(341)) - 10, y = int(rng.below(340)) - 10;
        if (r % 17 == 0) {
            // Converting the unsigned value to int wraps into the full 32-bit range, negative
            // values included.
            x = int(std::uint32_t(rng.next()));
            y = int(std::uint32_t(rng.next()));
        }
        const TShiftState s = states[rng.below(std::uint32_t(std::size(states)))];
        if (r < 3)
            e.addTriangle();
        else if (r < 4)
            e.cleanPicture();
        else if (r < 150)
            e.mouseDown(MouseButton::Left, s, x, y);
        else
            e.mouseMove(s, x, y);
        ASSERT_GE(e.NumTri, 0);
        ASSERT_LE(e.NumTri, kMaxTriangles);
        // Pts is indexed from 1, so live points are 1..liveCount.
        for (int i = 1; i <= e.liveCount(); ++i) {
            // The surface spans x 0..321 and y 0..320, edges included.
            ASSERT_TRUE(e.Pts[i].x >= 0 && e.Pts[i].x <= 321 && e.Pts[i].y >= 0 && e.Pts[i].y <= 320)
                << "point " << i << " after event " << k;
        }
    }
}

} // namespace
} // namespace qm
