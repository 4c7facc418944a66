#pragma once
// The surface font: a small built-in bitmap font, the same on every machine, so a picture's pixels
// never depend on the fonts installed. It covers digits, the letters x and y, the minus sign and the
// blank; any other character shows as an outlined box of the same cell.

#include <cstdint>

namespace qm::font {

inline constexpr int kCellHeight = 13;  // pixels, internal leading and descent included
inline constexpr int kPixelHeight = 11; // the em height Surface::fontHeight reports (as -11)

struct Glyph {
    int advance;                   // pixels from this glyph's left edge to the next one's
    const char* rows[kCellHeight]; // '#' marks an ink pixel; shorter rows are blank at the right
};

const Glyph& glyph(char c);

} // namespace qm::font
