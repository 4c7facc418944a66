// flam3-render as the judge of the flame writer: a flame read and written again must draw the same in
// flam3-render as the file it came from, on real files from the field's programs (tests/data/flames)
// and on a fixture that uses every xform-level feature the reader keeps.
#include "formats/flam3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qm {
namespace {

// Post and final transforms, xaos, colour speed both ways, opacity, a symmetry, a palette block, the
// flame's look: everything but the variations themselves.
constexpr char kEveryFeature[] =
    R"(<flames><flame name="all" size="160 120" center="0.2 -0.1" scale="40" rotate="15"
  quality="40" oversample="2" filter="0.8" filter_shape="bspline" estimator_radius="3" estimator_minimum="0.5"
  estimator_curve="0.5" gamma="3" gamma_threshold="0.05" brightness="5" vibrancy="0.8" highlight_power="1"
  background="0.1 0 0.2" palette_mode="linear">
  <xform weight="0.5" color="0" symmetry="0.3" spherical="0.6" linear="0.4" coefs="0.6 0.2 -0.2 0.6 0.3 0.1" chaos="1 0.5 2"/>
  <xform weight="0.3" color="0.5" color_speed="0.7" opacity="0.5" julian="0.8" julian_power="3" julian_dist="0.7" coefs="0.5 0 0 0.5 -0.4 0.2" post="0.9 0.1 -0.1 0.9 0 0.1"/>
  <xform weight="0.2" color="1" sinusoidal="1" coefs="0.7 -0.3 0.3 0.7 0.1 -0.5" chaos="0 1 1"/>
  <symmetry kind="2"/>
  <finalxform color="0.3" color_speed="0.2" linear="1" spherical="0.1" coefs="1.1 0 0 1.1 0 0"/>
  <palette count="256" format="RGB">%PALETTE%</palette>
</flame></flames>)";

// kEveryFeature with a palette of 256 colours (flam3 fills a shorter block differently from the
// resampling Quillmere does, on purpose: see the reader).
std::string everyFeature() {
    std::string palette;
    for (int i = 0; i < 256; ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02x%02x%02x", i, 255 - i, (i * 7) % 256);
        palette += hex;
    }
    std::string text = kEveryFeature;
    text.replace(text.find("%PALETTE%"), 9, palette);
    return text;
}

bool haveFlam3Render() {
    return std::system("command -v flam3-render >/dev/null 2>&1") == 0;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Picture readPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    Picture p;
    int maxValue = 0;
    in >> magic >> p.width >> p.height >> maxValue;
    in.get();
    p.rgb.resize(std::size_t(p.width) * p.height * 3);
    in.read(reinterpret_cast<char*>(p.rgb.data()), std::streamsize(p.rgb.size()));
    return p;
}

// flam3-render's pictures of every flame of `flamePath`, small and quick, the same seed each time.
std::vector<Picture> render(const std::string& flamePath, const std::string& prefix, int flames) {
    const std::string command = "env in='" + flamePath + "' prefix='" + prefix +
                                "' format=ppm ss=0.25 qs=0.25 seed=1 isaac_seed=quillmere nthreads=1 "
                                "flam3-render >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<Picture> pictures;
    for (int i = 0; i < flames; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%05d.ppm", i);
        pictures.push_back(readPpm(prefix + name));
    }
    return pictures;
}

// The mean difference of the two pictures' channels, 0 to 255.
double meanDifference(const Picture& a, const Picture& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return a.rgb.empty() ? 0 : sum / double(a.rgb.size());
}

class Flam3RoundTrip : public ::testing::Test {
  protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("qm_roundtrip_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        if (!haveFlam3Render()) GTEST_SKIP() << "flam3-render is not installed (Debian package flam3-utils)";
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Reads `text`, writes it again, and has flame-render draw both; false when some flame of it is
    // refused (a variation this build does not know) or uses a variation beyond flam3's own (which
    // flam3-render cannot draw), which leaves nothing to compare.
    bool drawsTheSame(const std::string& name, const std::string& text) {
        const auto read = parseFlam3(text);
        EXPECT_TRUE(read.ok()) << name;
        if (!read.ok()) return false;
        const auto beyondFlam3 = [](const flame::Xform& x) {
            return std::any_of(x.variations.begin(), x.variations.end(), [](const flame::VariationTerm& t) {
                return t.id > flame::VariationId::Mobius || t.stage != flame::VariationStage::Normal;
            });
        };
        for (const Flam3Flame& f : read.value()) {
            if (f.refusal) return false;
            if (std::any_of(f.flame.xforms.begin(), f.flame.xforms.end(), beyondFlam3) ||
                (f.flame.finalXform && beyondFlam3(*f.flame.finalXform)))
                return false;
        }
        const std::string original = (dir / (name + ".flam3")).string(),
                          written = (dir / (name + ".out.flam3")).string();
        // flam3-render reads one root element: a genome file of bare <flame> elements, as Electric
        // Sheep's are, is handed to it inside one.
        const bool bare =
            text.find("<flames") == std::string::npos && text.find("<flame ") != text.rfind("<flame ");
        std::ofstream(original, std::ios::binary) << (bare ? "<flames>\n" + text + "</flames>\n" : text);
        std::ofstream(written, std::ios::binary) << formatFlam3(read.value());
        const int flames = int(read.value().size());
        const auto theirs = render(original, (dir / (name + "_a")).string(), flames);
        const auto ours = render(written, (dir / (name + "_b")).string(), flames);
        if (theirs.size() != std::size_t(flames) || ours.size() != std::size_t(flames)) return false;
        for (int i = 0; i < flames; ++i) {
            SCOPED_TRACE(name + " flame " + std::to_string(i));
            if (theirs[i].rgb.size() != ours[i].rgb.size()) {
                ADD_FAILURE() << "pictures of different sizes";
                continue;
            }
            EXPECT_EQ(theirs[i].width, ours[i].width);
            EXPECT_EQ(theirs[i].height, ours[i].height);
            EXPECT_GT(*std::max_element(theirs[i].rgb.begin(), theirs[i].rgb.end()), 0)
                << "a picture to compare";
            // The same genome to flam3 draws the same pixels; what may differ is the order of the xforms
            // a symmetry adds (flam3 sorts them), which changes the random walk but not what it draws.
            EXPECT_LT(meanDifference(theirs[i], ours[i]), 1.5);
        }
        return true;
    }
};

TEST_F(Flam3RoundTrip, AFlameReadAndWrittenDrawsTheSameInFlam3Render) {
    int compared = 0;
    compared += drawsTheSame("every-feature", everyFeature());
    for (const auto& entry : std::filesystem::directory_iterator(QM_FLAME_SAMPLES_DIR)) {
        if (entry.path().extension() == ".md") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        compared += drawsTheSame(entry.path().stem().string(), text.str());
    }
    EXPECT_GE(compared, 1);
}

} // namespace
} // namespace qm
