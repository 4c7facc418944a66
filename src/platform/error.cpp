/*
 * Builds the Error values the user is shown, each with a kind, a code and a sentence. io() turns a
 * code into its message plus a full stop, fromErrno() maps a system errno onto those codes, and
 * in() puts a file name in front of a copy.
 */
#include "platform/error.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace qm {
namespace {

// A code without a message of its own falls back to its number, so errno 28 reads "I/O error 28".
std::string ioMessage(int code) {
    switch (code) {
    case Error::kFileNotFound:
        return "File not found";
    case Error::kInvalidFilename:
        return "Invalid filename";
    case Error::kTooManyOpenFiles:
        return "Too many open files";
    case Error::kAccessDenied:
        return "File access denied";
    case Error::kInvalidNumericInput:
        return "Invalid numeric input";
    default:
        return "I/O error " + std::to_string(code);
    }
}

} // namespace

Error Error::io(int code) {
    return Error(Kind::Io, code, ioMessage(code) + ".");
}

Error Error::content(std::string sentence) {
    return Error(Kind::Content, 0, std::move(sentence));
}

Error Error::pointCount(int count) {
    return Error(Kind::PointCount, count, "invalid data file " + std::to_string(count));
}

Error Error::in(std::string_view fileName) const {
    // Kind and code are kept and only the sentence gains the prefix, so the copy no longer
    // compares equal to the error it came from.
    Error told = *this;
    told.sentence_ = std::string(fileName) + ", " + sentence_;
    return told;
}

Error Error::fromErrno(int err, std::string_view path, Direction direction) {
    switch (err) {
    case ENOENT: {
        // The file is missing either way; tell whether the folder it should be in is missing too.
        std::error_code ec;
        const std::filesystem::path p{std::string(path)};
        // A bare name such as "fern.ifs" has no parent path, so the current folder is checked
        // instead.
        const auto parent = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
        // The error_code form of is_directory returns false rather than throwing, so a parent that
        // cannot be examined counts as missing and gives code 3.
        return io(std::filesystem::is_directory(parent, ec) ? kFileNotFound : kInvalidFilename);
    }
    case ENOTDIR:
        return io(kInvalidFilename);
    case EMFILE:
    case ENFILE:
        return io(kTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS:
        return io(kAccessDenied);
    case EIO: // shares its number with "File access denied": never shown as that
        return io(direction == Direction::Read ? kReadFault : kWriteFault);
    default:
        return io(err);
    }
}

} // namespace qm
