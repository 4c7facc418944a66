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

using VariationFormula = Vec2 (*)(const VariationArgs&);
// Builds a term's tables from its parameters and texts (see prepareTerm); bounded in time and memory
// whatever the parameters.
using VariationTableBuilder = std::shared_ptr<const VariationTables> (*)(const VariationTerm&);

struct VariationRow {
    VariationInfo info;
    VariationFormula formula;
    VariationTableBuilder buildTables = nullptr; // for the few variations that need tables
};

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

// The families: flam3's own (0-53), the Apophysis plugin pack and complex functions flam3 took in
// (54-98), those of JWildfire and Apophysis 7X beyond flam3, JWildfire's blurs and shapes, synth, the
// "_bs" complex functions, JWildfire's small ones, its attractor maps and curves, its text and crops, its
// shapes and leaves, the ones its flames use most, its symmetries, more of the Apophysis plugins
// Fractorium carries, more of JWildfire's long tail, its line-drawn fractal curves, its shaders, the
// ones the field's user packs use most, and those that build a structure once and draw from it.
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
std::span<const VariationRow> jwildfireEngineVariations();

} // namespace qm::flame
