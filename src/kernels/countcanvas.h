#pragma once
// The density and colour modes' canvas of hit counts, and the sinks that fill it cache-aware.
//
// A hit at a random cell of a canvas far larger than the caches waits for memory. So a sink does not
// add its hits where they land: it queues them, and when its queue is full it sorts them by tile
// (a counting sort on cell >> tileShift) and adds each tile's hits in one go while that tile's lines
// are in cache, tiles in address order. A canvas of at most kUnsortedTiles tiles stays in the caches
// anyway; its queue is added in the order of the hits. Each tile has a lock, taken only when several threads
// share the canvas; integer additions commute, so the counts do not depend on the order of the threads.
//
// Counts saturate instead of wrapping: a sum of non-negative terms that saturates is min(total, max)
// in any order, so even a saturated cell is the same for every thread count.
//
// Density: one uint32 a cell, its hits. Colour: four a cell, its hits and the sums of its hits' red,
// green and blue (0..255 each); the sums saturate after 2^32 / 255 (about 16.8 million) hits of a cell.

#include "kernels/canvasstorage.h"
#include "kernels/palette.h"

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
    int wordsPerCell() const { return kind_ == Kind::Colour ? 4 : 1; }
    // The words of cell (x, y): hits, then for colour the red, green and blue sums.
    const std::uint32_t* cell(std::uint32_t x, std::uint32_t y) const {
        return words_.data() + (std::uint64_t(y) * width_ + x) * std::uint64_t(wordsPerCell());
    }
    static std::uint64_t bytesFor(std::uint32_t width, std::uint32_t height, Kind kind);
    // Density: adds width × height counts, row-major, to the cells' hits, saturating. Not thread-safe.
    void addCounts(const std::uint32_t* counts);
    // Made with Clearing::InChunks: every chunk cleared before the first hit is added.
    std::uint64_t chunks() const { return words_.chunks(); }
    void clearChunk(std::uint64_t c) { words_.clearChunk(c); }
    std::uint64_t chunkBytes(std::uint64_t c) const { return words_.chunkBytes(c); }

  private:
    friend class CountSink;
    friend class ColourSink;
    // Tiles of 2^14 cells: 64 KB of density counts, 256 KB of colour sums (still in the second-level
    // cache while their hits are added, with as few tiles to sort into as density has). A tile never
    // crosses a multiple of 2^24 cells.
    int tileShift() const { return 14; }
    // Whether a flush sorts its hits by tile: not for a canvas of at most 1 MB.
    bool sortsHits() const { return tiles_ * std::uint64_t(wordsPerCell()) > kUnsortedTiles; }
    std::mutex& lockOf(std::uint64_t tile) { return locks_[tile]; }

    std::uint32_t width_, height_;
    Kind kind_;
    CanvasStorage<std::uint32_t> words_;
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

// Queued hits of one thread for a colour canvas: the cell and the palette index of the hit's colour.
//
// The queue keeps cells and palette indices apart, in arrays of 32-bit and 16-bit words: a 64-bit
// entry may alias the queue's own count (size_t), which the compiler then reloads after every hit it
// stores. Sorted by tile, a hit takes one word: the cell's low 24 bits (a tile never crosses a
// multiple of 2^24 cells) and the palette index above them.
class ColourSink {
  public:
    ColourSink(CountCanvas& canvas, const Palette& palette, std::size_t queueLength, bool shared);
    ~ColourSink() { flush(); }

    // `colour`: the point's colour coordinate, 0..65535.
    void plot(std::uint64_t cell, std::uint32_t colour) {
        cells_[queued_] = std::uint32_t(cell);
        indices_[queued_] = std::uint16_t(colour >> 8);
        if (++queued_ == cells_.size()) flush();
    }
    // The same for n cells and their colour coordinates.
    void plotRun(const std::uint32_t* cells, const std::uint32_t* colours, std::size_t n);
    void flush();

  private:
    CountCanvas& canvas_;
    // What a hit of each palette colour adds to its cell's words: 1 hit, red, green, blue.
    using CellWords [[gnu::vector_size(16)]] = std::uint32_t;
    std::array<CellWords, kPaletteSize> terms_;
    bool shared_;
    PageBuffer<std::uint32_t> cells_;
    PageBuffer<std::uint16_t> indices_;
    PageBuffer<std::uint32_t> sorted_;
    std::size_t queued_ = 0;
    std::vector<std::uint32_t> tileStarts_, tileNext_;
};

} // namespace qm::picture
