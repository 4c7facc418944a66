#pragma once
// A finished picture in memory, ready for a PNG encoder: a plain value.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

struct Picture {
    enum class Format {
        Mono, // one bit a pixel, most significant bit first, 1 = ink (black), 0 = white
        Grey, // one sample a pixel
        Rgb,  // depth 8: r, g, b; depth 16: r, g, b, and a fourth sample always at its maximum
        Rgba, // r, g, b, a, not premultiplied
    };
    int width = 0;
    int height = 0;
    Format format = Format::Grey;
    int depth = 8;                   // bits a sample: 1 for Mono, else 8 or 16 (native-endian uint16 samples)
    std::vector<std::uint8_t> bytes; // rows of bytesPerLine()

    int samplesPerPixel() const;
    // A row's bytes, padded to a multiple of 4.
    std::size_t bytesPerLine() const;
    friend bool operator==(const Picture&, const Picture&) = default;
};

} // namespace qm
