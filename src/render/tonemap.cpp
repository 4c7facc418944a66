/*
 * Turns hit counts into ink strength, picks the background and ink colours, and quantises channels
 * to 8 or 16 bits.
 */
#include "render/tonemap.h"

#include <algorithm>
#include <cmath>

namespace qm {

// Strength grows with log(1 + density) measured against log(1 + kFullInkDensity), scaled by
// brightness, capped at 1, then raised to 1/gamma; zero hits return 0 before any division.
double inkStrength(std::uint64_t hits, double hitsPerPixel, double gamma, double brightness) {
    if (hits == 0) return 0.0;
    const double density = double(hits) / hitsPerPixel;
    const double linear = std::min(1.0, brightness * std::log1p(density) / std::log1p(kFullInkDensity));
    return std::pow(linear, 1.0 / gamma);
}

LinearRgb backgroundColour(const Background& background) {
    switch (background.kind) {
    case Background::Kind::White:
        return {1, 1, 1};
    case Background::Kind::Black:
    case Background::Kind::Transparent:
        return {0, 0, 0};
    case Background::Kind::Colour:
        break;
    }
    // Unpacks 0xRRGGBB, so 0x804020 gives about (0.502, 0.251, 0.125).
    return {((background.rgb >> 16) & 0xFF) / 255.0, ((background.rgb >> 8) & 0xFF) / 255.0,
            (background.rgb & 0xFF) / 255.0};
}

LinearRgb inkFor(const Background& background) {
    if (background.kind == Background::Kind::Transparent) return {0, 0, 0};
    const LinearRgb bg = backgroundColour(background);
    const double luma = 0.299 * bg.r + 0.587 * bg.g + 0.114 * bg.b;
    return luma < 0.5 ? LinearRgb{1, 1, 1} : LinearRgb{0, 0, 0};
}

// Clamps to 0..1 first; 0.5 at depth 8 gives lround(127.5) = 128.
std::uint16_t quantise(double v, int depth) {
    const double top = depth == 16 ? 65535.0 : 255.0;
    return std::uint16_t(std::lround(std::clamp(v, 0.0, 1.0) * top));
}

} // namespace qm
