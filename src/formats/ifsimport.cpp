#include "formats/ifsimport.h"

#include "formats/numbers.h"
#include "geometry/affinemap.h"
#include "geometry/contractivity.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace qm {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\n';
}

// Ends a name or a number.
bool endsWord(char c) {
    return isBlank(c) || c == ';' || c == '{' || c == '}' || c == '(';
}

// The error of a line (0: of the whole file), as the user reads it.
Error errorAt(int line, const std::string& message) {
    return Error::content((line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + message + ".");
}

// Walks the text token by token, counting lines; blanks and comments lie between tokens.
class IfsTokens {
  public:
    explicit IfsTokens(std::string_view text) : text_(text) {}

    // Steps over blanks, line breaks and comments; false at the end of the text.
    bool skipToToken() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') ++line_;
            if (c == ';') {
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    ++pos_;
            } else if (isBlank(c)) {
                ++pos_;
            } else {
                return true;
            }
        }
        return false;
    }
    char peek() const { return text_[pos_]; }
    void take() { ++pos_; }
    int line() const { return line_; }

    std::string_view word() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !endsWord(text_[pos_]))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }

    // The text up to the next ")" on the same line, the ")" taken; false when there is none.
    bool tag(std::string_view& out) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ')' && text_[pos_] != '\n')
            ++pos_;
        if (pos_ == text_.size() || text_[pos_] != ')') return false;
        out = text_.substr(start, pos_ - start);
        ++pos_;
        return true;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

struct NumberAt {
    double value;
    int line;
};

// The numbers of an entry up to and including its "}".
Result<std::vector<NumberAt>> entryNumbers(IfsTokens& tokens, const IfsEntry& entry) {
    std::vector<NumberAt> numbers;
    while (true) {
        if (!tokens.skipToToken()) return errorAt(entry.line, "the entry is not closed with \"}\"");
        if (tokens.peek() == '}') {
            tokens.take();
            return numbers;
        }
        const int line = tokens.line();
        if (tokens.peek() == '{' || tokens.peek() == '(') return errorAt(line, "expected numbers");
        const auto value = parseNumber(tokens.word());
        if (!value) return errorAt(line, "expected numbers");
        numbers.push_back({*value, line});
    }
}

// Reads one entry into `entry`; on failure `entry` holds what was read before it (its name, at least),
// and `closed` says whether its "}" was read.
Result<void> parseEntry(IfsTokens& tokens, IfsEntry& entry, bool& closed) {
    entry.line = tokens.line();
    const char first = tokens.peek();
    if (first == '{' || first == '(') return errorAt(entry.line, "an entry needs a name before \"{\"");
    if (first == '}') return errorAt(entry.line, "\"}\" without an entry");
    entry.name = std::string(tokens.word());
    if (tokens.skipToToken() && tokens.peek() == '(') {
        tokens.take();
        std::string_view kind;
        if (!tokens.tag(kind)) return errorAt(tokens.line(), "expected \")\" after the kind of the entry");
        if (kind == "3D" || kind == "3d")
            entry.is3D = true;
        else if (kind != "2D" && kind != "2d")
            return errorAt(tokens.line(),
                           "unknown kind \"(" + std::string(kind) + ")\": expected (2D) or (3D)");
        tokens.skipToToken();
    }
    if (!tokens.skipToToken() || tokens.peek() != '{')
        return errorAt(entry.line, "expected \"{\" after the name");
    tokens.take();
    auto numbers = entryNumbers(tokens, entry);
    if (!numbers.ok()) return numbers.error();
    closed = true;
    const std::vector<NumberAt>& n = numbers.value();
    if (n.empty()) return errorAt(entry.line, "the entry has no maps");
    const std::size_t perMap = entry.is3D ? 13 : 7;
    if (const std::size_t rest = n.size() % perMap; rest != 0)
        return errorAt(n[n.size() - rest].line,
                       "expected " + std::to_string(perMap) + " numbers, found " + std::to_string(rest));
    entry.mapCount = int(n.size() / perMap);
    if (!entry.is3D)
        for (std::size_t i = 0; i < n.size(); i += 7)
            entry.maps.push_back({n[i].value, n[i + 1].value, n[i + 2].value, n[i + 3].value, n[i + 4].value,
                                  n[i + 5].value, n[i + 6].value, n[i].line});
    return {};
}

} // namespace

