#include "kernels/chaosgame.h"

#include "kernels/countcanvas.h"
#include "render_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <tuple>

namespace qm {
namespace {

using testing::blackPixels;
using testing::mapsOf;
using testing::Tri;

constexpr std::uint64_t kSeed = 0x5EED;

void requirePath(ChaosGame& game, RenderPath path) {
    if (!game.setPath(path)) GTEST_SKIP() << pathName(path) << " is not supported by this processor";
}

// Map sets that take each kernel through its ways of picking a map's coefficients (tables in registers,
// rows or gathers from memory), each way at the most maps it takes (4, 8, 16, 32), where a table's
// last entry is used, and through coordinates that leave the surface or stop being finite.
struct MapSet {
    const char* name;
    std::function<std::vector<AffineMap>()> maps;
    friend void PrintTo(const MapSet& set, std::ostream* os) { *os << set.name; }
};

const MapSet kMapSets[] = {
    {"one_map",
     [] {
         return mapsOf({{{58, 2}, {4, 2}, {4, 60}}}, 64, 64);
     }},
    {"sierpinski", testing::sierpinski64},
    {"four_maps", [] { return testing::randomShrinking(4, 64, 64, 4); }},
    {"five_maps", [] { return testing::randomShrinking(5, 64, 64, 5); }},
    {"eight_maps", [] { return testing::randomShrinking(8, 64, 64, 8); }},
    {"twelve_maps", [] { return testing::randomShrinking(12, 64, 64, 12); }},
    {"sixteen_maps", [] { return testing::randomShrinking(16, 64, 64, 16); }},
    {"thirty_maps", [] { return testing::randomShrinking(30, 64, 64, 30); }},
    {"thirty_two_maps", [] { return testing::randomShrinking(32, 64, 64, 32); }},
    {"thousand_maps", [] { return testing::randomShrinking(1000, 64, 64, 1000); }},
    // Points spread beyond the surface: the attractor is partly off it.
    {"partly_off_surface",
     [] {
         return mapsOf({{{90, -20}, {-30, 10}, {-10, 80}}, {{70, 70}, {40, 0}, {0, 50}}}, 64, 64);
     }},
    // Expands by about 2^31 / 64 a step: infinite within a few steps, then NaN (0 · inf).
    {"blows_up", [] { return mapsets::blowsUp(32, 64, 64); }},
    // Shrinks onto the origin, through the denormal range, in each batch.
    {"shrinks_to_origin", [] { return mapsets::toOrigin(64, 64); }},
};

class EveryPathDrawsTheSame : public ::testing::TestWithParam<std::tuple<RenderPath, MapSet>> {};

// All paths compute the same arithmetic on the same streams, so for one seed they plot the same
// pixels: compared with the plain scalar path, whole surfaces, after whole rounds and a remainder.
TEST_P(EveryPathDrawsTheSame, AsThePlainScalarPath) {
    const auto& [path, set] = GetParam();
    const std::vector<AffineMap> maps = set.maps();
    ChaosGame fast(kSeed), plain(kSeed);
    requirePath(fast, path);
    ASSERT_TRUE(plain.setPath(RenderPath::Scalar));
    Surface fastSurface(64, 64), plainSurface(64, 64);
    for (std::uint64_t batches :
         {std::uint64_t(2 * ChaosGame::kStreams + 5), std::uint64_t(ChaosGame::kStreams)}) {
        EXPECT_EQ(fast.run(maps, fastSurface, batches), batches * kBatchSteps);
        plain.run(maps, plainSurface, batches);
    }
    EXPECT_EQ(testing::art(fastSurface), testing::art(plainSurface));
    EXPECT_EQ(fast.stepsRun(), plain.stepsRun());
}

// The same kernels plotting into a bit canvas set the bits of the pixels they blacken on a surface; 61
// pixels a row, so that rows straddle the canvas's 64-bit words.
TEST_P(EveryPathDrawsTheSame, OnABitCanvas) {
    const auto& [path, set] = GetParam();
    const std::vector<AffineMap> maps = set.maps();
    ChaosGame onBits(kSeed), onSurface(kSeed);
    requirePath(onBits, path);
    requirePath(onSurface, path);
    Surface surface(61, 64);
    picture::BitCanvas canvas(61, 64);
    for (std::uint64_t batches :
         {std::uint64_t(2 * ChaosGame::kStreams + 5), std::uint64_t(ChaosGame::kStreams)}) {
        EXPECT_EQ(onBits.run(maps, canvas, batches), batches * kBatchSteps);
        onSurface.run(maps, surface, batches);
    }
    std::set<std::pair<int, int>> inked;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 61; ++x)
            if (canvas.hit(std::uint32_t(x), std::uint32_t(y))) inked.insert({x, y});
    EXPECT_EQ(inked, blackPixels(surface));
}

// Density hits, counted where they land and queued in a sink, give the plain scalar path's counts, and
// a cell has hits exactly where the surface is black.
TEST_P(EveryPathDrawsTheSame, AsDensityCounts) {
    const auto& [path, set] = GetParam();
    const std::vector<AffineMap> maps = set.maps();
    ChaosGame direct(kSeed), queued(kSeed), plain(kSeed), onSurface(kSeed);
    requirePath(direct, path);
    requirePath(queued, path);
    ASSERT_TRUE(plain.setPath(RenderPath::Scalar));
    std::vector<std::uint32_t> counts(61 * 64), plainCounts(61 * 64);
    picture::CountCanvas canvas(61, 64, picture::CountCanvas::Kind::Density);
    Surface surface(61, 64);
    {
        picture::CountSink sink(canvas, 100, false); // flushed many times
        for (std::uint64_t batches :
             {std::uint64_t(2 * ChaosGame::kStreams + 5), std::uint64_t(ChaosGame::kStreams)}) {
            EXPECT_EQ(direct.run(maps, counts.data(), 61, 64, batches), batches * kBatchSteps);
            EXPECT_EQ(queued.run(maps, sink, 61, 64, batches), batches * kBatchSteps);
            plain.run(maps, plainCounts.data(), 61, 64, batches);
            onSurface.run(maps, surface, batches);
        }
    }
    EXPECT_EQ(counts, plainCounts);
    std::set<std::pair<int, int>> hit;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 61; ++x) {
            const std::uint32_t n = counts[std::size_t(y * 61 + x)];
            EXPECT_EQ(canvas.sums(std::uint32_t(x), std::uint32_t(y))[0], n) << x << ", " << y;
            if (n > 0) hit.insert({x, y});
        }
    EXPECT_EQ(hit, blackPixels(surface));
}

