// IFS files as they are found: comments anywhere, numbers across lines, 3D entries among 2D ones,
// isometries, unbounded sets, odd probabilities; and the IFS file written from a sketch.
#include "formats/ifsimport.h"
#include "geometry/affinemap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm {
namespace {

constexpr char kHalves[] = "0.5 0 0 0.5 0 0 .5 0.5 0 0 0.5 1 0 .5";

struct LayoutCase {
    const char* name;
    std::string text;
    std::size_t pick;     // the entry to import
    std::size_t entries;  // how many the file lists
    const char* error;    // the start of the import's error, or "" when it imports
    std::size_t maps = 2; // of the picked entry, when it imports
};

TEST(IfsLayouts, ReadAndImportAsTheFieldWritesThem) {
    const LayoutCase cases[] = {
        {"CommentsInEveryPlace",
         "; head\nhalves ; after the name\n{ ; after the brace\n 0.5 ; between numbers\n 0 0 0.5 0 0 .5 ; "
         "after\n"
         " 0.5 0 0 0.5 1 0 .5 } ; after the close\n; tail",
         0, 1, ""},
        {"NumbersAcrossLines", "halves {\n0.5\n0\n0\n0.5\n0\n0\n.5\n0.5 0 0\n0.5 1 0 .5\n}\n", 0, 1, ""},
        {"AllOnOneLineWithCrLfAndTabs", std::string("a\t{\t") + kHalves + "}\r\nb{" + kHalves + "}\r\n", 1, 2,
         ""},
        {"NamesWithAnyCharacters", std::string("fern#2.v1-\"x\"/y {") + kHalves + "}", 0, 1, ""},
        {"ThreeDBeforeTheWanted2D",
         std::string("cube(3D) {\n 0.5 0 0 0 0.5 0 0 0 0.5 0 0 0 0.5\n 0.5 0 0 0 0.5 0 0 0 0.5 1 0 0 0.5\n}\n"
                     "flat (2D) {") +
             kHalves + "}",
         1, 2, ""},
        {"ThreeDChosen", "x {\n 1 0 0 1 0 0 1 }\ncube(3D) {\n 0.5 0 0 0 0.5 0 0 0 0.5 0 0 0 0.5\n}\n", 1, 2,
         "line 3: \"cube\" is a 3D IFS; Quillmere draws 2D ones."},
        // A point reflection through (0, 5) with two halvings: bounded, though one map is an isometry.
        {"IsometryWithABoundedAttractor",
         "flip {\n -1 0 0 -1 0 10 .4\n .5 0 0 .5 0 0 .3\n .5 0 0 .5 5 5 .3\n}\n", 0, 1, "", 3},
        {"TwoTranslationsDrift", "\n\ndrift {\n 1 0 0 1 1 0 .5\n 1 0 0 1 0 1 .5\n}\n", 0, 1,
         "line 3: the IFS \"drift\" has no bounded attractor"},
        {"ARandomWalk", "walk {\n 1 0 0 1 1 0 .5\n 1 0 0 1 -1 0 .5\n}\n", 0, 1,
         "line 1: the IFS \"walk\" has no bounded attractor"},
        {"ZeroAndNegativeProbabilities", "odd {\n 0.5 0 0 0.5 0 0 0\n 0.5 0 0 0.5 1 0 -1\n}\n", 0, 1, ""},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseIfs(c.text);
        ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
        ASSERT_EQ(parsed.value().size(), c.entries);
        const IfsEntry& entry = parsed.value()[c.pick];
        const auto triangles = ifsToTriangles(entry, kSurfaceWidth, kSurfaceHeight);
        if (*c.error) {
            ASSERT_FALSE(triangles.ok());
            EXPECT_EQ(triangles.error().sentence().rfind(c.error, 0), 0u) << triangles.error().sentence();
            continue;
        }
        ASSERT_TRUE(triangles.ok()) << triangles.error().sentence();
        EXPECT_EQ(triangles.value().size(), 3 * c.maps);
        ASSERT_EQ(entry.maps.size(), c.maps);
        if (c.maps == 2) { // kHalves, or its spread-out forms
            EXPECT_EQ(entry.maps[1].a, 0.5);
            EXPECT_EQ(entry.maps[1].e, 1);
        }
    }
}

TEST(IfsLayouts, ProbabilitiesAreKeptAsGiven) {
    const IfsEntry entry = parseIfs("odd {\n 0.5 0 0 0.5 0 0 0\n 0.5 0 0 0.5 1 0 -1\n}\n").value().at(0);
    EXPECT_EQ(entry.maps[0].p, 0);
    EXPECT_EQ(entry.maps[1].p, -1);
    EXPECT_EQ(entry.maps[1].line, 3);
}

TEST(IfsLayouts, ListsThousandsOfEntries) {
    std::string text;
    for (int k = 0; k < 5000; ++k) {
        text += 'e';
        text += std::to_string(k);
        text += k % 2 ? "(3D) { 1 0 0 0 1 0 0 0 1 0 0 0 1 }\n" : " { 0.5 0 0 0.5 0 0 1 }\n";
    }
    const auto parsed = parseIfs(text);
    ASSERT_TRUE(parsed.ok());
    ASSERT_EQ(parsed.value().size(), 5000u);
    EXPECT_TRUE(parsed.value()[4999].is3D);
    EXPECT_EQ(parsed.value()[4999].mapCount, 1);
}

TEST(IfsLayouts, RefusesWhatIsNoIfs) {
    const struct {
        const char* text;
        const char* sentence;
    } cases[] = {
        {"a(4D) { 1 }", "line 1: unknown kind \"(4D)\": expected (2D) or (3D)."},
        {"a(3D { 1 }", "line 1: expected \")\" after the kind of the entry."},
        {"} a", "line 1: \"}\" without an entry."},
        {"a { 1 2 { }", "line 1: expected numbers."},
        {"a(3D) {\n 1 2 3 4 5 6 7 8 9 10 11 12 13\n 1 2\n}", "line 3: expected 13 numbers, found 2."},
    };
    for (const auto& c : cases) {
        const auto parsed = parseIfs(c.text);
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error().sentence(), c.sentence);
    }
}

