/*
 * Tests the main window through the WindowTest fixture, which supplies the form, its widgets via
 * inside(), the editor state via editor() and the recorded messages. They check the fixed layout
 * and captions, the tab chain and the initial drawing. They also check that check box clicks,
 * button clicks, idle calls and raw mouse events reach the editor. Each test starts from the
 * fixture's fresh window, so one test's clicks never carry into another.
 */
#include "window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace qm {
namespace {

using MainWindow = testing::WindowTest;

// Each entry pairs a widget with its expected geometry; the caption labels any failing geometry
// check and doubles as the button text.
TEST_F(MainWindow, LaysOutEveryControlAtItsPlace) {
    struct Control {
        QWidget* widget;
        QRect geometry;
        const char* caption;
    } controls[] = {
        {inside().Image1(), {0, 0, kSurfaceWidth, kSurfaceHeight}, ""},
        {inside().CheckBox1(), {8, 328, 73, 25}, "Show"},
        {inside().Button1(), {64, 328, 49, 25}, "Clean"},
        {inside().Button2(), {120, 328, 49, 25}, "Add"},
        {inside().Button3(), {184, 328, 41, 25}, "Save"},
        {inside().Button4(), {224, 328, 41, 25}, "Load"},
        {inside().LiveCheckBox(), {272, 328, 49, 25}, "Live"},
        {inside().Label1(), {8, 352, 267, 13}, "Source at GITHUB.COM"},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.caption;
        // qobject_cast yields null for the image and the label, so only the buttons and check
        // boxes get their text compared; the label's text is checked below.
        if (auto* b = qobject_cast<QAbstractButton*>(c.widget)) {
            EXPECT_EQ(b->text(), c.caption);
        }
    }
    EXPECT_EQ(inside().Label1()->text(), "Source at GITHUB.COM");
    // windowHandle() stays null until a native window exists, and winId() forces its creation.
    form->winId(); // the caption as the window system gets it, with the modified marker resolved
    EXPECT_EQ(form->windowHandle()->title(), "Quillmere");
    // The client area as it always was, below the menu bar.
    EXPECT_EQ(form->size(), QSize(321, 366 + inside().menuBarHeight()));
    // The image's top-left corner must land just below the menu bar, for example (0, 20) if the
    // bar is 20 pixels high.
    EXPECT_EQ(inside().Image1()->mapTo(form.get(), QPoint(0, 0)), QPoint(0, inside().menuBarHeight()));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()); // not resizable
    EXPECT_TRUE(form->font().bold());
    EXPECT_EQ(inside().Label1()->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(inside().Label1()->cursor().shape(), Qt::DragCopyCursor);
    EXPECT_FALSE(inside().CheckBox1()->isChecked());
    EXPECT_FALSE(inside().LiveCheckBox()->isChecked());
}

TEST_F(MainWindow, TabOrderRunsFromShowToLive) {
    const QWidget* order[] = {inside().CheckBox1(), inside().Button1(), inside().Button2(),
                              inside().Button3(),   inside().Button4(), inside().LiveCheckBox()};
    // The condition k + 1 < 6 walks the five adjacent pairs, so what follows Live in the chain is
    // not checked.
    for (int k = 0; k + 1 < 6; ++k)
        EXPECT_EQ(order[k]->nextInFocusChain(), order[k + 1]) << k;
}

TEST_F(MainWindow, StartsWithTheDefaultTrianglesDrawnAndDrawingOff) {
    // The reference is built independently from startWithDefaults, so the window must start
    // exactly as a fresh default editor does.
    Editor expected;
    expected.startWithDefaults();
    EXPECT_EQ(editor().NumTri, 2);
    EXPECT_EQ(editor().SelPt, kNoSelection);
    EXPECT_FALSE(editor().ShowFract);
    EXPECT_EQ(editor().Pts, expected.Pts);
    EXPECT_TRUE(std::equal(expected.image().bits(), expected.image().bits() + kSurfaceWidth * kSurfaceHeight,
                           editor().image().bits()));
}

TEST_F(MainWindow, ShowBoxIsMirroredIntoTheDrawingSwitch) {
    inside().CheckBox1()->click();
    EXPECT_TRUE(editor().ShowFract);
    inside().CheckBox1()->click();
    EXPECT_FALSE(editor().ShowFract);
}

TEST_F(MainWindow, ButtonsReachTheirHandlers) {
    inside().Button2()->click(); // Add
    EXPECT_EQ(editor().NumTri, 3);
    editor().image().setPixel(200, 300, kBlack);
    inside().Button1()->click(); // Clean
    EXPECT_EQ(editor().image().pixel(200, 300), kWhite);
}

// Regression: a full table must refuse Add with a message instead of writing past its end.
TEST_F(MainWindow, AddToAFullTableSaysSo) {
    // Forcing the count to the limit makes the next Add refuse: the count must stay put and
    // exactly one plain message naming 1000 must be recorded.
    editor().NumTri = kMaxTriangles;
    inside().Button2()->click();
    EXPECT_EQ(editor().NumTri, kMaxTriangles);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MessageKind::Plain);
    EXPECT_TRUE(messages[0].second.contains("1000"));
}

