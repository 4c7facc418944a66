#pragma once
// Readable values in test failures.

#include "geometry/point.h"

#include <ostream>

namespace qm {
inline void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
} // namespace qm
