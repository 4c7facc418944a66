// The cache-aware accumulation against a plain loop over the same hits: sorted by tile, flushed in
// pieces, on one thread or several sharing the canvas, the counts are exactly the plain ones, also
// where a colour cell's low parts overflow into its high parts and where its sums saturate.
#include "kernels/countcanvas.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace qm::picture {
namespace {

// 640 × 480 cells: 19 tiles of each kind, more than a sink adds without sorting, the
// last of each partly off the canvas.
constexpr std::uint32_t kWidth = 640, kHeight = 480, kCells = kWidth * kHeight;
static_assert((kCells >> 14) > CountCanvas::kUnsortedTiles, "the density sinks must sort by tile");

struct Hit {
    std::uint32_t cell;
    std::uint32_t colour; // 0..65535
};

std::vector<Hit> randomHits(std::size_t count) {
    Random r(42);
    std::vector<Hit> hits(count);
    for (Hit& h : hits) // a few hot cells, as an attractor has, and the rest anywhere
        h = {r.below(8) == 0 ? r.below(16) : r.below(kCells), r.below(65536)};
    return hits;
}

struct Layout {
    const char* name;
    int threads;
    std::size_t queue; // entries a sink holds before it flushes
};

const Layout kLayouts[] = {
    {"OneThreadManyFlushes", 1, 1000},
    {"OneThreadOneFlush", 1, 1 << 20},
    {"ThreeThreadsShared", 3, 777},
    // Fewer hits than tiles: the colour sink's bins are blocks of one hit, fewer blocks than tiles, and
    // every hit that finds no free block adds all the others first.
    {"OneThreadBinsOfOneHit", 1, 7}};

// Plays hits hitAt(0) .. hitAt(count - 1) into a fresh canvas, each thread taking every threads-th hit.
template <class MakeSink>
CountCanvas accumulate(std::size_t count, const std::function<Hit(std::size_t)>& hitAt,
                       CountCanvas::Kind kind, const Layout& l, MakeSink makeSink) {
    CountCanvas canvas(kWidth, kHeight, kind);
    std::vector<std::thread> pool;
    for (int t = 0; t < l.threads; ++t)
        pool.emplace_back([&, t] {
            auto sink = makeSink(canvas, l.queue, l.threads > 1);
            for (std::size_t i = std::size_t(t); i < count; i += std::size_t(l.threads)) {
                const Hit h = hitAt(i);
                sink.plot(h.cell, h.colour);
            }
        });
    for (std::thread& thread : pool)
        thread.join();
    return canvas;
}

TEST(Accumulation, DensityCountsEqualAPlainLoop) {
    const std::vector<Hit> hits = randomHits(300000);
    std::vector<std::uint32_t> plain(kCells, 0);
    for (const Hit& h : hits)
        ++plain[h.cell];
    for (const Layout& l : kLayouts) {
        const CountCanvas canvas = accumulate(
            hits.size(), [&](std::size_t i) { return hits[i]; }, CountCanvas::Kind::Density, l,
            [](CountCanvas& c, std::size_t q, bool shared) { return CountSink(c, q, shared); });
        for (std::uint32_t cell = 0; cell < kCells; ++cell)
            ASSERT_EQ(canvas.sums(cell % kWidth, cell / kWidth)[0], plain[cell])
                << l.name << " cell " << cell;
    }
}

// Colour hits: the Fire palette, whose last colour is (255, 230, 90).
struct ColourCase {
    const char* name;
    std::size_t count;
    std::function<Hit(std::size_t)> hitAt;
};

const ColourCase kColourCases[] = {
    {"ScatteredHits", 300000, [hits = randomHits(300000)](std::size_t i) { return hits[i]; }},
    // 70 000 hits of one cell: the low parts of its hits and sums overflow into their high parts dozens
    // of times, while the hits around it land as usual.
    {"OneCellCarries", 140000,
     [](std::size_t i) {
         return i % 2 ? Hit{4321, 65535} : Hit{std::uint32_t(i * 7919 % kCells), 40000};
     }},
    // 17 million hits of (255, 230, 90): the red sum stops at 2^32 - 1 (past 16.84 million hits), green
    // and blue do not.
    {"OneCellSaturates", 17000000,
     [](std::size_t) {
         return Hit{kCells - 1, 65535};
     }},
};

TEST(Accumulation, ColourSumsEqualAPlainLoop) {
    const Palette palette = makePalette(PaletteName::Fire);
    for (const ColourCase& c : kColourCases) {
        std::vector<std::uint64_t> plain(std::size_t(kCells) * 4, 0);
        for (std::size_t i = 0; i < c.count; ++i) {
            const Hit h = c.hitAt(i);
            const PaletteColour& colour = palette[h.colour >> 8];
            std::uint64_t* cell = &plain[std::size_t(h.cell) * 4];
            cell[0] += 1;
            cell[1] += colour.r;
            cell[2] += colour.g;
            cell[3] += colour.b;
        }
        for (const Layout& l : kLayouts) {
            const CountCanvas canvas = accumulate(c.count, c.hitAt, CountCanvas::Kind::Colour, l,
                                                  [&](CountCanvas& canvas, std::size_t q, bool shared) {
                                                      return ColourSink(canvas, palette, q, shared);
                                                  });
            for (std::uint32_t cell = 0; cell < kCells; ++cell)
                for (std::size_t w = 0; w < 4; ++w)
                    ASSERT_EQ(canvas.sums(cell % kWidth, cell / kWidth)[w],
                              std::min<std::uint64_t>(plain[std::size_t(cell) * 4 + w], UINT32_MAX))
                        << c.name << ", " << l.name << ": cell " << cell << " word " << w;
        }
    }
}

} // namespace
} // namespace qm::picture
