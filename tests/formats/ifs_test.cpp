#include "editor/editor.h"
#include "formats/ifsimport.h"
#include "kernels/chaosgame.h"
#include "surface_art.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

constexpr char kTwoEntries[] = R"(; two classics
sierpinski {   ; three halves
  0.5 0 0 0.5 0    0   0.33
  0.5 0 0 0.5 0.5  0   0.33
  0.5 0 0 0.5 0.25 0.5 0.34
}

fern
{
   0     0     0    .16  0 0    .01
   .85   .04  -.04  .85  0 1.6  .85
   .2   -.26   .23  .22  0 1.6  .07
  -.15   .28   .26  .24  0 .44  .07
}
)";

IfsEntry entryOf(std::string_view text, std::size_t k = 0) {
    auto parsed = parseIfs(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error().sentence();
    return parsed.value().at(k);
}

TEST(IfsParse, ReadsEveryEntryWithItsMapsAndSkipsComments) {
    auto parsed = parseIfs(kTwoEntries);
    ASSERT_TRUE(parsed.ok());
    const auto& entries = parsed.value();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "sierpinski");
    EXPECT_EQ(entries[0].maps.size(), 3u);
    EXPECT_EQ(entries[0].maps[2].e, 0.25);
    EXPECT_EQ(entries[0].maps[2].line, 5);
    EXPECT_EQ(entries[1].name, "fern");
    EXPECT_EQ(entries[1].maps.size(), 4u);
    EXPECT_EQ(entries[1].maps[3].a, -0.15);
}

TEST(IfsParse, ReportsErrorsWithTheirLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* sentence;
    } cases[] = {
        {"NoEntry", "; nothing here\n", "no IFS entry in the file."},
        {"WrongCount", "a {\n 1 2 3 4 5 6 7\n 1 2 3 4 5 6\n}\n", "line 3: expected 7 numbers, found 6."},
        {"NotANumber", "a {\n 0.5 0 0 0.5 x 0 1\n}\n", "line 2: expected numbers."},
        {"Unclosed", "\na {\n 0.5 0 0 0.5 0 0 1\n", "line 2: the entry is not closed with \"}\"."},
        {"EmptyEntry", "a { }\n", "line 1: the entry has no maps."},
        {"NameWithoutBrace", "a\nb {\n", "line 1: expected \"{\" after the name."},
    };
    for (const auto& c : cases) {
        auto parsed = parseIfs(c.text);
        ASSERT_FALSE(parsed.ok()) << c.name;
        EXPECT_EQ(parsed.error().sentence(), c.sentence) << c.name;
    }
}

// Fractint's files of 1989–90 hold one IFS as bare rows of seven numbers, no name, no braces.
TEST(IfsParse, BareRowsAreOneEntryNamedAfterTheFile) {
    const auto parsed = parseIfs("; FERN.IFS\r\n0 0 0 .16 0 0 .01\r\n.85 .04 -.04 .85 0 1.6 .85\r\n"
                                 ".2 -.26 .23 .22 0 1.6 .07\r\n-.15 .28 .26 .24 0 .44 .07\r\n",
                                 "FERN");
    ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
    ASSERT_EQ(parsed.value().size(), 1u);
    EXPECT_EQ(parsed.value()[0].name, "FERN");
    ASSERT_EQ(parsed.value()[0].maps.size(), 4u);
    EXPECT_EQ(parsed.value()[0].maps[3].line, 5);
    EXPECT_TRUE(ifsToTriangles(parsed.value()[0], kSurfaceWidth, kSurfaceHeight).ok());

    const auto short1 = parseIfs("0.5 0 0 0.5 0 0 1\n0.5 0 0 0.5 1 0\n", "x");
    ASSERT_FALSE(short1.ok());
    EXPECT_EQ(short1.error().sentence(), "line 2: expected 7 numbers, found 6.");
    const auto other = parseIfs("[IFS]\nmaps=3\n", "x");
    ASSERT_FALSE(other.ok());
    EXPECT_EQ(other.error().sentence(),
              "this is not an IFS coefficient file that Quillmere reads: it holds neither "
              "entries \"name { numbers }\" nor rows of seven numbers.");
}

