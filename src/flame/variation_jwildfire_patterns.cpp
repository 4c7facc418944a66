// JWildfire's patterns after Jesus Sosa that are built once and then drawn from: gpattern (rows of
// polygons), each from its src/org/jwildfire/create/tina/variation/*Func.java. Parameter names and
// defaults are JWildfire's.
//
// JWildfire builds a list of shapes in init() and draws a random point in a random shape of the list at
// each call. Here the structure is built once per term (buildTables), bounded in time and memory whatever
// the parameters, and each call only reads it; where the structure comes from a seeded java.util.Random,
// its sequence is ported exactly.

#include "flame/variation_kit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::flame {
namespace {

// ---- shared: java.util.Random and the polygon draw of JWildfire's DrawFunc ----

// java.util.Random: the 48-bit linear congruential generator, seeded and drawn as Java does, with a jump
// ahead by any number of steps (the step composed with itself by repeated squaring).
class JavaRandom {
  public:
    static constexpr std::uint64_t kMultiplier = 0x5DEECE66Dull, kIncrement = 0xBull;
    static constexpr std::uint64_t kMask = (std::uint64_t(1) << 48) - 1;

    explicit JavaRandom(std::int64_t seed) : state_((std::uint64_t(seed) ^ kMultiplier) & kMask) {}

    double nextDouble() {
        const std::uint64_t high = next(26), low = next(27);
        return double((high << 27) + low) * 0x1.0p-53;
    }
    // Moves the generator on by `steps` steps of the state (two for each nextDouble).
    void skip(std::uint64_t steps) {
        std::uint64_t multiplier = kMultiplier, increment = kIncrement; // one step: s -> m s + c
        std::uint64_t totalMultiplier = 1, totalIncrement = 0;
        for (; steps != 0; steps >>= 1) {
            if (steps & 1) {
                totalMultiplier = (totalMultiplier * multiplier) & kMask;
                totalIncrement = (totalIncrement * multiplier + increment) & kMask;
            }
            increment = ((multiplier + 1) * increment) & kMask;
            multiplier = (multiplier * multiplier) & kMask;
        }
        state_ = (totalMultiplier * state_ + totalIncrement) & kMask;
    }

