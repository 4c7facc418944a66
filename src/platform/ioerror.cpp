/*
 * Maps codes to messages and errno values to codes for IoError, a plain value that carries only
 * its code; message() ends without a full stop, and sentence() adds it.
 */
#include "platform/ioerror.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace qm {

std::string IoError::message() const {
    switch (code) {
    case kFileNotFound:
        return "File not found";
    case kInvalidFilename:
        return "Invalid filename";
    case kTooManyOpenFiles:
        return "Too many open files";
    case kAccessDenied:
        return "File access denied";
    case kInvalidNumericInput:
        return "Invalid numeric input";
    default:
        return "I/O error " + std::to_string(code);
    }
}

IoError IoError::fromErrno(int err, std::string_view path) {
    switch (err) {
    case ENOENT: {
        // The file is missing either way; tell whether the folder it should be in is missing too.
        std::error_code ec;
        const std::filesystem::path p{std::string(path)};
        const auto parent = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
        // With no parent path, as for "fern.ifs", the current folder is checked; the error_code
        // form of is_directory returns false instead of throwing, so an unreadable folder gives
        // code 3.
        return {std::filesystem::is_directory(parent, ec) ? kFileNotFound : kInvalidFilename};
    }
    case ENOTDIR:
        return {kInvalidFilename};
    case EMFILE:
    case ENFILE:
        return {kTooManyOpenFiles};
    case EACCES:
    case EPERM:
    case EROFS:
        return {kAccessDenied};
    default:
        return {err};
    }
}

} // namespace qm
