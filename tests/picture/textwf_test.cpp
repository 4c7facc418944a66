// text_wf in a rendered flame: the points fall on the lit pixels of its text's bitmap, so a flame of
// the text "I" shows a vertical bar with its serifs, upright, in the same place for any thread count.
#include "flame/flame.h"
#include "picture/flamerender.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

// One xform of text_wf alone, white on black, shown 100 pixels a unit on a 100 × 100 picture
// centred on the origin. Font size 100: the bitmap is 260 × 315 pixels and the "I" fills glyph rows 0
// to 6 (bitmap rows 120 to 189), its stem glyph column 2 (bitmap columns 120 to 129), its serifs
// glyph columns 1 to 3. A pixel j lands at x = (j − 130)/260 · 3, so the stem spans x from −0.115 to
// −0.012 (picture columns 38 to 48) and the letter y from −0.357 to 0.300 (rows 14 to 80), the top
// serif at the top of the picture (rows grow with y).
flame::Flame letterFlame(const char* text) {
    flame::Flame f;
    f.camera = {100, 100, 0, 0, 100, 0, 0};
    f.look.quality = 100;
    f.look.estimatorRadius = 0;
    f.palette.fill({1, 1, 1});
    flame::Xform x;
    flame::VariationTerm term = flame::makeTerm(flame::VariationId::TextWf, 1);
    term.texts[0] = text;
    term.params[0] = 100; // text_wf_font_size
    term.params[1] = 0;   // text_wf_antialias: no jitter
    x.variations = {term};
    f.xforms = {x};
    return f;
}

struct Lit {
    std::vector<bool> pixels; // row by row
    bool at(int column, int row) const { return pixels[std::size_t(row) * 100 + std::size_t(column)]; }
    int inRow(int row) const {
        int n = 0;
        for (int c = 0; c < 100; ++c)
            n += at(c, row);
        return n;
    }
};

Lit litPixels(const flame::Flame& f, int threads) {
    FlameRenderOptions options;
    options.threads = threads;
    const Result<Picture> p = renderFlame(f, options);
    EXPECT_TRUE(p.ok());
    Lit lit;
    if (!p.ok()) return lit;
    const Picture& picture = p.value();
    for (int row = 0; row < picture.height; ++row)
        for (int c = 0; c < picture.width; ++c)
            lit.pixels.push_back(
                picture.bytes[std::size_t(row) * picture.bytesPerLine() + std::size_t(c) * 3] > 40);
    return lit;
}

TEST(TextWf, TheLetterIDrawsAnUprightBarWithSerifs) {
    const Lit lit = litPixels(letterFlame("I"), 1);
    ASSERT_EQ(lit.pixels.size(), 10000u);
    // The stem: picture columns 38 to 48 lit half way down the letter, nothing beside it.
    const int middleRow = 47; // y ≈ −0.03
    for (int c = 38; c <= 48; ++c)
        EXPECT_TRUE(lit.at(c, middleRow)) << "column " << c;
    EXPECT_EQ(lit.inRow(middleRow), 11);
    // The serifs, three times the stem's width, at both ends; nothing above or below the letter.
    const int topSerifRow = 18, bottomSerifRow = 76; // y ≈ −0.32 and 0.26
    EXPECT_GE(lit.inRow(topSerifRow), 33);
    EXPECT_GE(lit.inRow(bottomSerifRow), 33);
    for (int row : {5, 12, 83, 95})
        EXPECT_EQ(lit.inRow(row), 0) << "row " << row;
}

TEST(TextWf, TheLetterLStandsOnItsFootAtTheBottomRight) {
    const Lit lit = litPixels(letterFlame("L"), 1);
    ASSERT_EQ(lit.pixels.size(), 10000u);
    // "L": its stem in glyph column 0, its foot along glyph row 6, which is the bottom of the picture.
    EXPECT_LE(lit.inRow(47), 12);
    EXPECT_GE(lit.inRow(79), 55);
    EXPECT_TRUE(lit.at(20, 47)); // the stem, left of the centre
    EXPECT_FALSE(lit.at(70, 47));
}

TEST(TextWf, PictureDoesNotDependOnTheThreadCount) {
    const flame::Flame f = letterFlame("Ly");
    EXPECT_EQ(litPixels(f, 1).pixels, litPixels(f, 3).pixels);
}

} // namespace
} // namespace qm
