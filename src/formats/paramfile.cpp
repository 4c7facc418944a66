// The parameter file's text: the writer's format and the reader's byte-level rules.
#include "formats/paramfile.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace qm {
namespace {

constexpr int kLF = 10;
constexpr int kCR = 13;
constexpr int kCtrlZ = 26;            // marks the end of the file wherever it stands
constexpr std::size_t kMaxToken = 32; // bytes of one number; the rest of a longer run starts the next

void appendInt(std::string& text, std::int32_t v) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    text.append(digits, end);
}

// The end of the file: no byte left, or Ctrl-Z next.
bool atEnd(ByteStream& in) {
    const int c = in.peek();
    return c == ByteStream::kEnd || c == kCtrlZ;
}

// Consumes the rest of the line and its end: CR LF, a lone CR or a lone LF.
void skipLine(ByteStream& in) {
    while (!atEnd(in)) {
        const int c = in.peek();
        in.next();
        if (c == kLF) return;
        if (c == kCR) {
            if (in.peek() == kLF) in.next();
            return;
        }
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "$" and one to eight significant hexadecimal digits (leading zeros are free), taken as a 32-bit
// pattern: $FFFFFFFF is -1.
std::optional<std::int32_t> parseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t v = 0;
    int significant = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        if (significant > 0 || d != 0) ++significant;
        if (significant > 8) return std::nullopt;
        v = (v << 4) | std::uint32_t(d);
    }
    return std::int32_t(v);
}

// An optional sign and decimal digits, within the signed 32-bit range; or the hexadecimal form.
// Anything else (a lone sign or "$", a sign before "$", any other byte) is invalid.
std::optional<std::int32_t> parseToken(std::string_view token) {
    if (!token.empty() && token.front() == '$') return parseHex(token.substr(1));
    const bool negative = !token.empty() && token.front() == '-';
    if (!token.empty() && (token.front() == '-' || token.front() == '+')) token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    const std::int64_t limit = negative ? std::int64_t(1) << 31 : (std::int64_t(1) << 31) - 1;
    std::int64_t v = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > limit) return std::nullopt;
    }
    return std::int32_t(negative ? -v : v);
}

// Reads one number: skips every byte of code 32 or less but Ctrl-Z, across line ends (reaching the
// end there gives 0, which is no error), then converts the next run of at most kMaxToken bytes above
// 32. Nothing for invalid numeric input.
std::optional<std::int32_t> readInteger(ByteStream& in) {
    while (!atEnd(in) && in.peek() <= ' ')
        in.next();
    if (atEnd(in)) return 0;
    char token[kMaxToken];
    std::size_t length = 0;
    for (int c = in.peek(); length < kMaxToken && c != ByteStream::kEnd && c > ' '; c = in.peek()) {
        token[length++] = char(c);
        in.next();
    }
    return parseToken({token, length});
}

// Load, step by step: an empty file changes nothing; the first line is skipped unread; then a point
// per line, x and y read as numbers and the rest of the line skipped, until the end. The points go
// into a list of their own, so nothing the caller holds is touched whatever the file holds.
Result<ParamsRead> parse(ByteStream& in) {
    if (atEnd(in)) return ParamsRead{};
    skipLine(in);
    std::vector<Point> points;
    while (!atEnd(in)) {
        if (points.size() == std::size_t(kMaxPoints)) {
            // A point beyond the table's room begins: stop here, before storing anything of it.
            return Error::pointCount(kMaxPoints + 1);
        }
        const auto x = readInteger(in);
        const auto y = x ? readInteger(in) : std::nullopt;
        if (!y) return Error::io(Error::kInvalidNumericInput);
        skipLine(in);
        points.push_back({*x, *y});
    }
    if (points.size() % 3 != 0) return Error::pointCount(int(points.size()));
    return ParamsRead{std::move(points)};
}

} // namespace

std::string formatParams(std::span<const Point> points) {
    std::string text;
    text.reserve(sizeof kParamsHeader + 1 + points.size() * 24);
    text.append(kParamsHeader).append("\r\n");
    for (const Point& p : points) {
        appendInt(text, p.x);
        text += ' ';
        appendInt(text, p.y);
        text.append("\r\n");
    }
    return text;
}

Result<ParamsRead> readParams(ByteStream& in) {
    Result<ParamsRead> out = parse(in);
    // A failed read ends the stream early, so whatever parse made of the bytes before it is void.
    if (in.error()) return *in.error();
    return out;
}

Result<ParamsRead> readParams(std::span<const unsigned char> bytes) {
    ByteStream in(bytes);
    return readParams(in);
}

} // namespace qm
