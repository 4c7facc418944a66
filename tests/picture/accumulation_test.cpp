// The cache-aware accumulation against a plain loop over the same hits: sorted by tile, flushed in
// pieces, on one thread or several sharing the canvas, the counts are exactly the plain ones.
#include "kernels/countcanvas.h"
#include "platform/random.h"

#include <gtest/gtest.h>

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
    {"OneThreadManyFlushes", 1, 1000}, {"OneThreadOneFlush", 1, 1 << 20}, {"ThreeThreadsShared", 3, 777}};

// Plays `hits` into a fresh canvas, each thread taking every threads-th hit.
template <class MakeSink>
CountCanvas accumulate(const std::vector<Hit>& hits, CountCanvas::Kind kind, const Layout& l,
                       MakeSink makeSink) {
    CountCanvas canvas(kWidth, kHeight, kind);
    std::vector<std::thread> pool;
    for (int t = 0; t < l.threads; ++t)
        pool.emplace_back([&, t] {
            auto sink = makeSink(canvas, l.queue, l.threads > 1);
            for (std::size_t i = std::size_t(t); i < hits.size(); i += std::size_t(l.threads))
                sink.plot(hits[i].cell, hits[i].colour);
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
        const CountCanvas canvas =
            accumulate(hits, CountCanvas::Kind::Density, l,
                       [](CountCanvas& c, std::size_t q, bool shared) { return CountSink(c, q, shared); });
        for (std::uint32_t cell = 0; cell < kCells; ++cell)
            ASSERT_EQ(canvas.cell(cell % kWidth, cell / kWidth)[0], plain[cell])
                << l.name << " cell " << cell;
    }
}

TEST(Accumulation, ColourSumsEqualAPlainLoop) {
    const std::vector<Hit> hits = randomHits(300000);
    const Palette palette = makePalette(PaletteName::Fire);
    std::vector<std::uint32_t> plain(std::size_t(kCells) * 4, 0);
    for (const Hit& h : hits) {
        const PaletteColour& c = palette[h.colour >> 8];
        std::uint32_t* cell = &plain[std::size_t(h.cell) * 4];
        cell[0] += 1;
        cell[1] += c.r;
        cell[2] += c.g;
        cell[3] += c.b;
    }
    for (const Layout& l : kLayouts) {
        const CountCanvas canvas =
            accumulate(hits, CountCanvas::Kind::Colour, l, [&](CountCanvas& c, std::size_t q, bool shared) {
                return ColourSink(c, palette, q, shared);
            });
        for (std::uint32_t cell = 0; cell < kCells; ++cell)
            for (int w = 0; w < 4; ++w)
                ASSERT_EQ(canvas.cell(cell % kWidth, cell / kWidth)[w],
                          plain[std::size_t(cell) * 4 + std::size_t(w)])
                    << l.name << " cell " << cell << " word " << w;
    }
}

} // namespace
} // namespace qm::picture
