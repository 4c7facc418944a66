/*
 * Checks that Error turns a system errno, a path and a read or write direction into the sentence
 * shown to the user. It also checks that naming a file keeps the error's kind and code. Each table
 * row is checked in turn, and its name is streamed into any failure message.
 */
#include "platform/error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace qm {
namespace {

struct ErrnoCase {
    const char* name;
    int err;
    const char* path;
    Error::Direction direction;
    const char* message;
};

TEST(Error, MapsSystemErrorsOntoTheUsersSentences) {
    constexpr auto Read = Error::Direction::Read;
    constexpr auto Write = Error::Direction::Write;
    // The two ENOENT rows differ only in path, so the sentence depends on the path as well as on
    // errno; these rows rely on /tmp existing and on the quillmere names not existing. Errors
    // without a sentence of their own read as "I/O error" and a number, and for EIO that number
    // differs by direction.
    const ErrnoCase cases[] = {
        {"MissingFile", ENOENT, "/tmp/quillmere-no-such-file.txt", Read, "File not found."},
        {"MissingFolder", ENOENT, "/tmp/quillmere-no-such-dir/params.txt", Read, "Invalid filename."},
        {"FileUsedAsFolder", ENOTDIR, "/etc/passwd/x.txt", Read, "Invalid filename."},
        {"TooManyOpenFiles", EMFILE, "a.txt", Read, "Too many open files."},
        {"SystemOutOfFiles", ENFILE, "a.txt", Read, "Too many open files."},
        {"PermissionDenied", EACCES, "a.txt", Read, "File access denied."},
        {"ReadOnlyFileSystem", EROFS, "a.txt", Read, "File access denied."},
        {"DiskFull", ENOSPC, "a.txt", Read, "I/O error 28."},
        {"IsAFolder", EISDIR, "a.txt", Read, "I/O error 21."},
        // EIO has the number of "File access denied", but a failing disk is no matter of rights.
        {"DeviceFaultOnRead", EIO, "a.txt", Read, "I/O error 100."},
        {"DeviceFaultOnWrite", EIO, "a.txt", Write, "I/O error 101."},
        {"PermissionDeniedOnWrite", EACCES, "a.txt", Write, "File access denied."},
        {"DiskFullOnWrite", ENOSPC, "a.txt", Write, "I/O error 28."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Error::fromErrno(c.err, c.path, c.direction).sentence(), c.message) << c.name;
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
