#pragma once
// The density and colour modes' canvas of hit counts, and the sinks that fill it cache-aware.
//
// A hit at a random cell of a canvas far larger than the caches waits for memory. So a sink does not
// add its hits where they land: it gathers them by tile (cell >> tileShift) and, when it is full,
// adds each tile's hits in one go while that tile's lines are in cache, tiles in address order. The
// density sink queues its hits and sorts the queue by tile (a counting sort) at each flush; a density
// canvas of at most kUnsortedTiles tiles stays in the caches anyway, and its queue is added in the
// order of the hits. The colour sink files each hit under its tile as it comes (TileBins). Each tile
// has a lock, taken only when several threads share the canvas; integer additions commute, so the
// counts do not depend on the order of the threads.
//
// Counts saturate instead of wrapping: a sum of non-negative terms that saturates is min(total, max)
// in any order, so even a saturated cell is the same for every thread count.
//
// Density: one uint32 a cell, its hits. Colour: four 32-bit sums a cell, its hits and the sums of its
// hits' red, green and blue (0..255 each); the sums saturate after 2^32 / 255 (about 16.8 million) hits
// of a cell. A colour cell is kept in two words: the low bits of its four sums packed in one (10 bits
// of the hits, 18 of each colour sum), which every hit reads and writes, and their high bits in a
// second canvas, which a hit touches only when one of the low parts overflows: once in 1024 hits of a
// cell for the hits, once in 2^18 / c hits of level c (at least 1028) for a colour sum. So a hit moves
// half the bytes a 16-byte cell would, and the sums stay the exact saturating 32-bit sums. The high
// parts' pages are never cleared: they come zeroed from the system and are faulted in where a carry
// lands (and only read in tiles where one landed).

#include "kernels/canvasstorage.h"
#include "kernels/palette.h"
#include "kernels/tilebins.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace qm::picture {

class CountCanvas {
  public:
    enum class Kind { Density, Colour };
    static constexpr std::uint64_t kUnsortedTiles = 16; // of density: 1 MB, as 4 tiles of colour
    CountCanvas(std::uint32_t width, std::uint32_t height, Kind kind, Clearing clearing = Clearing::Now);

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    Kind kind() const { return kind_; }
    // The sums of cell (x, y): hits, then for colour the red, green and blue sums (0 for density).
    std::array<std::uint32_t, 4> sums(std::uint32_t x, std::uint32_t y) const {
        return sums(std::uint64_t(y) * width_ + x);
    }
    // The same for the cell at row-major offset `cell`.
    std::array<std::uint32_t, 4> sums(std::uint64_t cell) const {
        if (kind_ == Kind::Density) return {counts_.data()[cell], 0, 0, 0};
        const std::uint64_t low = lowParts_.data()[cell];
        const std::uint64_t high = carriedTiles_[cell >> tileShift()] ? highParts_[cell] : 0;
        std::array<std::uint32_t, 4> s;
        for (std::size_t w = 0; w < 4; ++w)
            s[w] = std::uint32_t(high >> kHighShift[w] & ((std::uint64_t(1) << (32 - kLowBits[w])) - 1))
                       << kLowBits[w] |
                   std::uint32_t(low >> kLowShift[w] & ((std::uint64_t(1) << kLowBits[w]) - 1));
        return s;
    }
    // Density: the hits of each cell, width × height words, row-major.
    const std::uint32_t* counts() const { return counts_.data(); }
    static std::uint64_t bytesFor(std::uint32_t width, std::uint32_t height, Kind kind);
    // Density: adds width × height counts, row-major, to the cells' hits, saturating. Not thread-safe.
    void addCounts(const std::uint32_t* counts);
    // Made with Clearing::InChunks: every chunk cleared before the first hit is added.
    std::uint64_t chunks() const { return kind_ == Kind::Colour ? lowParts_.chunks() : counts_.chunks(); }
    void clearChunk(std::uint64_t c);
    std::uint64_t chunkBytes(std::uint64_t c) const {
        return kind_ == Kind::Colour ? lowParts_.chunkBytes(c) : counts_.chunkBytes(c);
    }

    // How a colour cell's sums are split: sum w's low kLowBits[w] bits at bit kLowShift[w] of its low
    // word, its high 32 - kLowBits[w] bits at bit kHighShift[w] of its high word. The hits are first.
    static constexpr std::array<int, 4> kLowBits{10, 18, 18, 18};
    static constexpr std::array<int, 4> kLowShift{0, 10, 28, 46};
    static constexpr std::array<int, 4> kHighShift{0, 22, 36, 50};
    static constexpr std::uint64_t kLowTops = // the top bit of each low part
        std::uint64_t(1) << 9 | std::uint64_t(1) << 27 | std::uint64_t(1) << 45 | std::uint64_t(1) << 63;
    // A term of a colour cell's low word: 1 hit and the colour's red, green and blue.
    static std::uint64_t lowTerm(std::uint32_t hits, std::uint32_t red, std::uint32_t green,
                                 std::uint32_t blue) {
        return std::uint64_t(hits) << kLowShift[0] | std::uint64_t(red) << kLowShift[1] |
               std::uint64_t(green) << kLowShift[2] | std::uint64_t(blue) << kLowShift[3];
    }

