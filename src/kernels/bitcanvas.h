#pragma once
// The dots mode's canvas: one bit a cell, row-major, bit (cell % 64) of word (cell / 64). Writers on
// several threads set bits with atomic ors; a bit once set stays set, so the canvas is the union of the
// cells plotted, whatever the order.

#include <atomic>
#include <cstdint>
#include <vector>

namespace qm::picture {

class BitCanvas {
  public:
    BitCanvas(std::uint32_t width, std::uint32_t height);

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    bool hit(std::uint32_t x, std::uint32_t y) const {
        const std::uint64_t cell = std::uint64_t(y) * width_ + x;
        return (words_[cell >> 6] >> (cell & 63)) & 1;
    }
    // The bits of cells cell .. cell + 7 (those on the canvas), cell + i in bit i.
    std::uint8_t eightCells(std::uint64_t cell) const {
        const std::uint64_t word = cell >> 6;
        const unsigned shift = unsigned(cell & 63);
        std::uint64_t bits = words_[word] >> shift;
        if (shift > 56 && word + 1 < words_.size()) bits |= words_[word + 1] << (64 - shift);
        return std::uint8_t(bits);
    }
    std::uint64_t* words() { return words_.data(); }
    static std::uint64_t bytesFor(std::uint32_t width, std::uint32_t height) {
        return (std::uint64_t(width) * height + 63) / 64 * 8;
    }

  private:
    std::uint32_t width_, height_;
    std::vector<std::uint64_t> words_;
};

class BitSink {
  public:
    static constexpr bool kUsesColour = false;
    BitSink(BitCanvas& canvas, bool shared) : words_(canvas.words()), shared_(shared) {}

    // `colour` is not kept: dots are ink or nothing.
    void plot(std::uint64_t cell, std::uint32_t /*colour*/) {
        std::uint64_t& word = words_[cell >> 6];
        const std::uint64_t bit = std::uint64_t(1) << (cell & 63);
        if (!shared_) {
            word |= bit;
            return;
        }
        // Most plots land on cells already set: a plain load spares them the locked write.
        std::atomic_ref<std::uint64_t> ref(word);
        if (!(ref.load(std::memory_order_relaxed) & bit)) ref.fetch_or(bit, std::memory_order_relaxed);
    }

    void plotLanes(const std::uint64_t* cells, const std::uint64_t* /*colours*/, unsigned inside) {
        for (; inside; inside &= inside - 1)
            plot(cells[__builtin_ctz(inside)], 0);
    }

  private:
    std::uint64_t* words_;
    bool shared_;
};

} // namespace qm::picture
