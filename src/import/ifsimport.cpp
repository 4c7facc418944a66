#include "import/ifsimport.h"

#include "geometry/contractivity.h"
#include "platform/random.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace qm {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The numbers of one line, or false when a word is not a number.
bool numbersOf(std::string_view s, std::vector<double>& out) {
    out.clear();
    while (true) {
        s = trim(s);
        if (s.empty()) return true;
        std::size_t end = 0;
        while (end < s.size() && !isBlank(s[end]))
            ++end;
        std::string_view word = s.substr(0, end);
        if (word.front() == '+') word.remove_prefix(1);
        double v = 0;
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
        if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(v)) return false;
        out.push_back(v);
        s.remove_prefix(end);
    }
}

// The error of a line (0: of the whole file), as the user reads it.
Error errorAt(int line, const std::string& message) {
    return Error::content((line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + message + ".");
}

struct Box {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    void add(double x, double y) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
};

// A map whose linear part does not shrink every direction on repeat has an unbounded orbit:
// its spectral radius must be below one.
bool contractive(const IfsMap& m) {
    return spectralRadius(AffineMap{m.a, m.b, m.e, m.c, m.d, m.f}) < 1 - 1e-9;
}

} // namespace

Result<std::vector<IfsEntry>> parseIfs(std::string_view text) {
    std::vector<IfsEntry> entries;
    bool inside = false;
    std::string pendingName; // a name whose "{" is still to come
    int pendingLine = 0;
    std::vector<double> numbers;
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (const auto semi = line.find(';'); semi != std::string_view::npos) line = line.substr(0, semi);
        line = trim(line);
        while (!line.empty()) {
            if (!inside) {
                const auto brace = line.find('{');
                const std::string_view name = trim(line.substr(0, brace));
                if (!name.empty()) {
                    if (!pendingName.empty()) return errorAt(pendingLine, "expected \"{\" after the name");
                    pendingName = std::string(name);
                    pendingLine = lineNo;
                }
                if (brace == std::string_view::npos) break;
                if (pendingName.empty()) return errorAt(lineNo, "an entry needs a name before \"{\"");
                entries.push_back({std::move(pendingName), pendingLine, {}});
                pendingName.clear();
                inside = true;
                line = trim(line.substr(brace + 1));
                continue;
            }
            const auto close = line.find('}');
            const std::string_view body = trim(line.substr(0, close));
            if (!body.empty()) {
                if (!numbersOf(body, numbers)) return errorAt(lineNo, "expected numbers");
                if (numbers.size() != 7)
                    return errorAt(lineNo, "expected 7 numbers, found " + std::to_string(numbers.size()));
                const auto& n = numbers;
                entries.back().maps.push_back({n[0], n[1], n[2], n[3], n[4], n[5], n[6], lineNo});
            }
            if (close == std::string_view::npos) break;
            if (entries.back().maps.empty()) return errorAt(entries.back().line, "the entry has no maps");
            inside = false;
            line = trim(line.substr(close + 1));
        }
        if (text.empty()) break;
    }
    if (inside) return errorAt(entries.back().line, "the entry is not closed with \"}\"");
    if (!pendingName.empty()) return errorAt(pendingLine, "expected \"{\" after the name");
    if (entries.empty()) return errorAt(0, "no IFS entry in the file");
    return entries;
}

