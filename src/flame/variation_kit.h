#pragma once
// What every variation formula is written with: its arguments, the shared constants and the angles
// flam3 precomputes, and the row that registers a variation in the table.
//
// To add a variation: an entry in VariationId (variations.h), one function `Vec2 name(const
// VariationArgs&)` in the file of its family, and one row in that file's table. variations.cpp
// gathers the families' rows and checks at start that every id has exactly one.
//
// Formulas compute in doubles only: an index drawn from a random number or taken from a coordinate
// stays a double (std::trunc, std::floor), never an integer conversion, so that a huge or NaN value
// gives a NaN point and not undefined behaviour.

#include "flame/variations.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>

namespace qm::flame {

inline constexpr double kEps = 1e-10; // flam3's EPS

// How many variations there are: VariationId's last entry is RecurrencePlot.
inline constexpr std::size_t kVariationCount = std::size_t(VariationId::RecurrencePlot) + 1;
inline constexpr double kPi = std::numbers::pi;

struct VariationArgs {
    double x, y;              // the point after the pre-transform
    double r2, r;             // x² + y² and its root
    double w;                 // the variation's weight
    const double* p;          // its parameters, in the order of its table row
    const VariationInput& in; // the pre-transform's coefficients (waves, popcorn, rings, fan)
    VariationRandom& random;
    const VariationTables* tables; // the term's prepared tables, or null (see prepareTerm)
    // The point's colour coordinate (its palette position), for the variations that change it
    // (changesColour): read and written in place; null where the caller carries no colour.
    double* colour = nullptr;
    // Where a variation that sets a direct colour (setsDirectColour) puts it; null where the caller
    // carries none.
    DirectColour* direct = nullptr;
    // The stage the term acts in on this call: a row that acts both before and after the sum (isPre and
    // isPost) reads it to know which of its two halves to apply; Normal for every other call.
    VariationStage stage = VariationStage::Normal;
    // The term's state on the caller's orbit (VariationInfo::orbitState doubles), read and stepped in
    // place; null where the caller carries none (see orbitState below).
    double* state = nullptr;

    double unit() const { return random.unit(); }
    // θ of flam3: the angle from the y axis, atan2(x, y).
    double theta() const { return std::atan2(x, y); }
    // φ: the ordinary angle from the x axis, atan2(y, x).
    double phi() const { return std::atan2(y, x); }
    // sin θ and cos θ as flam3 computes them: x/r and y/r, without EPS (NaN at the origin).
    double sinTheta() const { return x / r; }
    double cosTheta() const { return y / r; }
};

// JWildfire's colour shift, colour ← fmod(colour + shift, 1) (Java's %, so a negative sum stays
// negative), where the caller carries a colour.
inline void shiftColour(const VariationArgs& a, double shift) {
    if (a.colour) *a.colour = std::fmod(*a.colour + shift, 1.0);
}

// Gives the point the direct colour (red, green, blue from 0 to 1), where the caller carries one.
inline void setDirectColour(const VariationArgs& a, double red, double green, double blue) {
    if (a.direct) *a.direct = {true, red, green, blue};
}

// java.util.Random: the 48-bit linear congruential generator, seeded and drawn as Java does, for the
// variations whose pictures depend on its sequence.
class JavaRandom {
  public:
    explicit JavaRandom(std::int64_t seed) : state_((std::uint64_t(seed) ^ kMultiplier) & kMask) {}
    double nextDouble() {
        const std::uint64_t high = next(26), low = next(27);
        return double((high << 27) + low) * 0x1.0p-53;
    }
    // A uniform int in [0, bound) for bound >= 1, as Random.nextInt(int) draws it (0 for smaller bounds,
    // where Java throws).
    std::int32_t nextInt(std::int32_t bound) {
        if (bound <= 0) return 0;
        std::int64_t r = std::int64_t(next(31));
        const std::int64_t m = bound - 1;
        if ((bound & m) == 0) return std::int32_t((bound * r) >> 31);
        // Java redraws while u - r + m overflows an int.
        for (std::int64_t u = r; u - (r = u % bound) + m > 2147483647; u = std::int64_t(next(31))) {
        }
        return std::int32_t(r);
    }