// An asymmetric sketch: three half-size copies in the top-left, top-right and bottom-left quarters,
// the last one turned a quarter.
const std::vector<Point> kCorners = {{160, 0},   {0, 0},   {0, 160}, {320, 0},  {160, 0},
                                     {160, 160}, {0, 160}, {0, 320}, {160, 320}};

TEST(IfsExport, WritesTheMapsWithYUpAndReadsBackToTheSameNumbers) {
    const IfsEntry exported = ifsEntryOfTriangles("corners", kCorners, kSurfaceWidth, kSurfaceHeight);
    const std::string text = formatIfs({exported});
    EXPECT_EQ(text.rfind("corners {\n", 0), 0u) << text;
    const auto parsed = parseIfs(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
    const IfsEntry& read = parsed.value().at(0);
    ASSERT_EQ(read.maps.size(), 3u);
    for (const IfsMap& m : read.maps)
        EXPECT_NEAR(m.p, 1.0 / 3, 1e-6);
    // The third map turns the plane a quarter: with y up, (1, 0) goes to (0, ½) and (0, 1) to (−½, 0).
    EXPECT_NEAR(read.maps[2].a, 0, 1e-6);
    EXPECT_NEAR(read.maps[2].c, 160.0 / 321, 1e-6);
    EXPECT_NEAR(read.maps[2].b, -0.5, 1e-6);
    EXPECT_NEAR(read.maps[2].d, 0, 1e-6);
    // The box of the attractor runs from the origin to 1 along its longer side.
    const IfsBox box = attractorBox(read);
    ASSERT_TRUE(box.bounded);
    EXPECT_NEAR(box.x0, 0, 0.01);
    EXPECT_NEAR(box.y0, 0, 0.01);
    EXPECT_NEAR(std::max(box.x1, box.y1), 1, 0.01);

    // Imported again it fills the surface, and exported again it gives the same numbers.
    const auto reimported = ifsToTriangles(read, kSurfaceWidth, kSurfaceHeight);
    ASSERT_TRUE(reimported.ok());
    const IfsEntry again = ifsEntryOfTriangles("corners", reimported.value(), kSurfaceWidth, kSurfaceHeight);
    ASSERT_EQ(again.maps.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const IfsMap &a = exported.maps[i], &b = again.maps[i];
        for (const auto& [x, y] :
             {std::pair{a.a, b.a}, {a.b, b.b}, {a.c, b.c}, {a.d, b.d}, {a.e, b.e}, {a.f, b.f}})
            EXPECT_NEAR(x, y, 0.01) << "map " << i;
    }
}

} // namespace
} // namespace qm