// Weighted choice (the alias table) and the colour payload: bits, queued density hits and colour hits
// (with each hit's colour coordinate) give the plain scalar path's, streams run unevenly as the picture
// renderer runs them (whole rounds, then some streams further on their own). The weights include a zero,
// a map never chosen.
TEST_P(EveryPathDrawsTheSame, WithWeightsAndColours) {
    const auto& [path, set] = GetParam();
    const std::vector<AffineMap> maps = set.maps();
    std::vector<double> weights;
    for (std::size_t m = 0; m < maps.size(); ++m)
        weights.push_back(m == 1 ? 0.0 : 0.5 + double(m % 3));
    const GameMaps table = gameMaps(maps, weights);
    ASSERT_TRUE(table.weighted);
    ChaosGame::StreamBatches uneven;
    for (int k = 0; k < ChaosGame::kStreams; ++k)
        uneven[std::size_t(k)] = 3 + std::uint64_t(k % 5 == 0);
    const Palette palette = makePalette(PaletteName::Rainbow);
    struct Drawn {
        std::vector<std::uint64_t> bits;
        std::vector<std::uint32_t> density, colour;
    };
    const auto draw = [&](RenderPath p) {
        ChaosGame onBits(kSeed), onDensity(kSeed), onColour(kSeed);
        EXPECT_TRUE(onBits.setPath(p) && onDensity.setPath(p) && onColour.setPath(p));
        picture::BitCanvas bits(61, 64);
        picture::CountCanvas density(61, 64, picture::CountCanvas::Kind::Density);
        picture::CountCanvas colour(61, 64, picture::CountCanvas::Kind::Colour);
        {
            picture::CountSink densitySink(density, 100, false);
            picture::ColourSink colourSink(colour, palette, 100, false);
            for (const ChaosGame::StreamBatches& batches : {uneven, ChaosGame::evenly(21)}) {
                onBits.run(table, bits, batches);
                onDensity.run(table, densitySink, 61, 64, batches);
                onColour.run(table, colourSink, 61, 64, batches);
            }
        }
        Drawn d;
        d.bits.assign(bits.words(), bits.words() + picture::BitCanvas::bytesFor(61, 64) / 8);
        for (std::uint32_t y = 0; y < 64; ++y)
            for (std::uint32_t x = 0; x < 61; ++x) {
                d.density.push_back(density.sums(x, y)[0]);
                const std::array<std::uint32_t, 4> sums = colour.sums(x, y);
                d.colour.insert(d.colour.end(), sums.begin(), sums.end());
            }
        return d;
    };
    if (!pathSupported(path)) GTEST_SKIP() << pathName(path) << " is not supported by this processor";
    const Drawn fast = draw(path), plain = draw(RenderPath::Scalar);
    EXPECT_EQ(fast.bits, plain.bits);
    EXPECT_EQ(fast.density, plain.density);
    EXPECT_EQ(fast.colour, plain.colour);
}