// An entry that does not read is listed with why; the file's other entries still open.
TEST(IfsParse, AnEntryThatFailsIsListedAndTheOthersRead) {
    const auto parsed = parseIfs("good {\n 0.5 0 0 0.5 0 0 1\n}\nbad {\n 0.5 0 x 0.5 0 0 1\n}\n"
                                 "short {\n 1 2 3\n}\nlast {\n 0.5 0 0 0.5 1 0 1\n}\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
    const auto& entries = parsed.value();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_FALSE(entries[0].refusal);
    EXPECT_EQ(entries[1].name, "bad");
    ASSERT_TRUE(entries[1].refusal);
    EXPECT_EQ(entries[1].refusal->sentence(), "line 5: expected numbers.");
    EXPECT_TRUE(entries[1].maps.empty());
    EXPECT_EQ(entries[2].refusal->sentence(), "line 8: expected 7 numbers, found 3.");
    EXPECT_FALSE(entries[3].refusal);
    EXPECT_EQ(entries[3].maps.size(), 1u);
    const auto chosen = ifsToTriangles(entries[1], kSurfaceWidth, kSurfaceHeight);
    ASSERT_FALSE(chosen.ok());
    EXPECT_EQ(chosen.error().sentence(), "line 5: expected numbers.");
}

TEST(IfsImport, RejectsMapsWithoutABoundedAttractor) {
    // x' = 3x + 1 half the time: the orbits grow without bound, though the other map shrinks.
    const IfsEntry expanding = entryOf("a {\n 0.5 0 0 0.5 0 0 .5\n 3 0 0 0.2 1 0 .5\n}\n");
    auto result = ifsToTriangles(expanding, kSurfaceWidth, kSurfaceHeight);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().sentence().rfind("line 1: the IFS \"a\" has no bounded attractor", 0), 0u)
        << result.error().sentence();
}

TEST(IfsImport, RejectsMoreThanAThousandMaps) {
    std::string text = "many {\n";
    for (int k = 0; k < 1001; ++k)
        text += "0.1 0 0 0.1 0 0 0.001\n";
    text += "}\n";
    auto result = ifsToTriangles(entryOf(text), kSurfaceWidth, kSurfaceHeight);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().sentence(), "line 1: more than 1000 maps.");
}

// Imports an entry and renders it the way the window does.
Editor importAndRender(const IfsEntry& entry) {
    auto result = ifsToTriangles(entry, kSurfaceWidth, kSurfaceHeight);
    EXPECT_TRUE(result.ok());
    Editor e;
    e.replaceTable(result.value());
    e.cleanPicture();
    e.SetPenErase(); // keep only the dots: whiten the handles' own pixels
    e.image().fill(kWhite);
    Random seed(3);
    ChaosGame game(seed);
    std::vector<AffineMap> maps;
    for (int m = 1; m <= e.NumTri; ++m)
        maps.push_back(e.mapOf(m));
    game.run(maps, e.image(), 2000);
    return e;
}

TEST(IfsImport, AttractorsFillTheSurfaceWithinTheMargin) {
    for (std::size_t k = 0; k < 2; ++k) {
        const IfsEntry entry = entryOf(kTwoEntries, k);
        const Editor e = importAndRender(entry);
        EXPECT_EQ(e.NumTri, int(entry.maps.size()));
        // The attractor's extent: the dots, and the maps' fixed points, which the uniform choice of
        // maps may take long to reach (the fern's tip). It must keep out of the outer 3 % and span
        // the surface to within the margin along its longer side.
        const Surface& s = e.image();
        int x0 = 321, x1 = -1, y0 = 320, y1 = -1;
        auto add = [&](int x, int y) {
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        };
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 321; ++x)
                if (s.pixel(x, y) == kBlack) add(x, y);
        for (int m = 1; m <= e.NumTri; ++m) {
            double x = 160, y = 160;
            for (int k = 0; k < 500; ++k)
                e.ApplyMap(m, x, y);
            add(int(std::lround(x)), int(std::lround(y)));
        }
        ASSERT_GE(x1, 0) << entry.name << ": blank";
        EXPECT_GE(x0, 10) << entry.name;
        EXPECT_LE(x1, 311) << entry.name;
        EXPECT_GE(y0, 10) << entry.name;
        EXPECT_LE(y1, 310) << entry.name;
        const bool fillsWidth = x1 - x0 >= 280, fillsHeight = y1 - y0 >= 280;
        EXPECT_TRUE(fillsWidth || fillsHeight)
            << entry.name << ": " << x0 << ".." << x1 << " × " << y0 << ".." << y1;
    }
}

TEST(IfsImport, UpStaysUp) {
    // The fern grows upwards: its stem (the first map squashes everything onto x = 0, 0 <= y <= 1.6)
    // is at the bottom of the picture.
    const Editor e = importAndRender(entryOf(kTwoEntries, 1));
    const Point stemO = e.Pts[2]; // O of the first triangle: the stem's image of the top-left corner
    EXPECT_GT(stemO.y, 250);
    // Sierpinski's apex (0.5, 1) is on top: its third map's triangle sits in the upper half.
    const Editor s = importAndRender(entryOf(kTwoEntries, 0));
    EXPECT_LT(s.Pts[8].y, 160);
    EXPECT_EQ(testing::countIn(s.image(), kBlack, 150, 200, 170, 260), 0); // the central hole
}

} // namespace
} // namespace qm
