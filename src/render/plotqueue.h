#pragma once
// Internal to the renderer: plot positions queued by a vector kernel and written out by plain loads
// and stores. Moving positions one by one from a vector register into integer registers costs more
// than all the arithmetic of a step; a compress and one vector store per step cost next to nothing.
//
// Two buffers take turns: positions are written out during the chunk of steps after the one that
// queued them, PerStep a step, so that the writes overlap the arithmetic, and when their vector
// stores have long left the store queue (a small load from a recent, often line-crossing, vector
// store cannot be forwarded from it and stalls).
//
// Plain scalar code, meant to be inlined into the kernels whatever instruction set they carry.

#include "render/batchkernels.h"

#include <cstdint>
#include <utility>

namespace qm::batch {

template <int PerStep> class PlotQueue {
  public:
    static constexpr int kStepsPerChunk = 32;

    // Where the kernel stores this step's positions, on the surface ones first (a full vector; only
    // the first `count` count), then reports how many there were.
    std::uint32_t* tail() { return fill_ + filled_; }
    void added(unsigned count) { filled_ += count; }

    // Writes out the next PerStep positions of the previous chunk, if it holds that many more.
    inline __attribute__((always_inline)) void drainSome(std::uint32_t* bits) {
        if (drained_ + PerStep > readyCount_) return;
        const std::uint32_t* p = ready_ + drained_;
        for (int k = 0; k < PerStep; ++k)
            bits[p[k]] = kDot;
        drained_ += PerStep;
    }

    // Writes out what is left of the previous chunk, and starts a new chunk.
    void endChunk(std::uint32_t* bits) {
        drain(bits);
        std::swap(fill_, ready_);
        readyCount_ = filled_;
        filled_ = 0;
        drained_ = 0;
    }

    // Writes out everything queued.
    void finish(std::uint32_t* bits) {
        endChunk(bits);
        drain(bits);
    }

  private:
    void drain(std::uint32_t* bits) {
        for (unsigned k = drained_; k < readyCount_; ++k)
            bits[ready_[k]] = kDot;
        drained_ = readyCount_;
    }

    static constexpr int kRoom = PerStep * kStepsPerChunk + PerStep; // a full store may start at the end
    alignas(64) std::uint32_t a_[kRoom];
    alignas(64) std::uint32_t b_[kRoom];
    std::uint32_t* fill_ = a_;
    std::uint32_t* ready_ = b_;
    unsigned filled_ = 0;
    unsigned readyCount_ = 0;
    unsigned drained_ = 0;
};

} // namespace qm::batch
