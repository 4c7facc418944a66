#include "files/paramfile.h"

namespace qm {

std::string formatParams(std::span<const Point> points) {
    std::string text = std::string(kParamsHeader) + "\r\n";
    for (const Point& p : points) text += std::to_string(p.x) + " " + std::to_string(p.y) + "\r\n";
    return text;
}

// Placeholder until the reader and the safe writer land.
std::optional<IoError> saveParams(const std::string&, std::span<const Point>) { return IoError{5}; }
LoadOutcome readParams(std::span<const unsigned char>) { return {}; }
LoadOutcome loadParams(const std::string&) { return {}; }

} // namespace qm
