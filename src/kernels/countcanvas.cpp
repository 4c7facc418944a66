/*
 * Implements the count canvas and its two sinks. The constructor sizes the tiles, one lock per
 * tile and the colour canvas's carry flags. A CountSink queues density hits and, at each flush,
 * counting-sorts them by tile when the canvas asks for sorting, then adds each tile's run under
 * its lock when shared. A ColourSink packs each hit as the cell's low 24 bits plus a palette
 * index, and either queues it in order or files it in TileBins; its flush adds each hit's palette
 * term through addColour. Both sinks flush when full and again when destroyed.
 */
#include "kernels/countcanvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qm::picture {
namespace {

constexpr std::uint32_t kMax = UINT32_MAX;

// Unsigned wrap shows as a result below the old sum: sum = 2^32 - 2 plus term 5 gives s = 3, so
// the cell stays at kMax.
inline void saturatingAdd(std::uint32_t& sum, std::uint32_t term) {
    const std::uint32_t s = sum + term;
    sum = s < sum ? kMax : s;
}

// Counts `n` cells by tile into `starts`, so that afterwards tile t's entries go to
// [starts[t] .. starts[t + 1]) of the sorted order, and `next` holds each tile's first place. Returns
// false, leaving one run of all n in the order of the hits, when not `sort` (a canvas that stays in
// cache anyway).
bool countByTile(const std::uint32_t* cells, std::size_t n, std::vector<std::uint32_t>& starts,
                 std::vector<std::uint32_t>& next, int shift, std::uint64_t tiles, bool sort) {
    if (!sort) {
        // A single run [0, n) makes forEachTile treat every hit as tile 0, so a shared unsorted
        // canvas takes only tile 0's lock.
        starts.assign({0, std::uint32_t(n)});
        return false;
    }
    starts.assign(std::size_t(tiles) + 1, 0);
    // Each tile's count goes into the slot after it, so the running sum below turns counts into
    // starts. For example, 3 tiles with hits in tiles 0, 2 and 2 give [0,1,0,2], then [0,1,1,3];
    // tile 2 owns places 1 and 2.
    for (std::size_t i = 0; i < n; ++i)
        ++starts[(cells[i] >> shift) + 1];
    for (std::uint64_t t = 0; t < tiles; ++t)
        starts[t + 1] += starts[t];
    // Each tile's write position starts at its start; flush advances it as it places hits, so the
    // sort keeps the hits' order within a tile.
    next.assign(starts.begin(), starts.end() - 1);
    return true;
}

// Queues n hits in a queue of `capacity` holding `queued`: copy(from, done, count) moves hits
// done .. done + count - 1 to the queue's places from `from` on, as many as fit, and flush() empties the
// queue (setting `queued` to 0) each time it is full.
template <class Copy, class Flush>
void inPieces(std::size_t& queued, std::size_t capacity, std::size_t n, Copy copy, Flush flush) {
    for (std::size_t done = 0; done < n;) {
        // With capacity 8, 5 queued and n = 10, the first piece of 3 fills the queue and flushes
        // it; the remaining 7 stay queued for a later flush.
        const std::size_t count = std::min(n - done, capacity - queued);
        copy(queued, done, count);
        queued += count;
        done += count;
        if (queued == capacity) flush();
    }
}

// Calls add(t, begin, end) for each tile t's run of entries, under that tile's lock when `shared`.
template <class Entry, class Add>
void forEachTile(CountCanvas& canvas, const std::vector<std::uint32_t>& starts, const Entry* sorted,
                 bool shared, std::mutex& (*lockOf)(CountCanvas&, std::uint64_t), Add add) {
    for (std::size_t t = 0; t + 1 < starts.size(); ++t) {
        // Empty tiles are skipped, so their locks are never taken.
        if (starts[t] == starts[t + 1]) continue;
        if (shared) {
            std::lock_guard<std::mutex> hold(lockOf(canvas, t));
            add(t, sorted + starts[t], sorted + starts[t + 1]);
        } else {
            add(t, sorted + starts[t], sorted + starts[t + 1]);
        }
    }
}

} // namespace

