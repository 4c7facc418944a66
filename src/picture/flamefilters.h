#pragma once
// The two filters of a flame picture, with flam3 3.1.1's numbers (filters.c):
//
// The spatial filter takes the supersampled accumulator down to output pixels. Its kernel is an n × n
// table of f(x_i)·f(x_j), normalised to sum 1, where f is one of fourteen shapes of support S,
//   fw = 2·S·supersample·radius,  n = floor(fw) + 1, raised by one when n and the supersample differ in
//   parity (so the table is centred on the pixel's cells),  x_i = ((2i + 1)/n − 1)·S·n/fw.
//
// Density estimation spreads each log-scaled cell over a disc whose radius falls with the cell's hits:
// kernel k has half-width h_k = Rmax/(k + 1)^curve, Rmax = radius·supersample + 1, down to Rmin =
// minimum·supersample + 1 where the table ends; beyond kernel 100 the table is compressed (kernel
// 100 + floor((n − 100)^curve) for n hits). Each kernel is G(1.5·d/h) over the integer offsets at
// distance d ≤ h, G(x) = exp(−2x²)·√(2/π), normalised to sum 1 over the disc. One octant is stored, as
// rows dy = 0, 1, ... of entries dx = 0..dy: entry (dy, dx) is at dy(dy + 1)/2 + dx.

#include "flame/flame.h"

#include <optional>
#include <string>
#include <vector>

namespace qm::picture {

// The support S of a shape, in units of the filter radius times two: gaussian 1.5, box 0.5, ...
double spatialSupport(flame::SpatialFilterShape shape);
// The shape's value at x (flam3's definitions: the windowed sincs are multiplied by their window).
double spatialShape(flame::SpatialFilterShape shape, double x);

// The shape flam3-render draws for a file's `filter_shape`. flam3 3.1.1 numbers the shapes in flam3.h
// (…, lanczos3 6, lanczos2 7, mitchell 8, blackman 9, catrom 10, hamming 11, hanning 12, …) in another
// order than the table of filters.c (…, mitchell 6, blackman 7, catrom 8, hanning 9, hamming 10,
// lanczos3 11, lanczos2 12, …) that turns the number into a function and a support, so a file's
// "mitchell" draws a Catmull-Rom filter, "lanczos3" a Mitchell one, and so on. A flame is drawn as its
// author saw it in flam3: makeSpatialFilter follows this mapping; spatialShape() keeps the true shapes.
flame::SpatialFilterShape shapeFlam3Draws(flame::SpatialFilterShape named);

struct SpatialFilter {
    int width = 1;                       // n: cells along each axis
    std::vector<double> coefficients{1}; // n × n, row by row, sum 1
};

// The filter flam3 draws for `shape` (shapeFlam3Draws) at `radius` on a canvas of `supersample` cells a
// pixel, or why there is none (its values sum to zero: the radius is too small for the shape).
std::optional<SpatialFilter> makeSpatialFilter(flame::SpatialFilterShape shape, double radius,
                                               int supersample);

struct DensityKernels {
    int lastIndex = 0;            // the narrowest kernel; 0: density estimation is off
    double maxFilteredCounts = 0; // above this many hits the narrowest kernel serves
    double curve = 0.4;
    std::vector<double> halfWidths;           // h_k, for k = 0..lastIndex
    std::vector<int> reach;                   // ceil(h_k) − 1: the largest offset kernel k writes
    std::vector<std::vector<double>> octants; // per kernel, (reach+1)(reach+2)/2 weights

    // The kernel for a cell whose neighbourhood holds `hits` hits (> 0).
    int indexFor(double hits) const;
};

// The kernels for estimator `radius`, `minimum` and `curve` at `supersample`. Errors: a negative
// radius or minimum, a minimum above the radius, a curve ≤ 0 (with the radius above 0), more than
// ten million kernels. A radius of 0 (or a minimum equal to the radius) gives lastIndex 0: no estimation.
struct DensityKernelsOrError {
    DensityKernels kernels;
    std::string error; // empty when the kernels are good
};
DensityKernelsOrError makeDensityKernels(double radius, double minimum, double curve, int supersample);

} // namespace qm::picture
