// libFuzzer target for the IFS coefficient reader. Any bytes: the reader must not crash and either
// reads the file or says why not in a sentence; an entry that does not read says why in a sentence;
// every file it reads must write back and read again to the same entries (those that read), and its
// first entry that reads must import or say why not.
#include "formats/ifsimport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "ifs_fuzz: %s\n", what);
    std::abort();
}

// The 2D entries with what a written file keeps of them: names, maps and their numbers.
bool sameMaps(const std::vector<qm::IfsEntry>& read, const std::vector<qm::IfsEntry>& back) {
    std::size_t k = 0;
    for (const qm::IfsEntry& e : read) {
        if (e.is3D || e.refusal) continue;
        if (k == back.size() || back[k].is3D || back[k].maps.size() != e.maps.size()) return false;
        for (std::size_t m = 0; m < e.maps.size(); ++m) {
            const qm::IfsMap &a = e.maps[m], &b = back[k].maps[m];
            if (a.a != b.a || a.b != b.b || a.c != b.c || a.d != b.d || a.e != b.e || a.f != b.f ||
                a.p != b.p)
                return false;
        }
        ++k;
    }
    return k == back.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = qm::parseIfs(text);
    if (!read.ok()) {
        check(!read.error().sentence().empty() && read.error().sentence().back() == '.',
              "an error is a sentence");
        return 0;
    }
    const std::vector<qm::IfsEntry>& entries = read.value();
    bool any2D = false;
    const qm::IfsEntry* first = nullptr;
    for (const qm::IfsEntry& e : entries) {
        check(!e.name.empty(), "an entry has a name");
        if (e.refusal) {
            check(e.maps.empty() && !e.refusal->sentence().empty() && e.refusal->sentence().back() == '.',
                  "a refused entry has no maps and says why in a sentence");
            continue;
        }
        if (!first) first = &e;
        check(e.mapCount > 0, "an entry that reads has maps");
        check(e.is3D ? e.maps.empty() : int(e.maps.size()) == e.mapCount, "2D entries hold their maps");
        any2D = any2D || !e.is3D;
    }
    if (any2D) {
        const auto back = qm::parseIfs(qm::formatIfs(entries));
        check(back.ok() && sameMaps(entries, back.value()), "a written file reads back to the same maps");
    }
    check(first != nullptr, "a file that reads has an entry that reads");
    if (first->maps.size() <= 64) {
        const auto triangles = qm::ifsToTriangles(*first, 321, 320);
        check(!triangles.ok() || triangles.value().size() == 3 * first->maps.size(), "a triangle a map");
    }
    return 0;
}
