// libFuzzer target for the parameter-file reader. Any bytes: the reader must not crash, must keep its
// promises about the outcome, must give the same outcome however the bytes arrive in chunks, and every
// table it accepts must save and read back unchanged.
#include "formats/paramfile.h"
#include "outcome.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using qm::testing::LoadOutcome;
using Status = LoadOutcome::Status;

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "paramfile_fuzz: %s\n", what);
    std::abort();
}

bool same(const LoadOutcome& a, const LoadOutcome& b) {
    return a.status == b.status && a.points == b.points && a.errorCode == b.errorCode && a.count == b.count;
}

void checkPromises(std::span<const unsigned char> bytes, const LoadOutcome& out) {
    const bool empty = bytes.empty() || bytes[0] == 26;
    check((out.status == Status::Unchanged) == empty, "Unchanged exactly for an empty file");
    check(out.status == Status::Loaded || out.points.empty(), "points only with Loaded");
    switch (out.status) {
    case Status::Loaded:
        check(out.points.size() % 3 == 0, "a loaded table holds whole triangles");
        check(out.points.size() <= std::size_t(qm::kMaxPoints), "a loaded table fits the table");
        break;
    case Status::BadCount:
        check(out.count == qm::kMaxPoints + 1 || (out.count % 3 != 0 && out.count < qm::kMaxPoints),
              "a bad count is off by a triangle or one past the room");
        break;
    case Status::IoFailed:
        check(out.errorCode == qm::Error::kInvalidNumericInput, "memory can only hold bad numbers");
        break;
    case Status::Unchanged:
        break;
    }
}

// The same bytes handed out `size` at a time, as a file is read.
LoadOutcome readInChunks(std::span<const unsigned char> bytes, std::size_t size) {
    std::size_t pos = 0;
    qm::ByteStream in([&](std::optional<qm::Error>&) {
        const auto chunk = bytes.subspan(pos, std::min(size, bytes.size() - pos));
        pos += chunk.size();
        return chunk;
    });
    return LoadOutcome(qm::readParams(in));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    const LoadOutcome out(qm::readParams(bytes));
    checkPromises(bytes, out);
    check(same(readInChunks(bytes, 1), out), "byte-by-byte reading agrees");
    check(same(readInChunks(bytes, 7), out), "chunked reading agrees");

    if (out.status == Status::Loaded) {
        const std::string text = qm::formatParams(out.points);
        const LoadOutcome back(
            qm::readParams({reinterpret_cast<const unsigned char*>(text.data()), text.size()}));
        check(back.status == Status::Loaded && back.points == out.points, "a saved table reads back");
    }
    return 0;
}
