// Flame files: the XML they are written in, flames read into the flame model, what real files do that
// the reader tolerates, what is refused and why, flames written and read back, and files opened by
// what they hold through the document layer.
#include "document/document.h"
#include "formats/flam3.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace qm {
namespace {

using flame::Affine;
using flame::VariationId;

constexpr char kTwoFlames[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- two flames -->
<flames name="test">
<flame name="tri &amp; co" size="200 100" center="0.1 -0.2" scale="150" rotate="30" zoom="1" quality="20"
       oversample="2" filter="1.5" filter_shape="mitchell" estimator_radius="5" estimator_minimum="1"
       estimator_curve="0.6" gamma="2.5" gamma_threshold="0.02" brightness="3" contrast="1.2"
       vibrancy="0.7" highlight_power="2" background="0.1 0.2 0.3" palette_mode="linear" hue="0.25">
   <xform weight="0.5" color="0" linear="1" coefs="0.5 0 0 0.5 -0.5 0.5" chaos="1 0 2"/>
   <xform weight="0.25" color="1.5 0" symmetry="0.5" linear="0.5" spherical="0.25" coefs="0.5 0.1 0.2 0.5 0.5 0.25" post="1 0 0 1 0 0"/>
   <xform weight="1" color="0.5" color_speed="0.9" opacity="0.3" julian="1" julian_power="5" julian_dist="-1" coefs="1 0 0 1 0 0" post="0 1 -1 0 0.5 0"><motion/></xform>
   <finalxform color="0" symmetry="1" spherical="1" coefs="2 0 0 2 0 0"/>
   <palette count="2" format="RGB">FF0000 0000ff</palette>
</flame>
<flame size="321 320"><xform linear="1" coefs="0.5 0 0 0.5 0 0"/></flame>
</flames>
)";

// Parses kTwoFlames and checks the first flame field by field against the attributes written
// there. The second flame is checked only for its generated name and for being affine. Expected
// numbers come straight from the XML, so a change to the fixture must be matched here.
TEST(Flam3Read, ReadsTheWholeFlame) {
    const auto parsed = parseFlam3(kTwoFlames);
    ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
    const auto& flames = parsed.value();
    ASSERT_EQ(flames.size(), 2u);
    const Flam3Flame& read = flames[0];
    const flame::Flame& f = read.flame;
    // The streamed message is built only when the expectation fails, that is, when refusal holds a
    // value, so the dereference runs only then.
    EXPECT_FALSE(read.refusal) << read.refusal->sentence();
    EXPECT_EQ(f.name, "tri & co");
    EXPECT_EQ(read.line, 4);
    // The expected fields match size 200 100, center 0.1 -0.2, scale 150, zoom 1 and rotate 30, in
    // the order the Camera aggregate lists them.
    EXPECT_EQ(f.camera, (flame::Camera{200, 100, 0.1, -0.2, 150, 1, 30}));
    flame::Look look;
    // The comma operator chains the assignments. oversample="2" lands in supersample.
    look.quality = 20, look.supersample = 2, look.filter = 1.5;
    look.filterShape = flame::SpatialFilterShape::Mitchell;
    look.estimatorRadius = 5, look.estimatorMinimum = 1, look.estimatorCurve = 0.6;
    look.gamma = 2.5, look.gammaThreshold = 0.02, look.brightness = 3, look.contrast = 1.2;
    look.vibrancy = 0.7, look.highlightPower = 2, look.background = {0.1, 0.2, 0.3};
    look.paletteMode = flame::PaletteMode::Linear, look.hue = 0.25;
    EXPECT_EQ(f.look, look);
    ASSERT_EQ(f.xforms.size(), 3u);
    EXPECT_EQ(read.xformLines, (std::vector<int>{8, 9, 10}));
    // coefs="a d b e c f": x' = a·x + b·y + c, y' = d·x + e·y + f.
    EXPECT_EQ(f.xforms[1].pre, (Affine{0.5, 0.2, 0.5, 0.1, 0.5, 0.25}));
    // post="1 0 0 1 0 0" is the identity in coefs order, so the reader leaves the optional post
    // empty rather than storing it.
    EXPECT_FALSE(f.xforms[1].post) << "an identity post is no post";
    // Terms keep the order of their attributes, linear before spherical, each with its own weight.
    EXPECT_EQ(f.xforms[1].variations, (std::vector{flame::makeTerm(VariationId::Linear, 0.5),
                                                   flame::makeTerm(VariationId::Spherical, 0.25)}));
    EXPECT_EQ(f.xforms[1].weight, 0.25);
    // color="1.5 0" keeps only its first number, and 1.5 is stored as given, not clamped to 0..1.
    EXPECT_EQ(f.xforms[1].color, 1.5);
    // With symmetry 0.5 the speed is (1 − 0.5)/2 = 0.25.
    EXPECT_EQ(f.xforms[1].colorSpeed, 0.25); // symmetry σ: s = (1 − σ)/2
    // The chaos list becomes the first xform's xaos row entry for entry, one value per xform.
    EXPECT_EQ(f.xforms[0].xaos, (std::vector<double>{1, 0, 2}));
    EXPECT_TRUE(f.hasXaos());
    const flame::Xform& third = f.xforms[2];
    // The third xform gives color_speed directly, so 0.9 is kept as written. Its <motion/> child
    // is passed over without effect on the xform.
    EXPECT_EQ(third.colorSpeed, 0.9);
    EXPECT_EQ(third.opacity, 0.3);
    ASSERT_EQ(third.variations.size(), 1u);
    // julian_power fills params[0] and julian_dist fills params[1], including the negative
    // distance.
    EXPECT_EQ(third.variations[0].params[0], 5);
    EXPECT_EQ(third.variations[0].params[1], -1);
    // post="0 1 -1 0 0.5 0" read as a d b e c f gives a=0, d=1, b=-1, e=0, c=0.5, f=0. As
    // Affine{a, b, c, d, e, f} that is {0, -1, 0.5, 1, 0, 0}.
    EXPECT_EQ(third.post, (Affine{0, -1, 0.5, 1, 0, 0}));
    ASSERT_TRUE(f.finalXform);
    // The final xform's symmetry 1 gives a speed of (1 − 1)/2 = 0.
    EXPECT_EQ(f.finalXform->colorSpeed, 0);
    // coefs="2 0 0 2 0 0" is a uniform scale by two with no offset.
    EXPECT_EQ(f.finalXform->pre, (Affine{2, 0, 0, 0, 2, 0}));
    // Two colours spread over 256: red to blue, the ends exact.
    EXPECT_EQ(f.palette[0], (flame::Rgb{1, 0, 0}));
    EXPECT_EQ(f.palette[255], (flame::Rgb{0, 0, 1}));
    // Entry 51 of 0..255 lies 51/255 = 0.2 of the way from red to blue, so r = 1 − 0.2 = 0.8.
    EXPECT_NEAR(f.palette[51].r, 0.8, 1e-12);
    // The second flame has no name attribute, so it is named by its 1-based position in the file.
    EXPECT_EQ(flames[1].flame.name, "flame 2");
    // Its only term is linear="1" with identity-free coefs, and the flame counts as affine.
    EXPECT_TRUE(flames[1].flame.isAffine());
}

// One flame's text around `inside`, the flame's own attributes `attributes`.
std::string oneFlame(const std::string& inside, const std::string& attributes = "") {
    return "<flame name=\"f\"" + attributes + ">\n" + inside + "\n</flame>";
}

// Each case is a file that parses, yet whose single flame is marked. The short text goes to the
// list of entries, is3D flags the 3D reasons, and converting to triangles fails with the full
// sentence.
TEST(Flam3Read, RefusesWhatItCannotDrawNamingItInTheListAndWhenChosen) {
    const struct {
        const char* name;
        std::string text;
        const char* problem;  // in the list of entries
        const char* sentence; // when chosen
        bool is3D;
    } cases[] = {
        {"UnknownVariation",
         oneFlame(R"(<xform weight="1" linear="0.5" wibble="0.5" wibble_depth="3" coefs="1 0 0 1 0 0"/>)"),
         "unknown variation \"wibble\"",
         "line 2: the flame \"f\" uses the variation \"wibble\", which Quillmere does not know; Quillmere "
         "draws flat "
         "flames of the variations it knows.",
         false},
        {"Pitched3DCamera",
         oneFlame(R"(<xform weight="1" linear="1" coefs="1 0 0 1 0 0"/>)", " cam_pitch=\"0.5\""),
         "3D camera (cam_pitch)",
         "line 1: the flame \"f\" uses a 3D camera (cam_pitch); Quillmere draws flat flames of the "
         "variations it knows.",
         true},
        {"NumberedVariations", oneFlame(R"(<xform var="1 0" coefs="1 0 0 1 0 0"/>)"),
         "variations by number (\"var\")",
         "line 2: the flame \"f\" uses variations given by number (\"var\"); Quillmere draws flat flames of "
         "the "
         "variations it knows.",
         false},
        {"NoXforms", oneFlame("<palette count=\"1\" format=\"RGB\">FFFFFF</palette>"), "no xforms",
         "line 1: the flame \"f\" has no xforms.", false},
        {"NoWeight", oneFlame(R"(<xform weight="0" linear="1" coefs="1 0 0 1 0 0"/>)"),
         "the flame \"f\" has no xform of a weight above zero",
         "line 1: the flame \"f\" has no xform of a weight above zero.", false},
        {"BadCoefs", oneFlame(R"(<xform weight="1" linear="1" coefs="1 0 0 1 0"/>)"),
         "\"coefs\" must hold 6 numbers", "line 2: \"coefs\" must hold 6 numbers.", false},
        {"Pre3DVariation", oneFlame(R"(<xform weight="1" linear="1" pre_zblur="0.5" coefs="1 0 0 1 0 0"/>)"),
         "3D variation \"pre_zblur\"",
         "line 2: the flame \"f\" uses the 3D variation \"pre_zblur\"; Quillmere draws flat flames of the "
         "variations it knows.",
         true},
        // JWildfire's own pre variation, no prefix before one of the table.
        {"UnknownPreVariation",
         oneFlame(
             R"(<xform weight="1" linear="1" pre_stabilize="1" pre_stabilize_n="3" coefs="1 0 0 1 0 0"/>)"),
         "unknown variation \"pre_stabilize\"",
         "line 2: the flame \"f\" uses the variation \"pre_stabilize\", which Quillmere does not know; "
         "Quillmere draws flat flames of the variations it knows.",
         false},
        // JWildfire refuses to render a plot whose formula does not compile: so do we ("t^2": ^ is no power
        // in Java).
        {"PlotFormulaNotRead",
         oneFlame(
             R"(<xform weight="1" polarplot2d_wf="1" polarplot2d_wf_formula="745e32" coefs="1 0 0 1 0 0"/>)"),
         "the variation \"polarplot2d_wf\" cannot be drawn: its formula is not one Quillmere reads: \"^\" at "
         "character 2 is not a power in Java (there it is an int's exclusive or): write pow(a, b)",
         "line 2: the variation \"polarplot2d_wf\" cannot be drawn: its formula is not one Quillmere reads: "
         "\"^\" at character 2 is not a power in Java (there it is an int's exclusive or): write pow(a, b).",
         false},
        {"TextNotInHexadecimal",
         oneFlame(R"(<xform weight="1" text_wf="1" text_wf_text="SYM" coefs="1 0 0 1 0 0"/>)"),
         "the parameter \"text_wf_text\" must be hexadecimal digits, two a byte",
         "line 2: the parameter \"text_wf_text\" must be hexadecimal digits, two a byte.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing the file succeeds even when its flame cannot be drawn. The refusal lives on the
        // flame, not on the file.
        const auto parsed = parseFlam3(c.text);
        ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
        const Flam3Flame& f = parsed.value().at(0);
        EXPECT_EQ(f.problem, c.problem);
        EXPECT_EQ(f.is3D, c.is3D);
        // Turning the flame into sketch triangles is where a refused flame surfaces its sentence,
        // prefixed by the line where the trouble is.
        const auto triangles = flam3ToTriangles(f, kSurfaceWidth, kSurfaceHeight);
        ASSERT_FALSE(triangles.ok());
        EXPECT_EQ(triangles.error().sentence(), c.sentence);
    }
}

// Each case is a habit of files from other programs that must still read, with no refusal, a flame
// named "f" and the given number of xforms.
TEST(Flam3Read, ReadsWhatRealFilesDo) {
    // A shared one-xform body reused by several cases.
    const std::string xform = R"(<xform weight="1" color="0" linear="1" coefs="0.5 0 0 0.5 0 0"/>)";
    const struct {
        const char* name;
        std::string text;
        std::size_t xforms;
    } cases[] = {
        {"ByteOrderMarkAndCrLf",
         "\xEF\xBB\xBF<flames>\r\n<flame name=\"f\">\r\n" + xform + "\r\n</flame>\r\n</flames>\r\n", 1},
        {"ExponentsAndLowerCaseHex",
         oneFlame(
             R"(<xform weight="1E0" linear="1.5e-1" coefs="5e-1 0 0 .5 -1.25E+0 0"/><palette count="1" format="RGB">ff00aa</palette>)"),
         1},
        {"RootFlameClosedByFlames", "<flame name=\"f\">\n" + xform + "\n</Flames>", 1},
        {"FlamesWithoutARootAround", "<flame name=\"f\">" + xform + "</flame>\n<flame name=\"f\"/>", 1},
        {"RootClosedInAnotherCase", "<Flames>\n<flame name=\"f\">" + xform + "</flame>\n</flames>", 1},
        {"UnquotedValues",
         "<flame name=f scale=10>\n<xform weight=1 linear=1 coefs=\"1 0 0 1 0 0\"/>\n</flame>", 1},
        {"EditHistory",
         "<pick><flame name=\"f\">" + xform +
             "<edit date=\"x\"><edit><flame name=\"parent\"><xform linear=\"1\" coefs=\"1 0 0 1 0 "
             "0\"/></flame></edit></edit>"
             "</flame></pick>",
         1},
        {"XformWithoutVariation", oneFlame(xform + R"(<xform weight="1" coefs="0.5 0 0 0.5 0 1"/>)"), 2},
        {"TwiceTheSameVariation",
         oneFlame(
             R"(<xform weight="1" julian="1" julian_power="3" julian#1#="0.5" julian#1#_power="7" coefs="1 0 0 1 0 0"/>)"),
         1},
        {"JWildfireLayers",
         "<jwf-flame name=\"f\" size=\"10 10\"><layer weight=\"1\">" + xform + xform +
             "</layer><layer weight=\"1\">" + xform + "</layer></jwf-flame>",
         2},
        {"JWildfireCurvesAndPriorities",
         oneFlame(
             R"(<xform weight="1" linear="1" linear_fx_priority="2" material="3" weight_point_count="2" weight_x0="1" weight_y0="2" coefs="1 0 0 1 0 0"/>)"),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseFlam3(c.text);
        ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
        // Some cases hold more than one flame, so only the first is inspected. In JWildfireLayers
        // the two counted xforms are the first layer's; the second layer's are not read.
        ASSERT_GE(parsed.value().size(), 1u);
        const Flam3Flame& f = parsed.value()[0];
        EXPECT_FALSE(f.refusal) << f.refusal->sentence();
        EXPECT_EQ(f.flame.name, "f");
        EXPECT_EQ(f.flame.xforms.size(), c.xforms);
    }
}

// Finer points of tolerated input: odd parameter names, repeated variations, text parameters,
// layers, parameterless xforms and duplicate final xforms.
TEST(Flam3Read, DetailsOfWhatRealFilesDo) {
    // JWildfire's parameter names with blanks: a known variation's are read as its parameters; an
    // unknown one's leave the file readable, and its flame names the variation it lacks.
    const auto blanks = parseFlam3(oneFlame(
        R"(<xform weight="1" crop_trapezoid="0.2" crop_trapezoid_Base Sup.="0.7" crop_trapezoid_Base Inf.="0.3" coefs="1 0 0 1 0 0"/>)"));
    ASSERT_TRUE(blanks.ok()) << blanks.error().sentence();
    EXPECT_FALSE(blanks.value()[0].refusal);
    const auto& trapezoid = blanks.value()[0].flame.xforms.at(0).variations.at(0);
    // Parameter names with blanks and dots still reach crop_trapezoid's first two parameters.
    EXPECT_EQ(trapezoid.params[0], 0.7);
    EXPECT_EQ(trapezoid.params[1], 0.3);
    const auto unknown = parseFlam3(oneFlame(
        R"(<xform weight="1" wibble="0.2" wibble_Base Sup.="0.5" wibble_inner (0/1)="1" coefs="1 0 0 1 0 0"/>)"));
    ASSERT_TRUE(unknown.ok()) << unknown.error().sentence();
    ASSERT_TRUE(unknown.value()[0].refusal);
    // The sentence quotes the variation followed by a comma, as the unknown-variation sentence is
    // shaped. The odd parameter names do not become the reported name.
    EXPECT_NE(unknown.value()[0].refusal->sentence().find("\"wibble\","), std::string::npos)
        << unknown.value()[0].refusal->sentence();

    // The #1# suffix makes a second term of the same variation, and parameters carrying the suffix
    // go to that second term.
    const auto twice = parseFlam3(oneFlame(
        R"(<xform weight="1" julian="1" julian_power="3" julian#1#="0.5" julian#1#_power="7" coefs="1 0 0 1 0 0"/>)"));
    ASSERT_TRUE(twice.ok());
    const auto& terms = twice.value()[0].flame.xforms[0].variations;
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_EQ(terms[0].params[0], 3);
    EXPECT_EQ(terms[1].weight, 0.5);
    EXPECT_EQ(terms[1].params[0], 7);

    // Text parameters of a second use, and an empty one (JWildfire writes no digits for "").
    const auto texts = parseFlam3(oneFlame(
        R"(<xform weight="1" text_wf="1" text_wf_text="49" text_wf#1#="0.5" text_wf#1#_text="4c79" text_wf#1#_font_name="" coefs="1 0 0 1 0 0"/>)"));
    ASSERT_TRUE(texts.ok());
    const auto& textTerms = texts.value()[0].flame.xforms[0].variations;
    ASSERT_EQ(textTerms.size(), 2u);
    // The first term names no font, so its font name is filled by default. The second term's empty
    // attribute stays empty instead.
    EXPECT_EQ(textTerms[0].texts, (std::vector<std::string>{"I", "Arial"}));
    EXPECT_EQ(textTerms[1].texts, (std::vector<std::string>{"Ly", ""}));
    // Text is written back as upper-case hexadecimal, so the lower-case digits read in come out in
    // upper case.
    EXPECT_NE(formatFlam3(texts.value()).find(R"(text_wf#1#_text="4C79")"), std::string::npos);

    const auto layered =
        parseFlam3("<jwf-flame name=\"f\"><layer><xform linear=\"1\" coefs=\"1 0 0 1 0 0\"/></layer>"
                   "<layer><xform linear=\"1\" coefs=\"1 0 0 1 0 0\"/></layer></jwf-flame>");
    ASSERT_TRUE(layered.ok());
    // Only the first layer's xforms are read, and the loss is reported as a note, not a refusal.
    EXPECT_EQ(layered.value()[0].notes, (std::vector<std::string>{"layers after the first are not read"}));

    const auto bare = parseFlam3(oneFlame(R"(<xform weight="1" coefs="1 0 0 1 0 0"/>)"));
    ASSERT_TRUE(bare.ok());
    // An xform with no variation attribute keeps an empty list; the reader adds no default linear.
    EXPECT_TRUE(bare.value()[0].flame.xforms[0].variations.empty()) << "flam3 draws it at the origin";

    const auto twoFinals = parseFlam3(oneFlame(R"(<xform linear="1" coefs="1 0 0 1 0 0"/>
        <finalxform linear="1" coefs="2 0 0 2 0 0"/><finalxform linear="1" coefs="3 0 0 3 0 0"/>)"));
    ASSERT_TRUE(twoFinals.ok());
    // Only the first final xform survives, and the dropped one leaves exactly one note.
    EXPECT_EQ(twoFinals.value()[0].flame.finalXform->pre.a, 2) << "the first final xform is kept";
    EXPECT_EQ(twoFinals.value()[0].notes.size(), 1u);
}

// soloxform="1" picks the second xform. The other xform gets opacity 0, so it is iterated but not
// plotted, while the chosen one keeps opacity 1.
TEST(Flam3Read, SoloXformLeavesTheOthersUnplotted) {
    const auto parsed = parseFlam3(
        oneFlame(R"(<xform linear="1" coefs="1 0 0 1 0 0"/><xform linear="1" coefs="1 0 0 1 0 0"/>)",
                 " soloxform=\"1\""));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value()[0].flame.xforms[0].opacity, 0);
    EXPECT_EQ(parsed.value()[0].flame.xforms[1].opacity, 1);
}

// A negative kind adds a reflection plus rotations. For -3 that is one mirror in x and rotations
// by 120° and 240° (cos = −0.5, sin = ±0.866025), making four xforms. Each added one is a linear
// xform of weight 1 and colour speed 0.
TEST(Flam3Read, SymmetryAddsFlam3sRotationsAndReflection) {
    const auto parsed = parseFlam3(
        oneFlame(R"(<xform weight="2" linear="1" coefs="0.5 0 0 0.5 0 0"/><symmetry kind="-3"/>)"));
    ASSERT_TRUE(parsed.ok());
    const flame::Flame& f = parsed.value()[0].flame;
    ASSERT_EQ(f.xforms.size(), 4u); // the xform, a reflection, two rotations
    EXPECT_EQ(f.xforms[1].pre, (Affine{-1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(f.xforms[2].pre, (Affine{-0.5, -0.866025, 0, 0.866025, -0.5, 0}));
    EXPECT_EQ(f.xforms[3].pre, (Affine{-0.5, 0.866025, 0, -0.866025, -0.5, 0}));
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(f.xforms[i].weight, 1);
        EXPECT_EQ(f.xforms[i].colorSpeed, 0);
        EXPECT_TRUE(f.xforms[i].variations == std::vector{flame::makeTerm(VariationId::Linear, 1)});
    }
    // Only the colours of the reflection and of the last rotation are pinned here; the middle
    // one's is not checked.
    EXPECT_EQ(f.xforms[1].color, 1);
    EXPECT_EQ(f.xforms[3].color, 1);
}

// Palettes can come as <color> entries, a standard number turned by hue, a missing number, nothing
// at all, or an old <colors> block. StandardPalettes is a callable from number to palette, null
// when it has none, and here only number 7 exists.
TEST(Flam3Read, PalettesOfEveryKind) {
    std::array<flame::Rgb, 256> numbered;
    numbered.fill({0, 0.5, 1});
    numbered[0] = {1, 0, 0}; // pure red, whose hue turns
    const StandardPalettes palettes = [&](int n) { return n == 7 ? &numbered : nullptr; };
    const std::string xform = R"(<xform weight="1" linear="1" coefs="1 0 0 1 0 0"/>)";

    const auto colours = parseFlam3(
        oneFlame(xform + R"(<color index="0" rgb="255 0 0"/><color index="128" rgb="0 0 255"/>)"), palettes);
    ASSERT_TRUE(colours.ok());
    const auto& p = colours.value()[0].flame.palette;
    // Entries 0 (red) and 128 (blue) are given. Entry 64 lies halfway between them, giving (0.5,
    // 0, 0.5).
    EXPECT_EQ(p[64], (flame::Rgb{0.5, 0, 0.5})) << "gaps are filled linearly";
    // Entry 192 lies halfway from 128 back round to 0, and gets the same mix.
    EXPECT_EQ(p[192], (flame::Rgb{0.5, 0, 0.5})) << "around the circle";

    const auto standard = parseFlam3(oneFlame(xform, " palette=\"7\" hue=\"0.5\""), palettes);
    ASSERT_TRUE(standard.ok());
    EXPECT_FALSE(standard.value()[0].refusal);
    const auto& turned = standard.value()[0].flame.palette;
    // hue 0.5 turns each colour half way round the colour circle.
    EXPECT_NEAR(turned[0].g, 1, 1e-12) << "red turned half the circle is cyan";
    EXPECT_NEAR(turned[0].r, 0, 1e-12);

    const auto missing = parseFlam3(oneFlame(xform, " palette=\"8\""), palettes);
    ASSERT_TRUE(missing.ok());
    // A palette number the callable does not know refuses the flame, though the file still parses.
    ASSERT_TRUE(missing.value()[0].refusal);

    const auto none = parseFlam3(oneFlame(xform), palettes);
    ASSERT_TRUE(none.ok());
    // With no palette at all, every entry is white.
    EXPECT_EQ(none.value()[0].flame.palette[100], (flame::Rgb{1, 1, 1})) << "no palette: white, as flam3";

    // A <colors> block of count 1 fills the whole palette with its one colour, as entry 10 shows.
    const auto old = parseFlam3(oneFlame(xform + "<colors count=\"1\" data=\"00ff8000\"/>"), palettes);
    ASSERT_TRUE(old.ok());
    EXPECT_EQ(old.value()[0].flame.palette[10], (flame::Rgb{1, 128 / 255.0, 0}));
}

// parseFlam3Palettes yields pairs of a number and 256 colours. The system part then needs the
// installed palette file, so it skips when that file is absent; with it, numbers 0 and 700 must be
// found.
TEST(Flam3Read, StandardPalettesComeFromFlam3sFile) {
    const char text[] = "<palettes><palette number=\"3\" name=\"x\" data=\"";
    std::string file = text;
    for (int i = 0; i < 256; ++i)
        file += "00ff0080";
    file += "\"/></palettes>";
    const auto palettes = parseFlam3Palettes(file);
    ASSERT_EQ(palettes.size(), 1u);
    EXPECT_EQ(palettes[0].first, 3);
    EXPECT_EQ(palettes[0].second[255], (flame::Rgb{1, 0, 128 / 255.0}));
    if (!std::filesystem::exists(kFlam3PalettesPath))
        GTEST_SKIP() << "Debian's flam3-palette is not installed";
    EXPECT_TRUE(systemPalettes()(0));
    EXPECT_TRUE(systemPalettes()(700));
}

// Errors that fail the whole file, not a single flame. Each sentence names the line where the
// fault is found.
TEST(Flam3Read, RefusesWhatIsNotWellFormedOrTooDeep) {
    std::string deep;
    // 65 nested <a> tags, one more than the depth limit of 64.
    for (int k = 0; k < 65; ++k)
        deep += "<a>";
    const struct {
        std::string text;
        const char* sentence;
    } cases[] = {
        {"<!DOCTYPE x [<!ENTITY e \"boom\">]><flame/>",
         "line 1: document type declarations and entity definitions are not accepted."},
        {"<flame name=\"&e;\"/>", "line 1: unknown reference \"&e;\"."},
        {"<flames>\n<flame>\n<xform>\n</flame>\n</flames>", "line 4: </flame> closes <xform> of line 3."},
        {"<flames>\n<flame>\n</flames>", "line 3: </flames> closes <flame> of line 2."},
        {"<flame/><flames/>", "line 1: a second root element <flames>."},
        {"<flames/><flames/>", "line 1: a second root element <flames>."},
        {"<flames>\n<flame/>", "line 1: <flames> is not closed."},
        {"<flame a=\"1\" a=\"2\"/>", "line 1: the attribute \"a\" is given twice."},
        {"<flame\n a=/>", "line 2: the attribute \"a\" has no value."},
        {"<?php x ?><flame/>", "line 1: processing instructions are not accepted."},
        {"<flames/>", "no <flame> in the file."},
        {deep, "line 1: elements nested more than 64 deep."},
    };
    for (const auto& c : cases) {
        const auto parsed = parseFlam3(c.text);
        // Only the first 40 characters are shown on failure, which keeps the deep case's message
        // short.
        ASSERT_FALSE(parsed.ok()) << c.text.substr(0, 40);
        EXPECT_EQ(parsed.error().sentence(), c.sentence);
    }
}

// Apophysis 2 writes octagon's parameters by older names (octa_x ...), which the variation table keeps as
// aliases: the reader took them for the names of unknown variations and refused the flame.
TEST(Flam3Read, ParametersByTheTablesOlderNames) {
    // The alias octa_x reaches the first parameter and octa_y the second. Written out, the table's
    // current name octagon_x is used, not the alias.
    const auto parsed = parseFlam3(oneFlame(
        R"(<xform weight="1" octagon="0.3" coefs="1 0 0 1 0 0" octa_x="0.164" octa_y="0.04" octa_z="0"/>)"));
    ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
    const Flam3Flame& f = parsed.value()[0];
    EXPECT_FALSE(f.refusal) << f.refusal->sentence();
    const auto& terms = f.flame.xforms.at(0).variations;
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].id, VariationId::Octagon);
    EXPECT_EQ(terms[0].params[0], 0.164);
    EXPECT_EQ(terms[0].params[1], 0.04);
    EXPECT_NE(formatFlam3(parsed.value()).find("octagon_x=\"0.164\""), std::string::npos);
}

// JWildfire's older files name some dc_ shader parameters otherwise than its current classes (z_scale for
// scale_z, Leves for levels, n for N) or in another case (xPar for xpar): each must reach its parameter.
TEST(Flam3Read, ShaderParametersByOlderJWildfireNames) {
    const struct {
        const char* xform;
        VariationId id;
        std::size_t param;
        double value;
    } cases[] = {
        {R"(dc_quadtree="1" dc_quadtree_Leves="9")", VariationId::DcQuadtree, 4, 9},
        {R"(dc_quadtree="1" dc_quadtree_z_scale="0.5")", VariationId::DcQuadtree, 7, 0.5},
        {R"(dc_quadtree="1" dc_quadtree_z_offset="0.25")", VariationId::DcQuadtree, 8, 0.25},
        {R"(dc_fractcolor="1" dc_fractcolor_xPar="0.73")", VariationId::DcFractcolor, 2, 0.73},
        {R"(dc_fractcolor="1" dc_fractcolor_Iters="20")", VariationId::DcFractcolor, 4, 20},
        {R"(dc_poincaredisc="1" dc_poincaredisc_n="5")", VariationId::DcPoincaredisc, 2, 5},
        {R"(dc_poincaredisc="1" dc_poincaredisc_P="3")", VariationId::DcPoincaredisc, 3, 3},
        {R"(dc_inversion="1" dc_inversion_ScaleY="1.82")", VariationId::DcInversion, 4, 1.82},
        {R"(dc_inversion="1" dc_inversion_Iterations="49")", VariationId::DcInversion, 2, 49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xform);
        // Each case is one dc_ variation with one parameter under an old name. The param index
        // says which slot the value must reach.
        const auto parsed =
            parseFlam3(oneFlame(std::string(R"(<xform weight="1" coefs="1 0 0 1 0 0" )") + c.xform + "/>"));
        ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
        const Flam3Flame& f = parsed.value()[0];
        EXPECT_FALSE(f.refusal) << f.refusal->sentence();
        const auto& terms = f.flame.xforms.at(0).variations;
        ASSERT_EQ(terms.size(), 1u);
        EXPECT_EQ(terms[0].id, c.id);
        EXPECT_EQ(terms[0].params[c.param], c.value);
    }
}

// Fractorium's pre_ and post_ versions of every variation, parameters prefixed alike, in any order
// of the attributes; flam3's own pre_blur keeps its row. Written out, they read back the same.
TEST(Flam3Read, PreAndPostVariationsOfEveryKind) {
    // Parameters may come before their variation, as pre_julian_power does. The six terms follow
    // the order of the variation attributes themselves: pre_julian, julian, post_curl, pre_blur,
    // pre_julian#1#, pre_Mobius.
    const auto parsed = parseFlam3(oneFlame(
        R"(<xform weight="1" pre_julian_power="5" pre_julian="0.5" julian="1" julian_power="3" post_curl="1" )"
        R"(post_curl_c1="0.2" pre_blur="0.1" pre_julian#1#="0.25" pre_julian#1#_power="7" )"
        R"(pre_Mobius="1" pre_Re_A="2" coefs="1 0 0 1 0 0"/>)"));
    ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
    const Flam3Flame& f = parsed.value()[0];
    EXPECT_FALSE(f.refusal) << f.refusal->sentence();
    const auto& terms = f.flame.xforms.at(0).variations;
    ASSERT_EQ(terms.size(), 6u);
    const struct {
        VariationId id;
        flame::VariationStage stage;
        double weight, firstParam;
    } expected[] = {
        {VariationId::Julian, flame::VariationStage::Pre, 0.5, 5},
        {VariationId::Julian, flame::VariationStage::Normal, 1, 3},
        {VariationId::Curl, flame::VariationStage::Post, 1, 0.2},
        {VariationId::PreBlur, flame::VariationStage::Normal, 0.1, 0},
        {VariationId::Julian, flame::VariationStage::Pre, 0.25, 7},
        {VariationId::Mobius, flame::VariationStage::Pre, 1, 2},
    };
    for (std::size_t i = 0; i < terms.size(); ++i) {
        SCOPED_TRACE(flame::termName(terms[i]));
        EXPECT_EQ(terms[i].id, expected[i].id);
        EXPECT_EQ(terms[i].stage, expected[i].stage);
        EXPECT_EQ(terms[i].weight, expected[i].weight);
        // The guard skips variations whose table lists no parameters, so the 0 given for PreBlur
        // is never compared.
        if (!flame::variationInfo(terms[i].id).params.empty()) {
            EXPECT_EQ(terms[i].params[0], expected[i].firstParam);
        }
    }
    const std::string written = formatFlam3(parsed.value());
    // The leading space in " pre_blur=" keeps it from matching inside another name. pre_Mobius's
    // parameter comes back lower-cased as pre_mobius_re_a.
    for (const char* attribute : {"pre_julian=", "pre_julian_power=", "post_curl_c1=", "pre_julian#1#_power=",
                                  " pre_blur=", "pre_mobius_re_a="})
        EXPECT_NE(written.find(attribute), std::string::npos) << attribute;
    const auto again = parseFlam3(written);
    ASSERT_TRUE(again.ok()) << again.error().sentence();
    // After writing and reading again, the whole xforms compare equal: stages, weights, parameters
    // and order.
    EXPECT_EQ(again.value()[0].flame.xforms, f.flame.xforms);
}

// JWildfire's own post rows (post_mirror_wf, post_point_symmetry_wf) are variations of their own, named
// with the prefix, parameters too ("post_mirror_wf_xshift"), a second use with JWildfire's suffix; its
// fx_priority says nothing to us. Written out, they keep their names and read back the same.
TEST(Flam3Read, JWildfiresPostRowsKeepTheirNames) {
    const auto parsed = parseFlam3(
        oneFlame(R"(<xform weight="1" sym_ng7="1" sym_ng7_sepy="-0.128" post_mirror_wf="1.0" )"
                 R"(post_mirror_wf_fx_priority="1" post_mirror_wf_yaxis="1" post_mirror_wf_xshift="1.288" )"
                 R"(post_point_symmetry_wf="0.5" post_point_symmetry_wf_order="5" post_mirror_wf#1#="1" )"
                 R"(post_mirror_wf#1#_xshift="2" coefs="1 0 0 1 0 0"/>)"));
    ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
    const Flam3Flame& f = parsed.value()[0];
    EXPECT_FALSE(f.refusal) << f.refusal->sentence();
    const auto& terms = f.flame.xforms.at(0).variations;
    // Four terms, because post_mirror_wf_fx_priority is dropped rather than taken for a variation.
    ASSERT_EQ(terms.size(), 4u);
    const struct {
        VariationId id;
        double weight;
        std::size_t param;
        double value;
    } expected[] = {
        {VariationId::SymNg7, 1, 1, -0.128},
        {VariationId::PostMirrorWf, 1, 3, 1.288},
        {VariationId::PostPointSymmetryWf, 0.5, 2, 5},
        {VariationId::PostMirrorWf, 1, 3, 2},
    };
    for (std::size_t i = 0; i < terms.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(terms[i].id, expected[i].id);
        // The post_ here is part of each variation's own name, so all four terms stay at the
        // normal stage.
        EXPECT_EQ(terms[i].stage, flame::VariationStage::Normal);
        EXPECT_EQ(terms[i].weight, expected[i].weight);
        EXPECT_EQ(terms[i].params[expected[i].param], expected[i].value);
    }
    // post_mirror_wf_yaxis lands in the variation's second parameter.
    EXPECT_EQ(terms[1].params[1], 1); // post_mirror_wf_yaxis
    const std::string written = formatFlam3(parsed.value());
    for (const char* attribute : {" post_mirror_wf=", " post_mirror_wf_xshift=", " post_mirror_wf#1#_xshift=",
                                  " post_point_symmetry_wf_order=", " sym_ng7_sepy="})
        EXPECT_NE(written.find(attribute), std::string::npos) << attribute;
    // The writer must not put a stage prefix in front of a name that already begins with post_.
    EXPECT_EQ(written.find("post_post_"), std::string::npos);
    const auto again = parseFlam3(written);
    ASSERT_TRUE(again.ok()) << again.error().sentence();
    EXPECT_EQ(again.value()[0].flame.xforms, f.flame.xforms);
}

// Read, write, read again, then compare whole flames. Only the palette needs a tolerance.
TEST(Flam3Write, AFlameReadWrittenAndReadAgainIsTheSame) {
    const auto first = parseFlam3(kTwoFlames);
    ASSERT_TRUE(first.ok());
    const auto second = parseFlam3(formatFlam3(first.value()));
    ASSERT_TRUE(second.ok()) << second.error().sentence();
    ASSERT_EQ(second.value().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        flame::Flame a = first.value()[i].flame, b = second.value()[i].flame;
        // The palette goes out as numbers 0 to 255 and comes back divided by 255.
        for (std::size_t k = 0; k < 256; ++k) {
            // The spread palette's entries are multiples of 1/255 (entry 51 is 204/255), so
            // writing them as 0 to 255 loses nothing but rounding error. Green is 0 throughout,
            // which is why only r and b are compared. The palettes are then copied over so that
            // the exact comparison covers everything else.
            EXPECT_NEAR(a.palette[k].r, b.palette[k].r, 1e-15);
            EXPECT_NEAR(a.palette[k].b, b.palette[k].b, 1e-15);
        }
        a.palette = b.palette;
        EXPECT_EQ(a, b) << i;
    }
}

// Nine surface points, three per triangle, one triangle per xform, in the layout a sketch uses.
const std::vector<Point> kCorners = {{160, 0},   {0, 0},   {0, 160}, {320, 0},  {160, 0},
                                     {160, 160}, {0, 160}, {0, 320}, {160, 320}};

// Triangles to a flame and back, at the surface's size and at three times it. The camera width
// scales as 321 × scale.
TEST(Flam3Write, ASketchWrittenAndReadAgainGivesTheSameTriangles) {
    for (const int scale : {1, 3}) {
        SCOPED_TRACE(scale);
        const Flam3Flame flame =
            flam3FlameOfTriangles("corners", kCorners, kSurfaceWidth, kSurfaceHeight, scale);
        EXPECT_EQ(flame.flame.camera.width, 321 * scale);
        const auto parsed = parseFlam3(formatFlam3({flame}));
        ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
        const Flam3Flame& read = parsed.value().at(0);
        EXPECT_EQ(read.flame.name, "corners");
        // The three xforms' colours are spread from 0 for the first to 1 for the last.
        EXPECT_EQ(read.flame.xforms[0].color, 0);
        EXPECT_EQ(read.flame.xforms[2].color, 1);
        const auto triangles = flam3ToTriangles(read, kSurfaceWidth, kSurfaceHeight);
        ASSERT_TRUE(triangles.ok()) << triangles.error().sentence();
        ASSERT_EQ(triangles.value().size(), kCorners.size());
        for (std::size_t i = 0; i < kCorners.size(); ++i) {
            // Each corner must come back within one pixel after the trip through the flame's
            // camera.
            EXPECT_LE(std::abs(triangles.value()[i].x - kCorners[i].x), 1) << i;
            EXPECT_LE(std::abs(triangles.value()[i].y - kCorners[i].y), 1) << i;
        }
        // And the triangles back to pre-transforms: the ones written.
        const auto pres =
            preTransformsOfTriangles(read.flame.camera, kCorners, kSurfaceWidth, kSurfaceHeight);
        ASSERT_EQ(pres.size(), 3u);
        // Exact at the surface's own size; within a pixel of it (1/160 of a unit) when the picture is
        // larger, whose pixels' centres lie elsewhere.
        const double tolerance = scale == 1 ? 1e-9 : 1.0 / 160;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(pres[i].a, read.flame.xforms[i].pre.a, tolerance);
            EXPECT_NEAR(pres[i].c, read.flame.xforms[i].pre.c, tolerance);
            EXPECT_NEAR(pres[i].f, read.flame.xforms[i].pre.f, tolerance);
        }
    }
}

// Each test works in a temporary directory named from the run's random seed and the test's name,
// removed again in TearDown. write stores text there and returns the path.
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

TEST_F(DocumentFiles, AFlameEntryCarriesTheWholeFlame) {
    // The format is chosen from the extension regardless of case.
    EXPECT_EQ(formatOf("a/b.FLAME"), FileFormat::Flam3);
    EXPECT_EQ(formatOf("x.flam3"), FileFormat::Flam3);
    const auto opened = openFile(write("two.flam3", kTwoFlames));
    ASSERT_TRUE(opened.ok()) << opened.error().sentence();
    EXPECT_EQ(opened.value()->entryNames(), (std::vector<std::string>{"tri & co", "flame 2"}));
    EXPECT_FALSE(opened.value()->entryProblem(0));
    const auto sketch = opened.value()->sketch(0);
    ASSERT_TRUE(sketch.ok()) << sketch.error().sentence();
    // The sketch has three points per xform and one weight per xform, taken from the xforms'
    // weight attributes.
    EXPECT_EQ(sketch.value().points.size(), 9u);
    EXPECT_EQ(sketch.value().weights, (std::vector<double>{0.5, 0.25, 1}));
    ASSERT_TRUE(sketch.value().flame);
    EXPECT_EQ(sketch.value().flame->xforms.size(), 3u);
    EXPECT_TRUE(sketch.value().flame->finalXform);
    // The sketch's triangles are the flame's pre-transforms: moved back unchanged, they give the flame.
    EXPECT_EQ(flameOfTriangles(*sketch.value().flame, sketch.value().points), *sketch.value().flame);
}

// With identity coefs and linear="0.5", the sketch folds the linear weight into the pre-transform
// as a 0.5 scale and sets the term's weight to 1. The triangle then shows the real shrink.
TEST_F(DocumentFiles, ALinearXformsWeightIsPartOfItsTriangle) {
    const auto opened =
        openFile(write("half.flame", oneFlame(R"(<xform weight="1" linear="0.5" coefs="1 0 0 1 0 0"/>)",
                                              " size=\"321 320\" scale=\"160\"")));
    ASSERT_TRUE(opened.ok());
    const auto sketch = opened.value()->sketch(0);
    ASSERT_TRUE(sketch.ok());
    EXPECT_EQ(sketch.value().flame->xforms[0].pre, (Affine{0.5, 0, 0, 0, 0.5, 0}));
    EXPECT_EQ(sketch.value().flame->xforms[0].variations[0].weight, 1);
}

// Problems are known from the list before any entry is opened. Choosing a broken entry gives the
// full sentence, prefixed with the file name.
TEST_F(DocumentFiles, EntriesThatCannotBeDrawnSayWhyBeforeTheyAreChosen) {
    const auto opened = openFile(
        write("mixed.flame", "<flames>" + oneFlame(R"(<xform linear="1" coefs="1 0 0 1 0 0"/>)") +
                                 oneFlame(R"(<xform linear="1" coefs="1 0 0 1 0 0"/>)", " cam_yaw=\"1\"") +
                                 oneFlame("") + "</flames>"));
    ASSERT_TRUE(opened.ok());
    const OpenedFile& file = *opened.value();
    EXPECT_FALSE(file.entryProblem(0));
    EXPECT_EQ(file.entryProblem(1), "3D camera (cam_yaw)");
    EXPECT_TRUE(file.entryIs3D(1));
    EXPECT_EQ(file.entryProblem(2), "no xforms");
    const auto chosen = file.sketch(2);
    ASSERT_FALSE(chosen.ok());
    EXPECT_EQ(chosen.error().sentence(), "mixed.flame, line 5: the flame \"f\" has no xforms.");
}

// writeSketch picks the format from the extension. The parameter format carries no entry name, and
// only the flame format carries a flame with the points.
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
        EXPECT_EQ(sketch.value().flame.has_value(), formatOf(path) == FileFormat::Flam3);
    }
}

