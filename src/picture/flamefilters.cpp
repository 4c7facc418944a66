/*
 * Builds the two filter kinds a flame renderer applies after sampling: a square, separable spatial
 * filter sampled from one of several one-dimensional kernel shapes, and a table of circular
 * Gaussian density-estimation kernels whose radius shrinks as a cell's hit count grows.
 * makeSpatialFilter first swaps the named shape through shapeFlam3Draws, then sizes and samples
 * the filter from the swapped shape's support and normalises it to sum 1. makeDensityKernels fills
 * halfWidths, reach and octants in step, one entry per kernel. DensityKernels::indexFor later
 * picks an entry for a hit count, using the same kCompressAbove and curve that spaced the table.
 */
#include "picture/flamefilters.h"

#include <cmath>
#include <numbers>

namespace qm::picture {
namespace {

using flame::SpatialFilterShape;
constexpr double kPi = std::numbers::pi;

// Normalised sinc, sin(πx)/(πx), with its limit 1 returned at 0 so that nothing divides by zero.
double sinc(double x) {
    x *= kPi;
    return x != 0 ? std::sin(x) / x : 1.0;
}

double gaussian(double x) {
    // exp(−2x²)·√(2/π) integrates to exactly 1 over the real line.
    return std::exp(-2 * x * x) * std::sqrt(2 / kPi);
}

// Mitchell–Netravali cubic with B = C = 1/3, nonzero only for |t| < 2.
double mitchell(double t) {
    constexpr double b = 1.0 / 3, c = 1.0 / 3;
    const double tt = t * t; // squared before the sign is dropped, as flam3 does (same value)
    t = std::fabs(t);
    if (t < 1) return ((12 - 9 * b - 6 * c) * (t * tt) + (-18 + 12 * b + 6 * c) * tt + (6 - 2 * b)) / 6;
    if (t < 2)
        return ((-b - 6 * c) * (t * tt) + (6 * b + 30 * c) * tt + (-12 * b - 48 * c) * t + (8 * b + 24 * c)) /
               6;
    return 0;
}

// Catmull–Rom cubic written piece by piece for each sign of x: 1 at 0, 0 at ±1 and ±2, and 0
// beyond.
double catrom(double x) {
    if (x < -2) return 0;
    if (x < -1) return 0.5 * (4 + x * (8 + x * (5 + x)));
    if (x < 0) return 0.5 * (2 + x * x * (-5 - 3 * x));
    if (x < 1) return 0.5 * (2 + x * x * (-5 + 3 * x));
    if (x < 2) return 0.5 * (4 + x * (-8 + x * (5 - x)));
    return 0;
}

// sinc windowed by a sinc stretched over `lobes`, and 0 from |t| = lobes outwards.
double lanczos(double t, double lobes) {
    t = std::fabs(t);
    return t < lobes ? sinc(t) * sinc(t / lobes) : 0;
}

} // namespace

// Half-width in the shape's argument beyond which the shape is taken as zero; makeSpatialFilter
// scales the filter's width by it. The final return covers values outside the enumerators listed.
double spatialSupport(SpatialFilterShape shape) {
    switch (shape) {
    case SpatialFilterShape::Gaussian:
        return 1.5;
    case SpatialFilterShape::Hermite:
        return 1;
    case SpatialFilterShape::Box:
        return 0.5;
    case SpatialFilterShape::Triangle:
        return 1;
    case SpatialFilterShape::Bell:
        return 1.5;
    case SpatialFilterShape::BSpline:
        return 2;
    case SpatialFilterShape::Mitchell:
        return 2;
    case SpatialFilterShape::Blackman:
        return 1;
    case SpatialFilterShape::Catrom:
        return 2;
    case SpatialFilterShape::Hanning:
        return 1;
    case SpatialFilterShape::Hamming:
        return 1;
    case SpatialFilterShape::Lanczos3:
        return 3;
    case SpatialFilterShape::Lanczos2:
        return 2;
    case SpatialFilterShape::Quadratic:
        return 1.5;
    }
    return 1.5;
}

double spatialShape(SpatialFilterShape shape, double x) {
    const double t = std::fabs(x);
    switch (shape) {
    case SpatialFilterShape::Gaussian:
        return gaussian(x);
    case SpatialFilterShape::Hermite:
        return t < 1 ? (2 * t - 3) * t * t + 1 : 0;
    case SpatialFilterShape::Box:
        // Half-open, so exactly one of the two edge points, +0.5, counts.
        return x > -0.5 && x <= 0.5 ? 1 : 0;
    case SpatialFilterShape::Triangle:
        return t < 1 ? 1 - t : 0;
    case SpatialFilterShape::Bell:
        if (t < 0.5) return 0.75 - t * t;
        if (t < 1.5) return 0.5 * (t - 1.5) * (t - 1.5);
        return 0;
    case SpatialFilterShape::BSpline:
        if (t < 1) return 0.5 * t * t * t - t * t + 2.0 / 3;
        if (t < 2) return (2 - t) * (2 - t) * (2 - t) / 6;
        return 0;
    case SpatialFilterShape::Mitchell:
        return mitchell(x);
    case SpatialFilterShape::Blackman:
        return sinc(x) * (0.42 + 0.5 * std::cos(kPi * x) + 0.08 * std::cos(2 * kPi * x));
    case SpatialFilterShape::Catrom:
        return catrom(x);
    case SpatialFilterShape::Hanning:
        return sinc(x) * (0.5 + 0.5 * std::cos(kPi * x));
    case SpatialFilterShape::Hamming:
        return sinc(x) * (0.54 + 0.46 * std::cos(kPi * x));
    // flam3 windows its Lanczos kernels once more by the same sinc.
    case SpatialFilterShape::Lanczos3:
        return lanczos(x, 3) * sinc(x / 3);
    case SpatialFilterShape::Lanczos2:
        return lanczos(x, 2) * sinc(x / 2);
    case SpatialFilterShape::Quadratic:
        if (t < 0.5) return 0.75 - t * t;
        if (t < 1.5) return 0.5 * (t - 1.5) * (t - 1.5);
        return 0;
    }
    return 0;
}

// Moves seven shapes one step along a fixed chain, e.g. Lanczos3 to Mitchell and Hanning to
// Lanczos2; every other shape maps to itself. The filter is built from the returned shape, not the
// named one.
SpatialFilterShape shapeFlam3Draws(SpatialFilterShape named) {
    switch (named) {
    case SpatialFilterShape::Lanczos3:
        return SpatialFilterShape::Mitchell;
    case SpatialFilterShape::Lanczos2:
        return SpatialFilterShape::Blackman;
    case SpatialFilterShape::Mitchell:
        return SpatialFilterShape::Catrom;
    case SpatialFilterShape::Blackman:
        return SpatialFilterShape::Hanning;
    case SpatialFilterShape::Catrom:
        return SpatialFilterShape::Hamming;
    case SpatialFilterShape::Hamming:
        return SpatialFilterShape::Lanczos3;
    case SpatialFilterShape::Hanning:
        return SpatialFilterShape::Lanczos2;
    default:
        return named;
    }
}

std::optional<SpatialFilter> makeSpatialFilter(SpatialFilterShape named, double radius, int supersample) {
    const SpatialFilterShape shape = shapeFlam3Draws(named);
    const double support = spatialSupport(shape);
    const double fw = 2 * support * supersample * radius;
    // The negated test also rejects a NaN width; widths above 1000 cells give no filter.
    if (!(fw >= 0) || fw > 1000) return std::nullopt;
    int n = int(fw) + 1;
    // Gives n the parity of supersample. Example: Gaussian (support 1.5), supersample 1, radius
    // 0.5 gives fw = 1.5 and n = 2, raised to 3.
    if ((n ^ supersample) & 1) ++n;
    // Stretches the n cell centres, which lie in (−1, 1), over ±support·n/fw. In the example
    // above, adjust = 1.5·3/1.5 = 3, so the samples fall at −2, 0 and 2.
    const double adjust = fw > 0 ? support * n / fw : 1.0;
    std::vector<double> along(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i)
        along[std::size_t(i)] = spatialShape(shape, ((2.0 * i + 1) / n - 1) * adjust);
    SpatialFilter filter;
    filter.width = n;
    filter.coefficients.assign(std::size_t(n) * std::size_t(n), 0.0);
    double sum = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // The outer product of the one-dimensional samples, stored row-major with j as the
            // row.
            const double k = along[std::size_t(i)] * along[std::size_t(j)];
            filter.coefficients[std::size_t(i + j * n)] = k;
            sum += k;
        }
    // A zero or non-finite total cannot be normalised, so there is no filter.
    if (sum == 0 || !std::isfinite(sum)) return std::nullopt;
    for (double& k : filter.coefficients)
        k /= sum;
    return filter;
}

