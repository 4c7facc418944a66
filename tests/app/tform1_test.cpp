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

TEST_F(MainWindow, LaysOutEveryControlAtItsPlace) {
    struct Control {
        QWidget* widget;
        QRect geometry;
        const char* caption;
    } controls[] = {
        {form->Image1, {0, 0, kSurfaceWidth, kSurfaceHeight}, ""},
        {form->CheckBox1, {8, 328, 73, 25}, "Show"},
        {form->Button1, {64, 328, 49, 25}, "Clean"},
        {form->Button2, {120, 328, 49, 25}, "Add"},
        {form->Button3, {184, 328, 41, 25}, "Save"},
        {form->Button4, {224, 328, 41, 25}, "Load"},
        {form->LiveCheckBox, {272, 328, 49, 25}, "Live"},
        {form->Label1, {8, 352, 267, 13}, "Source at GITHUB.COM"},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.caption;
        if (auto* b = qobject_cast<QAbstractButton*>(c.widget)) {
            EXPECT_EQ(b->text(), c.caption);
        }
    }
    EXPECT_EQ(form->Label1->text(), "Source at GITHUB.COM");
    form->winId(); // the caption as the window system gets it, with the modified marker resolved
    EXPECT_EQ(form->windowHandle()->title(), "Quillmere");
    EXPECT_EQ(form->size(), QSize(321, 366));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()); // not resizable
    EXPECT_TRUE(form->font().bold());
    EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(form->Label1->cursor().shape(), Qt::DragCopyCursor);
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_FALSE(form->LiveCheckBox->isChecked());
}

TEST_F(MainWindow, TabOrderRunsFromShowToLive) {
    const QWidget* order[] = {form->CheckBox1, form->Button1, form->Button2,
                              form->Button3,   form->Button4, form->LiveCheckBox};
    for (int k = 0; k + 1 < 6; ++k)
        EXPECT_EQ(order[k]->nextInFocusChain(), order[k + 1]) << k;
}

TEST_F(MainWindow, StartsWithTheDefaultTrianglesDrawnAndDrawingOff) {
    Editor expected;
    expected.startWithDefaults();
    EXPECT_EQ(form->editor.NumTri, 2);
    EXPECT_EQ(form->editor.SelPt, kNoSelection);
    EXPECT_FALSE(form->editor.ShowFract);
    EXPECT_EQ(form->editor.Pts, expected.Pts);
    EXPECT_TRUE(std::equal(expected.image().bits(), expected.image().bits() + kSurfaceWidth * kSurfaceHeight,
                           form->editor.image().bits()));
}

TEST_F(MainWindow, ShowBoxIsMirroredIntoTheDrawingSwitch) {
    form->CheckBox1->click();
    EXPECT_TRUE(form->editor.ShowFract);
    form->CheckBox1->click();
    EXPECT_FALSE(form->editor.ShowFract);
}

TEST_F(MainWindow, ButtonsReachTheirHandlers) {
    form->Button2->click(); // Add
    EXPECT_EQ(form->editor.NumTri, 3);
    form->editor.image().setPixel(200, 300, kBlack);
    form->Button1->click(); // Clean
    EXPECT_EQ(form->editor.image().pixel(200, 300), kWhite);
}

// Regression: a full table must refuse Add with a message instead of writing past its end.
TEST_F(MainWindow, AddToAFullTableSaysSo) {
    form->editor.NumTri = kMaxTriangles;
    form->Button2->click();
    EXPECT_EQ(form->editor.NumTri, kMaxTriangles);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MessageKind::Plain);
    EXPECT_TRUE(messages[0].second.contains("1000"));
}

TEST_F(MainWindow, IdleHandlerSleepsWhileDrawingIsOff) {
    bool done = false;
    form->DrawFract(done);
    EXPECT_TRUE(done);
    form->CheckBox1->click();
    form->idleBudget = std::chrono::microseconds(100);
    form->DrawFract(done);
    EXPECT_FALSE(done);
}

TEST_F(MainWindow, MouseEventsOnTheImageReachTheEditor) {
    form->show();
    QTest::mouseMove(form->Image1, QPoint(65, 212)); // over the origin of triangle 1
    EXPECT_EQ(form->editor.SelPt, 2);
    QTest::mousePress(form->Image1, Qt::LeftButton, {}, QPoint(65, 212));
    QTest::mouseMove(form->Image1, QPoint(70, 200));
    QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, QPoint(70, 200));
    EXPECT_EQ(form->editor.Pts[2], (Point{70, 200}));
}

// Sends a mouse event straight to the image, with the buttons held after it.
void send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

TEST_F(MainWindow, OnlyTheLeftButtonCapturesThePointer) {
    // Select the origin of triangle 1, then move outside with each button held.
    send(form->Image1, QEvent::MouseMove, {65, 212}, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(form->editor.SelPt, 2);
    send(form->Image1, QEvent::MouseMove, {-40, 500}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(form->editor.SelPt, 2); // not delivered: a right-button move outside would select nothing
    send(form->Image1, QEvent::MouseMove, {-40, 500}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(form->editor.Pts[2], (Point{0, 320})); // delivered, and clamped to the surface
    send(form->Image1, QEvent::MouseMove, {900, 100}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(form->editor.Pts[2], (Point{321, 100})); // both buttons: a drag step
    EXPECT_EQ(form->editor.NumTri, 2);
}

TEST_F(MainWindow, DoubleClickSecondPressIsAnotherLeftPress) {
    send(form->Image1, QEvent::MouseMove, {17, 16}, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(form->editor.SelPt, 5);
    send(form->Image1, QEvent::MouseButtonDblClick, {30, 40}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(form->editor.Pts[5], (Point{30, 40}));
}

TEST_F(MainWindow, RightPressOverAHandleDeletesItsTriangle) {
    send(form->Image1, QEvent::MouseButtonPress, {303, 7}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(form->editor.NumTri, 1);
}

} // namespace
} // namespace qm
