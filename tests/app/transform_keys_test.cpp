// The transform tools in the window: modifier keys reaching the editor with the mouse, the keys on the
// selected triangle, the marks drawn over the surface and the random sketch.
#include "editor/randomsketch.h"
#include "printers.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

constexpr Triangle kFirst{{138, 316}, {65, 212}, {284, 136}};
constexpr Triangle kSecond{{54, 230}, {17, 16}, {303, 7}};

class TransformKeys : public testing::WindowTest {
  protected:
    TransformKeys() {
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        start = editor().livePoints();
    }
    // A key pressed while `focus` has the keyboard focus.
    void key(QWidget* focus, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(key), mods);
    }
    // A mouse event sent straight to the image, with the buttons held after it and the keys held.
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* image = inside().Image1();
        QMouseEvent e(type, QPointF(p), image->mapToGlobal(QPointF(p)), button, held, mods);
        QCoreApplication::sendEvent(image, &e);
    }
    // Hover at the first point, press there, move along the rest, release at the last.
    void drag(Qt::MouseButton button, Qt::KeyboardModifiers mods, std::initializer_list<QPoint> path) {
        send(QEvent::MouseMove, *path.begin(), Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, *path.begin(), button, button, mods);
        for (const QPoint& p : path)
            send(QEvent::MouseMove, p, Qt::NoButton, button, mods);
        send(QEvent::MouseButtonRelease, *std::prev(path.end()), button, Qt::NoButton, mods);
    }
    Triangle triangle(int m) const { return editor().triangleOf(m); }
    const std::vector<ViewMark>& marks() const { return inside().Image1()->marks(); }
    // The image as the screen shows it, marks included.
    QImage onScreen() const {
        return inside().Image1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    Table start;
};

