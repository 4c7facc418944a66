#pragma once
// How much memory the system can give a new large allocation.

#include <cstdint>
#include <optional>

namespace qm {

// Bytes of memory available without swapping (Linux: MemAvailable of /proc/meminfo), or nothing when
// the system does not say.
std::optional<std::uint64_t> availableMemory();

} // namespace qm