  private:
    static constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL, kMask = (1ULL << 48) - 1;
    std::uint64_t next(int bits) {
        state_ = (state_ * kMultiplier + 0xBULL) & kMask;
        return state_ >> (48 - bits);
    }
    std::uint64_t state_;
};

// A random point of the regular polygon of `sides` sides about the origin with corner radius 1 and a
// hole of `hole` (0 to 1) of it, as JWildfire's DrawFunc.plotPolygon places one (variation_jwildfire5.cpp).
Vec2 drawnPolygonPoint(double sides, double hole, VariationRandom& random);

using VariationFormula = Vec2 (*)(const VariationArgs&);
// Writes the state a term starts an orbit with, from its parameters (in the order of its row).
using VariationStateStarter = void (*)(const double* params, double* state);
// Builds a term's tables from its parameters and texts (see prepareTerm); bounded in time and memory
// whatever the parameters.
using VariationTableBuilder = std::shared_ptr<const VariationTables> (*)(const VariationTerm&);

// Why a term cannot be drawn as its parameters stand (a clause: "its formula ..."), or nothing; cheap, for
// the few variations whose text parameters can be wrong (termProblem).
using VariationChecker = std::string (*)(const VariationTerm&);

struct VariationRow {
    VariationInfo info;
    VariationFormula formula;
    VariationTableBuilder buildTables = nullptr; // for the few variations that need tables
    VariationChecker problemOf = nullptr;
    VariationStateStarter startState = nullptr; // for the variations that keep state (info.orbitState)
};

// A row of a variation that keeps `doubles` of state from call to call (VariationInfo::orbitState).
constexpr VariationInfo orbitStateRow(VariationId id, std::string_view name,
                                      std::span<const VariationParam> params, int doubles) {
    VariationInfo info{id, name, params};
    info.orbitState = doubles;
    return info;
}

// The state a formula steps: the caller's (a.state), or where it carries none `local`, started from the
// term's parameters by `start`, so that the value is an orbit's first.
inline double* orbitState(const VariationArgs& a, double* local, VariationStateStarter start) {
    if (a.state) return a.state;
    start(a.p, local);
    return local;
}

// A post row: applied in place to the xform's summed point (VariationInfo::isPost).
constexpr VariationInfo postRow(VariationId id, std::string_view name,
                                std::span<const VariationParam> params) {
    VariationInfo info{id, name, params};
    info.isPost = true;
    return info;
}

// A row of a variation that may give its point a direct colour (VariationInfo::directColour).
constexpr VariationInfo directColourRow(VariationId id, std::string_view name,
                                        std::span<const VariationParam> params) {
    VariationInfo info{id, name, params};
    info.directColour = true;
    return info;
}

// Java's (int) conversion of a double, as JWildfire's parameters and indices take it: toward zero, NaN
// to 0, saturating at the int range; kept a double.
inline double javaInt(double v) {
    if (v != v) return 0;
    return std::trunc(std::clamp(v, -2147483648.0, 2147483647.0));
}

// JWildfire's Tools.FTOI: the whole number nearest v, halves away from zero, then a Java int; kept a
// double.
inline double javaRoundedInt(double v) {
    return v == 0 ? 0.0 : javaInt(v + (v < 0 ? -0.5 : 0.5));
}

// Four uniform numbers summed, less 2: flam3's cheap bell curve on [-2, 2].
inline double bellRandom(VariationRandom& random) {
    return random.unit() + random.unit() + random.unit() + random.unit() - 2.0;
}

// A uniform whole number in [0, n) for n >= 1 (and 0 for smaller n), kept a double.
inline double randomIndex(VariationRandom& random, double n) {
    return std::trunc(random.unit() * n);
}

inline Vec2 polarPoint(double radius, double angle) {
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

// A segment from (x1, y1) to (x2, y2), as JWildfire's line-drawn curves and L-systems draw them.
struct Segment {
    double x1, y1, x2, y2;
};

// A random point along the segment, blurred by `thickness`/100: drawOnSegment's line, and all that dragon_js
// and gosperisland_js (variation_jwildfire_curves.cpp) draw.
inline Vec2 drawAlongSegment(const VariationArgs& a, double thickness, const Segment& s) {
    const double lineThickness = thickness / 100;
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double m = dx == 0 ? 10000 : dy / dx;
    const double d = a.unit() * std::sqrt(dx * dx + dy * dy);
    double xoffset = d / std::sqrt(1 + m * m);
    if (s.x2 < s.x1) xoffset = -xoffset;
    double yoffset = std::fabs(m * xoffset);
    if (s.y2 < s.y1) yoffset = -yoffset;
    if (lineThickness != 0) {
        xoffset += (a.unit() - 0.5) * lineThickness;
        yoffset += (a.unit() - 0.5) * lineThickness;
    }
    return {s.x1 + xoffset, s.y1 + yoffset};
}

// The drawing that five of the line-drawn curves (variation_jwildfire_curves.cpp) and lsystem_js share:
// parameters show_lines, line_thickness, show_points and point_thickness at `p`. A random point along the
// segment (JWildfire's walk by the slope, 10 000 for an upright one), blurred by line_thickness/100, with the
// chance show_lines/(show_lines + show_points); else a point in the disc of point_thickness/100 about the
// segment's first end; else, when neither is shown, the origin.
inline Vec2 drawOnSegment(const VariationArgs& a, const double* p, const Segment& s) {
    const double showLines = javaInt(p[0]), showPoints = javaInt(p[2]), pointThickness = p[3] / 100;
    const double sum = showLines + showPoints;
    const double lineThreshold = showLines / sum, pointThreshold = (showLines + showPoints) / sum;
    const double rnd = a.unit();
    if (rnd < lineThreshold) return drawAlongSegment(a, p[1], s);
    if (rnd <= pointThreshold) {
        if (pointThickness == 0) return {s.x1, s.y1};
        const double r = a.unit() * pointThickness, angle = a.unit() * 2 * kPi;
        return {s.x1 + r * std::cos(angle), s.y1 + r * std::sin(angle)};
    }
    return {0, 0};
}

// The families: flam3's own (0-53), the Apophysis plugin pack and complex functions flam3 took in
// (54-98), those of JWildfire and Apophysis 7X beyond flam3, JWildfire's blurs and shapes, synth, the
// "_bs" complex functions, JWildfire's small ones, its attractor maps and curves, its text and crops, its
// shapes and leaves, the ones its flames use most, its symmetries, more of the Apophysis plugins
// Fractorium carries, more of JWildfire's long tail, its line-drawn fractal curves, its shaders, the
// ones the field's user packs use most, JWildfire's plots of a formula with their neighbours, its attractors
// that keep an orbit, the long tail of its user flames, and its patterns and structures built once and then
// drawn from.
std::span<const VariationRow> flam3ClassicVariations();
std::span<const VariationRow> flam3PluginVariations();
std::span<const VariationRow> jwildfireVariations();
std::span<const VariationRow> jwildfireBlurAndShapeVariations();
std::span<const VariationRow> synthVariation();
std::span<const VariationRow> complexFunctionTwoVariations();
std::span<const VariationRow> jwildfireSmallVariations();
std::span<const VariationRow> jwildfireAttractorAndCurveVariations();
std::span<const VariationRow> jwildfireTextCropAndCurveVariations();
std::span<const VariationRow> jwildfireShapeAndLeafVariations();
std::span<const VariationRow> jwildfireCommonVariations();
std::span<const VariationRow> jwildfireSymmetryVariations();
std::span<const VariationRow> apophysisPluginMoreVariations();
std::span<const VariationRow> jwildfireLongTailVariations();
std::span<const VariationRow> jwildfireCurveVariations();
std::span<const VariationRow> jwildfireLongTailMoreVariations();
std::span<const VariationRow> jwildfireShaderVariationsA();
std::span<const VariationRow> userPackVariations();
std::span<const VariationRow> jwildfireShaderVariationsB();
std::span<const VariationRow> jwildfireShaderVariationsC();
std::span<const VariationRow> jwildfireShaderVariationsD();
std::span<const VariationRow> shaderSquaresVariations();
std::span<const VariationRow> jwildfirePlotVariations();
std::span<const VariationRow> attractorOrbitVariations();
std::span<const VariationRow> jwildfireUserTailVariations();
std::span<const VariationRow> jwildfirePatternVariations();
std::span<const VariationRow> jwildfireEngineVariations();

} // namespace qm::flame
