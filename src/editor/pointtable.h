#pragma once
// The fixed table of handle points that the window edits.

#include "geometry/point.h"

#include <array>
#include <cassert>

namespace qm {

inline constexpr int kNoSelection = 10000; // above every index the table can hold

// The point table, indexed 1..3000 as the form numbers its handles. Triangle m owns points 3m-2 (its
// X point), 3m-1 (its origin O) and 3m (its Y point). Slots beyond the live range keep old values.
class PointTable {
  public:
    Point& operator[](int i) {
        assert(i >= 1 && i <= kMaxPoints);
        return p_[std::size_t(i - 1)];
    }
    const Point& operator[](int i) const {
        assert(i >= 1 && i <= kMaxPoints);
        return p_[std::size_t(i - 1)];
    }
    friend bool operator==(const PointTable&, const PointTable&) = default;

  private:
    std::array<Point, kMaxPoints> p_{};
};

// The role of point i, fixed by its position in its triangle.
enum class Role { X = 0, O = 1, Y = 2 };
inline Role roleOf(int i) {
    return Role((i - 1) % 3);
}
// The first point (the X point) of the triangle that holds point i.
inline int firstPointOf(int i) {
    return 3 * ((i - 1) / 3) + 1;
}

} // namespace qm