CountCanvas::CountCanvas(std::uint32_t width, std::uint32_t height, Kind kind, Clearing clearing)
    : width_(width), height_(height), kind_(kind),
      counts_(kind == Kind::Density ? std::uint64_t(width) * height : 0, clearing),
      lowParts_(kind == Kind::Colour ? std::uint64_t(width) * height : 0, clearing),
      highParts_(kind == Kind::Colour ? std::uint64_t(width) * height : 0) {
    const std::uint64_t cells = std::uint64_t(width) * height;
    // Rounds up and keeps at least one tile, so the lock array is never empty. A colour canvas of
    // 10^6 cells with shift 15 gives 31 tiles.
    tiles_ = std::max<std::uint64_t>(1, (cells + (std::uint64_t(1) << tileShift()) - 1) >> tileShift());
    locks_.reset(new std::mutex[tiles_]);
    // The trailing () value-initialises every flag to false.
    carriedTiles_.reset(new bool[tiles_]());
}

std::uint64_t CountCanvas::bytesFor(std::uint32_t width, std::uint32_t height, Kind kind) {
    const std::uint64_t cells = std::uint64_t(width) * height;
    return cells * (kind == Kind::Colour ? 8 + 8 : 4) + (cells >> 12) * sizeof(std::mutex);
}

void CountCanvas::clearChunk(std::uint64_t c) {
    if (kind_ == Kind::Colour)
        lowParts_.clearChunk(c);
    else
        counts_.clearChunk(c);
}

void CountCanvas::addCounts(const std::uint32_t* counts) {
    const std::uint64_t cells = std::uint64_t(width_) * height_;
    std::uint32_t* hits = counts_.data();
    for (std::uint64_t i = 0; i < cells; ++i)
        saturatingAdd(hits[i], counts[i]);
}

std::uint64_t CountCanvas::carry(std::uint64_t cell, std::uint64_t parts, std::uint64_t overflows) {
    std::uint64_t& high = highParts_[cell];
    // From now on, sums() reads this tile's high words.
    carriedTiles_[cell >> tileShift()] = true;
    for (std::size_t w = 0; w < 4; ++w) {
        // Part w overflowed when its top bit, kLowShift[w] + kLowBits[w] - 1, is set in
        // `overflows` (bit 9 for the hits).
        if ((overflows >> (kLowShift[w] + kLowBits[w] - 1) & 1) == 0) continue;
        // Mask of sum w's high field; for the hits, 22 bits from bit 0.
        const std::uint64_t highPart = ((std::uint64_t(1) << (32 - kLowBits[w])) - 1) << kHighShift[w];
        if ((high & highPart) == highPart) // the sum was at 2^32 - 1 or reached it: it stays there
            parts |= ((std::uint64_t(1) << kLowBits[w]) - 1) << kLowShift[w];
        else
            high += std::uint64_t(1) << kHighShift[w];
    }
    return parts;
}

// A queue length of at least 1 ensures plot fills the queue and flushes before writing past it.
// sorted_ matches the queue's size.
CountSink::CountSink(CountCanvas& canvas, std::size_t queueLength, bool shared)
    : canvas_(canvas), shared_(shared), queue_(std::max<std::size_t>(queueLength, 1)),
      sorted_(queue_.size()) {}

void CountSink::plotRun(const std::uint32_t* cells, std::size_t n) {
    inPieces(
        queued_, queue_.size(), n,
        [&](std::size_t from, std::size_t done, std::size_t count) {
            std::memcpy(queue_.data() + from, cells + done, count * sizeof *cells);
        },
        [this] { flush(); });
}

