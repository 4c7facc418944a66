// Flame files: the XML they are written in, flames of linear xforms read and placed, what is refused,
// flames written from sketches, and both formats through the document layer.
#include "document/document.h"
#include "formats/flam3.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace qm {
namespace {

constexpr char kLinear[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- two flames -->
<flames name="test">
<flame name="tri &amp; co" size="200 100" center="0.1 -0.2" scale="150" rotate="30" zoom="1">
   <xform weight="0.5" color="0" linear="1" coefs="0.5 0 0 0.5 -0.5 0.5" chaos="1 1 1"/>
   <xform weight="0.25" color="1.5 0" linear="0.5" coefs="0.5 0.1 0.2 0.5 0.5 0.25" post="1 0 0 1 0 0"/>
   <xform weight="0" color="0.5" linear="1" julia="0" coefs="1 0 0 1 0 0"><motion/></xform>
   <palette count="1" format="RGB">FF0000</palette>
</flame>
<flame size="321 320"><xform linear="1" coefs="0.5 0 0 0.5 0 0"/></flame>
</flames>
)";

TEST(Flam3Read, ReadsCamerasAndLinearXforms) {
    const auto parsed = parseFlam3(kLinear);
    ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
    const auto& flames = parsed.value();
    ASSERT_EQ(flames.size(), 2u);
    const Flam3Flame& f = flames[0];
    EXPECT_EQ(f.name, "tri & co");
    EXPECT_EQ(f.line, 4);
    EXPECT_FALSE(f.refusal) << f.refusal->sentence();
    EXPECT_EQ(f.camera, (Flam3Camera{200, 100, 0.1, -0.2, 150, 1, 30}));
    ASSERT_EQ(f.xforms.size(), 3u);
    // coefs="a d b e c f": x' = a·x + b·y + c, y' = d·x + e·y + f.
    EXPECT_EQ(f.xforms[1].map, (AffineMap{0.5, 0.2, 0.5, 0.1, 0.5, 0.25}));
    EXPECT_EQ(f.xforms[1].linear, 0.5);
    EXPECT_EQ(f.xforms[1].weight, 0.25);
    EXPECT_EQ(f.xforms[1].color, 1.5);
    EXPECT_EQ(f.xforms[2].line, 7);
    EXPECT_EQ(flames[1].name, "flame 2");
}

TEST(Flam3Read, RefusesFlamesThatUseMoreThanLinearXformsNamingWhat) {
    const struct {
        const char* name;
        const char* inside;
        const char* uses;
    } cases[] = {
        {"Variation", R"(<xform weight="1" linear="0.5" julia="0.5" coefs="1 0 0 1 0 0"/>)",
         "the variation \"julia\""},
        {"PostTransform", R"(<xform linear="1" coefs="1 0 0 1 0 0" post="0.5 0 0 1 0 0"/>)",
         "a post transform (\"post\")"},
        {"FinalXform",
         R"(<xform linear="1" coefs="1 0 0 1 0 0"/><finalxform linear="1" coefs="1 0 0 1 0 0"/>)",
         "a final xform (<finalxform>)"},
        {"ChaosMatrix", R"(<xform linear="1" coefs="1 0 0 1 0 0" chaos="1 0"/>)",
         "a chaos matrix (\"chaos\")"},
        {"Symmetry", R"(<xform linear="1" coefs="1 0 0 1 0 0"/><symmetry kind="3"/>)",
         "symmetry (<symmetry>)"},
        {"NumberedVariations", R"(<xform var="1 0" coefs="1 0 0 1 0 0"/>)",
         "variations given by number (\"var\")"},
        {"NoVariation", R"(<xform coefs="1 0 0 1 0 0"/>)", "an xform without the linear variation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseFlam3(std::string("<flame name=\"f\">\n") + c.inside + "\n</flame>");
        ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
        const auto triangles = flam3ToTriangles(parsed.value().at(0), kSurfaceWidth, kSurfaceHeight);
        ASSERT_FALSE(triangles.ok());
        EXPECT_EQ(triangles.error().sentence(),
                  "line 2: the flame \"f\" uses " + std::string(c.uses) +
                      "; Quillmere draws flames whose xforms use the linear variation alone.");
    }
}

TEST(Flam3Read, RefusesWhatIsNotWellFormedOrTooDeep) {
    std::string deep;
    for (int k = 0; k < 65; ++k)
        deep += "<a>";
    const struct {
        std::string text;
        const char* sentence;
    } cases[] = {
        {"<!DOCTYPE x [<!ENTITY e \"boom\">]><flame/>",
         "line 1: document type declarations and entity definitions are not accepted."},
        {"<flame name=\"&e;\"/>", "line 1: unknown reference \"&e;\"."},
        {"<flames>\n<flame>\n</flames>", "line 3: </flames> closes <flame> of line 2."},
        {"<flame/><flame/>", "line 1: a second root element <flame>."},
        {"<flames>\n<flame/>", "line 1: <flames> is not closed."},
        {"<flame a=\"1\" a=\"2\"/>", "line 1: the attribute \"a\" is given twice."},
        {"<?php x ?><flame/>", "line 1: processing instructions are not accepted."},
        {"<flames/>", "no <flame> in the file."},
        {deep, "line 1: elements nested more than 64 deep."},
    };
    for (const auto& c : cases) {
        const auto parsed = parseFlam3(c.text);
        ASSERT_FALSE(parsed.ok()) << c.text.substr(0, 40);
        EXPECT_EQ(parsed.error().sentence(), c.sentence);
    }
}

