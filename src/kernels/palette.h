#pragma once
// The colour mode's palettes: 256 colours each, from gradients between a few stops. Map m of n takes
// the colour at position m / (n - 1) of the palette.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace qm {

enum class PaletteName { Rainbow, Fire, Ocean, Forest, Grey };

inline constexpr int kPaletteSize = 256;

struct PaletteColour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const PaletteColour&, const PaletteColour&) = default;
};

using Palette = std::array<PaletteColour, kPaletteSize>;

// Every palette, in the order --help lists them.
std::span<const PaletteName> allPalettes();
std::string_view paletteLabel(PaletteName name); // "rainbow", ...
Palette makePalette(PaletteName name);

} // namespace qm