  private:
    friend class CountSink;
    friend class ColourSink;
    // Tiles of 2^14 density cells (64 KB of counts) or 2^15 colour cells (256 KB of low words), in the
    // second-level cache while their hits are added. The colour sink's bins take half the tiles
    // that 2^14 cells would make, and the sink ran 4 % faster on them (scale 13, Zen 2, 512 KB of
    // L2). A tile never crosses a multiple of 2^24 cells.
    int tileShift() const { return kind_ == Kind::Colour ? 15 : 14; }
    std::uint64_t cellBytes() const { return kind_ == Kind::Colour ? 8 : 4; }
    // Whether a sink gathers its hits by tile: not for a canvas of at most 1 MB.
    bool sortsHits() const { return (tiles_ << tileShift()) * cellBytes() > (kUnsortedTiles << 16); }
    std::mutex& lockOf(std::uint64_t tile) { return locks_[tile]; }
    // Colour: adds `term` (a lowTerm whose parts are each below half their field) to cell `cell`,
    // whose low word is `lows[cell]`. The caller holds the cell's tile.
    void addColour(std::uint64_t* lows, std::uint64_t cell, std::uint64_t term) {
        const std::uint64_t low = lows[cell];
        // Each part plus its term, without its top bit, cannot reach the next part; a part overflows
        // when its top bit and the carry into that bit are both set (the term's top bit is clear).
        const std::uint64_t sum = (low & ~kLowTops) + term;
        const std::uint64_t overflows = low & sum & kLowTops;
        const std::uint64_t parts = sum ^ (low & kLowTops);
        lows[cell] = overflows == 0 ? parts : carry(cell, parts, overflows);
    }
    // The rare case of addColour: adds one to the high part of each sum whose low part overflowed
    // (`overflows`: the top bits of those low parts) and returns the new low word, a saturated sum's
    // low part set to all ones.
    std::uint64_t carry(std::uint64_t cell, std::uint64_t parts, std::uint64_t overflows);

    std::uint32_t width_, height_;
    Kind kind_;
    CanvasStorage<std::uint32_t> counts_;   // density
    CanvasStorage<std::uint64_t> lowParts_; // colour
    ZeroedPages<std::uint64_t> highParts_;  // colour
    // Colour: whether any cell of each tile has carried into its high parts (the others' pages of
    // high parts are never touched, not even read).
    std::unique_ptr<bool[]> carriedTiles_;
    std::uint64_t tiles_;
    std::unique_ptr<std::mutex[]> locks_;
};

// Queued hits of one thread for a density canvas. Cells must be below 2^32.
class CountSink {
  public:
    CountSink(CountCanvas& canvas, std::size_t queueLength, bool shared);
    ~CountSink() { flush(); }

    void plot(std::uint64_t cell, std::uint32_t /*colour*/) {
        queue_[queued_++] = std::uint32_t(cell);
        if (queued_ == queue_.size()) flush();
    }
    // The same for n cells.
    void plotRun(const std::uint32_t* cells, std::size_t n);
    void flush();

  private:
    CountCanvas& canvas_;
    bool shared_;
    PageBuffer<std::uint32_t> queue_, sorted_;
    std::size_t queued_ = 0;
    std::vector<std::uint32_t> tileStarts_, tileNext_;
};

// Hits of one thread for a colour canvas: the cell and the palette index of the hit's colour, one word
// a hit: the cell's low 24 bits (a tile never crosses a multiple of 2^24 cells; the tile's number
// gives back the rest) and the palette index above them. Filed by tile as they come (TileBins); a
// canvas of at most 1 MB, which stays in cache anyway, takes them in one queue in the order of the
// hits instead (a few tiles' bins would chain every hit to the last through their heads in memory).
class ColourSink {
  public:
    // `queueLength`: the hits it holds before it adds them to the canvas.
    ColourSink(CountCanvas& canvas, const Palette& palette, std::size_t queueLength, bool shared);
    ~ColourSink() { flush(); }

    // `colour`: the point's colour coordinate, 0..65535.
    void plot(std::uint64_t cell, std::uint32_t colour) {
        if (inOrder_)
            queue(std::uint32_t(cell), colour >> 8);
        else
            file(std::uint32_t(cell), colour >> 8);
    }
    // The same for n cells and their colour coordinates.
    void plotRun(const std::uint32_t* cells, const std::uint32_t* colours, std::size_t n);
    void flush();

  private:
    static constexpr std::uint32_t kLowCells = (std::uint32_t(1) << 24) - 1;
    inline __attribute__((always_inline)) void file(std::uint32_t cell, std::uint32_t index) {
        bins_.add(cell >> shift_, (cell & kLowCells) | index << 24, [this] { flush(); });
    }
    inline __attribute__((always_inline)) void queue(std::uint32_t cell, std::uint32_t index) {
        queue_[queued_] = cell | index << 24;
        if (++queued_ == queue_.size()) flush();
    }

    CountCanvas& canvas_;
    // What a hit of each palette colour adds to its cell's low word: 1 hit, red, green, blue.
    std::array<std::uint64_t, kPaletteSize> terms_;
    bool shared_;
    int shift_;
    bool inOrder_; // a canvas that stays in cache: one queue, added in the order of the hits
    TileBins bins_;
    PageBuffer<std::uint32_t> queue_;
    std::size_t queued_ = 0;
};

} // namespace qm::picture
