#pragma once
// The glyphs text_wf draws its text with: a small bitmap font of printable ASCII built into the
// program, the same on every machine. JWildfire draws the text with the system font a flame names;
// Quillmere reads no font, so the letters keep their places and sizes but take these shapes.

namespace qm::flame {

inline constexpr int kGlyphColumns = 5;       // ink columns; a glyph advances kGlyphAdvance
inline constexpr int kGlyphAdvance = 6;       // columns from one glyph's left edge to the next one's
inline constexpr int kGlyphRows = 9;          // rows 0 to 6 stand on the baseline, 7 and 8 descend
inline constexpr int kGlyphAboveBaseline = 7; // the height of a capital

struct TextGlyph {
    const char* rows[kGlyphRows]; // '#' marks ink; a row shorter than kGlyphColumns is blank at the right
};

// The glyph of byte `c`; any byte outside printable ASCII shows as a box.
const TextGlyph& textGlyph(unsigned char c);

} // namespace qm::flame
