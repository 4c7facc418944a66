#pragma once
// Small surfaces as text, for tests that check exact pixels: '.' white, '#' black, 'g' lime,
// '?' anything else.

#include "platform/surface.h"

#include <string>
#include <vector>

namespace qm::testing {

inline char artOf(Rgb c) {
    if (c == kWhite) return '.';
    if (c == kBlack) return '#';
    if (c == kLime) return 'g';
    return '?';
}

inline std::vector<std::string> art(const Surface& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.height(); ++y) {
        std::string row;
        for (int x = 0; x < s.width(); ++x)
            row += artOf(s.pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

// Pixels of colour c within [x1, x2) × [y1, y2), clipped to the surface.
inline int countIn(const Surface& s, Rgb c, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = std::max(0, y1); y < std::min(s.height(), y2); ++y)
        for (int x = std::max(0, x1); x < std::min(s.width(), x2); ++x)
            n += s.pixel(x, y) == c;
    return n;
}
inline int count(const Surface& s, Rgb c) {
    return countIn(s, c, 0, 0, s.width(), s.height());
}

} // namespace qm::testing
