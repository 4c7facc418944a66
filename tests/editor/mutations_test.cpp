// Mutations: variants near a sketch, contractive, neither speck nor blur, the same for the same seed,
// with additions and removals kept within 2 maps and the table's maximum, and a flame kept whole.
#include "editor/mutations.h"
#include "editor/transform.h"
#include "geometry/contractivity.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace qm {
namespace {

// Map k takes entries 3k..3k+2 in X, O, Y order, the layout the other helpers read back.
Table tableOf(std::initializer_list<AffineMap> maps) {
    Table t;
    for (const AffineMap& m : maps) {
        const Triangle tri = triangleOfMap(m);
        t.insert(t.end(), {tri.x, tri.o, tri.y});
    }
    return t;
}

// x' = a·x + b·y + e,  y' = c·x + d·y + f, in surface pixels.
AffineMap affine(double a, double b, double c, double d, double e, double f) {
    // The designated initialisers follow AffineMap's member order a, b, e, c, d, f, so the
    // arguments are regrouped to it while the parameter order keeps the formula above.
    return {.a = a, .b = b, .e = e, .c = c, .d = d, .f = f};
}

// A uniform half-scale plus a shift; at (0,0), (160,0) and (80,160) three of these give the
// Sierpinski sketch.
AffineMap halving(double e, double f) {
    return affine(0.5, 0, 0, 0.5, e, f);
}

struct SketchRow {
    std::string name;
    Table points;
};

// Sketches whose attractors meet the criteria themselves, so that their mutants can.
const SketchRow kSketches[] = {
    {"the two default triangles", {{138, 316}, {65, 212}, {284, 136}, {54, 230}, {17, 16}, {303, 7}}},
    {"a Sierpinski triangle", tableOf({halving(0, 0), halving(160, 0), halving(80, 160)})},
    {"a leaning four-map tree",
     tableOf({affine(0.6, -0.2, 0.2, 0.6, 60, 20), affine(0.35, 0.3, -0.3, 0.35, 10, 170),
              affine(0.4, 0, 0, 0.4, 190, 180), affine(0.05, 0, 0, 0.3, 150, 200)})},
};

// Default SketchMaps, so the sketch is not a flame.
SketchState sketchOf(const Table& points) {
    return {points, SketchMaps()};
}

// Three points per map; integer division drops any incomplete trailing triple.
std::size_t mapCount(const SketchState& s) {
    return s.points.size() / 3;
}

Triangle triangleAt(const Table& t, std::size_t map) {
    return {t[3 * map], t[3 * map + 1], t[3 * map + 2]};
}

// The determinant's magnitude is the map's area factor, for example 0.25 for a halving, and its
// sign flips when the triangle is mirrored.
double determinant(const Triangle& t) {
    const AffineMap m = triangleMap(t.x, t.o, t.y, kSurfaceWidth, kSurfaceHeight);
    return m.a * m.d - m.b * m.c;
}

TEST(Mutants, AreContractiveNewAndNeitherSpeckNorBlur) {
    for (const SketchRow& row : kSketches) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(row.name + ", seed " + std::to_string(seed));
            const SketchState sketch = sketchOf(row.points);
            const std::vector<Mutant> found = mutants(sketch, seed);
            // Each seed must give nine mutants, each unlike the sketch and unlike every earlier
            // mutant in the list.
            ASSERT_EQ(found.size(), 9u);
            for (std::size_t i = 0; i < found.size(); ++i) {
                const Mutant& m = found[i];
                EXPECT_NE(m.state, sketch);
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_NE(found[j].state, m.state) << "mutants " << j << " and " << i;
                const std::vector<AffineMap> maps = triangleMaps(m.state.points);
                for (const AffineMap& map : maps)
                    EXPECT_LT(largestStretch(map), 1);
                // Measured again from another start with more points, with a little room for chance.
                Random judge(seed + 1000);
                // A new random start with 200000 points, so the check does not repeat the sampling
                // the generator may have used.
                const AttractorFootprint f = footprintOf(maps, judge, kSurfaceWidth, kSurfaceHeight, 200000);
                // The criteria are widened for sampling noise: shares by 0.02, coverage bounds by
                // 10% each way, dimension by 0.05.
                SketchCriteria loose = kMutantCriteria;
                loose.minOnSurface -= 0.02;
                loose.minSpan -= 0.02;
                loose.minCoverage *= 0.9;
                loose.maxCoverage *= 1.1;
                loose.minDimension -= 0.05;
                loose.maxDimension += 0.05;
                EXPECT_TRUE(meets(f, loose))
                    << "mutant " << i << ": on surface " << f.onSurface << " span " << f.spanX << " × "
                    << f.spanY << " coverage " << f.coverage << " dimension " << f.dimension;
            }
        }
    }
}

