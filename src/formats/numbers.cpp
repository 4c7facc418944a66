/*
 * Reads and writes doubles as decimal text through std::from_chars and std::to_chars.
 */
#include "formats/numbers.h"

#include <charconv>
#include <cmath>

namespace qm {

std::optional<double> parseNumber(std::string_view word) {
    // std::from_chars rejects a leading '+', so it is dropped here, and a '-' after it is refused.
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
        if (!word.empty() && word.front() == '-') return std::nullopt; // "+-1"
    }
    double v = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole word must be consumed, and infinities and NaNs are refused.
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string shortestNumber(double v) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v + 0.0); // + 0.0: no "-0"
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace qm
