// "Mutations": nine previews beside the window, drawn off the GUI thread; a click adopts one as one
// undo step; "More" gives nine new ones; and the pictures themselves, drawn at full quality.
#include "app/mutantpreview.h"
#include "app/mutationswindow.h"
#include "document/document.h"
#include "editor/transform.h"
#include "kernels/chaosgame.h"
#include "printers.h"
#include "window_fixture.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

constexpr int kWait = 30000; // milliseconds a round may take on a loaded machine

std::uint64_t blackPixels(const Surface& s) {
    return std::uint64_t(
        std::count(s.bits(), s.bits() + std::size_t(s.width()) * std::size_t(s.height()), kBlack));
}

class Mutations : public testing::KeyWindowTest {
  protected:
    Mutations() {
        key(inside().Button1(), Qt::Key_U, Qt::ControlModifier);
        window = form->findChild<MutationsWindow*>();
    }
    // Nine previews of the sketch as it is now.
    bool waitForNine() const {
        return QTest::qWaitFor(
            [this] {
                return window->variedSketch() == sketchNow() &&
                       window->shownPreviews() == MutationsWindow::kPreviews;
            },
            kWait);
    }
    std::vector<SketchState> shownStates() const {
        std::vector<SketchState> states;
        for (int i = 0; i < MutationsWindow::kPreviews; ++i)
            if (const Mutant* m = window->mutantAt(i)) states.push_back(m->state);
        return states;
    }
    SketchState sketchNow() const { return {editor().livePoints(), inside().session().maps()}; }

    MutationsWindow* window = nullptr;
};

