#pragma once
// One step of a flame's orbit, as flam3 3.1.1 takes it (variations.c apply_xform): the colour moves
// towards the xform's, c ← s·color + (1 − s)·c; the point goes through the pre-transform, the pre
// variations one after another, the sum of the other variations, the post variations one after another
// (Fractorium's stages, flame::applyInPlace), and the post-transform; a variation that changes colour
// (flame::changesColour) changes the moved colour as it goes, and one that sets a direct colour
// (flame::setsDirectColour) gives the point that colour, which each step starts without; a variation
// that keeps an orbit of its own (flame::orbitStateSize) steps the point's copy of its state. A coordinate
// that is NaN or beyond ±1e10 makes the step bad: the point is replaced by a uniform one in [−1, 1]²
// (its colour already moved) and the step says so.
//
// The step reads nothing but the xform's plan, the point and the generator, so that a vector loop can
// run it lane by lane.

#include "flame/flame.h"
#include "flame/variations.h"
#include "kernels/flameorbit.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qm::picture {

struct FlamePoint {
    double x = 0, y = 0;
    double color = 0; // palette position, 0 to 1
    // The colour the step's variations gave the point in place of the palette's, if any (not set
    // before the step's xform sets one).
    flame::DirectColour direct;
    // The orbit's own state of the terms that keep one (flame::orbitStateSize): each such term's doubles
    // at its place (XformPlan's stateAt), started from the plan's orbitStart when the orbit starts.
    std::array<double, batch::kFlameMaxOrbitState> state{};
};

// An xform made ready for stepping: its pre and post variations apart from the others.
struct XformPlan {
    flame::Affine pre;
    std::vector<flame::VariationTerm> preTerms; // pre rows and pre terms: applied to the point, in file order
    std::vector<flame::VariationTerm> terms;    // summed
    std::vector<flame::VariationTerm> postTerms; // applied to the sum, in file order
    // Each term's place in the orbit's state (FlamePoint::state), −1 for a term that keeps none; empty
    // when no term of the flame keeps any. In the order of the terms above.
    std::vector<std::int16_t> preStateAt, stateAt, postStateAt;
    bool onlyLinear = false; // every summed term is linear: no radius needed
    flame::Affine post;      // the identity when the xform has none
    bool hasPost = false;
    double color = 0, colorSpeed = 0.5;
    double opacity = 1;    // as written: the final xform's chance to apply
    double plotWeight = 1; // what a point it moves adds to the histogram: 10^(−log2(1/opacity)), 0 for 0
};

XformPlan planXform(const flame::Xform& xform);

inline double uniformSigned(flame::VariationRandom& random) {
    return 2 * random.unit() - 1;
}

inline bool isBadCoordinate(double v) {
    return !(v >= -1e10 && v <= 1e10); // NaN fails both
}

// The state of term i of a list whose places are `at` (XformPlan's stateAt), in `state`; null for a
// term that keeps none.
inline double* termState(const std::vector<std::int16_t>& at, std::size_t i,
                         std::array<double, batch::kFlameMaxOrbitState>& state) {
    return i < at.size() && at[i] >= 0 ? state.data() + at[i] : nullptr;
}

// Steps `in` through `xf` into `out`; returns false for a bad step (out then holds the fresh point).
inline bool stepXform(const XformPlan& xf, const FlamePoint& in, FlamePoint& out,
                      flame::VariationRandom& random) {
    out.color = xf.colorSpeed * xf.color + (1 - xf.colorSpeed) * in.color;
    out.direct = {};
    out.state = in.state;
    flame::VariationInput v;
    v.t = xf.pre.apply({in.x, in.y});
    v.a = xf.pre.a, v.b = xf.pre.b, v.c = xf.pre.c, v.d = xf.pre.d, v.e = xf.pre.e, v.f = xf.pre.f;
    for (std::size_t i = 0; i < xf.preTerms.size(); ++i) {
        v.r2 = v.t.x * v.t.x + v.t.y * v.t.y;
        v.r = std::sqrt(v.r2);
        v.t = flame::applyInPlace(xf.preTerms[i], v, random, &out.color, &out.direct,
                                  termState(xf.preStateAt, i, out.state));
    }
    flame::Vec2 sum{0, 0};
    if (xf.onlyLinear) {
        for (const flame::VariationTerm& term : xf.terms)
            sum.x += term.weight * v.t.x, sum.y += term.weight * v.t.y;
    } else {
        v.r2 = v.t.x * v.t.x + v.t.y * v.t.y;
        v.r = std::sqrt(v.r2);
        for (std::size_t i = 0; i < xf.terms.size(); ++i) {
            const flame::VariationTerm& term = xf.terms[i];
            if (term.id == flame::VariationId::Linear) {
                sum.x += term.weight * v.t.x, sum.y += term.weight * v.t.y;
                continue;
            }
            const flame::Vec2 d = flame::evaluate(term, v, random, &out.color, &out.direct,
                                                  termState(xf.stateAt, i, out.state));
            sum.x += d.x;
            sum.y += d.y;
        }
    }
    for (std::size_t i = 0; i < xf.postTerms.size(); ++i) {
        v.t = sum;
        v.r2 = sum.x * sum.x + sum.y * sum.y;
        v.r = std::sqrt(v.r2);
        sum = flame::applyInPlace(xf.postTerms[i], v, random, &out.color, &out.direct,
                                  termState(xf.postStateAt, i, out.state));
    }
    if (xf.hasPost) sum = xf.post.apply(sum);
    if (isBadCoordinate(sum.x) || isBadCoordinate(sum.y)) {
        out.x = uniformSigned(random);
        out.y = uniformSigned(random);
        return false;
    }
    out.x = sum.x;
    out.y = sum.y;
    return true;
}

} // namespace qm::picture
