// "Maps": the rows follow the table, a typed number moves the handles as one undo step, weights,
// colours and a flame's variations are edited as undo steps, and the panel opens beside the window.
#include "app/mapspanel.h"
#include "document/document.h"
#include "printers.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qm {
namespace {

// The second default triangle, given in x, o, y order. Its o handle (17,16) is handle 5, and row
// 2's E cell shows 17.
constexpr Triangle kSecond{{54, 230}, {17, 16}, {303, 7}};

class Maps : public testing::WindowTest {
  protected:
    // Ctrl+M, sent with a window button focused, opens the panel. It is then looked up among the
    // window's children, so it stays null if nothing opened.
    Maps() {
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        inside().Button1()->setFocus();
        QTest::keyClick(inside().Button1(), Qt::Key_M, Qt::ControlModifier);
        panel = form->findChild<MapsPanel*>();
    }
    // Reads a cell's text as a number; text that is no number reads as 0.
    double cell(int row, int column) const { return panel->table()->item(row, column)->text().toDouble(); }
    // Sets the cell's text as a finished edit would leave it, which the panel takes as an edit.
    void type(int row, int column, const QString& text) { panel->table()->item(row, column)->setText(text); }
    const SketchMaps& maps() const { return inside().session().maps(); }
    std::size_t undoSteps() const { return inside().session().history().undoSteps(); }