TEST_F(TransformKeys, ModifiersAndTheMiddleButtonReachTheGestures) {
    const PointF o{17, 16};
    drag(Qt::LeftButton, Qt::ControlModifier, {{54, 230}, {120, 200}, {183, 156}});
    EXPECT_EQ(triangle(2), rotated(kSecond, o, *pointerAngle(o, {54, 230}, {183, 156})));
    key(inside().Button1(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor().livePoints(), start);

    drag(Qt::LeftButton, Qt::ShiftModifier, {{303, 7}, {160, 12}});
    EXPECT_EQ(triangle(2), scaled(kSecond, o, *pointerScale(o, {303, 7}, {160, 12})));
    key(inside().Button1(), Qt::Key_Z, Qt::ControlModifier);

    drag(Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, {{54, 230}, {100, 230}});
    EXPECT_EQ(triangle(2), rotated(kSecond, o, snappedAngle(*pointerAngle(o, {54, 230}, {100, 230}))));
    key(inside().Button1(), Qt::Key_Z, Qt::ControlModifier);

    drag(Qt::MiddleButton, Qt::NoModifier, {{65, 212}, {75, 200}, {85, 182}});
    EXPECT_EQ(triangle(1), moved(kFirst, 20, -30));
    key(inside().Button1(), Qt::Key_Z, Qt::ControlModifier);

    drag(Qt::LeftButton, Qt::AltModifier, {{65, 212}, {60, 222}});
    EXPECT_EQ(triangle(1), moved(kFirst, -5, 10));
    key(inside().Button1(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor().livePoints(), start);
    EXPECT_FALSE(inside().session().history().canUndo());
}

TEST_F(TransformKeys, KeysActOnTheHoveredTriangleAndUndo) {
    const PointF o{17, 16};
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        std::function<Triangle()> expected;
    } keys[] = {
        {"H", Qt::Key_H, {}, [&] { return flippedHorizontally(kSecond, o); }},
        {"V", Qt::Key_V, {}, [&] { return flippedVertically(kSecond, o); }},
        {"R", Qt::Key_R, {}, [&] { return quarterTurned(kSecond, o, 1); }},
        {"ShiftR", Qt::Key_R, Qt::ShiftModifier, [&] { return quarterTurned(kSecond, o, -1); }},
        {"CtrlBackspace", Qt::Key_Backspace, Qt::ControlModifier, [] { return kDefaultTriangle; }},
    };
    for (const auto& k : keys) {
        send(QEvent::MouseMove, {17, 16}, Qt::NoButton, Qt::NoButton);
        key(inside().Button2(), k.key, k.mods); // whichever control has the focus: not "Add"
        EXPECT_EQ(triangle(2), k.expected()) << k.name;
        EXPECT_EQ(triangle(1), kFirst) << k.name;
        EXPECT_EQ(editor().NumTri, 2) << k.name;
        EXPECT_TRUE(form->isWindowModified()) << k.name;
        key(inside().CheckBox1(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor().livePoints(), start) << k.name;
    }
    // Without a selection the keys change nothing.
    send(QEvent::MouseMove, {160, 60}, Qt::NoButton, Qt::NoButton);
    for (const auto& k : keys)
        key(inside().Button1(), k.key, k.mods);
    EXPECT_EQ(editor().livePoints(), start);
}

TEST_F(TransformKeys, CtrlDDuplicatesTheTriangleOffsetAndUndoes) {
    send(QEvent::MouseMove, {65, 212}, Qt::NoButton, Qt::NoButton);
    key(inside().CheckBox1(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(editor().NumTri, 3);
    EXPECT_EQ(triangle(3), moved(kFirst, 10, 10));
    key(inside().CheckBox1(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor().livePoints(), start);
}

TEST_F(TransformKeys, PCyclesThePivotShownAsACross) {
    send(QEvent::MouseMove, {54, 230}, Qt::NoButton, Qt::NoButton); // the X of triangle 2
    EXPECT_TRUE(marks().empty()); // the O handle is the pivot: it shows itself
    key(inside().Button1(), Qt::Key_P);
    const PointF centroid = pivotOf(kSecond, PivotKind::Centroid);
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_EQ(marks()[0], (ViewMark{ViewMark::Kind::Pivot, centroid.x, centroid.y}));
    const QImage shown = onScreen();
    const int cx = int(std::lround(centroid.x)), cy = int(std::lround(centroid.y));
    EXPECT_EQ(shown.pixel(cx + 3, cy), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(cx, cy - 3), qRgb(255, 0, 0));
    EXPECT_EQ(editor().image().pixel(cx + 3, cy), kWhite); // over the surface, not in it

    // H now flips about the centroid.
    key(inside().Button1(), Qt::Key_H);
    EXPECT_EQ(triangle(2), flippedHorizontally(kSecond, centroid));
    key(inside().Button1(), Qt::Key_Z, Qt::ControlModifier);

    key(inside().Button1(), Qt::Key_P);
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_EQ(marks()[0], (ViewMark{ViewMark::Kind::Pivot, 160.5, 160}));
    key(inside().Button1(), Qt::Key_P);
    EXPECT_TRUE(marks().empty());

    // During a turn the cross stands at the pivot, the O handle too, and goes at the release.
    send(QEvent::MouseButtonPress, {54, 230}, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_EQ(marks()[0], (ViewMark{ViewMark::Kind::Pivot, 17, 16}));
    send(QEvent::MouseButtonRelease, {54, 230}, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_TRUE(marks().empty());
}

TEST_F(TransformKeys, CtrlFTogglesTheFixedPointMarkers) {
    key(inside().CheckBox1(), Qt::Key_F, Qt::ControlModifier);
    const std::vector<PointF> fixed = editor().fixedPoints();
    ASSERT_EQ(fixed.size(), 2u);
    ASSERT_EQ(marks().size(), 2u);
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_EQ(marks()[k], (ViewMark{ViewMark::Kind::FixedPoint, fixed[k].x, fixed[k].y}));
    const QImage shown = onScreen();
    const int x = int(std::lround(fixed[0].x)), y = int(std::lround(fixed[0].y));
    EXPECT_EQ(shown.pixel(x, y - 4), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(x + 4, y), qRgb(0, 0, 255));
    // The markers follow the maps.
    send(QEvent::MouseMove, {65, 212}, Qt::NoButton, Qt::NoButton);
    key(inside().CheckBox1(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(marks()[0].kind, ViewMark::Kind::FixedPoint);
    EXPECT_EQ(marks()[0].x, editor().fixedPoints()[0].x);
    EXPECT_NE(marks()[0].x, fixed[0].x);
    key(inside().CheckBox1(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(marks().empty());
}

TEST_F(TransformKeys, CtrlRReplacesTheSketchAsOneStep) {
    editor().image().setPixel(250, 250, kBlack); // a dot of the old attractor
    key(inside().Button1(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_NE(editor().livePoints(), start);
    EXPECT_GE(editor().NumTri, kRandomMinMaps);
    EXPECT_LE(editor().NumTri, kRandomMaxMaps);
    // A fresh picture: the new handles on white, nothing else.
    Editor fresh;
    fresh.replaceTable(editor().livePoints());
    fresh.cleanPicture();
    EXPECT_TRUE(std::equal(fresh.image().bits(), fresh.image().bits() + kSurfaceWidth * kSurfaceHeight,
                           editor().image().bits()));
    EXPECT_EQ(inside().session().history().undoSteps(), 1u);
    key(inside().Button1(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor().livePoints(), start);
}

} // namespace
} // namespace qm
