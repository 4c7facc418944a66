/*
 * Scans /proc/meminfo for the MemAvailable line, given in kilobytes, and returns it in bytes, or
 * nothing when no such line is read.
 */
#include "platform/memory.h"

#include <fstream>
#include <string>

namespace qm {

std::optional<std::uint64_t> availableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (meminfo >> key >> kilobytes >> unit)
        if (key == "MemAvailable:") return kilobytes * 1024;
    return std::nullopt;
}

} // namespace qm
