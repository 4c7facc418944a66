#include "kernels/countcanvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qm::picture {
namespace {

constexpr std::uint32_t kMax = UINT32_MAX;

inline void saturatingAdd(std::uint32_t& sum, std::uint32_t term) {
    const std::uint32_t s = sum + term;
    sum = s < sum ? kMax : s;
}

// Counting sort of `in` by tile (the low 32 bits of an entry are its cell), into `out`. Afterwards tile
// t's entries are out[starts[t] .. starts[t + 1]).
template <class Entry>
void sortByTile(const Entry* in, std::size_t n, Entry* out, std::vector<std::uint32_t>& starts, int shift,
                std::uint64_t tiles) {
    if (tiles <= CountCanvas::kUnsortedTiles) { // all of it one run, in the order of the hits
        std::copy(in, in + n, out);
        starts.assign({0, std::uint32_t(n)});
        return;
    }
    starts.assign(std::size_t(tiles) + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        ++starts[(std::uint32_t(in[i]) >> shift) + 1];
    for (std::uint64_t t = 0; t < tiles; ++t)
        starts[t + 1] += starts[t];
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
        out[next[std::uint32_t(in[i]) >> shift]++] = in[i];
}

// Calls add(begin, end) for each tile's run of entries, under that tile's lock when `shared`.
template <class Entry, class Add>
void forEachTile(CountCanvas& canvas, const std::vector<std::uint32_t>& starts, const Entry* sorted,
                 bool shared, std::mutex& (*lockOf)(CountCanvas&, std::uint64_t), Add add) {
    for (std::size_t t = 0; t + 1 < starts.size(); ++t) {
        if (starts[t] == starts[t + 1]) continue;
        if (shared) {
            std::lock_guard<std::mutex> hold(lockOf(canvas, t));
            add(sorted + starts[t], sorted + starts[t + 1]);
        } else {
            add(sorted + starts[t], sorted + starts[t + 1]);
        }
    }
}

} // namespace

CountCanvas::CountCanvas(std::uint32_t width, std::uint32_t height, Kind kind, Clearing clearing)
    : width_(width), height_(height), kind_(kind),
      words_(std::uint64_t(width) * height * (kind == Kind::Colour ? 4 : 1), clearing) {
    const std::uint64_t cells = std::uint64_t(width) * height;
    tiles_ = std::max<std::uint64_t>(1, (cells + (std::uint64_t(1) << tileShift()) - 1) >> tileShift());
    locks_.reset(new std::mutex[tiles_]);
}

std::uint64_t CountCanvas::bytesFor(std::uint32_t width, std::uint32_t height, Kind kind) {
    const std::uint64_t cells = std::uint64_t(width) * height;
    return cells * (kind == Kind::Colour ? 16 : 4) + (cells >> 12) * sizeof(std::mutex);
}

void CountCanvas::addCounts(const std::uint32_t* counts) {
    const std::uint64_t cells = std::uint64_t(width_) * height_;
    std::uint32_t* hits = words_.data();
    for (std::uint64_t i = 0; i < cells; ++i)
        saturatingAdd(hits[i], counts[i]);
}

CountSink::CountSink(CountCanvas& canvas, std::size_t queueLength, bool shared)
    : canvas_(canvas), shared_(shared), queue_(std::max<std::size_t>(queueLength, 1)),
      sorted_(queue_.size()) {}

void CountSink::flush() {
    if (queued_ == 0) return;
    sortByTile(queue_.data(), queued_, sorted_.data(), tileStarts_, canvas_.tileShift(), canvas_.tiles_);
    std::uint32_t* counts = canvas_.words_.data();
    forEachTile(
        canvas_, tileStarts_, sorted_.data(), shared_,
        +[](CountCanvas& c, std::uint64_t t) -> std::mutex& { return c.lockOf(t); },
        [counts](const std::uint32_t* begin, const std::uint32_t* end) {
            for (const std::uint32_t* p = begin; p != end; ++p) {
                std::uint32_t& count = counts[*p];
                count += count != kMax;
            }
        });
    queued_ = 0;
}

ColourSink::ColourSink(CountCanvas& canvas, const Palette& palette, std::size_t queueLength, bool shared)
    : canvas_(canvas), shared_(shared), queue_(std::max<std::size_t>(queueLength, 1)),
      sorted_(queue_.size()) {
    for (std::size_t i = 0; i < palette.size(); ++i)
        terms_[i] = CellWords{1, palette[i].r, palette[i].g, palette[i].b};
}

void ColourSink::flush() {
    if (queued_ == 0) return;
    sortByTile(queue_.data(), queued_, sorted_.data(), tileStarts_, canvas_.tileShift(), canvas_.tiles_);
    std::uint32_t* words = canvas_.words_.data();
    const CellWords* terms = terms_.data();
    forEachTile(
        canvas_, tileStarts_, sorted_.data(), shared_,
        +[](CountCanvas& c, std::uint64_t t) -> std::mutex& { return c.lockOf(t); },
        [words, terms](const std::uint64_t* begin, const std::uint64_t* end) {
            // The cell's four words at once, each a saturating add: a sum below its old value wrapped.
            for (const std::uint64_t* p = begin; p != end; ++p) {
                std::uint32_t* cell = words + std::uint64_t(std::uint32_t(*p)) * 4;
                CellWords sum;
                std::memcpy(&sum, cell, sizeof sum);
                const CellWords old = sum;
                sum += terms[*p >> 32];
                sum |= CellWords(sum < old);
                std::memcpy(cell, &sum, sizeof sum);
            }
        });
    queued_ = 0;
}

} // namespace qm::picture
