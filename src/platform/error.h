#pragma once
// Failures as the user is told of them, and the result type every reader, writer and importer returns.
// An Error carries one sentence, ready for an error box or standard error; the window and the command
// line show it as it is.

#include <cassert>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace qm {

class Error {
  public:
    enum class Kind {
        Io,         // a file operation failed; code() is the I/O code
        Content,    // the file was read, but what it holds is refused
        PointCount, // a parameter file whose count of points is not a multiple of three
    };

    // I/O codes with sentences of their own; any other code is the system's errno ("I/O error 28.").
    static constexpr int kFileNotFound = 2;
    static constexpr int kInvalidFilename = 3;
    static constexpr int kTooManyOpenFiles = 4;
    static constexpr int kAccessDenied = 5;
    static constexpr int kInvalidNumericInput = 106;
    // A device that failed to read or write (EIO): the disk, not the user's rights, is at fault.
    static constexpr int kReadFault = 100;  // "I/O error 100."
    static constexpr int kWriteFault = 101; // "I/O error 101."

    // Which way the data was going when a call failed: it decides the code of a device fault.
    enum class Direction { Read, Write };

    // "File not found.", "I/O error 28.", ...
    static Error io(int code);
    // A failed system call on `path`: a missing file is 2, a missing folder on its way is 3, too many
    // open files 4, a permission or read-only failure 5, a device fault 100 when reading and 101 when
    // writing, the rest its errno.
    static Error fromErrno(int err, std::string_view path, Direction direction);
    // `sentence` as it stands, final full stop included.
    static Error content(std::string sentence);
    // "invalid data file 4": the count of points read, shown without a full stop.
    static Error pointCount(int count);

    Kind kind() const { return kind_; }
    int code() const { return code_; } // the I/O code; the count for PointCount; 0 for Content
    const std::string& sentence() const { return sentence_; }

    // The same error told of the file `fileName`: "fern.ifs, line 3: expected 7 numbers, found 6."
    Error in(std::string_view fileName) const;

    friend bool operator==(const Error&, const Error&) = default;

  private:
    Error(Kind kind, int code, std::string sentence)
        : kind_(kind), code_(code), sentence_(std::move(sentence)) {}

    Kind kind_;
    int code_;
    std::string sentence_;
};

// A value, or the error that prevented it. Check ok() before value().
template <class T> class [[nodiscard]] Result {
  public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    T& value() {
        assert(ok());
        return std::get<0>(v_);
    }
    const T& value() const {
        assert(ok());
        return std::get<0>(v_);
    }
    const Error& error() const {
        assert(!ok());
        return std::get<1>(v_);
    }

  private:
    std::variant<T, Error> v_;
};

// Success, or the error that prevented it.
template <> class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    const Error& error() const {
        assert(!ok());
        return *error_;
    }

  private:
    std::optional<Error> error_;
};

} // namespace qm
