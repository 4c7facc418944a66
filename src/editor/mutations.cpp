/*
 * Makes mutants of a sketch: copies whose triangles have one random change (a move, flip, turn,
 * addition or removal), with the maps kept in step. candidateOf builds one change from the
 * generator's random source. contractive rejects a candidate when a changed triangle's map
 * stretches too much. MutantGenerator::next tries up to kMutationTries candidates and keeps the
 * one whose footprint falls least short of kMutantCriteria. Each mutant returned is remembered, so
 * later calls never return it or the original sketch; mutants collects results until the generator
 * runs dry.
 */
#include "editor/mutations.h"

#include "editor/transform.h"
#include "geometry/affinemap.h"
#include "geometry/contractivity.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace qm {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Map m (0-based) owns points 3m, 3m+1 and 3m+2, in the order x, o, y, which setTriangle writes
// back in the same order.
Triangle triangleAt(const Table& points, int map) {
    const std::size_t i = 3 * std::size_t(map);
    return {points[i], points[i + 1], points[i + 2]};
}

void setTriangle(Table& points, int map, const Triangle& t) {
    const std::size_t i = 3 * std::size_t(map);
    points[i] = t.x;
    points[i + 1] = t.o;
    points[i + 2] = t.y;
}

PointF centroidOf(const Triangle& t) {
    return pivotOf(t, PivotKind::Centroid);
}

// A whole number of pixels in [−reach, reach].
int offset(Random& rng, int reach) {
    // For reach 3, a draw from below(7) less 3.
    return int(rng.below(std::uint32_t(2 * reach + 1))) - reach;
}

// An angle of 15° to `most` degrees, either way, in radians.
double turnAngle(Random& rng, double most) {
    // With most = 120 and a draw of 0.5, the angle is 15 + 105 × 0.5 = 67.5 degrees, negated on
    // half the draws.
    const double degrees = 15 + (most - 15) * rng.real();
    return (rng.below(2) == 0 ? -degrees : degrees) * kDegree;
}

struct Candidate {
    SketchState state;
    MutationKind kind;
    int map;
    std::vector<int> changed; // maps of `state` to check for contraction
};

MutationKind chooseKind(Random& rng, int maps) {
    // Moves most often: they are the gentlest change; flips, turns, additions and removals share the rest.
    for (;;) {
        // Of the 16 rolls, 6 move, 2 flip, 3 turn, 3 add and 2 remove; a kind the map count
        // forbids is rolled again.
        const std::uint32_t roll = rng.below(16);
        const MutationKind kind = roll < 6    ? MutationKind::MoveHandles
                                  : roll < 8  ? MutationKind::FlipMap
                                  : roll < 11 ? MutationKind::TurnMap
                                  : roll < 14 ? MutationKind::AddMap
                                              : MutationKind::RemoveMap;
        if (kind == MutationKind::AddMap && maps >= kMutationMaxMaps) continue;
        if (kind == MutationKind::RemoveMap && maps <= kMutationMinMaps) continue;
        return kind;
    }
}

