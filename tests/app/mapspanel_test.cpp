// "Maps": the rows follow the table, a typed number moves the handles as one undo step, and the panel
// opens beside the window.
#include "app/mapspanel.h"
#include "printers.h"
#include "window_fixture.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <numbers>

namespace qm {
namespace {

constexpr Triangle kSecond{{54, 230}, {17, 16}, {303, 7}};

class Maps : public testing::WindowTest {
  protected:
    Maps() {
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        inside().Button1()->setFocus();
        QTest::keyClick(inside().Button1(), Qt::Key_M, Qt::ControlModifier);
        panel = form->findChild<MapsPanel*>();
    }
    double cell(int row, int column) const { return panel->table()->item(row, column)->text().toDouble(); }
    void type(int row, int column, const QString& text) { panel->table()->item(row, column)->setText(text); }

    MapsPanel* panel = nullptr;
};

TEST_F(Maps, CtrlMOpensItBesideTheWindowWithARowPerTriangle) {
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->frameGeometry().intersects(form->frameGeometry())); // the surface stays in reach
    ASSERT_EQ(panel->table()->rowCount(), 2);
    const AffineMap m = editor().mapOf(1);
    EXPECT_NEAR(cell(0, MapsPanel::A), m.a, 1e-6);
    EXPECT_NEAR(cell(0, MapsPanel::D), m.d, 1e-6);
    EXPECT_EQ(cell(0, MapsPanel::E), 65);
    EXPECT_EQ(cell(0, MapsPanel::F), 212);
    EXPECT_NEAR(cell(0, MapsPanel::ScaleX), shapeOf(m).scaleX, 1e-5);
    // The rows follow the table, and the highlighted row the selection.
    inside().Button2()->click(); // Add
    EXPECT_EQ(panel->table()->rowCount(), 3);
    form->mmove(0, 17, 16);
    EXPECT_EQ(panel->table()->currentRow(), 1);
    QTest::keyClick(inside().Button1(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(Maps, ATypedNumberMovesTheHandlesAsOneUndoStep) {
    const Table start = editor().livePoints();
    type(1, MapsPanel::Rotation, "30");
    MapShape shape = shapeOf(triangleMap(kSecond.x, kSecond.o, kSecond.y, kSurfaceWidth, kSurfaceHeight));
    shape.rotation = 30 * std::numbers::pi / 180;
    EXPECT_EQ(editor().triangleOf(2), triangleOfMap(mapOfShape(shape)));
    EXPECT_NEAR(cell(1, MapsPanel::Rotation), 30, 0.5); // what the rounded handles hold
    EXPECT_EQ(inside().session().history().undoSteps(), 1u);

    type(1, MapsPanel::E, "100");
    EXPECT_EQ(editor().triangleOf(2).o, (Point{100, 16}));
    type(1, MapsPanel::A, "not a number"); // refused: the cell shows the map again
    EXPECT_NEAR(cell(1, MapsPanel::A), editor().mapOf(2).a, 1e-6);
    EXPECT_EQ(inside().session().history().undoSteps(), 2u);

    form->undoClick();
    form->undoClick();
    EXPECT_EQ(editor().livePoints(), start);
    EXPECT_EQ(cell(1, MapsPanel::E), 17); // the panel follows undo
}

} // namespace
} // namespace qm