TEST_F(MainWindow, IdleHandlerSleepsWhileDrawingIsOff) {
    bool done = false;
    // With drawing off, the handler reports done at once; after ticking Show and granting a 100
    // microsecond budget, it reports not done.
    form->DrawFract(done);
    EXPECT_TRUE(done);
    inside().CheckBox1()->click();
    inside().setIdleBudget(std::chrono::microseconds(100));
    form->DrawFract(done);
    EXPECT_FALSE(done);
}

TEST_F(MainWindow, MouseEventsOnTheImageReachTheEditor) {
    form->show();
    // Hovering alone selects: (65, 212) is point index 2.
    QTest::mouseMove(inside().Image1(), QPoint(65, 212)); // over the origin of triangle 1
    EXPECT_EQ(editor().SelPt, 2);
    QTest::mousePress(inside().Image1(), Qt::LeftButton, {}, QPoint(65, 212));
    QTest::mouseMove(inside().Image1(), QPoint(70, 200));
    QTest::mouseRelease(inside().Image1(), Qt::LeftButton, {}, QPoint(70, 200));
    EXPECT_EQ(editor().Pts[2], (Point{70, 200}));
}

// Sends a mouse event straight to the image, with the buttons held after it.
void send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    // sendEvent delivers synchronously, so the editor's state can be checked on the very next
    // line.
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

TEST_F(MainWindow, OnlyTheLeftButtonCapturesThePointer) {
    // Select the origin of triangle 1, then move outside with each button held.
    send(inside().Image1(), QEvent::MouseMove, {65, 212}, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(editor().SelPt, 2);
    // With only the right button held, a move to (-40, 500) leaves selection 2 untouched.
    send(inside().Image1(), QEvent::MouseMove, {-40, 500}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(editor().SelPt, 2); // not delivered: a right-button move outside would select nothing
    send(inside().Image1(), QEvent::MouseMove, {-40, 500}, Qt::NoButton, Qt::LeftButton);
    // The left-held move to (-40, 500) is clamped to (0, 320).
    EXPECT_EQ(editor().Pts[2], (Point{0, 320})); // delivered, and clamped to the surface
    send(inside().Image1(), QEvent::MouseMove, {900, 100}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    // With both buttons held it still drags, and x = 900 clamps to 321 while y = 100 is kept.
    EXPECT_EQ(editor().Pts[2], (Point{321, 100})); // both buttons: a drag step
    EXPECT_EQ(editor().NumTri, 2);
}

TEST_F(MainWindow, DoubleClickSecondPressIsAnotherLeftPress) {
    send(inside().Image1(), QEvent::MouseMove, {17, 16}, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(editor().SelPt, 5);
    // No press precedes this event, yet it moves point 5 straight to (30, 40), just as a left
    // press would.
    send(inside().Image1(), QEvent::MouseButtonDblClick, {30, 40}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(editor().Pts[5], (Point{30, 40}));
}

TEST_F(MainWindow, RightPressOverAHandleDeletesItsTriangle) {
    // No hover precedes the press, yet a right press at (303, 7) removes that handle's triangle,
    // taking the count from 2 to 1.
    send(inside().Image1(), QEvent::MouseButtonPress, {303, 7}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(editor().NumTri, 1);
}

} // namespace
} // namespace qm
