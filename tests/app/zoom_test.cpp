// The view's zoom: the window grows with the surface, the controls keep their sizes below it, the mouse
// still works in surface pixels, and the zoom chosen is remembered.
#include "printers.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Each test starts from a window that is shown and active, so that key clicks reach it and its
// sizes are the laid-out ones.
class Zoom : public testing::WindowTest {
  protected:
    Zoom() {
        form->show();
        form->activateWindow();
        // Waiting for activation before any test step makes the later key clicks land on a window
        // that can take them.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Focus goes to Button1 first, so every click starts from the same widget, whatever had focus
    // before.
    void key(int key, Qt::KeyboardModifiers mods) {
        inside().Button1()->setFocus();
        QTest::keyClick(inside().Button1(), Qt::Key(key), mods);
    }
    // `p` is a control pixel of the view, not a surface pixel; at zoom 2, surface (65, 212) shows
    // at (130..131, 424..425).
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* image = inside().Image1();
        QMouseEvent e(type, QPointF(p), image->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(image, &e);
    }
    // The seven controls below the surface, in a fixed order that the test compares index by index
    // with their places at zoom 1.
    std::vector<QRect> placesBelow() const {
        return {inside().CheckBox1()->geometry(), inside().Button1()->geometry(),
                inside().Button2()->geometry(),   inside().Button3()->geometry(),
                inside().Button4()->geometry(),   inside().LiveCheckBox()->geometry(),
                inside().Label1()->geometry()};
    }
    // Read as an int, since this file's zooms are whole; 0 when no zoom is stored yet.
    static int storedZoom() { return TForm1::settings().value("view/zoom", 0).toInt(); }
};

TEST_F(Zoom, CtrlPlusGrowsTheWindowAndTheControlsMoveDown) {
    const std::vector<QRect> atOne = placesBelow();
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        int zoom;
    } steps[] = {
        {"CtrlPlus", Qt::Key_Plus, Qt::ControlModifier, 2},
        {"CtrlEquals", Qt::Key_Equal, Qt::ControlModifier, 3},
        {"CtrlShiftPlus", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 4},
        {"AtMost4", Qt::Key_Plus, Qt::ControlModifier, 4},
        {"CtrlMinus", Qt::Key_Minus, Qt::ControlModifier, 3},
        {"CtrlZero", Qt::Key_0, Qt::ControlModifier, 1},
    };
    // The steps run in order, each from the zoom the last one left: 1 → 2 → 3 → 4, held at 4, then
    // down to 3 and back to 1.
    for (const auto& s : steps) {
        key(s.key, s.mods);
        const int k = s.zoom;
        EXPECT_EQ(form->zoom(), k) << s.name;
        EXPECT_EQ(storedZoom(), k) << s.name;
        // Worked for zoom 3: 963 wide and menu bar + 366 + 640 high, so each zoom step adds one
        // surface's 320 rows.
        EXPECT_EQ(form->size(), QSize(321 * k, inside().menuBarHeight() + 366 + 320 * (k - 1))) << s.name;
        EXPECT_EQ(inside().Image1()->geometry(), QRect(0, 0, 321 * k, 320 * k)) << s.name;
        const std::vector<QRect> places = placesBelow();
        for (std::size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ(places[i], atOne[i].translated(0, 320 * (k - 1))) << s.name << " control " << i;
    }
}

TEST_F(Zoom, MouseWorksInSurfacePixelsAndEachPixelShowsAsABlock) {
    form->setZoom(2);
    // (131, 425) halves to surface (65, 212), the second handle, so hovering selects it.
    send(QEvent::MouseMove, {2 * 65 + 1, 2 * 212 + 1}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(editor().SelPt, 2);
    send(QEvent::MouseButtonPress, {131, 425}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {201, 301}, Qt::NoButton, Qt::LeftButton);
    // The release at (201, 301) halves, rounding down, to surface (100, 150), where the handle
    // lands.
    send(QEvent::MouseButtonRelease, {201, 301}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(editor().Pts[2], (Point{100, 150}));
    // A right-button move beyond the surface's zoomed edge is not delivered, as at zoom 1.
    send(QEvent::MouseMove, {650, 100}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(editor().NumTri, 2);

    const QImage shown = inside().Image1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // 642 × 640 is the 321 × 320 surface doubled.
    ASSERT_EQ(shown.size(), QSize(642, 640));
    // Each sampled surface pixel must fill its whole 2 × 2 block, compared without the alpha byte.
    for (const auto& [x, y] : {std::pair{61, 208}, {100, 150}, {96, 146}, {200, 100}, {17, 16}})
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                EXPECT_EQ(shown.pixel(2 * x + dx, 2 * y + dy) & 0xffffff,
                          editor().image().pixel(x, y) & 0xffffff)
                    << x << ", " << y;
}

TEST_F(Zoom, TheRememberedZoomIsTakenUpAtStart) {
    TForm1::settings().setValue("view/zoom", 3);
    form = std::make_unique<TForm1>();
    EXPECT_EQ(form->zoom(), 1); // a window made by a test or harness keeps its size
    form->openAtStart(QString());
    EXPECT_EQ(form->zoom(), 3);
    // 963 is 321 × 3, and 1006 is 366 + 320 × 2.
    EXPECT_EQ(form->size(), QSize(963, inside().menuBarHeight() + 1006));
    TForm1::settings().setValue("view/zoom", 17); // out of range: held to the largest
    form = std::make_unique<TForm1>();
    form->openAtStart(QString());
    EXPECT_EQ(form->zoom(), 4);
}

} // namespace
} // namespace qm
