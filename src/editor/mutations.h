#pragma once
// Mutations: variants of a sketch that stay near it, for the user to pick from. A mutant changes one
// thing: the handles of one or two maps moved a little, one map flipped or turned about its centre, a
// map added (a shrunken, turned and shifted copy of one) or a map removed. Every map a mutation
// changes or adds is a contraction, and a mutant whose attractor is a speck or a blur is rejected by
// the footprint random sketches are judged by (randomsketch.h).
//
// A flame sketch keeps its flame: a moved, flipped or turned triangle is only a new pre-transform of
// its xform; a removed triangle takes its xform along, an added one is a copy of its original's xform
// (variations, colour, xaos and all). For a flame whose maps hold more than a linear term, the
// triangles' own attractor says little about the picture the variations draw, so such mutants are
// only kept contractive and not judged by their footprint.
//
// The same sketch and seed give the same mutants.

#include "editor/editsession.h"
#include "editor/randomsketch.h"
#include "geometry/point.h"
#include "platform/random.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qm {

enum class MutationKind {
    MoveHandles, // the three handles of one or two maps moved by up to kMutationMove pixels each
    FlipMap,     // one map mirrored left to right or top to bottom about its centroid
    TurnMap,     // one map turned about its centroid by 15° to 120° either way
    AddMap,      // a copy of one map, shrunk, turned and shifted, appended
    RemoveMap,   // one map deleted
};

struct Mutant {
    SketchState state;
    MutationKind kind = MutationKind::MoveHandles;
    int map = 0;                  // the map changed, copied or removed, 0-based, in the original sketch
    AttractorFootprint footprint; // of the triangles' maps, as judged
    double shortfall = 0;         // how far the footprint misses kMutantCriteria; 0 when it meets them
};

inline constexpr int kMutationMinMaps = 2;             // a removal never leaves fewer
inline constexpr int kMutationMaxMaps = kMaxTriangles; // an addition never makes more
inline constexpr int kMutationMove = 16;               // pixels a moved handle travels at most, each way
inline constexpr double kMutationMaxStretch = 0.98;    // a changed or added map stretches no direction more
inline constexpr int kMutationTries = 24; // candidates judged for one mutant before the closest is taken

// The bounds a mutant's footprint must meet: looser than a random sketch's in where the attractor lies
// and how far it spans (the user's sketch may sit anywhere), as strict in being no speck and no blur.
inline constexpr SketchCriteria kMutantCriteria{
    .minOnSurface = 0.9,
    .minSpan = 0.2,
    .minCoverage = 0.03,
    .maxCoverage = 0.6,
    .minDimension = 1.0,
    .maxDimension = 1.9,
};

// Mutants of `sketch` (its triangles on a w × h surface) one at a time, each different from the sketch
// and from those made before. A mutant is the first of up to kMutationTries candidates that meets
// kMutantCriteria, else the candidate that came closest.
class MutantGenerator {
  public:
    MutantGenerator(SketchState sketch, std::uint64_t seed, int w = kSurfaceWidth, int h = kSurfaceHeight);
    // The next mutant; nothing when the sketch has no triangle, or no candidate was both contractive and new.
    std::optional<Mutant> next();

  private:
    SketchState sketch_;
    Random rng_;
    int w_, h_;
    bool judged_; // whether footprints mean anything for this sketch
    std::vector<SketchState> made_;
};

// The first `count` mutants of a MutantGenerator of `sketch` and `seed`, fewer when it runs dry.
std::vector<Mutant> mutants(const SketchState& sketch, std::uint64_t seed, int count = 9,
                            int w = kSurfaceWidth, int h = kSurfaceHeight);

} // namespace qm