namespace {

// Fractint's earliest files: rows of seven numbers, one IFS, nothing else.
Result<std::vector<IfsEntry>> parseBareRows(std::string_view text, std::string_view name) {
    IfsTokens tokens(text);
    IfsEntry entry;
    entry.name = std::string(name);
    entry.line = 1;
    std::vector<NumberAt> numbers;
    while (tokens.skipToToken()) {
        const int line = tokens.line();
        const std::string_view word = tokens.word();
        const auto value = parseNumber(word);
        if (!value && numbers.empty())
            return errorAt(0, "this is not an IFS coefficient file that Quillmere reads: it holds neither "
                              "entries \"name { numbers }\" nor rows of seven numbers");
        if (!value) return errorAt(line, "expected numbers");
        numbers.push_back({*value, line});
    }
    if (numbers.empty()) return errorAt(0, "no IFS entry in the file");
    if (const std::size_t rest = numbers.size() % 7; rest != 0)
        return errorAt(numbers[numbers.size() - rest].line,
                       "expected 7 numbers, found " + std::to_string(rest));
    for (std::size_t i = 0; i < numbers.size(); i += 7)
        entry.maps.push_back({numbers[i].value, numbers[i + 1].value, numbers[i + 2].value,
                              numbers[i + 3].value, numbers[i + 4].value, numbers[i + 5].value,
                              numbers[i + 6].value, numbers[i].line});
    entry.mapCount = int(entry.maps.size());
    return std::vector<IfsEntry>{std::move(entry)};
}

// After an entry that did not read: past its "}", or to the end.
void skipEntry(IfsTokens& tokens) {
    while (tokens.skipToToken()) {
        const char c = tokens.peek();
        tokens.take();
        if (c == '}') return;
    }
}

} // namespace

Result<std::vector<IfsEntry>> parseIfs(std::string_view text, std::string_view bareName) {
    if (text.find_first_of("{}") == std::string_view::npos) return parseBareRows(text, bareName);
    std::vector<IfsEntry> entries;
    IfsTokens tokens(text);
    while (tokens.skipToToken()) {
        const char first = tokens.peek();
        IfsEntry partial;
        bool closed = false;
        const auto entry = parseEntry(tokens, partial, closed);
        if (entry.ok()) {
            entries.push_back(std::move(partial));
            continue;
        }
        IfsEntry refused = std::move(partial);
        refused.refusal = entry.error();
        refused.maps.clear();
        refused.mapCount = 0;
        if (refused.name.empty()) refused.name = "entry " + std::to_string(entries.size() + 1);
        if (first == '}')
            tokens.take();
        else if (!closed)
            skipEntry(tokens);
        entries.push_back(std::move(refused));
    }
    if (entries.empty()) return errorAt(0, "no IFS entry in the file");
    if (std::none_of(entries.begin(), entries.end(), [](const IfsEntry& e) { return !e.refusal; }))
        return *entries.front().refusal;
    return entries;
}

namespace {

struct Box {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    void add(double x, double y) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    void add(const Box& b) {
        add(b.x0, b.y0);
        add(b.x1, b.y1);
    }
    double extent() const { return std::max(x1 - x0, y1 - y0); }
    double reach() const { return std::max({std::abs(x0), std::abs(x1), std::abs(y0), std::abs(y1)}); }
    bool finite() const { return std::isfinite(x0 + x1 + y0 + y1) && reach() <= 1e12; }
};

AffineMap affineOf(const IfsMap& m) {
    return {m.a, m.b, m.e, m.c, m.d, m.f};
}

// The map's fixed point, when 1 is not an eigenvalue of its linear part.
std::optional<std::pair<double, double>> fixedPoint(const IfsMap& m) {
    const double det = (1 - m.a) * (1 - m.d) - m.b * m.c;
    if (!(std::abs(det) > 1e-12)) return std::nullopt;
    return std::pair{((1 - m.d) * m.e + m.b * m.f) / det, (m.c * m.e + (1 - m.a) * m.f) / det};
}

// Picks maps uniformly, or by their positive probabilities.
class MapChooser {
  public:
    MapChooser(const IfsEntry& entry, bool weighted) : count_(std::uint32_t(entry.maps.size())) {
        if (!weighted) return;
        double total = 0;
        for (const IfsMap& m : entry.maps) {
            total += m.p > 0 ? m.p : 0;
            cumulative_.push_back(total);
        }
        if (!(total > 0 && std::isfinite(total))) cumulative_.clear();
    }
    bool usable(bool weighted) const { return !weighted || !cumulative_.empty(); }
    std::size_t next(Random& rng) const {
        if (cumulative_.empty()) return rng.below(count_);
        const double u = rng.real() * cumulative_.back();
        const auto k =
            std::size_t(std::upper_bound(cumulative_.begin(), cumulative_.end(), u) - cumulative_.begin());
        return std::min(k, cumulative_.size() - 1);
    }

  private:
    std::uint32_t count_;
    std::vector<double> cumulative_;
};

} // namespace

