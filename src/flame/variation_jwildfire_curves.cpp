// JWildfire's line-drawn fractal curves after Jesus Sosa: koch_js, hilbert_js, htree_js, rsquares_js,
// tree_js, dragon_js and gosperisland_js, each from its src/org/jwildfire/create/tina/variation/*Func.java.
// Each draws a random point on one of the curve's segments (or about its first end), ignoring the input.
//
// JWildfire draws the segments into a list when the level is set and walks it, a segment a call. That
// cursor is state kept from call to call; here each call picks a segment at random instead, so that every
// segment is drawn equally often as before, and the segment is worked out from its place in JWildfire's
// list directly (the curves are recursive, so its place gives its position in as many steps as there are
// levels): no list is built and nothing is kept between calls.

#include "flame/variation_kit.h"

#include <cstdint>

namespace qm::flame {
namespace {

// JWildfire's level: Tools.FTOI (halves away from zero) limited to [1, highest], as a whole number.
int curveLevel(double v, int highest) {
    const double rounded = v != v ? 0.0 : v > 0 ? std::floor(v + 0.5) : -std::floor(-v + 0.5);
    return int(std::clamp(rounded, 1.0, double(highest)));
}

// A uniform index below `count` (count >= 1).
std::uint64_t randomBelow(VariationRandom& random, std::uint64_t count) {
    const auto k = std::uint64_t(random.unit() * double(count));
    return std::min(k, count - 1);
}

// Where node `index` of a complete `arity`-ary tree of `levels` levels lies in its pre-order (a node, then
// each of its children's subtrees in turn): the child taken at each level, root first, into `path`;
// returns the node's depth.
int preOrderPath(std::uint64_t index, int levels, std::uint64_t arity, int* path) {
    // nodes[m]: the nodes of a subtree of m levels.
    std::uint64_t nodes[24] = {0};
    for (int m = 1; m <= levels; ++m)
        nodes[m] = nodes[m - 1] * arity + 1;
    int depth = 0;
    for (int m = levels; index != 0; --m) {
        index -= 1;
        path[depth++] = int(index / nodes[m - 1]);
        index %= nodes[m - 1];
    }
    return depth;
}

// Direction of a heading in degrees, as JWildfire's turtle turns it.
Vec2 heading(double degrees) {
    const double r = degrees * kPi / 180.0;
    return {std::cos(r), std::sin(r)};
}

// koch_js: the Koch curve of `level` (1 to 7) from the origin along x, segments of 0.5. Segment k's base-4
// digits, most significant first, say which quarter it lies in at each level; each quarter starts where
// the ones before it end, turned 0, +60, −60 and 0 degrees.
Vec2 kochJs(const VariationArgs& a) {
    const int level = curveLevel(a.p[0], 7);
    std::uint64_t count = 1;
    for (int i = 0; i < level; ++i)
        count *= 4;
    std::uint64_t k = randomBelow(a.random, count);
    std::uint64_t place = count / 4;
    double x = 0, y = 0, angle = 0, length = 0.5 * std::pow(3.0, level - 1);
    constexpr double kTurn[4] = {0, 60, -60, 0}; // each quarter's heading against the whole's
    for (int j = level; j >= 1; --j, length /= 3, place /= 4) {
        const auto quarter = int(k / place);
        k %= place;
        for (int q = 0; q < quarter; ++q) {
            const Vec2 d = heading(angle + kTurn[q]);
            x += length * d.x;
            y += length * d.y;
        }
        angle += kTurn[quarter];
    }
    const Vec2 d = heading(angle);
    return drawOnSegment(a, a.p + 1, {x, y, x + 0.5 * d.x, y + 0.5 * d.y});
}

// hilbert_js: the Hilbert curve of `level` (1 to 10) on the whole-number grid from the origin, in the
// usual order (JWildfire's turtle draws exactly it): segment k joins its points k and k + 1.
Vec2 hilbertPoint(int level, std::uint64_t d) {
    std::uint64_t x = 0, y = 0;
    for (std::uint64_t s = 1; s < (std::uint64_t(1) << level); s *= 2) {
        const std::uint64_t rx = 1 & (d / 2), ry = 1 & (d ^ rx);
        if (ry == 0) {
            if (rx == 1) x = s - 1 - x, y = s - 1 - y;
            std::swap(x, y);
        }
        x += s * rx;
        y += s * ry;
        d /= 4;
    }
    return {double(x), double(y)};
}

Vec2 hilbertJs(const VariationArgs& a) {
    const int level = curveLevel(a.p[0], 10);
    const std::uint64_t points = std::uint64_t(1) << (2 * level);
    const std::uint64_t k = randomBelow(a.random, points - 1);
    const Vec2 p = hilbertPoint(level, k), q = hilbertPoint(level, k + 1);
    return drawOnSegment(a, a.p + 1, {p.x, p.y, q.x, q.y});
}

// htree_js: the H-tree of `level` (1 to 10) and `size` about the origin: an H of three segments, then the
// four H-trees of half the size on its tips (lower left, upper left, lower right, upper right).
Vec2 htreeJs(const VariationArgs& a) {
    const int level = curveLevel(a.p[0], 10);
    const double size = a.p[1];
    std::uint64_t nodes = 0;
    for (int m = 0; m < level; ++m)
        nodes = nodes * 4 + 1;
    const std::uint64_t k = randomBelow(a.random, 3 * nodes);
    int path[24];
    const int depth = preOrderPath(k / 3, level, 4, path);
    double x = 0, y = 0, s = size;
    for (int i = 0; i < depth; ++i) {
        x += path[i] < 2 ? -s / 2 : s / 2;
        y += path[i] % 2 == 0 ? -s / 2 : s / 2;
        s /= 2;
    }
    const double x0 = x - s / 2, x1 = x + s / 2, y0 = y - s / 2, y1 = y + s / 2;
    const Segment parts[3] = {{x0, y0, x0, y1}, {x1, y0, x1, y1}, {x0, y, x1, y}};
    return drawOnSegment(a, a.p + 2, parts[k % 3]);
}

// rsquares_js: a unit square about (0.5, 0.5), then at each of its corners (lower left, upper left, lower
// right, upper right) the same of 1/2.2 the size, `level` (1 to 9) deep; four segments a square.
Vec2 rsquaresJs(const VariationArgs& a) {
    const int level = curveLevel(a.p[0], 9);
    std::uint64_t nodes = 0;
    for (int m = 0; m < level; ++m)
        nodes = nodes * 4 + 1;
    const std::uint64_t k = randomBelow(a.random, 4 * nodes);
    int path[24];
    const int depth = preOrderPath(k / 4, level, 4, path);
    double x = 0.5, y = 0.5, s = 1.0;
    for (int i = 0; i < depth; ++i) {
        x += path[i] < 2 ? -s / 2 : s / 2;
        y += path[i] % 2 == 0 ? -s / 2 : s / 2;
        s /= 2.2;
    }
    const double h = s / 2;
    const Segment sides[4] = {{x - h, y - h, x - h, y + h},
                              {x - h, y + h, x + h, y + h},
                              {x + h, y + h, x + h, y - h},
                              {x + h, y - h, x - h, y - h}};
    return drawOnSegment(a, a.p + 1, sides[k % 4]);
}

// tree_js: a trunk of length 2 up from the origin, then three branches from its top, `level` (1 to 10)
// deep: turned by `bend_angle` ∓ `branch_angle` (degrees) at `branch_ratio` of the length, and straight
// on (bent) at the rest. JWildfire adds the point twice: its value is twice the point.
Vec2 treeJs(const VariationArgs& a) {
    const int level = curveLevel(a.p[0], 10);
    const double bend = a.p[5] * kPi / 180.0, branch = a.p[6] * kPi / 180.0, ratio = a.p[7];
    std::uint64_t nodes = 0;
    for (int m = 0; m <= level; ++m)
        nodes = nodes * 3 + 1;
    int path[24];
    const int depth = preOrderPath(randomBelow(a.random, nodes), level + 1, 3, path);
    double x = 0, y = 0, angle = kPi / 2, radius = 2;
    for (int i = 0; i < depth; ++i) {
        x += std::cos(angle) * radius;
        y += std::sin(angle) * radius;
        angle += path[i] == 0 ? bend - branch : path[i] == 1 ? bend + branch : bend;
        radius *= path[i] == 2 ? 1 - ratio : ratio;
    }
    const Vec2 v =
        drawOnSegment(a, a.p + 1, {x, y, x + std::cos(angle) * radius, y + std::sin(angle) * radius});
    return {2 * a.w * v.x, 2 * a.w * v.y};
}

// v turned by `degrees`.
Vec2 turned(Vec2 v, double degrees) {
    const Vec2 d = heading(degrees);
    return {v.x * d.x - v.y * d.y, v.x * d.y + v.y * d.x};
}

// dragon_js: Heighway's dragon of `level` (1 to 21) from the origin along x, unit steps: dragon(n) is
// dragon(n−1), a left turn, nogard(n−1); nogard(n) the same with a right turn. Both turn the heading by
// ±90 degrees in all (n >= 1), so segment k is found by halving: the first half is a dragon, the second
// a nogard started from the first's end.
Vec2 dragonJs(const VariationArgs& a) {
    const int level = curveLevel(a.p[0], 21);
    // ends[j]: the end of dragon(j) and of nogard(j) drawn from the origin along x.
    Vec2 dragonEnd[22], nogardEnd[22];
    dragonEnd[0] = nogardEnd[0] = {1, 0};
    for (int j = 1; j <= level; ++j) {
        const double before = j - 1 == 0 ? 0.0 : 90.0; // the heading dragon(j−1) leaves
        const Vec2 dn = turned(nogardEnd[j - 1], before + 90), nn = turned(nogardEnd[j - 1], before - 90);
        dragonEnd[j] = {dragonEnd[j - 1].x + dn.x, dragonEnd[j - 1].y + dn.y};
        nogardEnd[j] = {dragonEnd[j - 1].x + nn.x, dragonEnd[j - 1].y + nn.y};
    }
    std::uint64_t k = randomBelow(a.random, std::uint64_t(1) << level);
    bool isDragon = true;
    double x = 0, y = 0, angle = 0;
    for (int m = level; m >= 1; --m) {
        const std::uint64_t half = std::uint64_t(1) << (m - 1);
        if (k < half) {
            isDragon = true;
            continue;
        }
        const Vec2 end = turned(dragonEnd[m - 1], angle);
        x += end.x, y += end.y;
        angle += (m - 1 == 0 ? 0.0 : 90.0) + (isDragon ? 90.0 : -90.0);
        k -= half;
        isDragon = false;
    }
    const Vec2 d = heading(angle);
    return drawAlongSegment(a, a.p[1], {x, y, x + d.x, y + d.y});
}

// gosperisland_js: six Gosper curves of `level` (1 to 10), turned 60 degrees apart, from (9/32, 1/8):
// gosper(n) turns by −A, draws gosper(n−1), +60, gosper(n−1), −60, gosper(n−1), +A (A = arccos(5√7/14)),
// no turn in all, so segment k's base-3 digits say which third it lies in at each level.
Vec2 gosperislandJs(const VariationArgs& a) {
    constexpr double kAngle = 19.106605350869094394; // arccos(5 * sqrt(7) / 14), degrees
    const int level = curveLevel(a.p[0], 10);
    Vec2 end[11];
    end[0] = {1, 0};
    for (int j = 1; j <= level; ++j) {
        const Vec2 p = turned(end[j - 1], -kAngle), q = turned(end[j - 1], 60 - kAngle);
        end[j] = {2 * p.x + q.x, 2 * p.y + q.y};
    }
    std::uint64_t third = 1;
    for (int j = 0; j < level; ++j)
        third *= 3;
    std::uint64_t k = randomBelow(a.random, 6 * third);
    double x = 9.0 / 32.0, y = 1.0 / 8.0, angle = 0;
    for (std::uint64_t curve = k / third; curve > 0; --curve, angle += 60) {
        const Vec2 e = turned(end[level], angle);
        x += e.x, y += e.y;
    }
    k %= third;
    constexpr double kPart[3] = {-kAngle, 60 - kAngle, -kAngle};
    for (int m = level; m >= 1; --m) {
        third /= 3;
        const auto part = int(k / third);
        k %= third;
        for (int q = 0; q < part; ++q) {
            const Vec2 e = turned(end[m - 1], angle + kPart[q]);
            x += e.x, y += e.y;
        }
        angle += kPart[part];
    }
    const Vec2 d = heading(angle);
    return drawAlongSegment(a, a.p[1], {x, y, x + d.x, y + d.y});
}

// The values above are the points themselves; the weight scales them here.
template <Vec2 (*curve)(const VariationArgs&)> Vec2 weighted(const VariationArgs& a) {
    const Vec2 v = curve(a);
    return {a.w * v.x, a.w * v.y};
}

constexpr VariationParam kKochJsParams[] = {{"koch_js_level", 2},
                                            {"koch_js_show_lines", 1},
                                            {"koch_js_line_thickness", 0.5},
                                            {"koch_js_show_points", 0},
                                            {"koch_js_point_thickness", 3}};
constexpr VariationParam kHilbertJsParams[] = {{"hilbert_js_level", 2},
                                               {"hilbert_js_show_lines", 1},
                                               {"hilbert_js_line_thickness", 0.5},
                                               {"hilbert_js_show_points", 0},
                                               {"hilbert_js_point_thickness", 3}};
constexpr VariationParam kHtreeJsParams[] = {{"htree_js_level", 2},       {"htree_js_size", 2},
                                             {"htree_js_show_lines", 1},  {"htree_js_line_thickness", 0.5},
                                             {"htree_js_show_points", 0}, {"htree_js_point_thickness", 3}};
constexpr VariationParam kRsquaresJsParams[] = {{"rsquares_js_level", 2},
                                                {"rsquares_js_show_lines", 1},
                                                {"rsquares_js_line_thickness", 0.5},
                                                {"rsquares_js_show_points", 0},
                                                {"rsquares_js_point_thickness", 3}};
constexpr VariationParam kDragonJsParams[] = {{"dragon_js_level", 2}, {"dragon_js_line_thickness", 0.5}};
constexpr VariationParam kGosperislandJsParams[] = {{"gosperisland_js_level", 2},
                                                    {"gosperisland_js_line_thickness", 0.5}};
constexpr VariationParam kTreeJsParams[] = {
    {"tree_js_level", 2},         {"tree_js_show_lines", 1},      {"tree_js_line_thickness", 0.5},
    {"tree_js_show_points", 0},   {"tree_js_point_thickness", 3}, {"tree_js_bend_angle", 15},
    {"tree_js_branch_angle", 37}, {"tree_js_branch_ratio", 0.65}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::KochJs, "koch_js", kKochJsParams}, weighted<kochJs>},
    {{V::HilbertJs, "hilbert_js", kHilbertJsParams}, weighted<hilbertJs>},
    {{V::HtreeJs, "htree_js", kHtreeJsParams}, weighted<htreeJs>},
    {{V::RsquaresJs, "rsquares_js", kRsquaresJsParams}, weighted<rsquaresJs>},
    {{V::TreeJs, "tree_js", kTreeJsParams}, treeJs},
    {{V::DragonJs, "dragon_js", kDragonJsParams}, weighted<dragonJs>},
    {{V::GosperislandJs, "gosperisland_js", kGosperislandJsParams}, weighted<gosperislandJs>},
};

} // namespace

std::span<const VariationRow> jwildfireCurveVariations() {
    return kRows;
}

} // namespace qm::flame
