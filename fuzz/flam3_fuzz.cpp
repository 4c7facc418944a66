// libFuzzer target for the flame-file reader and its XML reader. Any bytes: the reader must not crash
// and either reads the file or says why not in a sentence; every flame it can draw must import or say
// why not, and write back and read again to the same camera and xforms.
#include "formats/flam3.h"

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

bool sameShape(const qm::Flam3Flame& a, const qm::Flam3Flame& b) {
    if (!(a.camera == b.camera) || a.xforms.size() != b.xforms.size() || b.refusal) return false;
    for (std::size_t i = 0; i < a.xforms.size(); ++i) {
        const qm::Flam3Xform &x = a.xforms[i], &y = b.xforms[i];
        if (!(x.map == y.map) || x.linear != y.linear || x.weight != y.weight || x.color != y.color)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = qm::parseFlam3(text);
    if (!read.ok()) {
        check(!read.error().sentence().empty() && read.error().sentence().back() == '.',
              "an error is a sentence");
        return 0;
    }
    std::vector<qm::Flam3Flame> drawable;
    for (const qm::Flam3Flame& f : read.value()) {
        check(!f.name.empty(), "a flame has a name");
        const auto triangles = qm::flam3ToTriangles(f, 321, 320);
        check(!f.refusal || !triangles.ok(), "a refused flame does not import");
        check(!triangles.ok() || triangles.value().size() == 3 * f.xforms.size(), "a triangle an xform");
        if (!f.refusal) drawable.push_back(f);
    }
    if (drawable.empty()) return 0;
    const auto back = qm::parseFlam3(qm::formatFlam3(drawable));
    check(back.ok() && back.value().size() == drawable.size(), "a written file reads back");
    for (std::size_t i = 0; i < drawable.size(); ++i)
        check(sameShape(drawable[i], back.value()[i]), "a written flame reads back to the same shape");
    return 0;
}