const std::vector<Point> kCorners = {{160, 0},   {0, 0},   {0, 160}, {320, 0},  {160, 0},
                                     {160, 160}, {0, 160}, {0, 320}, {160, 320}};

TEST(Flam3Write, ASketchWrittenAndReadAgainGivesTheSameTriangles) {
    for (const int scale : {1, 3}) {
        SCOPED_TRACE(scale);
        const Flam3Flame flame =
            flam3FlameOfTriangles("corners", kCorners, kSurfaceWidth, kSurfaceHeight, scale);
        EXPECT_EQ(flame.camera.width, 321 * scale);
        const auto parsed = parseFlam3(formatFlam3({flame}));
        ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
        const Flam3Flame& read = parsed.value().at(0);
        EXPECT_EQ(read.name, "corners");
        EXPECT_EQ(read.xforms[0].color, 0);
        EXPECT_EQ(read.xforms[2].color, 1);
        const auto triangles = flam3ToTriangles(read, kSurfaceWidth, kSurfaceHeight);
        ASSERT_TRUE(triangles.ok()) << triangles.error().sentence();
        ASSERT_EQ(triangles.value().size(), kCorners.size());
        for (std::size_t i = 0; i < kCorners.size(); ++i) {
            EXPECT_LE(std::abs(triangles.value()[i].x - kCorners[i].x), 1) << i;
            EXPECT_LE(std::abs(triangles.value()[i].y - kCorners[i].y), 1) << i;
        }
    }
}

class DocumentFiles : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("qm_document_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(DocumentFiles, FlameFilesOpenWithWeightsAndColours) {
    EXPECT_EQ(formatOf("a/b.FLAME"), FileFormat::Flam3);
    EXPECT_EQ(formatOf("x.flam3"), FileFormat::Flam3);
    const auto opened = openFile(write("two.flam3", kLinear));
    ASSERT_TRUE(opened.ok()) << opened.error().sentence();
    EXPECT_EQ(opened.value()->entryNames(), (std::vector<std::string>{"tri & co", "flame 2"}));
    const auto sketch = opened.value()->sketch(0);
    ASSERT_TRUE(sketch.ok()) << sketch.error().sentence();
    EXPECT_EQ(sketch.value().points.size(), 9u);
    EXPECT_EQ(sketch.value().weights, (std::vector<double>{0.5, 0.25, 0}));
    EXPECT_EQ(sketch.value().colours, (std::vector<double>{0, 1, 0.5})); // held within 0..1
    ASSERT_EQ(sketch.value().weightWarnings.size(), 1u);
    EXPECT_EQ(sketch.value().weightWarnings[0],
              "two.flam3, line 7: the weight 0 is not above zero: as a weight it never picks its map.");
}

TEST_F(DocumentFiles, IfsFilesWarnOfProbabilitiesThatCannotPick) {
    const auto opened =
        openFile(write("odd.ifs", "odd {\n 0.5 0 0 0.5 0 0 0\n 0.5 0 0 0.5 1 0 -1\n 0.5 0 0 0.5 0 1 "
                                  "1\n}\ncube(3D) {\n 1 0 0 0 1 0 0 0 1 0 0 0 1\n}\n"));
    ASSERT_TRUE(opened.ok()) << opened.error().sentence();
    EXPECT_TRUE(opened.value()->entryIs3D(1));
    const auto sketch = opened.value()->sketch(0);
    ASSERT_TRUE(sketch.ok()) << sketch.error().sentence();
    EXPECT_EQ(sketch.value().weights, (std::vector<double>{0, -1, 1}));
    ASSERT_EQ(sketch.value().weightWarnings.size(), 2u);
    EXPECT_EQ(sketch.value().weightWarnings[1],
              "odd.ifs, line 3: the probability -1 is not above zero: as a weight it never picks its map.");
    const auto cube = opened.value()->sketch(1);
    ASSERT_FALSE(cube.ok());
    EXPECT_EQ(cube.error().sentence(), "odd.ifs, line 6: \"cube\" is a 3D IFS; Quillmere draws 2D ones.");
}

TEST_F(DocumentFiles, SketchesAreWrittenInTheFormatOfTheExtension) {
    for (const char* name : {"corners.flam3", "corners.ifs", "corners.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        ASSERT_TRUE(writeSketch(path, kCorners).ok());
        const auto opened = openFile(path);
        ASSERT_TRUE(opened.ok()) << opened.error().sentence();
        const std::vector<std::string> names = opened.value()->entryNames();
        EXPECT_EQ(names.front(), formatOf(path) == FileFormat::Params ? "" : "corners");
        const auto sketch = opened.value()->sketch(0);
        ASSERT_TRUE(sketch.ok()) << sketch.error().sentence();
        EXPECT_EQ(sketch.value().points.size(), kCorners.size());
    }
}

} // namespace
} // namespace qm
