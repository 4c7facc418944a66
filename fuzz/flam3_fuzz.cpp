// libFuzzer target for the flame-file reader and its XML reader. Any bytes: the reader must not crash
// and either reads the file or says why not in a sentence. Every flame it reads can be drawn or says
// why not; every drawable flame writes back and reads again to the same flame, and its triangles turn
// back into pre-transforms without fault.
#include "formats/flam3.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "flam3_fuzz: %s\n", what);
    std::abort();
}

// Standard palettes without the system's file, so that runs do not depend on it: palette 1 only.
const std::array<qm::flame::Rgb, 256>* onePalette(int n) {
    static const std::array<qm::flame::Rgb, 256> grey = [] {
        std::array<qm::flame::Rgb, 256> p;
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = {i / 255.0, i / 255.0, i / 255.0};
        return p;
    }();
    return n == 1 ? &grey : nullptr;
}

// Equal, palettes within the rounding of a number written as 0 to 255 and read back divided by 255.
bool same(qm::flame::Flame a, const qm::flame::Flame& b) {
    for (std::size_t i = 0; i < a.palette.size(); ++i) {
        const auto close = [](double x, double y) { return std::abs(x - y) <= 1e-12 * (1 + std::abs(x)); };
        if (!close(a.palette[i].r, b.palette[i].r) || !close(a.palette[i].g, b.palette[i].g) ||
            !close(a.palette[i].b, b.palette[i].b))
            return false;
    }
    a.palette = b.palette;
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const qm::StandardPalettes palettes = onePalette;
    const auto read = qm::parseFlam3(text, palettes);
    if (!read.ok()) {
        check(!read.error().sentence().empty() && read.error().sentence().back() == '.',
              "an error is a sentence");
        return 0;
    }
    std::vector<qm::Flam3Flame> drawable;
    for (const qm::Flam3Flame& f : read.value()) {
        check(!f.flame.name.empty(), "a flame has a name");
        check(!f.refusal == f.problem.empty(), "a refusal has its short form, and only a refusal");
        const auto triangles = qm::flam3ToTriangles(f, 321, 320);
        check(!f.refusal || !triangles.ok(), "a refused flame does not import");
        check(!triangles.ok() || triangles.value().size() == 3 * f.flame.xforms.size(),
              "a triangle an xform");
        if (triangles.ok()) {
            const auto pres = qm::preTransformsOfTriangles(f.flame.camera, triangles.value(), 321, 320);
            check(pres.size() == f.flame.xforms.size(), "a pre-transform a triangle");
        }
        if (!f.refusal) drawable.push_back(f);
    }
    if (drawable.empty()) return 0;
    const auto back = qm::parseFlam3(qm::formatFlam3(drawable), palettes);
    check(back.ok() && back.value().size() == drawable.size(), "a written file reads back");
    for (std::size_t i = 0; i < drawable.size(); ++i)
        check(same(drawable[i].flame, back.value()[i].flame), "a written flame reads back the same");
    return 0;
}