TEST(Mutants, AreTheSameForTheSameSeedAndOthersForAnother) {
    const SketchState sketch = sketchOf(kSketches[1].points);
    auto states = [&](std::uint64_t seed) {
        std::vector<SketchState> s;
        for (const Mutant& m : mutants(sketch, seed))
            s.push_back(m.state);
        return s;
    };
    EXPECT_EQ(states(42), states(42));
    EXPECT_NE(states(42), states(43));
    // The generator one mutant at a time gives the list's mutants in order.
    MutantGenerator generator(sketch, 42);
    for (const SketchState& s : states(42))
        EXPECT_EQ(generator.next()->state, s);
}

TEST(Mutants, OfNothingThereAreNone) {
    EXPECT_TRUE(mutants(SketchState{}, 1).empty());
}

// Every kind is met over a few seeds and changes exactly what it names.
TEST(Mutants, EachKindChangesWhatItNames) {
    // The four-map tree, so n is 4 and there is room both to add and to remove.
    const SketchState sketch = sketchOf(kSketches[2].points);
    const std::size_t n = mapCount(sketch);
    std::map<MutationKind, int> seen;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        for (const Mutant& m : mutants(sketch, seed)) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", kind " + std::to_string(int(m.kind)));
            ++seen[m.kind];
            const Table& before = sketch.points;
            const Table& after = m.state.points;
            ASSERT_GE(m.map, 0);
            ASSERT_LT(std::size_t(m.map), n);
            const Triangle old = triangleAt(before, std::size_t(m.map));
            std::vector<std::size_t> changed;
            // Only the first min(n, count) maps are compared, so a map appended at the end leaves
            // changed empty, while a removal shifts later maps and is checked separately.
            for (std::size_t k = 0; k < std::min(n, mapCount(m.state)); ++k)
                if (triangleAt(before, k) != triangleAt(after, k)) changed.push_back(k);
            switch (m.kind) {
            case MutationKind::MoveHandles:
                ASSERT_EQ(after.size(), before.size());
                EXPECT_GE(changed.size(), 1u);
                EXPECT_LE(changed.size(), 2u);
                for (std::size_t i = 0; i < after.size(); ++i) {
                    // Each coordinate moves by at most kMutationMove, including in the triangles
                    // that did not change.
                    EXPECT_LE(std::abs(after[i].x - before[i].x), kMutationMove);
                    EXPECT_LE(std::abs(after[i].y - before[i].y), kMutationMove);
                }
                break;
            case MutationKind::FlipMap:
            case MutationKind::TurnMap: {
                ASSERT_EQ(after.size(), before.size());
                EXPECT_EQ(changed, std::vector<std::size_t>{std::size_t(m.map)});
                // A mirror reverses the triangle's sense, a turn keeps it; both keep its area and centre,
                // up to the rounding to whole pixels.
                const Triangle now = triangleAt(after, std::size_t(m.map));
                // A ratio near ±1 means the area is kept; 0.15 allows for rounding to whole
                // pixels.
                const double ratio = determinant(now) / determinant(old);
                EXPECT_NEAR(std::abs(ratio), 1, 0.15);
                EXPECT_EQ(ratio < 0, m.kind == MutationKind::FlipMap);
                const PointF c0 = pivotOf(old, PivotKind::Centroid), c1 = pivotOf(now, PivotKind::Centroid);
                EXPECT_NEAR(c0.x, c1.x, 1.5);
                EXPECT_NEAR(c0.y, c1.y, 1.5);
                break;
            }
            case MutationKind::AddMap:
                ASSERT_EQ(mapCount(m.state), n + 1);
                EXPECT_TRUE(changed.empty());
                // The appended map must stretch less than kMutationMaxStretch.
                EXPECT_LT(largestStretch(triangleMaps(after).back()), kMutationMaxStretch);
                break;
            case MutationKind::RemoveMap: {
                ASSERT_EQ(mapCount(m.state), n - 1);
                Table expected = before;
                // A removal must erase exactly the three points of map m.map and keep all others
                // in order.
                expected.erase(expected.begin() + 3 * m.map, expected.begin() + 3 * m.map + 3);
                EXPECT_EQ(after, expected);
                break;
            }
            }
        }
    }
    // Across seeds 1..6, each of the five kinds must occur at least once.
    for (MutationKind kind : {MutationKind::MoveHandles, MutationKind::FlipMap, MutationKind::TurnMap,
                              MutationKind::AddMap, MutationKind::RemoveMap})
        EXPECT_GT(seen[kind], 0) << "kind " << int(kind) << " never made";
}