  private:
    std::uint64_t next(int bits) {
        state_ = (state_ * kMultiplier + kIncrement) & kMask;
        return state_ >> (48 - bits);
    }
    std::uint64_t state_;
};

// JWildfire's Tools.limitValue: NaN passes through.
double limitValue(double v, double lo, double hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// A random point in a regular polygon of `sides` sides about the origin with circumradius 1 (a side
// flat at the bottom), or for `hole` above 0 in the ring between the polygon shrunk by `hole` and the
// polygon (hole 1: its outline): DrawFunc.plotPolygon after FractalDesire's nBlur. The draws: one for the
// angle within a side, one for the side (JWildfire's rand() % sides, rand() below 32767), one for the
// radius. JWildfire draws one more for a radius it then discards; that draw is left out.
Vec2 drawInPolygon(VariationRandom& random, double sides, double hole) {
    const double n = std::max(sides, 3.0);
    const double midAngle = 2 * kPi / n;
    const double tanEdge = std::tan(kPi / 2 + midAngle / 2);
    const double spread = 13.0 / std::pow(n, 1.3), spreadNorm = 2.0 * std::atan(spread / -2.0);
    const double angleInSide = std::atan(spread * (random.unit() - 0.5)) / spreadNorm + 0.5;
    const double side = std::fmod(std::trunc(random.unit() * 32767), n);
    double angle = (angleInSide + side) * midAngle;
    double x = std::sin(angle), y = std::cos(angle);
    // Into (0, midAngle] by repeated subtraction, as JWildfire: the angle is below n·midAngle.
    for (double k = 0; k <= n && angle > midAngle; ++k)
        angle -= midAngle;
    const double edgeX = tanEdge / (tanEdge - std::tan(angle)), edgeY = edgeX * std::tan(angle);
    const double outer = std::sqrt(edgeX * edgeX + edgeY * edgeY), inner = hole * outer;
    const double radius = inner + std::sqrt(random.unit()) * (outer - inner);
    x *= radius;
    y *= radius;
    const double c = std::cos(midAngle / 2), s = std::sin(midAngle / 2);
    return {c * x - s * y, s * x + c * y};
}

// ---- gpattern ----

inline constexpr std::size_t kPatternTextLimit = 4096; // bytes of the side counts read; the rest is cut

// Java's Integer.parseInt of one item of the list, or nothing where Java throws.
std::optional<double> parseJavaInt(std::string_view item) {
    std::size_t i = 0;
    const bool negative = !item.empty() && item[0] == '-';
    if (!item.empty() && (item[0] == '-' || item[0] == '+')) i = 1;
    if (i == item.size()) return std::nullopt;
    double value = 0;
    for (; i < item.size(); ++i) {
        if (item[i] < '0' || item[i] > '9') return std::nullopt;
        value = value * 10 + (item[i] - '0');
        if (value > 2147483648.0) return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > 2147483647.0) return std::nullopt;
    return value;
}

// The side counts of gpattern's rows: its text split at commas as Java's String.split does (trailing
// empty items dropped), each item a whole number from 3 to 20, anything else 3.
std::vector<double> patternSides(std::string_view text) {
    std::vector<std::string_view> items;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        items.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (text.empty()) items = {text};
    while (!text.empty() && !items.empty() && items.back().empty())
        items.pop_back();
    std::vector<double> sides;
    for (std::string_view item : items) {
        const double n = parseJavaInt(item).value_or(0);
        sides.push_back(n > 20 || n < 3 ? 3 : n);
    }
    return sides;
}

// gpattern's grid of cells. JWildfire walks columns left to right and in each column rows bottom to top,
// and for each cell draws from its seeded java.util.Random the cell's offset (randPos) and radius
// (randSize), then adds its outline polygon (when `ouline`) and its filled polygon (when `fill`, drawing
// its colour). Every cell takes the same number of draws, so the k-th cell's draws are found by jumping
// the generator ahead: the grid keeps only the column and row positions, not the up to two million
// polygons.
struct PolygonPattern final : VariationTables {
    std::vector<double> columns, rows; // x of each column, y of each row, as JWildfire sums them
    std::vector<double> sides;         // sides of row k: sides[k % size]
    std::int64_t seed = 0;
    bool outline = false, fill = false;
    double halfWidth = 0;              // (float) lineheight/2, the radius before randSize
    double randPos = 0, randSize = 0;  // the spreads of a cell's offset and radius
    double cosAngle = 1, sinAngle = 0; // of the polygons' turn
    double colour = 0, colourSpeed = 1, outlineColour = 0;
    double shapes() const { return double(columns.size()) * double(rows.size()) * (outline + fill); }
};

std::shared_ptr<const VariationTables> buildPolygonPattern(const VariationTerm& term) {
    auto pattern = std::make_shared<PolygonPattern>();
    const double* p = term.params.data();
    pattern->seed = std::int64_t(javaInt(p[0]));
    const double width = limitValue(p[1], 0, 10), height = limitValue(p[2], 0, 10);
    const double lineHeight = limitValue(p[3], 0.01, 1.5);
    const double angle = p[4] * kPi / 180.0;
    pattern->cosAngle = std::cos(angle);
    pattern->sinAngle = std::sin(angle);
    pattern->randPos = p[5];
    pattern->randSize = limitValue(p[6], -1, 1);
    pattern->fill = javaInt(limitValue(p[7], 0, 1)) == 1;
    pattern->outline = javaInt(limitValue(p[8], 0, 1)) == 1;
    pattern->colour = limitValue(p[9], 0, 1);
    pattern->colourSpeed = limitValue(p[10], 0, 1);
    pattern->outlineColour = limitValue(p[11], 0, 1);
    pattern->halfWidth = double(float(lineHeight / 2));
    const std::string_view text = term.texts.empty()
                                      ? std::string_view()
                                      : std::string_view(term.texts[0]).substr(0, kPatternTextLimit);
    pattern->sides = patternSides(text);
    if (pattern->sides.empty()) return pattern;
    // lineheight is at least 0.01 and width and height at most 10: at most about a thousand of each.
    for (double x = 0; x <= width; x += lineHeight)
        pattern->columns.push_back(x);
    for (double y = 0; y <= height; y += lineHeight)
        pattern->rows.push_back(y);
    return pattern;
}

// A random polygon of the pattern (JWildfire's getPrimitive: a uniform index into its list) and a random
// point in it, turned by `angle` and scaled by its radius about its centre. The weight is not applied, as
// in JWildfire; the point takes the polygon's colour.
Vec2 gpattern(const VariationArgs& a) {
    const auto* pattern = static_cast<const PolygonPattern*>(a.tables);
    const double nan = std::nan("");
    if (!pattern || pattern->shapes() < 1) return {nan, nan};
    const double perCell = pattern->outline + pattern->fill;
    const double index = std::min(std::trunc(a.unit() * pattern->shapes()), pattern->shapes() - 1);
    const double cell = std::floor(index / perCell);
    const bool isOutline = pattern->outline && index - cell * perCell == 0;
    const double rowCount = double(pattern->rows.size());
    const double column = std::floor(cell / rowCount), row = cell - column * rowCount;
    // The cell's draws: two nextDouble a cell, and one more for a filled one's colour.
    JavaRandom java(pattern->seed);
    java.skip(std::uint64_t(cell) * std::uint64_t(2 * (2 + pattern->fill)));
    const double x = pattern->columns[std::size_t(column)] +
                     (-pattern->randPos + (pattern->randPos + pattern->randPos) * java.nextDouble());
    const double radius = pattern->halfWidth +
                          (-pattern->randSize + (pattern->randSize + pattern->randSize) * java.nextDouble());
    const double y = pattern->rows[std::size_t(row)];
    double colour = pattern->outlineColour;
    if (!isOutline) colour = std::fmod(pattern->colour + pattern->colourSpeed * java.nextDouble(), 1.0);
    const double sides = pattern->sides[std::size_t(std::fmod(row, double(pattern->sides.size())))];
    const Vec2 q = drawInPolygon(a.random, sides, isOutline ? 1.0 : 0.0);
    if (a.colour) *a.colour = colour;
    const double c = pattern->cosAngle, s = pattern->sinAngle;
    return {q.x * radius * c + q.y * radius * s + x, -q.x * radius * s + q.y * radius * c + y};
}

constexpr VariationParam kGpatternParams[] = {{"gpattern_seed", 10000},
                                              {"gpattern_width", 4},
                                              {"gpattern_height", 2},
                                              {"gpattern_lineheight", 0.15},
                                              {"gpattern_angle", 0},
                                              {"gpattern_randPos", 0},
                                              {"gpattern_randSize", 0},
                                              {"gpattern_fill", 1},
                                              {"gpattern_ouline", 0},
                                              {"gpattern_fill color", 0},
                                              {"gpattern_fill color speed", 1},
                                              {"gpattern_outline color", 0}};
constexpr VariationTextParam kGpatternTexts[] = {{"gpattern_string", "3,4,5,6,5,4,3"}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::Gpattern, "gpattern", kGpatternParams, false, false, kGpatternTexts}, gpattern, buildPolygonPattern},
};

} // namespace

std::span<const VariationRow> jwildfirePatternVariations() {
    return kRows;
}

} // namespace qm::flame
