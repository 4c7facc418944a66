/*
 * Derives a picture's row layout from its format and depth: samples per pixel, and row bytes
 * rounded up to whole 4-byte words.
 */
#include "picture/picture.h"

namespace qm {

int Picture::samplesPerPixel() const {
    switch (format) {
    case Format::Mono:
    case Format::Grey:
        return 1;
    case Format::Rgb:
        return depth == 16 ? 4 : 3;
    case Format::Rgba:
        return 4;
    }
    return 1;
}

std::size_t Picture::bytesPerLine() const {
    const std::size_t bits = std::size_t(width) * std::size_t(samplesPerPixel()) * std::size_t(depth);
    // Width 5, Rgb at depth 8: 120 bits round up to 128 bits, 16 bytes.
    return (bits + 31) / 32 * 4;
}

} // namespace qm