INSTANTIATE_TEST_SUITE_P(Paths, EveryPathDrawsTheSame,
                         ::testing::Combine(::testing::ValuesIn(allPaths()), ::testing::ValuesIn(kMapSets)),
                         [](const auto& info) {
                             return testing::pathTestName(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

// A canvas of 2^32 cells or more takes 64-bit cell offsets. The Sierpinski triangle drawn into the
// bottom-right corner of a 70000 × 70000 canvas (612 MB of bits), where every cell lies beyond 2^32:
// each path, with equal and with unequal weights, sets the same bits, all of them in that corner.
TEST(ChaosGame, CanvasesOf2To32CellsOrMoreTakeWideOffsets) {
    constexpr std::uint32_t kSide = 70000, kCorner = kSide - 64;
    static_assert(std::uint64_t(kCorner) * kSide > UINT32_MAX);
    std::vector<AffineMap> maps = testing::sierpinski64();
    for (AffineMap& m : maps) { // moved by (kCorner, kCorner): T + A (p - T) + t
        m.e += kCorner - (m.a + m.b) * kCorner;
        m.f += kCorner - (m.c + m.d) * kCorner;
    }
    picture::BitCanvas canvas(kSide, kSide);
    const std::uint64_t words = picture::BitCanvas::bytesFor(kSide, kSide) / 8;
    for (const std::vector<double>& weights : {std::vector<double>{}, std::vector<double>{1, 3, 2}}) {
        const GameMaps table = gameMaps(maps, weights);
        std::set<std::pair<std::uint32_t, std::uint32_t>> first;
        for (RenderPath path : testing::supportedPaths()) {
            SCOPED_TRACE(std::string(pathName(path)) + (weights.empty() ? "" : ", weighted"));
            ChaosGame game(kSeed);
            ASSERT_TRUE(game.setPath(path));
            game.run(table, canvas, ChaosGame::evenly(2 * ChaosGame::kStreams + 3));
            std::set<std::pair<std::uint32_t, std::uint32_t>> inked;
            for (std::uint32_t y = kCorner; y < kSide; ++y)
                for (std::uint32_t x = kCorner; x < kSide; ++x)
                    if (canvas.hit(x, y)) inked.insert({x, y});
            EXPECT_GT(inked.size(), 300u);
            if (first.empty())
                first = inked;
            else
                EXPECT_EQ(inked, first);
            std::fill(canvas.words() + std::uint64_t(kCorner) * kSide / 64, canvas.words() + words, 0);
        }
        // Every path's bits in the corner were cleared after it: any bit left lies elsewhere.
        EXPECT_EQ(
            std::count_if(canvas.words(), canvas.words() + words, [](std::uint64_t w) { return w != 0; }), 0)
            << "bits set outside the corner";
    }
}

class OnEveryPath : public ::testing::TestWithParam<RenderPath> {};

// Several streams side by side draw what one chain draws: for maps whose attractor is the whole
// surface both fill every pixel, and for a single shrinking map both plot only its fixed point.
TEST_P(OnEveryPath, SeveralLanesPlotWhatOneChainPlots) {
    struct Case {
        const char* name;
        int size; // of the square surface
        std::vector<Tri> tris;
        int batches;
    };
    const Case cases[] = {
        {"four_quadrants_fill_the_surface",
         16,
         {{{8, 0}, {0, 0}, {0, 8}},
          {{16, 0}, {8, 0}, {8, 8}},
          {{8, 8}, {0, 8}, {0, 16}},
          {{16, 8}, {8, 8}, {8, 16}}},
         64},
        {"halving_map_has_one_fixed_point", 64, {{{42, 6}, {10, 6}, {10, 38}}}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto maps = mapsOf(c.tris, c.size, c.size);
        ChaosGame game(kSeed);
        requirePath(game, GetParam());
        Surface lanes(c.size, c.size), chain(c.size, c.size);
        game.run(maps, lanes, std::uint64_t(c.batches));
        Random r(kSeed);
        testing::referenceBatches(maps, chain, r, c.batches);
        EXPECT_EQ(blackPixels(lanes), blackPixels(chain));
        EXPECT_FALSE(blackPixels(lanes).empty());
    }
}

// A single map shrinking by 58/64 a step: its fixed point is (4, 2) / (1 - 58/64) = (42.67, 21.33). After
// the warm-up every plotted pixel lies next to it, and the pixel holding it is plotted.
TEST_P(OnEveryPath, ShrinkingMapConvergesOnItsFixedPoint) {
    const auto maps = mapsOf({{{62, 2}, {4, 2}, {4, 60}}}, 64, 64);
    ChaosGame game(kSeed);
    requirePath(game, GetParam());
    Surface s(64, 64);
    game.run(maps, s, 3 * ChaosGame::kStreams);
    const auto plotted = blackPixels(s);
    EXPECT_TRUE(plotted.count({43, 21}));
    for (const auto& [x, y] : plotted) {
        EXPECT_LE(std::abs(x - 43), 1) << x << "," << y;
        EXPECT_LE(std::abs(y - 21), 1) << x << "," << y;
    }
}

// Every plotted pixel of the Sierpinski triangle lies on the attractor: none inside the big hole
// (x < 32, y < 32, x + y > 32, a pixel's width of margin for rounding); after enough batches the
// corners and the edge midpoints are filled and the hole stays white.
TEST_P(OnEveryPath, SierpinskiLeavesTheHoleWhiteAndFillsTheCorners) {
    ChaosGame game(kSeed);
    requirePath(game, GetParam());
    Surface s(64, 64);
    game.run(testing::sierpinski64(), s, 20 * ChaosGame::kStreams);
    for (const auto& [x, y] : blackPixels(s))
        EXPECT_FALSE(x < 31 && y < 31 && x + y > 33) << x << "," << y;
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {32, 0}, {0, 32}, {32, 31}, {31, 32}})
        EXPECT_EQ(s.pixel(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(s.pixel(22, 22), kWhite);
}

// Points anywhere in the 32-bit range, as a parameter file may hold them, make maps whose points lie
// far off the surface, or grow to infinity and NaN. Nothing may be written (off the surface or on it)
// and nothing may crash; run it in the sanitizer build too.
TEST_P(OnEveryPath, HugeCoordinatesPlotNothing) {
    constexpr int kMax = INT_MAX, kMin = INT_MIN;
    struct Case {
        const char* name;
        std::vector<Tri> tris;
    };
    const Case cases[] = {
        {"all_points_at_max", {{{kMax, kMax}, {kMax, kMax}, {kMax, kMax}}}},
        {"all_points_at_min", {{{kMin, kMin}, {kMin, kMin}, {kMin, kMin}}}},
        {"origin_at_the_far_corner", {{{0, 0}, {kMax, kMin}, {64, 64}}}},
        {"grows_to_infinity_then_nan", {{{kMax, 0}, {0, 0}, {0, kMax}}}},
        {"flips_sign_while_growing",
         {{{kMin, kMax}, {0, 0}, {kMax, kMin}}, {{kMax, kMax}, {kMin, kMin}, {kMin, kMax}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChaosGame game(kSeed);
        requirePath(game, GetParam());
        Surface s(64, 64);
        game.run(mapsOf(c.tris, 64, 64), s, 2 * ChaosGame::kStreams + 3);
        EXPECT_TRUE(blackPixels(s).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, OnEveryPath, ::testing::ValuesIn(allPaths()),
                         [](const auto& info) { return testing::pathTestName(info.param); });

TEST(ChaosGame, SameSeedSameSurfaceOtherSeedAnother) {
    const auto maps = testing::randomShrinking(7, 64, 64, 7);
    Surface first(64, 64), second(64, 64), other(64, 64);
    ChaosGame a(kSeed), b(kSeed), c(kSeed + 1);
    for (int call = 0; call < 3; ++call) {
        a.run(maps, first, 40);
        b.run(maps, second, 40);
        c.run(maps, other, 40);
    }
    EXPECT_EQ(testing::art(first), testing::art(second));
    EXPECT_NE(testing::art(first), testing::art(other));
}

TEST(ChaosGame, NoMapsRunNothing) {
    ChaosGame game(kSeed);
    Surface s(8, 8);
    s.takeChanged();
    EXPECT_EQ(game.run({}, s, 100), 0u);
    EXPECT_EQ(game.stepsRun(), 0u);
    EXPECT_TRUE(blackPixels(s).empty());
    EXPECT_FALSE(s.takeChanged());
}

TEST(ChaosGame, RunMarksTheSurfaceChangedAndCountsSteps) {
    ChaosGame game(kSeed);
    Surface s(64, 64);
    s.takeChanged();
    EXPECT_EQ(game.run(testing::sierpinski64(), s, 3), 3u * kBatchSteps);
    EXPECT_EQ(game.run(testing::sierpinski64(), s, 16), 16u * kBatchSteps);
    EXPECT_EQ(game.stepsRun(), 19u * kBatchSteps);
    EXPECT_TRUE(s.takeChanged());
}

// Vose's alias table keeps each map's share of the 2^32 low values: bucket m keeps its own map below
// keep[m] and gives the rest to alias[m], so map m's total share is its weight over the sum, to within
// a few parts in 2^32 per map.
TEST(GameMaps, TheAliasTableGivesEachMapItsWeight) {
    const std::vector<AffineMap> maps = testing::randomShrinking(6, 64, 64, 6);
    const std::vector<std::vector<double>> cases = {
        {1, 2, 3, 0.5, 4, 0}, {5, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {0.1, 1e6, 3, 3, 3, 1e-6}};
    for (const std::vector<double>& weights : cases) {
        const GameMaps t = gameMaps(maps, weights);
        ASSERT_TRUE(t.weighted);
        std::vector<double> share(maps.size(), 0.0);
        for (std::uint32_t b = 0; b < t.n; ++b) {
            ASSERT_LE(t.keep[b], std::uint64_t(1) << 32);
            ASSERT_LT(t.alias[b], t.n);
            share[b] += double(t.keep[b]);
            share[t.alias[b]] += 4294967296.0 - double(t.keep[b]);
        }
        double total = 0;
        for (double w : weights)
            total += w;
        for (std::size_t m = 0; m < maps.size(); ++m)
            EXPECT_NEAR(share[m] / (4294967296.0 * double(t.n)), weights[m] / total, 1e-8) << "map " << m;
    }
    EXPECT_FALSE(gameMaps(maps).weighted);
}

// Map m of n takes the colour coordinate round(65535 · m / (n - 1)), halves up: the palette's first
// colour for the first map, its last for the last.
TEST(GameMaps, ColoursSpreadTheMapsOverThePalette) {
    for (int n : {1, 2, 3, 7, 1000}) {
        const GameMaps t = gameMaps(testing::randomShrinking(n, 64, 64, 1));
        for (int m = 0; m < n; ++m) {
            const std::uint64_t expected =
                n < 2 ? 0 : (65535 * std::uint64_t(m) + std::uint64_t(n - 1) / 2) / std::uint64_t(n - 1);
            ASSERT_EQ(t.colour[std::size_t(m)], expected) << m << " of " << n;
        }
    }
}

TEST(RenderPath, TheFastestPathIsSupportedAndScalarAlwaysIs) {
    EXPECT_TRUE(pathSupported(RenderPath::Scalar));
    EXPECT_TRUE(pathSupported(fastestPath()));
    for (RenderPath p : allPaths()) {
        if (pathSupported(p)) {
            EXPECT_GE(int(fastestPath()), int(p)) << pathName(p);
        }
    }
    EXPECT_EQ(ChaosGame(kSeed).path(), fastestPath());
}

} // namespace
} // namespace qm