namespace {

// The attractor's bounding box in the file's coordinates; not finite, or huge, when it is unbounded.
Box attractorBox(const IfsEntry& entry) {
    // The attractor's bounding box, from the chaos game on the maps themselves: once choosing the
    // maps uniformly and once by their probabilities, which reaches the tips that only long runs of
    // one likely map get to. Each map's fixed point lies on the attractor too, and is often a tip.
    Box box;
    for (const IfsMap& m : entry.maps) {
        const double det = (1 - m.a) * (1 - m.d) - m.b * m.c; // non-zero for a contractive map
        box.add(((1 - m.d) * m.e + m.b * m.f) / det, (m.c * m.e + (1 - m.a) * m.f) / det);
    }
    double total = 0;
    for (const IfsMap& m : entry.maps)
        total += m.p > 0 ? m.p : 0;
    Random rng(0x1F5);
    for (const bool weighted : {false, true}) {
        if (weighted && !(total > 0)) break;
        double x = 0, y = 0;
        constexpr int kWarmup = 100, kSteps = 100000;
        for (int i = 0; i < kWarmup + kSteps; ++i) {
            std::size_t k = rng.below(std::uint32_t(entry.maps.size()));
            if (weighted) {
                double u = rng.real() * total;
                for (k = 0; k + 1 < entry.maps.size(); ++k) {
                    u -= entry.maps[k].p > 0 ? entry.maps[k].p : 0;
                    if (u < 0) break;
                }
            }
            const IfsMap& m = entry.maps[k];
            const double nx = m.a * x + m.b * y + m.e, ny = m.c * x + m.d * y + m.f;
            x = nx, y = ny;
            if (i >= kWarmup) box.add(x, y);
        }
    }
    return box;
}

bool bounded(const Box& box) {
    return std::isfinite(box.x0 + box.x1 + box.y0 + box.y1) && box.x1 - box.x0 <= 1e12 &&
           box.y1 - box.y0 <= 1e12;
}

// Each map as the triangle whose corners are the images of the surface's corners, with `box` scaled
// uniformly and centred to fill the surface within a 5 % margin, y flipped.
Result<std::vector<Point>> fitToSurface(const IfsEntry& entry, const Box& box, int width, int height) {
    // Surface = s·(math − centre) + surface centre, with y flipped.
    constexpr double kFill = 0.9; // 5 % margin on every side
    const double bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    double s = std::min(bw > 0 ? kFill * width / bw : HUGE_VAL, bh > 0 ? kFill * height / bh : HUGE_VAL);
    if (!std::isfinite(s)) s = 1; // a single point
    const double cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    auto toSurface = [&](double mx, double my) {
        return std::pair{s * (mx - cx) + width / 2.0, height / 2.0 - s * (my - cy)};
    };
    auto toMath = [&](double sx, double sy) {
        return std::pair{(sx - width / 2.0) / s + cx, (height / 2.0 - sy) / s + cy};
    };
    std::vector<Point> points;
    points.reserve(entry.maps.size() * 3);
    for (const IfsMap& m : entry.maps) {
        const std::pair<double, double> corners[3] = {{width, 0}, {0, 0}, {0, height}}; // X, O, Y
        for (const auto& [sx, sy] : corners) {
            const auto [mx, my] = toMath(sx, sy);
            const auto [tx, ty] = toSurface(m.a * mx + m.b * my + m.e, m.c * mx + m.d * my + m.f);
            const double rx = std::nearbyint(tx), ry = std::nearbyint(ty);
            // Also false for NaN: coefficients far out of scale can overflow here.
            if (!(std::abs(rx) <= INT32_MAX && std::abs(ry) <= INT32_MAX))
                return errorAt(m.line, "the map's triangle lies beyond the coordinates a handle can take");
            points.push_back({std::int32_t(rx), std::int32_t(ry)});
        }
    }
    return points;
}

} // namespace

Result<std::vector<Point>> ifsToTriangles(const IfsEntry& entry, int width, int height) {
    if (entry.maps.size() > std::size_t(kMaxTriangles))
        return errorAt(entry.line, "more than " + std::to_string(kMaxTriangles) + " maps");
    for (const IfsMap& m : entry.maps)
        if (!contractive(m)) return errorAt(m.line, "the map is not contractive: its attractor is unbounded");
    const Box box = attractorBox(entry);
    if (!bounded(box))
        return errorAt(entry.line, "the maps together are not contractive: their attractor is unbounded");
    return fitToSurface(entry, box, width, height);
}

} // namespace qm