IfsBox attractorBox(const IfsEntry& entry) {
    // Orbits of the chaos game from the origin and from a few maps' fixed points, choosing maps once
    // uniformly and once by their probabilities (which reaches tips that only long runs of one likely
    // map get to). Each orbit's points are boxed in two stages, the second 39 times as long as the
    // first: orbits of a bounded attractor fill their box early, while a drifting or spreading orbit
    // keeps widening it. Maps that repeated alone draw every point to their fixed point cannot drift,
    // so the growth is judged only when some map's spectral radius reaches 1.
    if (entry.maps.empty()) return {};
    std::vector<std::pair<double, double>> starts{{0, 0}};
    bool mayDrift = false;
    for (const IfsMap& m : entry.maps) {
        if (const auto p = fixedPoint(m); p && starts.size() < 4) starts.push_back(*p);
        mayDrift = mayDrift || !(spectralRadius(affineOf(m)) < 1 - 1e-9);
    }
    constexpr int kWarmup = 100, kEarlySteps = 2000, kLateSteps = 78000;
    Random rng(0x1F5);
    Box early, all;
    for (const bool weighted : {false, true}) {
        const MapChooser chooser(entry, weighted);
        if (!chooser.usable(weighted)) continue;
        for (auto [x, y] : starts) {
            for (int i = 0; i < kWarmup + kEarlySteps + kLateSteps; ++i) {
                affineOf(entry.maps[chooser.next(rng)]).apply(x, y);
                if (i < kWarmup) continue;
                if (!std::isfinite(x + y)) return {};
                (i < kWarmup + kEarlySteps ? early : all).add(x, y);
            }
        }
    }
    all.add(early);
    if (!all.finite()) return {};
    if (mayDrift && all.extent() > 2 * early.extent() + 1e-9 * (1 + all.reach())) return {};
    // Each map's fixed point lies on the attractor too, and is often a tip that the orbits only near.
    for (const IfsMap& m : entry.maps)
        if (const auto p = fixedPoint(m); p && spectralRadius(affineOf(m)) < 1) all.add(p->first, p->second);
    if (!all.finite()) return {};
    return {all.x0, all.y0, all.x1, all.y1, true};
}

namespace {

// Each map as the triangle whose corners are the images of the surface's corners, with `box` scaled
// uniformly and centred to fill the surface within a 5 % margin, y flipped.
Result<std::vector<Point>> fitToSurface(const IfsEntry& entry, const IfsBox& box, int width, int height) {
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
    if (entry.refusal) return *entry.refusal;
    if (entry.is3D) return errorAt(entry.line, "\"" + entry.name + "\" is a 3D IFS; Quillmere draws 2D ones");
    if (entry.maps.size() > std::size_t(kMaxTriangles))
        return errorAt(entry.line, "more than " + std::to_string(kMaxTriangles) + " maps");
    const IfsBox box = attractorBox(entry);
    if (!box.bounded)
        return errorAt(entry.line,
                       "the IFS \"" + entry.name +
                           "\" has no bounded attractor: the chaos game's orbits run off without bound");
    return fitToSurface(entry, box, width, height);
}

std::string formatIfs(const std::vector<IfsEntry>& entries) {
    std::string text;
    for (const IfsEntry& entry : entries) {
        if (entry.is3D || entry.refusal) continue;
        std::string name = entry.name.empty() ? "_" : entry.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return endsWord(c) || c == ')'; }, '_');
        text += name + " {\n";
        for (const IfsMap& m : entry.maps) {
            text += ' ';
            for (const double v : {m.a, m.b, m.c, m.d, m.e, m.f, m.p}) {
                text += ' ';
                text += shortestNumber(v);
            }
            text += '\n';
        }
        text += "}\n";
    }
    return text;
}

IfsEntry ifsEntryOfTriangles(std::string name, const std::vector<Point>& points, int width, int height) {
    // The surface's y points down: in y-up coordinates v = −y the map (a b e; c d f) reads
    // (a −b e; −c d −f).
    IfsEntry entry;
    entry.name = std::move(name);
    entry.line = 1;
    const std::vector<AffineMap> maps = triangleMaps(points, width, height);
    const double p = maps.empty() ? 1 : 1.0 / double(maps.size());
    for (const AffineMap& m : maps)
        entry.maps.push_back({m.a, -m.b, -m.c, m.d, m.e, -m.f, p, 0});
    entry.mapCount = int(entry.maps.size());
    // Units of the attractor's box: T(u) = A·u + t becomes A·u' + (A·o + t − o) / L in u' = (u − o) / L.
    const IfsBox box = attractorBox(entry);
    double ox = 0, oy = -height, size = std::max(width, height); // a sketch without a bounded attractor
    if (box.bounded) {
        ox = box.x0, oy = box.y0;
        if (const double longest = std::max(box.x1 - box.x0, box.y1 - box.y0); longest > 0) size = longest;
    }
    auto rounded = [](double v) { return std::nearbyint(v * 1e6) / 1e6 + 0.0; }; // +0.0: no "-0"
    for (IfsMap& m : entry.maps) {
        const double e = (m.a * ox + m.b * oy + m.e - ox) / size;
        const double f = (m.c * ox + m.d * oy + m.f - oy) / size;
        m = {rounded(m.a), rounded(m.b), rounded(m.c), rounded(m.d), rounded(e), rounded(f), rounded(m.p), 0};
    }
    return entry;
}

} // namespace qm
