#pragma once
// Handle points and the frame every sketch is drawn in.

#include <cstdint>

namespace qm {

// A handle position in surface pixels: origin at the top-left corner, x to the right, y downwards.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The drawing surface a sketch's points refer to: each triangle maps this rectangle onto itself.
inline constexpr int kSurfaceWidth = 321;  // pixels
inline constexpr int kSurfaceHeight = 320; // pixels

// A sketch holds at most this many triangles, three points each.
inline constexpr int kMaxTriangles = 1000;
inline constexpr int kMaxPoints = 3 * kMaxTriangles;

} // namespace qm