namespace {
// Up to 100 hits each whole count has its own kernel; above that, counts are compressed through
// the power `curve`.
constexpr int kCompressAbove = 100; // kernels beyond this many hits are kept one per step of hits^curve
}

// Example: 2.5 hits gives index 2. 150 hits with curve 0.4 gives 100 + floor(50^0.4) = 100 + 4.
// Counts above maxFilteredCounts take lastIndex, and 0 hits clamps to 0.
int DensityKernels::indexFor(double hits) const {
    int index;
    if (hits > maxFilteredCounts)
        index = lastIndex;
    else if (hits <= kCompressAbove)
        index = int(std::ceil(hits)) - 1;
    else
        index = kCompressAbove + int(std::floor(std::pow(hits - kCompressAbove, curve)));
    if (index > lastIndex) index = lastIndex;
    return index < 0 ? 0 : index;
}

DensityKernelsOrError makeDensityKernels(double radius, double minimum, double curve, int supersample) {
    DensityKernelsOrError result;
    DensityKernels& de = result.kernels;
    if (!(radius >= 0) || !(minimum >= 0)) {
        result.error = "The density estimator's radius and minimum must be 0 or more.";
        return result;
    }
    // A radius of 0 returns empty kernels with no error, which means no estimation.
    if (radius == 0) return result;
    if (!(curve > 0)) {
        result.error = "The density estimator's curve must be above 0.";
        return result;
    }
    if (radius < minimum) {
        result.error = "The density estimator's radius must be at least its minimum.";
        return result;
    }
    // Radii are in supersampled cells plus one. Example: radius 9, minimum 0, supersample 1 gives
    // 10 and 1, and curve 0.4 needs 10^2.5 ≈ 317 kernels.
    const double maxRadius = radius * supersample + 1, minRadius = minimum * supersample + 1;
    const double count = std::pow(maxRadius / minRadius, 1 / curve);
    if (!(count <= 1e7) || maxRadius > 4096) {
        result.error = "The density estimator needs too many kernels (radius, minimum and curve).";
        return result;
    }
    const int kernels = int(std::ceil(count));
    int tableSize;
    if (kernels > kCompressAbove) {
        // In that example the table holds ceil(100 + 217^0.4) + 1 = 110 entries, and counts up to
        // 100 + int(10^2.5) = 416 are filtered.
        tableSize = int(std::ceil(kCompressAbove + std::pow(kernels - kCompressAbove, curve))) + 1;
        de.maxFilteredCounts = int(std::pow(double(tableSize - kCompressAbove), 1 / curve)) + kCompressAbove;
    } else {
        tableSize = kernels;
        de.maxFilteredCounts = tableSize;
    }
    de.curve = curve;
    // Equals ceil(maxRadius) − 1, the largest offset any kernel can use.
    const int halfSize = (int(2 * std::ceil(maxRadius) - 1) - 1) / 2; // the widest kernel's offsets
    // h falls as k rises, h = maxRadius/(k+1)^curve up to k = 100 and the inverse of indexFor's
    // compression beyond. At the first h at or below minRadius it is clamped and the loop stops.
    for (int k = 0; k < tableSize; ++k) {
        double h;
        if (k < kCompressAbove)
            h = maxRadius / std::pow(k + 1.0, curve);
        else
            h = maxRadius / std::pow(std::pow(k - kCompressAbove, 1 / curve) + kCompressAbove + 1, curve);
        bool last = false;
        if (h <= minRadius) {
            h = minRadius;
            last = true;
        }
        // The weights are normalised over the whole disc d ≤ h, but a kernel writes offsets up to
        // ceil(h) − 1 only: where h is a whole number the ring at distance h is counted, not written.
        double sum = 0;
        for (int dy = -halfSize; dy <= halfSize; ++dy)
            for (int dx = -halfSize; dx <= halfSize; ++dx) {
                const double d = std::sqrt(double(dx * dx + dy * dy)) / h;
                // Weights are Gaussian in 1.5·d, so the disc's rim gets gaussian(1.5).
                if (d <= 1) sum += gaussian(1.5 * d);
            }
        const int reach = std::min(int(std::ceil(h)) - 1, halfSize);
        std::vector<double> octant;
        octant.reserve(std::size_t((reach + 1) * (reach + 2) / 2));
        // Only offsets with 0 ≤ dx ≤ dy are stored, row by row, at dy(dy+1)/2 + dx. The weight
        // depends only on dx² + dy², so the other seven octants are mirror images.
        for (int dy = 0; dy <= reach; ++dy)
            for (int dx = 0; dx <= dy; ++dx) {
                const double d = std::sqrt(double(dx * dx + dy * dy)) / h;
                octant.push_back(d <= 1 ? gaussian(1.5 * d) / sum : 0.0);
            }
        de.halfWidths.push_back(h);
        de.reach.push_back(reach);
        de.octants.push_back(std::move(octant));
        if (last) {
            de.lastIndex = k;
            break;
        }
    }
    // A table whose first kernel is already its last is replaced by empty kernels, so no
    // estimation is done.
    if (de.lastIndex == 0) de = DensityKernels{}; // flam3: a single kernel means no estimation
    return result;
}

} // namespace qm::picture