struct CountRow {
    std::string name;
    int maps;
};

// Removals never go below two maps, additions never above the table's maximum.
TEST(Mutants, KeepTheMapCountWithinTwoAndTheMaximum) {
    // One sketch at the minimum count and one at the maximum, so the forbidden kind can be checked
    // at each bound.
    const CountRow rows[] = {{"two maps: no removal", kMutationMinMaps},
                             {"a full table: no addition", kMutationMaxMaps}};
    for (const CountRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Copies of a Sierpinski triangle's three maps, shifted by a pixel each so that none repeats.
        Table points;
        for (int k = 0; k < row.maps; ++k) {
            const Triangle t = triangleAt(kSketches[1].points, std::size_t(k % 3));
            // Copy round k/3 is shifted by (round % 7, round / 7 % 7); for example k = 25 is map 1
            // shifted by (1,1). The shifts stay distinct for the first 49 rounds.
            const Triangle shifted = moved(t, k / 3 % 7, k / 21 % 7);
            points.insert(points.end(), {shifted.x, shifted.o, shifted.y});
        }
        const SketchState sketch = sketchOf(points);
        for (std::uint64_t seed = 1; seed <= 4; ++seed)
            for (const Mutant& m : mutants(sketch, seed)) {
                EXPECT_GE(mapCount(m.state), std::size_t(kMutationMinMaps));
                EXPECT_LE(mapCount(m.state), std::size_t(kMutationMaxMaps));
                EXPECT_NE(m.kind,
                          row.maps == kMutationMinMaps ? MutationKind::RemoveMap : MutationKind::AddMap);
            }
    }
}

// One variation of weight 1 and its own colour, so each xform can be told apart after reordering.
flame::Xform xformWith(flame::VariationId id, double color) {
    flame::Xform x;
    x.variations = {flame::makeTerm(id, 1)};
    x.color = color;
    return x;
}

// A flame sketch: the triangles change, each xform's variations, colour and the rest go with its
// triangle, and the final xform, palette and camera stay.
TEST(Mutants, OfAFlameKeepTheFlamesOtherParts) {
    flame::Flame flame;
    flame.name = "kept";
    flame.xforms = {xformWith(flame::VariationId::Swirl, 0), xformWith(flame::VariationId::Sinusoidal, 0.5),
                    xformWith(flame::VariationId::Linear, 1)};
    flame.finalXform = xformWith(flame::VariationId::Spherical, 0.25);
    flame.palette[7] = {1, 0.5, 0.25};
    flame.camera.scale = 123;
    // The flame travels beside the points in SketchMaps, and its xforms pair with the triangles by
    // index.
    const SketchState sketch{kSketches[1].points, SketchMaps(flame)};
    std::map<MutationKind, int> seen;
    for (std::uint64_t seed = 1; seed <= 6; ++seed)
        for (const Mutant& m : mutants(sketch, seed)) {
            ++seen[m.kind];
            ASSERT_TRUE(m.state.maps.isFlame());
            const flame::Flame& f = *m.state.maps.flame();
            EXPECT_EQ(f.xforms.size(), mapCount(m.state));
            EXPECT_EQ(f.finalXform, flame.finalXform);
            EXPECT_EQ(f.palette, flame.palette);
            EXPECT_EQ(f.camera, flame.camera);
            EXPECT_EQ(f.name, flame.name);
            std::vector<flame::Xform> expected = flame.xforms;
            // An added map brings a copy of xform m.map at the end; a removal erases the xform at
            // its index.
            if (m.kind == MutationKind::AddMap) expected.push_back(flame.xforms[std::size_t(m.map)]);
            if (m.kind == MutationKind::RemoveMap) expected.erase(expected.begin() + m.map);
            EXPECT_EQ(f.xforms, expected);
        }
    EXPECT_GT(seen[MutationKind::AddMap], 0);
    EXPECT_GT(seen[MutationKind::RemoveMap], 0);
}

} // namespace
} // namespace qm
