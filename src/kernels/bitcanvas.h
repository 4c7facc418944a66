#pragma once
// The dots mode's canvas: one bit a cell, row-major, bit (cell % 64) of word (cell / 64). One thread
// writes it (the chaos game's bit targets).

#include "kernels/canvasstorage.h"

#include <cstdint>

namespace qm::picture {

class BitCanvas {
  public:
    BitCanvas(std::uint32_t width, std::uint32_t height, Clearing clearing = Clearing::Now)
        : width_(width), height_(height), words_(bytesFor(width, height) / 8, clearing) {}

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    bool hit(std::uint32_t x, std::uint32_t y) const {
        const std::uint64_t cell = std::uint64_t(y) * width_ + x;
        return (words_.data()[cell >> 6] >> (cell & 63)) & 1;
    }
    // The bits of cells cell .. cell + 7 (those on the canvas), cell + i in bit i.
    std::uint8_t eightCells(std::uint64_t cell) const {
        const std::uint64_t word = cell >> 6;
        const unsigned shift = unsigned(cell & 63);
        std::uint64_t bits = words_.data()[word] >> shift;
        if (shift > 56 && word + 1 < words_.size()) bits |= words_.data()[word + 1] << (64 - shift);
        return std::uint8_t(bits);
    }
    std::uint64_t* words() { return words_.data(); }
    static std::uint64_t bytesFor(std::uint32_t width, std::uint32_t height) {
        return (std::uint64_t(width) * height + 63) / 64 * 8;
    }
    // Made with Clearing::InChunks: every chunk cleared before the first bit is set.
    std::uint64_t chunks() const { return words_.chunks(); }
    void clearChunk(std::uint64_t c) { words_.clearChunk(c); }
    std::uint64_t chunkBytes(std::uint64_t c) const { return words_.chunkBytes(c); }

  private:
    std::uint32_t width_, height_;
    CanvasStorage<std::uint64_t> words_;
};

} // namespace qm::picture
