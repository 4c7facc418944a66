#pragma once
// Whole-file reading for small text files, with errors as the user sees them.

#include "platform/ioerror.h"

#include <cstddef>
#include <string>
#include <variant>

namespace qm {

// The contents of `path`, or why they could not be read. Files larger than `limit` bytes are refused
// with EFBIG ("I/O error 27"): the formats read this way are a few kilobytes.
std::variant<std::string, IoError> readFile(const std::string& path, std::size_t limit = std::size_t(16) << 20);

} // namespace qm