Candidate candidateOf(const SketchState& sketch, Random& rng, int w, int h) {
    const int maps = int(sketch.points.size() / 3);
    Candidate c{sketch, chooseKind(rng, maps), int(rng.below(std::uint32_t(maps))), {}};
    Table& points = c.state.points;
    switch (c.kind) {
    case MutationKind::MoveHandles: {
        const int moved = maps >= 2 && rng.below(3) == 0 ? 2 : 1;
        for (int k = 0; k < moved; ++k) {
            // The second map is never the first: with 4 maps and c.map 3, a draw of 0..2 gives
            // 4..6, and % 4 turns that into 0, 1 or 2.
            const int map = k == 0 ? c.map : (c.map + 1 + int(rng.below(std::uint32_t(maps - 1)))) % maps;
            Triangle t = triangleAt(points, map);
            for (Point* p : {&t.x, &t.o, &t.y})
                *p = Point{roundToPixel(p->x + double(offset(rng, kMutationMove))),
                           roundToPixel(p->y + double(offset(rng, kMutationMove)))};
            setTriangle(points, map, t);
            c.changed.push_back(map);
        }
        break;
    }
    case MutationKind::FlipMap: {
        const Triangle t = triangleAt(points, c.map);
        setTriangle(points, c.map,
                    rng.below(2) == 0 ? flippedHorizontally(t, centroidOf(t))
                                      : flippedVertically(t, centroidOf(t)));
        c.changed.push_back(c.map);
        break;
    }
    case MutationKind::TurnMap: {
        const Triangle t = triangleAt(points, c.map);
        setTriangle(points, c.map, rotated(t, centroidOf(t), turnAngle(rng, 120)));
        c.changed.push_back(c.map);
        break;
    }
    case MutationKind::AddMap: {
        const Triangle t = triangleAt(points, c.map);
        const PointF centre = centroidOf(t);
        Triangle copy = scaled(t, centre, 0.55 + 0.35 * rng.real());
        copy = rotated(copy, centre, turnAngle(rng, 90));
        copy = moved(copy, offset(rng, w / 6), offset(rng, h / 6));
        points.insert(points.end(), {copy.x, copy.o, copy.y});
        c.state.maps.appendCopyOf(std::size_t(c.map));
        // The new triangle's index is the old map count; it is the only triangle to check, since
        // its source is unchanged.
        c.changed.push_back(maps);
        break;
    }
    case MutationKind::RemoveMap:
        // A removal changes no remaining triangle, so `changed` stays empty and contractive
        // accepts it.
        points.erase(points.begin() + 3 * std::ptrdiff_t(c.map),
                     points.begin() + 3 * std::ptrdiff_t(c.map) + 3);
        c.state.maps.eraseMap(std::size_t(c.map));
        break;
    }
    return c;
}

bool contractive(const Candidate& c, int w, int h) {
    return std::all_of(c.changed.begin(), c.changed.end(), [&](int map) {
        const Triangle t = triangleAt(c.state.points, map);
        return largestStretch(triangleMap(t.x, t.o, t.y, w, h)) < kMutationMaxStretch;
    });
}

} // namespace

// Only without variations are candidates judged by footprint; otherwise every shortfall stays 0
// and next takes the first acceptable candidate.
MutantGenerator::MutantGenerator(SketchState sketch, std::uint64_t seed, int w, int h)
    : sketch_(std::move(sketch)), rng_(seed), w_(w), h_(h),
      // The footprint says nothing of what variations draw: see the header.
      judged_(!sketch_.maps.hasVariations()) {}

std::optional<Mutant> MutantGenerator::next() {
    // Fewer than three points leaves no map for candidateOf to choose.
    if (sketch_.points.size() < 3) return std::nullopt;
    auto seen = [&](const SketchState& s) {
        return s == sketch_ || std::find(made_.begin(), made_.end(), s) != made_.end();
    };
    std::optional<Mutant> best;
    for (int attempt = 0; attempt < kMutationTries; ++attempt) {
        Candidate c = candidateOf(sketch_, rng_, w_, h_);
        if (!contractive(c, w_, h_) || seen(c.state)) continue;
        Mutant m{std::move(c.state), c.kind, c.map, {}, 0};
        if (judged_) {
            const std::vector<AffineMap> maps = triangleMaps(m.state.points, w_, h_);
            m.footprint = footprintOf(maps, rng_, w_, h_);
            m.shortfall = shortfall(m.footprint, kMutantCriteria);
        }
        // On a tie the earlier candidate stays; a shortfall of 0 cannot be bettered, so the search
        // stops there.
        if (!best || m.shortfall < best->shortfall) best = std::move(m);
        if (best->shortfall == 0) break;
    }
    // Kept so that seen rejects this state in later calls.
    if (best) made_.push_back(best->state);
    return best;
}

std::vector<Mutant> mutants(const SketchState& sketch, std::uint64_t seed, int count, int w, int h) {
    MutantGenerator generator(sketch, seed, w, h);
    std::vector<Mutant> found;
    for (int n = 0; n < count; ++n) {
        std::optional<Mutant> m = generator.next();
        // Stops at the first failed call, so fewer than count mutants may come back.
        if (!m) break;
        found.push_back(std::move(*m));
    }
    return found;
}

} // namespace qm
