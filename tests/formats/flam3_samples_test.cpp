// Real flame files from the field's programs (tests/data/flames, origins in its README): every one
// reads, every flame in it either opens or is refused for a variation this build does not know, and
// what each file is kept for is read as its program meant.
#include "document/document.h"
#include "formats/flam3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qm {
namespace {

std::string sample(const char* name) {
    return std::string(QM_FLAME_SAMPLES_DIR) + "/" + name;
}

TEST(Flam3Samples, EveryFlameOpensOrNamesTheVariationItLacks) {
    int flames = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QM_FLAME_SAMPLES_DIR)) {
        if (entry.path().extension() == ".md") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto opened = openFile(entry.path().string());
        ASSERT_TRUE(opened.ok()) << opened.error().sentence();
        const OpenedFile& file = *opened.value();
        for (std::size_t i = 0; i < file.entryNames().size(); ++i, ++flames) {
            const auto problem = file.entryProblem(i);
            const auto sketch = file.sketch(i);
            EXPECT_EQ(sketch.ok(), !problem);
            if (problem) {
                EXPECT_TRUE(problem->starts_with("unknown variation")) << *problem;
            }
        }
    }
    EXPECT_GE(flames, 17);
}

TEST(Flam3Samples, WhatEachFileIsKeptFor) {
    // Electric Sheep: legacy symmetry= colour speeds, post transforms, a final xform, <edit> history.
    const auto sheep = openFile(sample("electricsheep.244.00351.flam3"));
    ASSERT_TRUE(sheep.ok());
    // Apophysis through FLAM3H: a pack of twelve flames.
    const auto pack = openFile(sample("flam3h-apophysis-base-forms.flame"));
    ASSERT_TRUE(pack.ok());
    EXPECT_EQ(pack.value()->entryNames().size(), 12u);
    // JWildfire: a variation used twice in one xform, "phoenix_julia#1#", its parameters, motion curves.
    const auto jwf = openFile(sample("jwildfire-phoenix-julia.flame"));
    ASSERT_TRUE(jwf.ok()) << jwf.error().sentence();
    EXPECT_EQ(jwf.value()->entryNames().size(), 1u);
    EXPECT_EQ(jwf.value()->entryProblem(0), std::nullopt) << "phoenix_julia is drawn";
    // Fractorium: pre_ versions of julian and blur_linear, their parameters prefixed alike.
    const auto pre = openFile(sample("fractorium-pre-variations.flame"));
    ASSERT_TRUE(pre.ok()) << pre.error().sentence();
    ASSERT_EQ(pre.value()->entryNames().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(pre.value()->entryProblem(i)) << *pre.value()->entryProblem(i);
        ASSERT_TRUE(pre.value()->sketch(i).ok());
    }
    const auto sketch = pre.value()->sketch(0);
    ASSERT_TRUE(sketch.value().flame && sketch.value().flame->finalXform);
    const auto& camera = sketch.value().flame->finalXform->variations; // its final xform, "flam3_camera"
    const auto julian = std::find_if(camera.begin(), camera.end(), [](const flame::VariationTerm& t) {
        return t.stage == flame::VariationStage::Pre;
    });
    ASSERT_NE(julian, camera.end());
    EXPECT_EQ(flame::termName(*julian), "pre_julian");
    EXPECT_EQ(julian->weight, -1);
    EXPECT_EQ(julian->params[0], 3); // pre_julian_power
    // JWildfire's text_wf: its text and font name as hexadecimal bytes, read as text and written back
    // as the same digits.
    std::ifstream textFile(sample("jwildfire-text-wf.flame"));
    const std::string text{std::istreambuf_iterator<char>(textFile), {}};
    const auto textFlames = parseFlam3(text);
    ASSERT_TRUE(textFlames.ok()) << textFlames.error().sentence();
    const flame::Flame& withText = textFlames.value().at(0).flame;
    EXPECT_FALSE(textFlames.value()[0].refusal);
    const flame::VariationTerm& textTerm = withText.xforms.at(0).variations.at(0);
    ASSERT_EQ(textTerm.id, flame::VariationId::TextWf);
    EXPECT_EQ(textTerm.texts, (std::vector<std::string>{"word", "Bookman Old Style Italic"}));
    EXPECT_EQ(textTerm.params[0], 320); // text_wf_font_size
    const std::string written = formatFlam3(textFlames.value());
    EXPECT_NE(written.find("text_wf_text=\"776F7264\""), std::string::npos);
    EXPECT_NE(written.find("text_wf_font_name=\"426F6F6B6D616E204F6C64205374796C65204974616C6963\""),
              std::string::npos);
    const auto reread = parseFlam3(written);
    ASSERT_TRUE(reread.ok());
    EXPECT_EQ(reread.value().at(0).flame.xforms, withText.xforms);
    // flam3's own test genome.
    const auto flam3 = openFile(sample("flam3-test.flam3"));
    ASSERT_TRUE(flam3.ok());
}

} // namespace
} // namespace qm
