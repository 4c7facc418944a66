#pragma once
// Whole files in and out, with errors as the user sees them.

#include "platform/error.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// The contents of `path`, or why they could not be read. Files larger than `limit` bytes are refused
// with EFBIG ("I/O error 27"): the formats read this way are a few kilobytes.
Result<std::string> readFile(const std::string& path, std::size_t limit = std::size_t(16) << 20);

// Writes `text` to `path`. A regular file (or a new one) is written to a temporary file beside it that
// replaces it only when every write reached the disk, so a failed write leaves the previous file intact
// with its permission bits; a device or pipe is written in place. An existing file is also rewritten in
// place (truncated, written, flushed) where a rename cannot keep it whole: its folder takes no new file,
// it has several hard links, or its owner or group could not be given to a new file.
Result<void> writeFile(const std::string& path, std::string_view text);

} // namespace qm