    MapsPanel* panel = nullptr;
};

TEST_F(Maps, CtrlMOpensItBesideTheWindowWithARowPerTriangle) {
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->frameGeometry().intersects(form->frameGeometry())); // the surface stays in reach
    ASSERT_EQ(panel->table()->rowCount(), 2);
    // Row 0 is map 1, and its E and F cells hold the first triangle's o handle, (65, 212).
    const AffineMap m = editor().mapOf(1);
    EXPECT_NEAR(cell(0, MapsPanel::A), m.a, 1e-6);
    EXPECT_NEAR(cell(0, MapsPanel::D), m.d, 1e-6);
    EXPECT_EQ(cell(0, MapsPanel::E), 65);
    EXPECT_EQ(cell(0, MapsPanel::F), 212);
    EXPECT_NEAR(cell(0, MapsPanel::ScaleX), shapeOf(m).scaleX, 1e-5);
    // The rows follow the table, and the highlighted row the selection.
    inside().Button2()->click(); // Add
    EXPECT_EQ(panel->table()->rowCount(), 3);
    // Hovering (17,16), the second triangle's o handle, makes row 1 current.
    form->mmove(0, 17, 16);
    EXPECT_EQ(panel->table()->currentRow(), 1);
    // Ctrl+M a second time hides the panel.
    QTest::keyClick(inside().Button1(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(Maps, ATypedNumberMovesTheHandlesAsOneUndoStep) {
    const Table start = editor().livePoints();
    type(1, MapsPanel::Rotation, "30");
    // The expected triangle is the second triangle's map with its rotation set to 30 degrees,
    // turned to radians and back into handle positions.
    MapShape shape = shapeOf(triangleMap(kSecond.x, kSecond.o, kSecond.y, kSurfaceWidth, kSurfaceHeight));
    shape.rotation = 30 * std::numbers::pi / 180;
    EXPECT_EQ(editor().triangleOf(2), triangleOfMap(mapOfShape(shape)));
    EXPECT_NEAR(cell(1, MapsPanel::Rotation), 30, 0.5); // what the rounded handles hold
    EXPECT_EQ(inside().session().history().undoSteps(), 1u);

    // E moves only the o handle's x: (17,16) becomes (100,16).
    type(1, MapsPanel::E, "100");
    EXPECT_EQ(editor().triangleOf(2).o, (Point{100, 16}));
    type(1, MapsPanel::A, "not a number"); // refused: the cell shows the map again
    EXPECT_NEAR(cell(1, MapsPanel::A), editor().mapOf(2).a, 1e-6);
    // Rotation and E made one step each; the refused text made none.
    EXPECT_EQ(inside().session().history().undoSteps(), 2u);

    // Two undos bring back the starting table, and the panel's E cell shows 17 again.
    form->undoClick();
    form->undoClick();
    EXPECT_EQ(editor().livePoints(), start);
    EXPECT_EQ(cell(1, MapsPanel::E), 17); // the panel follows undo
}

TEST_F(Maps, WeightColourAndSpeedAreEachOneUndoStepAndRefuseWhatMeansNothing) {
    ASSERT_NE(panel, nullptr);
    // Map 2 of 2 starts with weight 1, colour 1 and speed 0.5, as the taken cases show. Colour 51
    // is stored as 51/255 and 256 lies past index 255. Zero weight is taken but a negative one is
    // not, and speeds above 1 are refused.
    const struct {
        const char* name;
        int column;
        QString typed;
        bool taken;
        MapStyle expected; // of map 2 of 2 when taken
    } cases[] = {
        {"weight", MapsPanel::Weight, "3", true, {3, 1, 0.5}},
        {"zero weight", MapsPanel::Weight, "0", true, {0, 1, 0.5}},
        {"negative weight", MapsPanel::Weight, "-1", false, {}},
        {"colour index", MapsPanel::Colour, "51", true, {1, 51 / 255.0, 0.5}},
        {"colour beyond the palette", MapsPanel::Colour, "256", false, {}},
        {"speed", MapsPanel::ColourSpeed, "0.25", true, {1, 1, 0.25}},
        {"speed above 1", MapsPanel::ColourSpeed, "1.5", false, {}},
        {"not a number", MapsPanel::Weight, "many", false, {}},
    };
    // Every case starts from default maps: a taken edit is undone before the next case, and a
    // refused one never changed them.
    for (const auto& c : cases) {
        const std::size_t steps = undoSteps();
        type(1, c.column, c.typed);
        EXPECT_EQ(undoSteps(), steps + (c.taken ? 1 : 0)) << c.name;
        if (c.taken) {
            EXPECT_EQ(maps().style(1, 2), c.expected) << c.name;
            EXPECT_EQ(maps().style(0, 2), defaultStyle(0, 2)) << c.name << ": the other map keeps its own";
            form->undoClick();
        }
        EXPECT_EQ(maps(), SketchMaps()) << c.name << ": undone, or never changed";
        // In every case, refused or undone, the weight cell reads 1 again.
        EXPECT_EQ(panel->table()->item(1, MapsPanel::Weight)->text(), "1")
            << c.name << ": the cell shows the map";
    }
}

TEST_F(Maps, TheColourChooserTakesTheNearestPaletteEntryAndTheSwatchShowsIt) {
    // Map 1's row is made current, so the chooser acts on map 1.
    panel->table()->setCurrentCell(0, MapsPanel::A);
    const QColor first = panel->table()->item(0, MapsPanel::Colour)->background().color(); // index 0
    // The wanted colour is map 2's swatch, palette index 255. The nearest entry must therefore be
    // 255, stored as colour 1.0.
    const QColor wanted =
        panel->table()->item(1, MapsPanel::Colour)->background().color(); // map 2: index 255
    std::uint32_t offered = 0;
    setTestColour([&](std::uint32_t initial) -> std::optional<std::uint32_t> {
        offered = initial;
        // The mask keeps only the red, green and blue bytes of the QRgb.
        return wanted.rgb() & 0xFFFFFFu;
    });
    panel->chooseColourOfCurrentMap();
    EXPECT_EQ(offered, first.rgb() & 0xFFFFFFu); // the chooser starts at the map's colour
    EXPECT_EQ(maps().style(0, 2).color, 1.0);
    EXPECT_EQ(panel->table()->item(0, MapsPanel::Colour)->text(), "255");
    EXPECT_EQ(panel->table()->item(0, MapsPanel::Colour)->background().color(), wanted);
    EXPECT_EQ(undoSteps(), 1u);
    // Cancelling the chooser adds no step.
    setTestColour([](std::uint32_t) { return std::nullopt; }); // cancelled: nothing changes
    panel->chooseColourOfCurrentMap();
    EXPECT_EQ(undoSteps(), 1u);
}

// Each row of maps: the triangles, and the weights Auto weights must give them (|det| with the floor of
// a hundredth of the largest, summing to 1).
TEST_F(Maps, AutoWeightsFollowTheAreasWithAFloorAsOneUndoStep) {
    // In the third case the sides are 80 and 160 pixels, so the determinants stand 1 to 4 and the
    // weights come out 0.2 and 0.8. In the second case the third triangle has two handles at
    // (10,10), so its area is zero and it gets the floor.
    const struct {
        const char* name;
        Table points;
    } cases[] = {
        {"the two default triangles", editor().livePoints()},
        {"a line among halvings: the floor",
         {{170, 10}, {10, 10}, {10, 170}, {330, 10}, {170, 10}, {170, 170}, {10, 10}, {10, 10}, {10, 170}}},
        {"a quarter and a half", {{90, 10}, {10, 10}, {10, 90}, {170, 10}, {10, 10}, {10, 170}}},
    };
    for (const auto& c : cases) {
        // The table is replaced before the step count is read, so only the Auto weights click is
        // counted.
        inside().session().replace(c.points);
        const std::size_t steps = undoSteps();
        const std::size_t n = c.points.size() / 3;
        std::vector<double> area;
        // Maps are numbered from 1. Each expected area is |ad − bc| of the map's linear part.
        for (int m = 1; m <= int(n); ++m) {
            const AffineMap map = editor().mapOf(m);
            area.push_back(std::abs(map.a * map.d - map.b * map.c));
        }
        const double largest = *std::max_element(area.begin(), area.end());
        double sum = 0;
        // Each area is raised to the floor before it is added to the sum.
        for (double& a : area)
            sum += (a = std::max(a, MapsPanel::kAreaFloor * largest));
        panel->autoWeightsButton()->click();
        EXPECT_EQ(undoSteps(), steps + 1) << c.name;
        const std::vector<double> weights = maps().weights(n);
        ASSERT_EQ(weights.size(), n) << c.name;
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_NEAR(weights[i], area[i] / sum, 1e-12) << c.name << ", map " << i + 1;
    }
    // The line's map has no area, and the floor's share.
    inside().session().replace(cases[1].points);
    // The first two maps have equal areas, both the largest. The flat third map's weight must
    // therefore be kAreaFloor times theirs.
    panel->autoWeightsButton()->click();
    const std::vector<double> floored = maps().weights(3);
    EXPECT_NEAR(floored[2] / floored[0], MapsPanel::kAreaFloor, 1e-12);
    // One undo takes the maps back to their defaults.
    form->undoClick();
    EXPECT_EQ(maps(), SketchMaps());
}

TEST_F(Maps, ChoosingARowSelectsItsTriangleInTheWindow) {
    panel->table()->setCurrentCell(1, MapsPanel::Weight);
    // Choosing row 1 selects handle 5, the second triangle's o.
    EXPECT_EQ(editor().SelPt, 5); // the second triangle's 0 handle
    const Surface chosen = editor().image();
    // Moving away and then onto (17,16) hovers that same handle. The pixels must match those drawn
    // when the row was chosen.
    form->mmove(0, 200, 100); // away, then hovering the same handle: the same pixels
    form->mmove(0, 17, 16);
    // The surfaces are compared element by element over width × height pixels.
    const std::size_t pixels = std::size_t(chosen.width()) * std::size_t(chosen.height());
    EXPECT_TRUE(std::equal(chosen.bits(), chosen.bits() + pixels, editor().image().bits()))
        << "drawn highlighted as hovering draws it";
    panel->table()->setCurrentCell(0, MapsPanel::Weight);
    EXPECT_EQ(editor().SelPt, 2);
    // (138,316) is handle 1, the first triangle's x, so hovering it makes row 0 current.
    form->mmove(0, 138, 316); // hovering the first triangle's x handle moves the row
    EXPECT_EQ(panel->table()->currentRow(), 0);
    EXPECT_EQ(editor().SelPt, 1);
}

TEST_F(Maps, WeightsOfTrianglesFollowAddDeleteAndDuplicate) {
    // Map 1 gets weight 4, and Add appends a map of weight 1.
    type(0, MapsPanel::Weight, "4");
    inside().Button2()->click(); // Add: weight 1
    EXPECT_EQ(maps().weights(3), (std::vector<double>{4, 1, 1}));
    form->mmove(0, 17, 16); // select the second triangle
    // The duplicate carries the second triangle's weight of 1.
    form->duplicateClick();
    EXPECT_EQ(maps().weights(4), (std::vector<double>{4, 1, 1, 1}));
    // (65,212) selects the first triangle; deleting it drops its weight of 4.
    form->mmove(0, 65, 212);
    form->deleteClick(); // the first triangle, with its weight
    EXPECT_EQ(maps().weights(3), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(panel->table()->rowCount(), 3);
}

TEST_F(Maps, WeightsAndColoursSurviveExportAndTheRecoveryFile) {
    type(0, MapsPanel::Weight, "3");
    type(1, MapsPanel::ColourSpeed, "0.2");
    QTemporaryDir files;
    // The answered .flam3 path makes the export a flame file.
    FileDialog::setTestAnswer([&](const FileDialog&) { return files.filePath("styled.flam3"); });
    ASSERT_TRUE(form->exportSketch());
    const auto exported = openFile(files.filePath("styled.flam3").toStdString());
    ASSERT_TRUE(exported.ok());
    const auto sketch = exported.value()->sketch(0);
    // The sketch must be a flame for colorSpeed to be read back.
    ASSERT_TRUE(sketch.ok() && sketch.value().flame);
    EXPECT_EQ(sketch.value().weights, (std::vector<double>{3, 1}));
    EXPECT_EQ(sketch.value().flame->xforms[1].colorSpeed, 0.2);

    // The recovery file holds them too: a parameter file could not.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !QDir(recoveryFolder()).entryList({"sketch-*.txt"}, QDir::Files).isEmpty(); }, 5000));
    const QString kept =
        QDir(recoveryFolder()).filePath(QDir(recoveryFolder()).entryList({"sketch-*.txt"}, QDir::Files)[0]);
    // The first file listed is read back and must carry the same weights and speed.
    const auto recovered = openFile(kept.toStdString());
    ASSERT_TRUE(recovered.ok());
    const auto back = recovered.value()->sketch(0);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value().weights, (std::vector<double>{3, 1}));
    EXPECT_EQ(back.value().flame->xforms[1].colorSpeed, 0.2);
}

TEST_F(Maps, AnIfsFilesProbabilitiesBecomeTheWeightsTheWindowDrawsWith) {
    QTemporaryDir files;
    const QString path = files.filePath("two.ifs");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The last number of each line is that map's probability: 0.8 and 0.2 become the weights
    // unchanged.
    file.write("two { 0.5 0 0 0.5 0 0 0.8\n 0.5 0 0 0.5 1 0 0.2 }\n");
    file.close();
    ASSERT_TRUE(form->openSketch(path));
    EXPECT_EQ(maps().weights(2), (std::vector<double>{0.8, 0.2}));
    EXPECT_EQ(cell(0, MapsPanel::Weight), 0.8);
}

// Where the panel opens: clear of the window, and where the user last put it when that is clear too.
TEST_F(Maps, OpensClearOfTheWindowAndWhereTheUserLastPutIt) {
    // Two window places: near the top-left, with room to the right, and so near the right edge
    // that the panel must go somewhere else.
    const QRect room = form->screen()->availableGeometry();
    const struct {
        const char* name;
        QPoint window;
    } places[] = {
        {"room on the right", room.topLeft() + QPoint(10, 10)},
        {"no room on the right", QPoint(room.right() - form->frameGeometry().width() - 5, room.top() + 10)},
    };
    for (const auto& p : places) {
        // Each place starts with no remembered offset and the panel hidden, so mapsClick opens the
        // panel afresh.
        TForm1::settings().remove("maps/offset");
        panel->hide();
        form->move(p.window);
        form->mapsClick();
        ASSERT_TRUE(panel->isVisible()) << p.name;
        EXPECT_FALSE(panel->frameGeometry().intersects(form->frameGeometry())) << p.name;
        EXPECT_TRUE(room.contains(panel->frameGeometry())) << p.name;
    }
    // The user moves it below the window: it opens there again, wherever the window has gone.
    form->move(room.topLeft() + QPoint(10, 10));
    panel->resize(330, 150);
    panel->move(form->frameGeometry().bottomLeft() + QPoint(20, 20));
    // The offset is taken between the frames' top-left corners, so it still applies after the
    // window moves.
    const QPoint offset = panel->frameGeometry().topLeft() - form->frameGeometry().topLeft();
    form->mapsClick(); // closes
    form->move(room.topLeft() + QPoint(30, 20));
    form->mapsClick();
    EXPECT_EQ(panel->frameGeometry().topLeft() - form->frameGeometry().topLeft(), offset);
    // A remembered place over the window is not used: the panel goes beside it.
    TForm1::settings().setValue("maps/offset", QPoint(5, 5));
    // The first click closes the open panel. The second reopens it with the offset (5,5), which
    // would overlap the window and so is not used.
    form->mapsClick();
    form->mapsClick();
    EXPECT_FALSE(panel->frameGeometry().intersects(form->frameGeometry()));
}

// A flame sketch: the part below the rows edits the current map's variations, its post transform and
// the final transform, each change one undo step that the window's drawing follows.
class FlameMaps : public Maps {
  protected:
    FlameMaps() {
        // Opens a flame from the test data and makes row 1 current, so the panel's flame part
        // edits map 2.
        EXPECT_TRUE(form->openSketch(QStringLiteral(QM_TEST_DATA_DIR "/window/variations.flam3")));
        panel->table()->setCurrentCell(1, MapsPanel::Weight); // map 2: julian with a post transform
    }
    // Dereferenced, so the open sketch must be a flame.
    const flame::Flame& flameNow() const { return *maps().flame(); }
    QTableWidget* variations() const { return panel->variations(); }
};

TEST_F(FlameMaps, ListsTheMapsVariationsAndEachEditIsOneUndoStep) {
    ASSERT_TRUE(panel->flamePart()->isVisible());
    ASSERT_EQ(variations()->rowCount(), 1);
    EXPECT_EQ(variations()->item(0, MapsPanel::VariationName)->text(), "julian");
    EXPECT_EQ(variations()->item(0, MapsPanel::VariationParams)->text(), "julian_power=3 julian_dist=1");
    EXPECT_EQ(cell(1, MapsPanel::Weight), 0.3);
    EXPECT_EQ(panel->transforms()->item(MapsPanel::PostRow, 0)->text(), "0.9");

    // The opened flame, the drawing's revision and the opening's step count are the baselines that
    // every edit below is checked against.
    const flame::Flame start = flameNow();
    const std::uint64_t revision = inside().session().revision();
    const std::size_t opened = undoSteps(); // the opening
    const struct {
        const char* name;
        std::function<void()> edit;
        std::function<bool(const flame::Xform&)> holds; // of map 2 afterwards
    } edits[] = {
        {"variation weight", [&] { variations()->item(0, MapsPanel::VariationWeight)->setText("0.5"); },
         [](const flame::Xform& x) { return x.variations[0].weight == 0.5; }},
        {"parameter", [&] { variations()->item(0, MapsPanel::VariationParams)->setText("julian_power=5"); },
         [](const flame::Xform& x) {
             // Naming only julian_power leaves julian_dist at its 1.
             return x.variations[0].params[0] == 5 && x.variations[0].params[1] == 1;
         }},
        {"add spherical",
         [&] {
             panel->addVariationBox()->setCurrentText("spherical");
             panel->addVariationButton()->click();
         },
         [](const flame::Xform& x) {
             // The added variation comes last, with weight 1.
             return x.variations.size() == 2 && x.variations[1].id == flame::VariationId::Spherical &&
                    x.variations[1].weight == 1;
         }},
        {"remove julian",
         [&] {
             // The julian row is made current first, so Remove acts on it.
             variations()->setCurrentCell(0, 0);
             panel->removeVariationButton()->click();
         },
         [](const flame::Xform& x) { return x.variations.empty(); }},
        {"post coefficient", [&] { panel->transforms()->item(MapsPanel::PostRow, 2)->setText("0.25"); },
         [](const flame::Xform& x) { return x.post && x.post->c == 0.25 && x.post->a == 0.9; }},
        {"no post", [&] { panel->removePostButton()->click(); },
         [](const flame::Xform& x) { return !x.post; }},
        {"map weight", [&] { type(1, MapsPanel::Weight, "2"); },
         [](const flame::Xform& x) { return x.weight == 2; }},
        {"colour", [&] { type(1, MapsPanel::Colour, "0"); },
         [](const flame::Xform& x) { return x.color == 0; }},
    };
    // Each edit adds one step and raises the revision, and is undone before the next, so every
    // edit starts from the opened flame.
    for (const auto& e : edits) {
        e.edit();
        EXPECT_TRUE(e.holds(flameNow().xforms[1])) << e.name;
        EXPECT_EQ(undoSteps(), opened + 1) << e.name;
        EXPECT_GT(inside().session().revision(), revision) << e.name << ": the live drawing starts again";
        form->undoClick();
        EXPECT_EQ(flameNow(), start) << e.name;
        EXPECT_EQ(undoSteps(), opened) << e.name;
    }
    // Words that name no parameter, or no number, change nothing.
    variations()->item(0, MapsPanel::VariationParams)->setText("julian_pow=5");
    variations()->item(0, MapsPanel::VariationParams)->setText("julian_power=x");
    EXPECT_EQ(undoSteps(), opened);
    EXPECT_EQ(variations()->item(0, MapsPanel::VariationParams)->text(), "julian_power=3 julian_dist=1");
}

TEST_F(FlameMaps, TheFinalTransformIsShownEditedRemovedAndAddedBack) {
    const std::size_t opened = undoSteps(); // the opening
    // Switching the target to Final shows the final transform's two variations and its pre row.
    panel->targetBox()->setCurrentIndex(int(MapsPanel::Target::Final));
    ASSERT_EQ(variations()->rowCount(), 2);
    EXPECT_EQ(variations()->item(1, MapsPanel::VariationName)->text(), "spherical");
    EXPECT_FALSE(panel->transforms()->isRowHidden(MapsPanel::PreRow));
    panel->transforms()->item(MapsPanel::PreRow, 0)->setText("0.5");
    EXPECT_EQ(flameNow().finalXform->pre.a, 0.5);
    // The button removes the final transform, which disables the variations. Clicked again, it
    // adds a final transform whose pre transform is the identity.
    panel->finalButton()->click();
    EXPECT_FALSE(flameNow().finalXform);
    EXPECT_FALSE(variations()->isEnabled());
    panel->finalButton()->click();
    ASSERT_TRUE(flameNow().finalXform);
    EXPECT_TRUE(flameNow().finalXform->pre.isIdentity());
    // The pre edit, the removal and the re-adding make three steps. Three undos bring back the
    // opened final transform, with pre.a 1.
    EXPECT_EQ(undoSteps(), opened + 3);
    form->undoClick();
    form->undoClick();
    form->undoClick();
    EXPECT_EQ(flameNow().finalXform->pre.a, 1);
}

// Regression: the window's keys are shortcuts of the window, which its tool windows share, so an arrow
// pressed in the panel nudged the selected handle and Delete deleted its triangle instead of moving
// through the table's cells.
TEST_F(Maps, PlainKeysInThePanelStayInThePanel) {
    // A handle is selected, so an arrow or Delete reaching the window would show in the points.
    form->mmove(0, 17, 16); // the second triangle's 0 handle selected
    const Table start = editor().livePoints();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    panel->table()->setFocus();
    panel->table()->setCurrentCell(1, MapsPanel::Weight);
    // Right, Right, Down, Delete, R and H: none may change the points, and the current cell ends
    // two columns right of Weight, on ColourSpeed.
    for (const Qt::Key key :
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Delete, Qt::Key_R, Qt::Key_H})
        QTest::keyClick(panel->table(), key);
    EXPECT_EQ(editor().livePoints(), start);
    EXPECT_EQ(panel->table()->currentColumn(), MapsPanel::ColourSpeed);
    QTest::keyClick(panel->table(), Qt::Key_Z, Qt::ControlModifier); // Ctrl keys still reach the window
    // No edit was made, so there is nothing to undo and the count stays 0.
    EXPECT_EQ(undoSteps(), 0u);
}

} // namespace
} // namespace qm
