#pragma once
// Numbers as the text formats write them: decimal, optionally signed, finite.

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The finite number `word` spells in full ("-1.5", "+.25", "3e-2"), or nothing.
std::optional<double> parseNumber(std::string_view word);

// The shortest decimal form of `v` that reads back to exactly `v`.
std::string shortestNumber(double v);

} // namespace qm
