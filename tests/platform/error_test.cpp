#include "platform/error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace qm {
namespace {

struct ErrnoCase {
    const char* name;
    int err;
    const char* path;
    const char* message;
};

TEST(Error, MapsSystemErrorsOntoTheUsersSentences) {
    const ErrnoCase cases[] = {
        {"MissingFile", ENOENT, "/tmp/quillmere-no-such-file.txt", "File not found."},
        {"MissingFolder", ENOENT, "/tmp/quillmere-no-such-dir/params.txt", "Invalid filename."},
        {"FileUsedAsFolder", ENOTDIR, "/etc/passwd/x.txt", "Invalid filename."},
        {"TooManyOpenFiles", EMFILE, "a.txt", "Too many open files."},
        {"SystemOutOfFiles", ENFILE, "a.txt", "Too many open files."},
        {"PermissionDenied", EACCES, "a.txt", "File access denied."},
        {"ReadOnlyFileSystem", EROFS, "a.txt", "File access denied."},
        {"DiskFull", ENOSPC, "a.txt", "I/O error 28."},
        {"IsAFolder", EISDIR, "a.txt", "I/O error 21."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Error::fromErrno(c.err, c.path).sentence(), c.message) << c.name;
    EXPECT_EQ(Error::io(Error::kInvalidNumericInput).sentence(), "Invalid numeric input.");
}

TEST(Error, ToldOfAFileKeepsItsKindAndCode) {
    const Error told = Error::io(Error::kFileNotFound).in("fern.ifs");
    EXPECT_EQ(told.sentence(), "fern.ifs, File not found.");
    EXPECT_EQ(told.kind(), Error::Kind::Io);
    EXPECT_EQ(told.code(), Error::kFileNotFound);
    EXPECT_EQ(Error::pointCount(4).sentence(), "invalid data file 4");
}

} // namespace
} // namespace qm
