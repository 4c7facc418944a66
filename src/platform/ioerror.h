#pragma once
// File errors as the user sees them: a code and the message the error box shows (followed by ".").

#include <string>
#include <string_view>

namespace qm {

struct IoError {
    int code = 0; // 2, 3, 4, 5 and 106 have messages of their own; anything else is the system's errno

    static constexpr int kFileNotFound = 2;
    static constexpr int kInvalidFilename = 3;
    static constexpr int kTooManyOpenFiles = 4;
    static constexpr int kAccessDenied = 5;
    static constexpr int kInvalidNumericInput = 106;

    // "File not found", "I/O error 28", ...
    std::string message() const;
    // The message as the error box and the command line show it: "File not found.".
    std::string sentence() const { return message() + "."; }

    // Maps a failed system call on `path` onto the codes above: a missing file is 2, a missing folder
    // on its way is 3, too many open files 4, a permission or read-only failure 5, the rest its errno.
    static IoError fromErrno(int err, std::string_view path);

    friend bool operator==(const IoError&, const IoError&) = default;
};

} // namespace qm
