/*
 * Builds the colour mode's 256-entry palettes by linear interpolation between a few fixed colour
 * stops per name, and gives each name's label and the list of all names. makePalette walks the
 * entries once in order, moving a stop cursor forward, so each palette costs one pass.
 */
#include "kernels/palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qm {
namespace {

struct Stop {
    double at; // 0..1
    PaletteColour colour;
};

constexpr PaletteName kAll[] = {PaletteName::Rainbow, PaletteName::Fire, PaletteName::Ocean,
                                PaletteName::Forest, PaletteName::Grey};

std::vector<Stop> stopsOf(PaletteName name) {
    switch (name) {
    case PaletteName::Rainbow:
        return {{0.0, {220, 20, 60}}, {0.2, {255, 140, 0}},  {0.4, {230, 200, 0}},
                {0.6, {40, 170, 60}}, {0.8, {30, 110, 230}}, {1.0, {130, 40, 200}}};
    case PaletteName::Fire:
        return {{0.0, {90, 0, 0}}, {0.35, {200, 30, 0}}, {0.7, {255, 150, 0}}, {1.0, {255, 230, 90}}};
    case PaletteName::Ocean:
        return {{0.0, {10, 20, 90}}, {0.5, {0, 120, 190}}, {1.0, {60, 220, 200}}};
    case PaletteName::Forest:
        return {{0.0, {40, 60, 10}}, {0.5, {40, 140, 40}}, {1.0, {190, 210, 60}}};
    case PaletteName::Grey:
        return {{0.0, {0, 0, 0}}, {1.0, {200, 200, 200}}};
    }
    return {{0.0, {0, 0, 0}}, {1.0, {0, 0, 0}}};
}

// b - a is computed in int, so falling channels interpolate downward; with t in [0, 1] the rounded
// result stays between a and b and fits a byte.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, double t) {
    return std::uint8_t(std::lround(a + (b - a) * t));
}

} // namespace

std::span<const PaletteName> allPalettes() {
    return kAll;
}

std::string_view paletteLabel(PaletteName name) {
    switch (name) {
    case PaletteName::Rainbow:
        return "rainbow";
    case PaletteName::Fire:
        return "fire";
    case PaletteName::Ocean:
        return "ocean";
    case PaletteName::Forest:
        return "forest";
    case PaletteName::Grey:
        return "grey";
    }
    return "?";
}

Palette makePalette(PaletteName name) {
    const std::vector<Stop> stops = stopsOf(name);
    Palette palette;
    std::size_t s = 0;
    for (int i = 0; i < kPaletteSize; ++i) {
        const double at = double(i) / (kPaletteSize - 1);
        // The cursor only moves forward and stops at the last segment, so lo and hi are always two
        // neighbouring stops. For Fire at entry 128, at ≈ 0.502 moves s to 1 (between 0.35 and
        // 0.7), and t ≈ 0.434 gives red 200 + 55·0.434 ≈ 224.
        while (s + 2 < stops.size() && at > stops[s + 1].at)
            ++s;
        const Stop& lo = stops[s];
        const Stop& hi = stops[s + 1];
        const double t = std::clamp((at - lo.at) / (hi.at - lo.at), 0.0, 1.0);
        palette[std::size_t(i)] = {mix(lo.colour.r, hi.colour.r, t), mix(lo.colour.g, hi.colour.g, t),
                                   mix(lo.colour.b, hi.colour.b, t)};
    }
    return palette;
}

} // namespace qm