// Files are read by what they hold: a parameter file saved under a flame's or an IFS file's name (as
// Save does when the user types one) used to be handed to the reader of the name and fail.
TEST_F(DocumentFiles, FilesOpenByWhatTheyHoldNotByTheirName) {
    const std::string params = "Fractal params:\r\n160 0\r\n0 0\r\n0 160\r\n";
    const std::string ifs = "tri {\n 0.5 0 0 0.5 0 0 0.5\n 0.5 0 0 0.5 0.5 0 0.5\n}\n";
    const std::string flam3 = oneFlame(R"(<xform linear="1" coefs="0.5 0 0 0.5 0 0"/>)");
    const struct {
        const char* name;
        const std::string& text;
        FileFormat holds;
        std::size_t points;
    } cases[] = {
        {"coral.ifs", params, FileFormat::Params, 3}, {"x.flam3", params, FileFormat::Params, 3},
        {"sketch.txt", ifs, FileFormat::Ifs, 6},      {"sketch.flame", ifs, FileFormat::Ifs, 6},
        {"noname", flam3, FileFormat::Flam3, 3},      {"flame.ifs", flam3, FileFormat::Flam3, 3},
        {"plain.txt", params, FileFormat::Params, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatOfContent(c.text), c.holds);
        const auto opened = openFile(write(c.name, c.text));
        ASSERT_TRUE(opened.ok()) << opened.error().sentence();
        const auto sketch = opened.value()->sketch(0);
        ASSERT_TRUE(sketch.ok()) << sketch.error().sentence();
        EXPECT_EQ(sketch.value().points.size(), c.points);
    }
}