TEST_F(Mutations, CtrlUOpensNinePreviewsBesideTheWindow) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->frameGeometry().intersects(form->frameGeometry())); // the surface stays in reach
    ASSERT_TRUE(waitForNine());
    for (int i = 0; i < MutationsWindow::kPreviews; ++i) {
        SCOPED_TRACE(i);
        QToolButton* button = window->previewButton(i);
        EXPECT_TRUE(button->isEnabled());
        ASSERT_NE(window->mutantAt(i), nullptr);
        EXPECT_NE(window->mutantAt(i)->state, sketchNow());
        // The picture shows an attractor: dark pixels among the white.
        const QImage image = button->icon().pixmap(button->iconSize()).toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 100);
    }
    key(inside().Button1(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Mutations, AClickAdoptsAVariantAsOneUndoStep) {
    ASSERT_TRUE(waitForNine());
    const Table before = editor().livePoints();
    const std::size_t steps = inside().session().history().undoSteps();
    const SketchState chosen = window->mutantAt(4)->state;
    QTest::mouseClick(window->previewButton(4), Qt::LeftButton);
    EXPECT_EQ(editor().livePoints(), chosen.points);
    EXPECT_EQ(inside().session().history().undoSteps(), steps + 1);
    // The grid follows the adopted sketch: nine mutants of it.
    ASSERT_TRUE(waitForNine());
    for (const SketchState& s : shownStates())
        EXPECT_NE(s, chosen);
    key(inside().Button1(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor().livePoints(), before);
    EXPECT_EQ(inside().session().history().undoSteps(), steps);
}

TEST_F(Mutations, MoreGivesNineNewOnesThoseOfTheSeed) {
    ASSERT_TRUE(waitForNine());
    const std::vector<SketchState> first = shownStates();
    window->setSeed(77);
    QTest::mouseClick(window->moreButton(), Qt::LeftButton);
    EXPECT_EQ(window->shownPreviews(), 0);
    ASSERT_TRUE(waitForNine());
    const std::vector<SketchState> second = shownStates();
    for (const SketchState& s : second)
        EXPECT_EQ(std::find(first.begin(), first.end(), s), first.end());
    std::vector<SketchState> ofTheSeed;
    for (const Mutant& m : mutants(sketchNow(), 77))
        ofTheSeed.push_back(m.state);
    EXPECT_EQ(second, ofTheSeed);
}

TEST_F(Mutations, AChangedSketchGetsNineMutantsOfItsOwn) {
    ASSERT_TRUE(waitForNine());
    inside().Button2()->click(); // Add: a third triangle
    // At once, the old previews cannot be chosen; after a short rest, nine of the new sketch appear.
    EXPECT_FALSE(window->previewButton(0)->isEnabled());
    ASSERT_TRUE(waitForNine());
    for (const SketchState& s : shownStates())
        EXPECT_GE(s.points.size(), 6u) << "a mutant of the two-triangle sketch";
    int withAllThree = 0;
    for (const SketchState& s : shownStates())
        withAllThree += s.points.size() >= 9;
    EXPECT_GT(withAllThree, 0);
}

// A flame sketch's variants are drawn with its variations, and the adopted one keeps the flame.
TEST_F(Mutations, AFlameSketchsVariantKeepsItsFlame) {
    ASSERT_TRUE(form->openSketch(QM_TEST_DATA_DIR "/window/variations.flam3"));
    const flame::Flame opened = *inside().session().maps().flame();
    ASSERT_TRUE(waitForNine());
    QTest::mouseClick(window->previewButton(0), Qt::LeftButton);
    ASSERT_TRUE(inside().session().maps().isFlame());
    const flame::Flame& adopted = *inside().session().maps().flame();
    EXPECT_EQ(adopted.finalXform, opened.finalXform);
    EXPECT_EQ(adopted.palette, opened.palette);
    EXPECT_EQ(adopted.xforms.size() * 3, editor().livePoints().size());
}

const Table kDefaultTriangles{{138, 316}, {65, 212}, {284, 136}, {54, 230}, {17, 16}, {303, 7}};

// Full quality: a uniform attractor is drawn until more points change nothing visible; one with
// rarely visited parts is drawn with the cap's points.
TEST(MutantPreview, IsDrawnUntilItSettlesOrWithTheCapsPoints) {
    const Triangle half{{0, 160}, {0, 0}, {160, 0}};
    const Table sierpinski{half.x,
                           half.o,
                           half.y,
                           moved(half, 160, 0).x,
                           moved(half, 160, 0).o,
                           moved(half, 160, 0).y,
                           moved(half, 80, 160).x,
                           moved(half, 80, 160).o,
                           moved(half, 80, 160).y};
    const std::optional<Surface> settled = drawMutantPreview({sierpinski, SketchMaps()}, 5);
    ASSERT_TRUE(settled);
    const std::uint64_t black = blackPixels(*settled);
    EXPECT_GT(black, 10000u);
    Surface denser = *settled;
    ChaosGame(6).run(triangleMaps(sierpinski), denser, kPreviewMaxBatches);
    // Far more points than the last round: a little more than its share, still nothing visible.
    EXPECT_LE((blackPixels(denser) - black) * 250, black);

    // The default triangles never settle: the preview is the picture of the cap's batches, and the
    // same seed gives the same picture.
    const std::optional<Surface> capped = drawMutantPreview({kDefaultTriangles, SketchMaps()}, 5);
    ASSERT_TRUE(capped);
    Surface direct(kSurfaceWidth, kSurfaceHeight);
    ChaosGame(5).run(triangleMaps(kDefaultTriangles), direct, kPreviewMaxBatches);
    EXPECT_TRUE(std::equal(direct.bits(), direct.bits() + kSurfaceWidth * kSurfaceHeight, capped->bits()));
}

TEST(MutantPreview, CancelledDrawsNothing) {
    const SketchState sketch{{{138, 316}, {65, 212}, {284, 136}, {54, 230}, {17, 16}, {303, 7}},
                             SketchMaps()};
    const std::atomic<bool> cancelled{true};
    EXPECT_FALSE(drawMutantPreview(sketch, 5, &cancelled));
}

TEST(MutantPreview, AFlameSketchIsDrawnWithItsVariations) {
    auto file = openFile(QM_TEST_DATA_DIR "/window/variations.flam3");
    ASSERT_TRUE(file.ok());
    const auto sketch = file.value()->sketch(0);
    ASSERT_TRUE(sketch.ok() && sketch.value().flame);
    const SketchState flameSketch{sketch.value().points, SketchMaps(*sketch.value().flame)};
    const SketchState bare{sketch.value().points, SketchMaps()};
    const std::optional<Surface> drawn = drawMutantPreview(flameSketch, 3);
    ASSERT_TRUE(drawn);
    EXPECT_GT(blackPixels(*drawn), 1000u);
    // Not the triangles' own attractor: the variations bend it.
    const std::optional<Surface> affine = drawMutantPreview(bare, 3);
    EXPECT_FALSE(std::equal(drawn->bits(), drawn->bits() + kSurfaceWidth * kSurfaceHeight, affine->bits()));
}

} // namespace
} // namespace qm
