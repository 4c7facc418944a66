#pragma once
// Internal to the chaos game's kernels: plot positions queued by a vector kernel and written out by plain
// loads and stores. Moving positions one by one from a vector register into integer registers costs more than
// all the arithmetic of a step; a compress and one vector store per step cost next to nothing.
//
// Two buffers take turns: positions are written out during the chunk of steps after the one that
// queued them, PerStep a step, so that the writes overlap the arithmetic, and when their vector
// stores have long left the store queue (a small load from a recent, often line-crossing, vector
// store cannot be forwarded from it and stalls).
//
// A target that takes whole runs (kRuns: a sink's queue) gets each chunk's positions in one call at the
// chunk's end instead: it appends them to its own queue with block copies.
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

// With Payload, each position carries a second word (the point's colour coordinate) in a buffer of its
// own, stored by the same compress.
template <int PerStep, bool Payload = false> class PlotQueue {
  public:
    static constexpr int kStepsPerChunk = 32;
    static constexpr int kRoom = PerStep * kStepsPerChunk + PerStep; // a full store may start at the end
    static constexpr int kPayloadRoom = Payload ? kRoom : 1;

    struct Buffers {
        alignas(64) std::uint32_t a[kRoom];
        alignas(64) std::uint32_t b[kRoom];
        alignas(64) std::uint32_t payloadA[kPayloadRoom];
        alignas(64) std::uint32_t payloadB[kPayloadRoom];
    };

    explicit PlotQueue(Buffers& buffers)
        : fill_(buffers.a), ready_(buffers.b), fillPayload_(buffers.payloadA),
          readyPayload_(buffers.payloadB) {}

    // Where the kernel stores this step's positions (and payloads), on the canvas ones first (a full
    // vector; only the first `count` count), then reports how many there were.
    QM_QUEUE_INLINE std::uint32_t* tail() { return fill_ + filled_; }
    QM_QUEUE_INLINE std::uint32_t* payloadTail() { return fillPayload_ + filled_; }
    QM_QUEUE_INLINE void added(unsigned count) { filled_ += count; }

    // Writes out the next PerStep positions of the previous chunk, if it holds that many more.
    template <class Pixels> QM_QUEUE_INLINE void drainSome(const Pixels& out) {
        if constexpr (Pixels::kRuns) return;
        if (drained_ + PerStep > readyCount_) return;
        // From pointers to the first of them, so that the unrolled loads take constant offsets (an
        // unsigned index drained_ + k may wrap, so it would be computed anew for each).
        const std::uint32_t* next = ready_ + drained_;
        const std::uint32_t* nextPayload = readyPayload_ + drained_;
        for (int k = 0; k < PerStep; ++k) {
            if constexpr (Payload)
                out.mark(next[k], nextPayload[k]);
            else
                out.mark(next[k]);
        }
        drained_ += PerStep;
    }

    // Writes out what is left of the previous chunk, and starts a new chunk.
    template <class Pixels> QM_QUEUE_INLINE void endChunk(const Pixels& out) {
        drain(out);
        std::swap(fill_, ready_);
        std::swap(fillPayload_, readyPayload_);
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
    template <class Pixels> QM_QUEUE_INLINE void write(const Pixels& out, unsigned k) {
        if constexpr (Payload)
            out.mark(ready_[k], readyPayload_[k]);
        else
            out.mark(ready_[k]);
    }
    template <class Pixels> QM_QUEUE_INLINE void drain(const Pixels& out) {
        if constexpr (Pixels::kRuns) {
            if constexpr (Payload)
                out.markRun(ready_ + drained_, readyPayload_ + drained_, readyCount_ - drained_);
            else
                out.markRun(ready_ + drained_, nullptr, readyCount_ - drained_);
            drained_ = readyCount_;
            return;
        }
        for (unsigned k = drained_; k < readyCount_; ++k)
            write(out, k);
        drained_ = readyCount_;
    }

    std::uint32_t* fill_;
    std::uint32_t* ready_;
    std::uint32_t* fillPayload_;
    std::uint32_t* readyPayload_;
    unsigned filled_ = 0;
    unsigned readyCount_ = 0;
    unsigned drained_ = 0;
};

#undef QM_QUEUE_INLINE

} // namespace qm::batch