// Three kinds of IFS input: bare rows named after the file's stem, a binary file refused whole,
// and a file where one entry fails while the others open.
TEST_F(DocumentFiles, IfsFilesAsFound) {
    // Fractint's earliest files: bare rows, one entry named after the file.
    const auto bare = openFile(write("TRIANGLE.IFS", "0.5 0 0 0.5 0 0 0.33\r\n0.5 0 0 0.5 1 0 0.33\r\n"
                                                     "0.5 0 0 0.5 0.5 1 0.34\r\n"));
    ASSERT_TRUE(bare.ok()) << bare.error().sentence();
    EXPECT_EQ(bare.value()->entryNames(), std::vector<std::string>{"TRIANGLE"});
    EXPECT_TRUE(bare.value()->sketch(0).ok());
    // Another program's binary file under the same extension.
    const auto binary = openFile(write("scene.ifs", std::string("IFSK\0\x01\x02{\0", 9)));
    ASSERT_FALSE(binary.ok());
    EXPECT_EQ(binary.error().sentence(),
              "scene.ifs is not an IFS coefficient file: it holds another program's binary data.");
    // An entry that fails is listed with why; the others open.
    const auto mixed = openFile(write("mixed.ifs", "bad { 1 x }\ngood { 0.5 0 0 0.5 0 0 1 }\n"));
    ASSERT_TRUE(mixed.ok()) << mixed.error().sentence();
    EXPECT_EQ(mixed.value()->entryProblem(0), "line 1: expected numbers.");
    EXPECT_FALSE(mixed.value()->entryProblem(1));
    const auto chosen = mixed.value()->sketch(0);
    ASSERT_FALSE(chosen.ok());
    // The entry's own problem is stored without the file name, and the sentence on choosing it
    // adds the name in front.
    EXPECT_EQ(chosen.error().sentence(), "mixed.ifs, line 1: expected numbers.");
    EXPECT_TRUE(mixed.value()->sketch(1).ok());
}

} // namespace
} // namespace qm