void CountSink::flush() {
    if (queued_ == 0) return;
    const std::uint32_t* run = queue_.data();
    if (countByTile(queue_.data(), queued_, tileStarts_, tileNext_, canvas_.tileShift(), canvas_.tiles_,
                    canvas_.sortsHits())) {
        const int shift = canvas_.tileShift();
        // Scatters each queued hit to its tile's next place, giving the tile-ordered run
        // forEachTile walks.
        for (std::size_t i = 0; i < queued_; ++i)
            sorted_[tileNext_[queue_[i] >> shift]++] = queue_[i];
        run = sorted_.data();
    }
    std::uint32_t* counts = canvas_.counts_.data();
    forEachTile(
        canvas_, tileStarts_, run, shared_,
        +[](CountCanvas& c, std::uint64_t t) -> std::mutex& { return c.lockOf(t); },
        [counts](std::size_t, const std::uint32_t* begin, const std::uint32_t* end) {
            for (const std::uint32_t* p = begin; p != end; ++p) {
                std::uint32_t& count = counts[*p];
                // The comparison is 0 or 1, so a cell at 2^32 - 1 stays there.
                count += count != kMax;
            }
        });
    queued_ = 0;
}

ColourSink::ColourSink(CountCanvas& canvas, const Palette& palette, std::size_t queueLength, bool shared)
    : canvas_(canvas), shared_(shared), shift_(canvas.tileShift()), inOrder_(!canvas.sortsHits()),
      bins_(inOrder_ ? 1 : std::max<std::size_t>(queueLength, 1), inOrder_ ? 1 : canvas.tiles_),
      queue_(inOrder_ ? std::max<std::size_t>(queueLength, 1) : 0) {
    // The palette index takes the word's top 8 bits, so it must fit below 256.
    static_assert(kPaletteSize <= 256);
    for (std::size_t i = 0; i < palette.size(); ++i)
        terms_[i] = CountCanvas::lowTerm(1, palette[i].r, palette[i].g, palette[i].b);
}

void ColourSink::plotRun(const std::uint32_t* cells, const std::uint32_t* colours, std::size_t n) {
    if (inOrder_) {
        inPieces(
            queued_, queue_.size(), n,
            [&](std::size_t from, std::size_t done, std::size_t count) {
                std::uint32_t* words = queue_.data() + from;
                for (std::size_t i = 0; i < count; ++i)
                    words[i] = cells[done + i] | (colours[done + i] >> 8) << 24;
            },
            [this] { flush(); });
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        file(cells[i], colours[i] >> 8);
}

void ColourSink::flush() {
    CountCanvas& canvas = canvas_;
    std::uint64_t* lows = canvas_.lowParts_.data();
    const std::uint64_t* terms = terms_.data();
    if (inOrder_) { // a canvas below 2^24 cells: the word's low bits are the whole cell
        if (queued_ == 0) return;
        const auto add = [&] {
            for (std::size_t i = 0; i < queued_; ++i)
                canvas.addColour(lows, queue_[i] & kLowCells, terms[queue_[i] >> 24]);
        };
        if (shared_) {
            // The in-order queue covers the whole canvas, so it holds tile 0's lock for every hit.
            std::lock_guard<std::mutex> hold(canvas_.lockOf(0));
            add();
        } else {
            add();
        }
        queued_ = 0;
        return;
    }
    if (bins_.empty()) return;
    for (std::uint64_t tile = 0; tile < bins_.tiles(); ++tile) {
        if (!bins_.hasHits(tile)) continue;
        // The tile's first cell, with its low 24 bits masked, restores the bits the stored word
        // dropped. Colour tile 600 with shift 15 starts at 19660800 = 2^24 + 2883584, so high =
        // 2^24.
        const std::uint64_t high = (tile << shift_) & ~std::uint64_t(kLowCells);
        const auto add = [&](const std::uint32_t* begin, const std::uint32_t* end) {
            for (const std::uint32_t* p = begin; p != end; ++p)
                canvas.addColour(lows, high | (*p & kLowCells), terms[*p >> 24]);
        };
        if (shared_) {
            std::lock_guard<std::mutex> hold(canvas_.lockOf(tile));
            bins_.forEachRun(tile, add);
        } else {
            bins_.forEachRun(tile, add);
        }
    }
    // Cleared only after every tile's hits are added, so no hit is added twice.
    bins_.clear();
}

} // namespace qm::picture
