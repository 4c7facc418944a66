#pragma once
// Random sketches: a few contractive maps whose attractor fills a good part of the surface and is
// neither a speck nor a blur. Candidates are drawn at random and judged by the picture their chaos
// game draws on a w × h grid: how much of the surface the attractor spans, how many boxes it covers
// and its box-counting dimension.

#include "editor/history.h"
#include "geometry/affinemap.h"
#include "platform/random.h"

#include <span>

namespace qm {

// What a candidate's attractor looks like on the surface.
struct AttractorFootprint {
    bool bounded = false; // no orbit left the neighbourhood of the surface
    double onSurface = 0; // fraction of the plotted points that lie on the surface
    double spanX = 0;     // width of the plotted points' bounding box, as a fraction of the surface's
    double spanY = 0;     // and its height, likewise
    double coverage = 0;  // fraction of the surface's 4 × 4 pixel boxes holding a point
    double dimension = 0; // box-counting dimension over boxes of 2, 4, 8 and 16 pixels
};

// Plays `points` plotted points of the chaos game of `maps` (after a warm-up) from one start and
// measures what they cover on a w × h surface.
AttractorFootprint footprintOf(std::span<const AffineMap> maps, Random& rng, int w = kSurfaceWidth,
                               int h = kSurfaceHeight, int points = 60000);

// The bounds a random sketch's footprint must meet.
struct SketchCriteria {
    double minOnSurface = 0.98; // nearly all of it visible
    double minSpan = 0.6;       // spans at least this much of the surface each way
    double minCoverage = 0.06;  // not a speck, a thin curve or a scatter of dots
    double maxCoverage = 0.55;  // not a blur that fills the surface
    double minDimension = 1.15;
    double maxDimension = 1.85;
};
bool meets(const AttractorFootprint& f, const SketchCriteria& c = {});
// How far a footprint falls short of the criteria, summed over the bounds it misses, each relative to
// its bound: 0 when it meets them, 1e9 when it is unbounded.
double shortfall(const AttractorFootprint& f, const SketchCriteria& c = {});

inline constexpr int kRandomMinMaps = 2;
inline constexpr int kRandomMaxMaps = 6;
inline constexpr int kRandomMaxCandidates = 400; // candidates judged before the best one is taken

// A random sketch of kRandomMinMaps to kRandomMaxMaps triangles, each a contraction (its largest
// stretch below 0.9), as the table's points (X, O, Y per triangle). Returns the first candidate that
// meets `criteria`; after kRandomMaxCandidates without one, the candidate that came closest. The
// same generator state gives the same sketch.
Table randomSketch(Random& rng, const SketchCriteria& criteria = {}, int w = kSurfaceWidth,
                   int h = kSurfaceHeight);

} // namespace qm
