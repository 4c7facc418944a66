// The flame sketch's idle drawing without a window: where its dots fall, what plots nothing, and when
// it has nothing to do.
#include "app/idledrawing.h"
#include "editor/editor.h"
#include "formats/flam3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm {
namespace {

using namespace std::chrono_literals;

// One linear xform that halves towards (0.4, −0.203), seen by a 321 × 320 camera at 100 pixels a unit:
// after the fuse every point is the fixed point, one pixel of the surface.
flame::Flame halvingFlame() {
    flame::Flame f;
    f.camera.width = kSurfaceWidth;
    f.camera.height = kSurfaceHeight;
    f.camera.scale = 100;
    flame::Xform x;
    x.pre = {0.5, 0, 0.2, 0, 0.5, -0.1015};
    x.variations = {flame::makeTerm(flame::VariationId::Linear, 1)};
    f.xforms.push_back(x);
    return f;
}

std::vector<std::pair<int, int>> blackPixels(const Surface& s) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == kBlack) out.push_back({x, y});
    return out;
}

TEST(FlameDots, PointsGoThroughTheCameraOntoThePixelsOfTheSurface) {
    const flame::Flame f = halvingFlame();
    Surface surface(kSurfaceWidth, kSurfaceHeight);
    FlameDots dots(f, surface.width(), surface.height(), 7);
    ASSERT_TRUE(dots.error().empty());
    // Whole groups of the kernel's lanes, every point on the surface at full weight.
    const std::uint64_t plotted = dots.run(surface, 2);
    EXPECT_GE(plotted, 2u * FlameDots::kFlameStepsPerOrbit);
    EXPECT_EQ(plotted % FlameDots::kFlameStepsPerOrbit, 0u);
    const auto place = surfacePlacement(f.camera, surface.width(), surface.height());
    ASSERT_TRUE(place);
    const auto [sx, sy] = place->toSurface(0.4, -0.203);
    // As on flam3's picture, the flame's y grows downwards on the surface.
    EXPECT_LT(sy, kSurfaceHeight / 2.0 - 19);
    EXPECT_EQ(blackPixels(surface),
              (std::vector<std::pair<int, int>>{{int(std::lround(sx)), int(std::lround(sy))}}));
}

TEST(FlameDots, WhatPlotsNothing) {
    const struct {
        const char* name;
        void (*change)(flame::Flame&);
    } cases[] = {
        {"an xform of opacity 0", [](flame::Flame& f) { f.xforms[0].opacity = 0; }},
        {"a final xform that moves every point off the surface",
         [](flame::Flame& f) {
             flame::Xform away;
             away.pre = {1, 0, 50, 0, 1, 0};
             away.variations = {flame::makeTerm(flame::VariationId::Linear, 1)};
             f.finalXform = away;
         }},
        {"a camera far away", [](flame::Flame& f) { f.camera.centerX = 1e6; }},
    };
    for (const auto& c : cases) {
        flame::Flame f = halvingFlame();
        c.change(f);
        Surface surface(kSurfaceWidth, kSurfaceHeight);
        FlameDots dots(f, surface.width(), surface.height(), 7);
        ASSERT_TRUE(dots.error().empty()) << c.name;
        EXPECT_EQ(dots.run(surface, 1), 0u) << c.name;
        EXPECT_TRUE(blackPixels(surface).empty()) << c.name;
    }
}

TEST(FlameDots, IdleWorkIsDoneWithoutDrawingOrWithAFlameThatCannotBeDrawn) {
    Editor editor;
    editor.startWithDefaults();
    const Surface before = editor.image();
    FlameDots drawable(halvingFlame(), editor.W(), editor.H(), 1);
    EXPECT_TRUE(drawFlame(editor, drawable, 1ms)) << "Show unticked";
    editor.ShowFract = true;
    flame::Flame weightless = halvingFlame();
    weightless.xforms[0].weight = 0;
    FlameDots refused(weightless, editor.W(), editor.H(), 1);
    EXPECT_FALSE(refused.error().empty());
    EXPECT_TRUE(drawFlame(editor, refused, 1ms));
    EXPECT_EQ(editor.image().bits()[0], before.bits()[0]);
    EXPECT_FALSE(drawFlame(editor, drawable, 1ms));
}

} // namespace
} // namespace qm
