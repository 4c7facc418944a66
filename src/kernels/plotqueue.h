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
// Plain scalar code, meant to be inlined into the kernels whatever instruction set they carry. The
// queue itself holds only pointers and counts, its buffers lie apart: inlined whole, it lives in
// registers. Were the buffers inside it, the kernels' vector stores of positions (which may alias
// anything) would force the counts back to memory at every step.

#include "kernels/batchkernels.h"

#include <cstdint>
#include <utility>

namespace qm::batch {

#define QM_QUEUE_INLINE inline __attribute__((always_inline))

template <int PerStep> class PlotQueue {
  public:
    static constexpr int kStepsPerChunk = 32;
    static constexpr int kRoom = PerStep * kStepsPerChunk + PerStep; // a full store may start at the end

    struct Buffers {
        alignas(64) std::uint32_t a[kRoom];
        alignas(64) std::uint32_t b[kRoom];
    };

    explicit PlotQueue(Buffers& buffers) : fill_(buffers.a), ready_(buffers.b) {}

    // Where the kernel stores this step's positions, on the surface ones first (a full vector; only
    // the first `count` count), then reports how many there were.
    QM_QUEUE_INLINE std::uint32_t* tail() { return fill_ + filled_; }
    QM_QUEUE_INLINE void added(unsigned count) { filled_ += count; }

    // Writes out the next PerStep positions of the previous chunk, if it holds that many more.
    template <class Pixels> QM_QUEUE_INLINE void drainSome(const Pixels& out) {
        if (drained_ + PerStep > readyCount_) return;
        const std::uint32_t* p = ready_ + drained_;
        for (int k = 0; k < PerStep; ++k)
            out.mark(p[k]);
        drained_ += PerStep;
    }

    // Writes out what is left of the previous chunk, and starts a new chunk.
    template <class Pixels> QM_QUEUE_INLINE void endChunk(const Pixels& out) {
        drain(out);
        std::swap(fill_, ready_);
        readyCount_ = filled_;
        filled_ = 0;
        drained_ = 0;
    }

    // Writes out everything queued.
    template <class Pixels> QM_QUEUE_INLINE void finish(const Pixels& out) {
        endChunk(out);
        drain(out);
    }

  private:
    template <class Pixels> QM_QUEUE_INLINE void drain(const Pixels& out) {
        for (unsigned k = drained_; k < readyCount_; ++k)
            out.mark(ready_[k]);
        drained_ = readyCount_;
    }

    std::uint32_t* fill_;
    std::uint32_t* ready_;
    unsigned filled_ = 0;
    unsigned readyCount_ = 0;
    unsigned drained_ = 0;
};

#undef QM_QUEUE_INLINE

} // namespace qm::batch
