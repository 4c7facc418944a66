#pragma once
// A sink's hits filed by canvas tile as they arrive, one 32-bit word a hit, so that a flush adds each
// tile's hits while that tile's cells are in cache without sorting a queue first.
//
// The words live in blocks of a fixed number of entries, taken in turn from one pool; each tile that
// has hits owns a chain of blocks (the last one partly filled). A hit is one store at its tile's
// head, and a new block when that head's block is full; the pool runs out only when all its blocks
// are taken, and the sink then adds everything filed and starts again. Against a queue sorted by
// tile at each flush, this keeps a hit in one word instead of a queued and a sorted copy (so the same
// memory holds more hits a flush, which brings more hits to each line of the canvas a flush touches)
// and spares the counting pass and the scatter over the whole queue.
//
// Which hits are added together changes nothing: the sinks' sums commute (see CountCanvas).

#include "kernels/canvasstorage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace qm::picture {

class TileBins {
  public:
    // Bins for `tiles` tiles holding `entries` hits in all (both at least 1, entries below 2^31). The
    // blocks are as large as a fair share allows, at least two blocks a tile, at most 1024 entries.
    TileBins(std::uint64_t entries, std::uint64_t tiles)
        : blockEntries_(std::bit_floor(std::clamp<std::uint64_t>(entries / (2 * tiles), 1, 1024))),
          blocks_(std::max<std::uint64_t>(entries / blockEntries_, 1)), words_(blocks_ * blockEntries_),
          heads_(tiles), firstBlock_(tiles), nextBlock_(blocks_) {}

    std::uint64_t tiles() const { return heads_.size(); }
    bool empty() const { return usedBlocks_ == 0; }
    bool hasHits(std::uint64_t tile) const { return heads_[tile].end != 0; }

    // Files `entry` under `tile`. When the pool has no free block left, calls emptyAll(), which must
    // take every filed hit and clear(), first.
    template <class EmptyAll>
    inline __attribute__((always_inline)) void add(std::uint64_t tile, std::uint32_t entry,
                                                   EmptyAll emptyAll) {
        Head& h = heads_[tile];
        if (h.next == h.end) [[unlikely]] {
            if (usedBlocks_ == blocks_) emptyAll();
            openBlock(tile);
        }
        words_[h.next++] = entry;
    }

    // Calls run(begin, end) for each block of `tile`'s hits.
    template <class Run> void forEachRun(std::uint64_t tile, Run run) const {
        const Head& h = heads_[tile];
        if (h.end == 0) return;
        const std::uint32_t last = std::uint32_t(h.end / blockEntries_ - 1);
        for (std::uint32_t b = firstBlock_[tile];; b = nextBlock_[b]) {
            const std::uint32_t* begin = words_.data() + std::uint64_t(b) * blockEntries_;
            if (b == last) {
                run(begin, words_.data() + h.next);
                return;
            }
            run(begin, begin + blockEntries_);
        }
    }

    // Forgets every filed hit.
    void clear() {
        std::fill(heads_.begin(), heads_.end(), Head{});
        usedBlocks_ = 0;
    }

  private:
    struct Head {
        std::uint32_t next = 0; // the pool's entry the tile's next hit goes to
        std::uint32_t end = 0;  // the end of the tile's last block; 0 while the tile has none
    };

    void openBlock(std::uint64_t tile) {
        Head& h = heads_[tile];
        const auto b = std::uint32_t(usedBlocks_++);
        if (h.end == 0)
            firstBlock_[tile] = b;
        else
            nextBlock_[h.end / blockEntries_ - 1] = b;
        h.next = std::uint32_t(b * blockEntries_);
        h.end = std::uint32_t(h.next + blockEntries_);
    }

    std::uint64_t blockEntries_;
    std::uint64_t blocks_;
    std::uint64_t usedBlocks_ = 0;
    PageBuffer<std::uint32_t> words_;
    std::vector<Head> heads_;
    std::vector<std::uint32_t> firstBlock_; // of each tile that has hits
    std::vector<std::uint32_t> nextBlock_;  // the block after each block of a chain
};

} // namespace qm::picture
