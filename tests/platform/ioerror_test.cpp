/*
 * Checks IoError's mapping from errno and path onto the message shown to the user; these messages
 * carry no final full stop and take no read or write direction.
 */
#include "platform/ioerror.h"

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

TEST(IoError, MapsSystemErrorsOntoTheUsersMessages) {
    // The ENOENT rows differ only in path, so the message depends on whether the path names a
    // missing file or one inside a missing folder.
    const ErrnoCase cases[] = {
        {"MissingFile", ENOENT, "/tmp/quillmere-no-such-file.txt", "File not found"},
        {"MissingFolder", ENOENT, "/tmp/quillmere-no-such-dir/params.txt", "Invalid filename"},
        {"FileUsedAsFolder", ENOTDIR, "/etc/passwd/x.txt", "Invalid filename"},
        {"TooManyOpenFiles", EMFILE, "a.txt", "Too many open files"},
        {"SystemOutOfFiles", ENFILE, "a.txt", "Too many open files"},
        {"PermissionDenied", EACCES, "a.txt", "File access denied"},
        {"ReadOnlyFileSystem", EROFS, "a.txt", "File access denied"},
        {"DiskFull", ENOSPC, "a.txt", "I/O error 28"},
        {"IsAFolder", EISDIR, "a.txt", "I/O error 21"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IoError::fromErrno(c.err, c.path).message(), c.message) << c.name;
    EXPECT_EQ(IoError{IoError::kInvalidNumericInput}.message(), "Invalid numeric input");
}

} // namespace
} // namespace qm
