#include "geometry/contractivity.h"

#include <cmath>

namespace qm {

double largestStretch(const AffineMap& m) {
    // The square root of the larger eigenvalue of the Gram matrix, written in the form that does not
    // cancel.
    const double p = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    const double q = std::hypot(m.a * m.a + m.c * m.c - m.b * m.b - m.d * m.d, 2 * (m.a * m.b + m.c * m.d));
    return std::sqrt((p + q) / 2);
}

double spectralRadius(const AffineMap& m) {
    const double trace = m.a + m.d, det = m.a * m.d - m.b * m.c;
    const double disc = trace * trace / 4 - det;
    return disc >= 0 ? std::abs(trace / 2) + std::sqrt(disc) : std::sqrt(std::abs(det));
}

} // namespace qm
