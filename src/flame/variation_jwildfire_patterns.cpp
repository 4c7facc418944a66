// JWildfire's patterns after Jesus Sosa that are built once and then drawn from: gpattern (rows of
// polygons), lsystem_js (a turtle's drawing of an L-system) and mandala (integer rotations coloured by the
// lengths of their cycles, after Steve Witham), each from its src/org/jwildfire/create/tina/variation/
// *Func.java. Parameter names and defaults are JWildfire's.
//
// JWildfire builds a list of shapes in init() and at each call draws a random point in one shape of the
// list: a random one (gpattern, mandala) or the next in order (lsystem_js, whose cursor is state kept
// between calls: here a random one too, so that each is drawn as often). Here the structure is built once per
// term (buildTables), bounded in time and memory whatever the parameters, and each call only reads it; where
// the structure comes from a seeded java.util.Random, its sequence is ported exactly.

#include "flame/variation_kit.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <numeric>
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

// ---- lsystem_js ----

// JWildfire's presets (its lsystems.txt, lsystem_js_presetId picks one), with the comments left out: each
// preset is the text from its "##NN" to the first "}" after it, read as a grammar.
constexpr std::string_view kLsystemPresets = R"lsys(##01
Hilbert {
angle 4
axiom X
X=-YF+XFX+FY-
Y=+XF-YFY-FX+
}
##02
Koch{
Angle 6
Axiom F
F=F+F--F+F
}
##03
KochIsland {
angle 4
axiom F+F+F+F
F=F+F-F-FFF+F+F-F
}
##04
KochSnowflake {
angle 6
axiom F--F--F
F=F-F++F-F
}
##05
Peano {
angle 4
axiom F
F=FF+F+F+FF+F+F-F
}
##06
SierpinskiCarpet {
Angle 4
Axiom F
F=F+F-F-F-G+F+F+F-F
G=GGG
}
##07
SierpinskiTriangle {
angle 6
axiom FXF--FF--FF
F=FF
X=--FXF++FXF++FXF--
}
##08
Alfonseca {
Angle 16
Axiom A
A=f-[A+A]+f[+fA]-A
f=ff
}
##09
ADH155 {
Angle 45
Axiom f
f=f++++++++++f--------------------f++++++++++f
}
##10
Crystal {
angle  4
axiom  F+F+F+F
F=FF+F++F+F
}
##11
Cross5c {
Angle 4
Axiom x
x=fx+fy-fx-fxfy+
y=-fxfy+fy+fx-fy
f=3
}
##12
Fass1 {
angle 4
axiom -L
L=LF+RFR+FL-F-LFLFL-FRFR+
R=-LFLF+RFRFR+F+RF-LFL-FR
}
##13
Hex-7-b {
angle 12
axiom fx
f=
x=-f++f-x-f--f+y---f--f+y+f++f-x+++f++f-x-f++f-x+++f--f+y--
y=+f++f-x-f--f+y+f--f+y---f--f+y---f++f-x+++f++f-x+++f--f+y
}
##14
Board {
angle  4
axiom  F+F+F+F
F = FF+F+F+F+FF
}
##15
Sphinx {
Angle 6
Axiom X
X=+FF-YFF+FF--FFF|X|F--YFFFYFFF|
Y=-FF+XFF-FF++FFF|Y|F++XFFFXFFF|
F=GG
G=GG
}
##16
PT7
Angle 3
Axiom D\90D[A]\90D[B]\90D
A=/67.38@.3846D[A]\90D[B]\90D\90D
B=/157.38@.9231D\90D[A]\90D[B]\90D
}
##17
Seaweed06 {
Angle 22
Axiom F
X=-F[-X]-F[+X]
F=F[-X]F
}
##18
Seaweed08 {
Angle 15
Axiom xy
x=<1+F>1+<1F>1[+y][-y]<1F>1-<1F>1[+y][-y]
y=<1-F>1-<1F>1[+x][-x]<1F>1+<1F>1[+x][-x]
f=<10F[+x][-x][+y][-y]F>10
}
##19
Seaweed05 {
Angle 30
Axiom f
x=--<5F[X][y]++F>5[X][y]
y=++<5F[X][y]--F>5[X][y]
f=<10F[X][y]F>10
}
##20
Sapin3 {
Angle 15
Axiom x
x=>5F[-X][+X]>5F[--X][++X]>5F<5[---X][+++X]
x=F<5[----X][++++X]F<5[-----X][+++++X]
f=c52f@0.9975c32f@0.9935c11F
}
##21
Root {
Angle 23
Axiom X
X=+F[-X]--F[+X]
F=-F[+F]+F[-F]
}
##22
Plant08 {
Angle 10
Axiom F
F=F[+X]F[-Y]
X=S-T
Y=T+S
S=-<2F+<2F-<2FF+<2FF-<2FFF+<2FFF-FFF>2-FFFFF>2+FFFFF>2-FFFFF>2+FFFFF>2-FFFFF>2
T=+<2F-<2F+<2FF-<2FF+<2FFF-<2FFF+FFF>2+FFFFF>2-FFFFF>2+FFFFF>2-FFFFF>2+FFFFF>2
}
##23
PlantsByRoad {
Angle 15
Axiom x
x=+<18F[+x][-x]-F>18[+x][-x]
f=<10ff>10
}
##24
Plant02B {
Angle 50
Axiom x
x=@.95F[s][t]
s=-<2F-<2F-<2FF-<2FFF[s][t]
s=-<2F[s][t]F[s][t]F[s][t]F[s][t]F>2[s][t]
s=-@.95F[s][t]@.95F[s][t]@.95F[s][t]>2
s=-@.95F[s][t]@.95F[s][t]>2-@.95F[s][t]
t=+<2F+<2F+<2FF+<2FFF[s][t]
t=+<2F[s][t]F[s][t]F[s][t]F[s][t]F>2[s][t]
t=+@.95F[s][t]@.95F[s][t]@.95F[s][t]>2
t=+@.95F[s][t]@.95F[s][t]>2+@.95F[s][t]
f=fffff
}
##25
Leaves4 {
Angle 30
Axiom x
x=F[++++s][----t]@.9326F[+++s][---t]
x=@.8557F[++s][--t]@.7788F[+s][-t
s=+<5F[++s][---s]-<5F[++s][---s]-<5@.9326F[++s][---s]
s=-@.8557F>5[++s][---s]-@.7788F>5[+s][--s]-@.7019F>5[s][-s]
t=-<5F[+++t][--t]+<5F[+++t][--t]+<5@.9326F[+++t][--t]
t=+@.8557F>5[+++t][--t]+@.7788F>5[++t][-t]+@.7019F>5[+t][t]
f=<10F<10F>10F>10
})lsys";

inline constexpr std::size_t kGrammarTextLimit = 65536;   // bytes of a grammar read; the rest is cut
inline constexpr std::size_t kLsystemLengthLimit = 25000; // JWildfire's default tinaLSystemMaxLength
// Iterations run at most: JWildfire runs as many as asked, each up to the length limit.
inline constexpr double kLsystemIterationLimit = 1000;

// The preset JWildfire's getGrammarId gives for `id`: the one numbered `id`, else the last one.
std::string_view lsystemPreset(double id) {
    std::string_view grammar;
    for (std::size_t at = kLsystemPresets.find("##"); at != std::string_view::npos;
         at = kLsystemPresets.find("##", at + 2)) {
        const std::string_view rest = kLsystemPresets.substr(at + 4);
        grammar = rest.substr(0, rest.find('}') + 1);
        const double number = (kLsystemPresets[at + 2] - '0') * 10 + (kLsystemPresets[at + 3] - '0');
        if (number == id) break;
    }
    return grammar;
}

// Java's Double.parseDouble for the plain decimal numbers grammars hold (an optional sign, digits with an
// optional point, an optional exponent, an optional f or d suffix), or nothing where it throws.
std::optional<double> parseJavaDouble(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        digits = true;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            digits = true;
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponent = i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        }
        if (i == exponent) return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'f' || text[i] == 'F' || text[i] == 'd' || text[i] == 'D')) ++i;
    if (i != text.size()) return std::nullopt;
    return std::strtod(std::string(text).c_str(), nullptr);
}

std::vector<std::string_view> whitespaceTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && blank(line[i]))
            ++i;
        std::size_t j = i;
        while (j < line.size() && !blank(line[j]))
            ++j;
        if (j > i) tokens.push_back(line.substr(i, j - i));
        i = j;
    }
    return tokens;
}

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')) out += c;
    return out;
}

// A grammar as JWildfire's LSystem.processFile reads it: its axiom, the successor of each symbol that has
// a rule (the first rule for it), and its turning angle in degrees (360 / the file's "angle").
struct Grammar {
    std::optional<std::string> axiom;
    std::array<std::optional<std::string>, 256> successors;
    double angle = 90;
    bool failed = false; // where JWildfire's reading throws: nothing is drawn
};

// Reads the grammar line by line: a line starting with ';' is skipped, a comment is cut together with the
// character before it (as JWildfire cuts it), the rest is upper-cased; a line with '{' or '}' is skipped;
// one with '=' or AXIOM gives the axiom or a rule for each of its words; one with ANGLE sets the angle.
Grammar readGrammar(std::string_view text) {
    Grammar grammar;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t comment = line.find(';');
        if (comment == 0) continue;
        if (comment != std::string::npos) line = line.substr(0, comment - 1);
        for (char& c : line)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (line.find('{') != std::string::npos || line.find('}') != std::string::npos) continue;
        const std::vector<std::string_view> tokens = whitespaceTokens(line);
        if (line.find('=') != std::string::npos || line.find("AXIOM") != std::string::npos) {
            // Every word but AXIOM and the axiom adds the line's rule again; once is enough, as the first
            // rule for a symbol is the one applied.
            bool ruleRead = false;
            for (std::size_t k = 0; k < tokens.size(); ++k) {
                if (tokens[k] == "AXIOM") {
                    if (++k == tokens.size()) return grammar.failed = true, grammar;
                    grammar.axiom = std::string(tokens[k]);
                    continue;
                }
                if (ruleRead) continue;
                ruleRead = true;
                const std::size_t equals = line.find('=');
                if (equals == std::string::npos) return grammar.failed = true, grammar;
                const std::string lhs = withoutBlanks(std::string_view(line).substr(0, equals));
                if (lhs.empty()) return grammar.failed = true, grammar;
                auto& successor = grammar.successors[static_cast<unsigned char>(lhs[0])];
                if (!successor) successor = withoutBlanks(std::string_view(line).substr(equals + 1));
            }
        } else {
            for (std::size_t k = 0; k < tokens.size(); ++k) {
                if (tokens[k] != "ANGLE") continue;
                if (++k == tokens.size()) return grammar.failed = true, grammar;
                if (tokens[k] == "=" && ++k == tokens.size()) return grammar.failed = true, grammar;
                const std::optional<double> value = parseJavaDouble(tokens[k]);
                if (!value) return grammar.failed = true, grammar;
                grammar.angle = 360.0 / *value;
            }
        }
    }
    if (!grammar.axiom) grammar.failed = true; // JWildfire rewrites no axiom: it throws
    return grammar;
}

// The string after `iterations` rewritings, as Productions.iterate: each symbol replaced by its rule's
// successor at once; an iteration that would pass the length limit at any point of its right-to-left
// rewriting is dropped and ends the rewriting, leaving the last whole one (the empty string for none).
std::string rewrite(const Grammar& grammar, double iterations) {
    std::string current = *grammar.axiom, result;
    iterations = std::min(iterations, kLsystemIterationLimit);
    for (double i = 0; i < iterations; ++i) {
        // The length of the string part-rewritten from the right, at each symbol: the symbols before it
        // and the successors from it on.
        std::size_t suffix = 0;
        bool tooLong = false;
        for (std::size_t k = current.size(); k-- > 0;) {
            const auto& successor = grammar.successors[static_cast<unsigned char>(current[k])];
            suffix += successor ? successor->size() : 1;
            if (k + suffix > kLsystemLengthLimit) {
                tooLong = true;
                break;
            }
        }
        if (tooLong) break;
        std::string next;
        next.reserve(suffix);
        for (char c : current) {
            const auto& successor = grammar.successors[static_cast<unsigned char>(c)];
            if (successor)
                next += *successor;
            else
                next += c;
        }
        const bool unchanged = next == current && i > 0; // the rest of the iterations give the same
        current = std::move(next);
        result = current;
        if (unchanged) break;
    }
    return result;
}

// The number at `at` as JWildfire's Render reads it (the regular expression [0-9]*\.?[0-9]* from there,
// then Double.parseDouble): its value and length, or nothing where parseDouble throws.
std::optional<std::pair<double, std::size_t>> turtleNumber(std::string_view s, std::size_t at) {
    std::size_t end = at;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9')
        ++end;
    if (end < s.size() && s[end] == '.') ++end;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9')
        ++end;
    const std::optional<double> value = parseJavaDouble(s.substr(at, end - at));
    if (!value) return std::nullopt;
    return std::pair{*value, end - at};
}

struct ColouredSegment {
    Segment segment;
    double colour; // the turtle's colour when it drew the segment
};

struct LsystemDrawing final : VariationTables {
    std::vector<ColouredSegment> segments; // in the order the turtle drew them
};

struct TurtleState {
    double x = 0, y = 0, heading = 0, step = 0, colour = 0; // heading in degrees from the x axis
};

// The turtle's walk over the string, as JWildfire's Render.render: F or D draws a step, M or G moves one,
// + and - turn by the angle (the other way after !), | turns half round, [ and ] push and pop the turtle,
// \n and /n turn by n degrees, @n (@Qn, @In, @IQn, @QIn) scales the step, <n, >n and Cn add to, take from
// or set the colour (n/256). Where JWildfire's walk throws (a ] with nothing pushed, a missing number) it
// stops there, keeping what it drew.
std::vector<ColouredSegment> walkTurtle(std::string_view s, double turn, double step) {
    std::vector<ColouredSegment> segments;
    std::vector<TurtleState> stack;
    TurtleState turtle;
    turtle.step = step;
    double renderStep = step, sign = 1;
    const auto forward = [&](bool draw) {
        const double oldX = turtle.x, oldY = turtle.y;
        turtle.step = renderStep;
        const double radians = turtle.heading * (kPi / 180);
        turtle.x += renderStep * std::cos(radians);
        turtle.y += renderStep * std::sin(radians);
        if (draw) segments.push_back({{oldX, oldY, turtle.x, turtle.y}, turtle.colour});
    };
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        switch (c) {
        case 'D':
        case 'F':
            forward(true), ++i;
            break;
        case 'M':
        case 'G':
            forward(false), ++i;
            break;
        case '+':
            turtle.heading += turn * sign, ++i;
            break;
        case '-':
            turtle.heading -= turn * sign, ++i;
            break;
        case '|':
            turtle.heading += 180, ++i;
            break;
        case '!':
            sign = -sign, ++i;
            break;
        case '[':
            stack.push_back(turtle), ++i;
            break;
        case ']':
            if (stack.empty()) return segments;
            turtle = stack.back();
            stack.pop_back();
            renderStep = turtle.step;
            ++i;
            break;
        case '/':
        case '\\': {
            const auto number = turtleNumber(s, i + 1);
            if (!number) return segments;
            turtle.heading += (c == '\\' ? 1 : -1) * number->first * sign;
            i += number->second + 1;
            break;
        }
        case '@': {
            std::size_t k = i + 1;
            std::string mode;
            for (int pass = 0; pass < 2; ++pass) {
                if (k >= s.size()) return segments;
                if (s[k] == 'Q' || s[k] == 'I') mode += s[k++];
            }
            const auto number = turtleNumber(s, k);
            if (!number) return segments;
            const double v = number->first;
            if (mode.empty())
                renderStep *= v;
            else if (mode == "Q")
                renderStep *= std::sqrt(v);
            else if (mode == "I")
                renderStep *= 1.0 / v;
            else if (mode == "IQ")
                renderStep *= 1.0 / std::sqrt(v);
            else if (mode == "QI")
                renderStep *= std::sqrt(v) * 1.0 / v;
            if (mode.empty() || mode == "Q" || mode == "I" || mode == "IQ" || mode == "QI")
                turtle.step = renderStep;
            i = k + number->second;
            break;
        }
        case '<':
        case '>':
        case 'C': {
            const auto number = turtleNumber(s, i + 1);
            if (!number) return segments;
            const double v = number->first / 256.0;
            turtle.colour = c == '<' ? turtle.colour + v : c == '>' ? turtle.colour - v : v;
            i += number->second + 1;
            break;
        }
        default:
            ++i;
            break;
        }
    }
    return segments;
}

std::shared_ptr<const VariationTables> buildLsystemDrawing(const VariationTerm& term) {
    auto drawing = std::make_shared<LsystemDrawing>();
    const double* p = term.params.data();
    const double presetId = javaInt(p[3]);
    const std::string_view text = presetId != -1 ? lsystemPreset(presetId)
                                  : term.texts.empty()
                                      ? std::string_view()
                                      : std::string_view(term.texts[0]).substr(0, kGrammarTextLimit);
    const Grammar grammar = readGrammar(text);
    if (grammar.failed) return drawing;
    const std::string expanded = rewrite(grammar, javaInt(p[0]));
    drawing->segments = walkTurtle(expanded, p[2] == 0 ? grammar.angle : p[2], p[1]);
    return drawing;
}

// A random segment of the drawing (JWildfire walks them in order, one a call) and a point on it, or about
// its first end, as the line-drawn curves draw; with color_mode the point takes the segment's colour (0
// when neither lines nor points are shown).
Vec2 lsystemJs(const VariationArgs& a) {
    const auto* drawing = static_cast<const LsystemDrawing*>(a.tables);
    const double nan = std::nan("");
    if (!drawing || drawing->segments.empty()) return {nan, nan};
    const double count = double(drawing->segments.size());
    const ColouredSegment& chosen =
        drawing->segments[std::size_t(std::min(std::trunc(a.unit() * count), count - 1))];
    const Vec2 v = drawOnSegment(a, a.p + 4, chosen.segment);
    if (a.colour && javaRoundedInt(a.p[8]) >= 1)
        *a.colour = javaInt(a.p[4]) + javaInt(a.p[6]) == 0 ? 0 : chosen.colour;
    return {a.w * v.x, a.w * v.y};
}

// ---- mandala ----

// Java's int arithmetic, which wraps.
std::int32_t wrapToInt(std::int64_t v) {
    return std::int32_t(std::uint32_t(std::uint64_t(v)));
}

// Java's (int) Math.round(v): the nearest whole number, halves up, NaN 0, saturating at the long range, then
// the long's low 32 bits.
std::int32_t javaRoundToInt(double v) {
    if (v != v) return 0;
    const double below = std::floor(v);
    const double rounded = v - below >= 0.5 ? below + 1 : below;
    if (rounded >= 9223372036854775807.0) return wrapToInt(INT64_MAX);
    if (rounded <= -9223372036854775808.0) return wrapToInt(INT64_MIN);
    return wrapToInt(std::int64_t(rounded));
}

// java.awt.Color.HSBtoRGB in its float arithmetic: red, green and blue from 0 to 255.
std::array<int, 3> hsbToRgb(float hue, float saturation, float brightness) {
    if (saturation == 0) {
        const int v = int(brightness * 255.0f + 0.5f);
        return {v, v, v};
    }
    const float h = (hue - float(std::floor(hue))) * 6.0f;
    const float f = h - float(std::floor(h));
    const float p = brightness * (1.0f - saturation);
    const float q = brightness * (1.0f - saturation * f);
    const float t = brightness * (1.0f - (saturation * (1.0f - f)));
    const auto channel = [](float v) { return int(v * 255.0f + 0.5f); };
    switch (int(h)) {
    case 0:
        return {channel(brightness), channel(t), channel(p)};
    case 1:
        return {channel(q), channel(brightness), channel(p)};
    case 2:
        return {channel(p), channel(brightness), channel(t)};
    case 3:
        return {channel(p), channel(q), channel(brightness)};
    case 4:
        return {channel(t), channel(p), channel(brightness)};
    case 5:
        return {channel(brightness), channel(p), channel(q)};
    default:
        return {0, 0, 0};
    }
}

// The hue of java.awt.Color.RGBtoHSB, in its float arithmetic.
float rgbHue(const std::array<int, 3>& rgb) {
    const int r = rgb[0], g = rgb[1], b = rgb[2];
    const int cmax = std::max({r, g, b}), cmin = std::min({r, g, b});
    const float saturation = cmax != 0 ? float(cmax - cmin) / float(cmax) : 0.0f;
    if (saturation == 0) return 0.0f;
    const float span = float(cmax - cmin);
    const float redc = float(cmax - r) / span, greenc = float(cmax - g) / span,
                bluec = float(cmax - b) / span;
    float hue = r == cmax ? bluec - greenc : g == cmax ? 2.0f + redc - bluec : 4.0f + greenc - redc;
    hue = hue / 6.0f;
    if (hue < 0) hue = hue + 1.0f;
    return hue;
}

inline constexpr int kMandalaMaxSteps = 20000; // RotatorMap's max_n_steps
// Skew tables longer than this end the build (JWildfire doubles them without end when a point runs off to
// the int range, as for num 8 over denom 16); the longest ordinary maps need some tens of thousands
// (32 017 for Minsky's at width 1000 with the largest extra skew).
inline constexpr std::int64_t kMandalaMapLimit = std::int64_t(1) << 17;
// Turns (three skews each) a build takes at most, for each screen pixel: an ordinary picture takes a few
// a pixel (2 to 20 for the usual ratios, whatever the width). Where a wobble or a large wrapped range makes
// orbits that stay long off the screen, JWildfire walks them for as long as they take (hundreds of
// millions of turns); here the pixels not counted when the budget is spent take the count of a cycle not
// found, kMandalaMaxSteps + 1, as if the step limit were lower for them.
inline constexpr std::int64_t kMandalaTurnsPerPixel = 64;

// mandala's picture: for each screen pixel, the length of its rotation cycle (the count of its colour).
//
// RotatorMap.drawMap lists every screen pixel once, in the order its walks reach them, each with the
// number of rotations (denom turns of 2π·num/denom, three skews a turn) that bring it back, or
// kMandalaMaxSteps + 1 where 20000 do not. As a uniform draw from the list does not depend on its order,
// the picture keeps the counts in raster order (column by column, as drawMap's scan). A count is found
// from the pixel's orbit under one turn: an orbit of M turns is a cycle of M / gcd(M, denom) rotations
// for each of its points, so each orbit is walked once, not once for every rotation cycle in it; and an
// orbit too long to close is walked on from a new pixel only until it meets a pixel counted before.
struct RotatorPicture final : VariationTables {
    std::vector<std::uint16_t> steps; // [column · width + row], 1 to kMandalaMaxSteps + 1
    double width = 300, size = 0.6;
    bool direct = false; // colour id 0: the colour itself, else its hue as the colour coordinate
};

// Sosa's port of Steve Witham's mandala: integer points turned by three skews (or Minsky's two), the
// skews' integer tables as RotatorMap builds them (a wobble varies the angle with the coordinate, a wrap
// range folds the plane into a torus, an extra skew shifts x).
class RotatorMap {
  public:
    RotatorMap(int width, int num, int denom, bool minsky, double wobble, double wrapRange, int extraSkew)
        : width_(width), num_(num), denom_(denom), minsky_(minsky), wobble_(wobble), wrapRange_(wrapRange),
          extraSkew_(extraSkew) {}

    // Fills `picture.steps`; false (and no counts) where the tables would pass their limit.
    bool draw(RotatorPicture& picture);

  private:
    bool setUpSkews();
    bool adjust(std::int32_t& v); // adjust_skew_maps: into the tables' range, or false past the limit
    void fillTables();
    bool turn(std::int32_t& px, std::int32_t& py); // one turn, the three skews; false past the tables' limit
    void reduceSkews();

    int width_, num_, denom_;
    bool minsky_;
    double wobble_, wrapRange_;
    int extraSkew_;
    int showBase_ = 0;
    std::int32_t size_ = 0, base_ = 0, min_ = 0, max_ = 0;
    bool stale_ = true;
    bool reduced_ = false; // the skews taken modulo the wrapped range (reduceSkews)
    std::vector<std::int32_t> hskew1_, vskew_, hskew2_;
};

void RotatorMap::fillTables() {
    min_ = -base_;
    max_ = min_ + size_ - 1;
    hskew1_.assign(std::size_t(size_), 0);
    vskew_.assign(std::size_t(size_), 0);
    hskew2_.assign(std::size_t(size_), 0);
    const double lowAngle = num_ / ((1 + wobble_) * denom_), highAngle = num_ / ((1 - wobble_) * denom_);
    const double wobbleFrequency = 1 / 512.0;
    for (std::int32_t i = -base_; i + base_ < size_; ++i) {
        const double x = i * 2 * kPi * wobbleFrequency;
        const double angle = kPi * 2 * (lowAngle - (std::cos(x) - 1) / 2 * (highAngle - lowAngle));
        const std::size_t k = std::size_t(i + base_);
        if (minsky_) {
            const double epsilon = std::sqrt(2 * (1 - std::cos(angle)));
            hskew1_[k] = wrapToInt(-std::int64_t(javaRoundToInt(epsilon * i + .00000001)) + extraSkew_);
            vskew_[k] = javaRoundToInt(epsilon * i + .00000001);
            hskew2_[k] = 0;
        } else {
            const double s = std::sin(angle), c = (std::cos(angle) - 1) / s;
            hskew1_[k] = javaRoundToInt(c * i);
            vskew_[k] = javaRoundToInt(s * i + .00000001);
            hskew2_[k] = wrapToInt(std::int64_t(hskew1_[k]) + extraSkew_);
        }
    }
    stale_ = false;
}

bool RotatorMap::adjust(std::int32_t& v) {
    if (wrapRange_ == 0.0) {
        while (std::int64_t(base_) + v < 0 || std::int64_t(base_) + v >= size_) {
            if (std::int64_t(size_) * 2 > kMandalaMapLimit) return false;
            size_ *= 2;
            base_ = size_ / 2;
            stale_ = true;
        }
    }
    if (stale_) fillTables();
    // v - size · floor((base + v) / size), base + v in Java's int arithmetic; the quotient of two ints is
    // exact enough in a double that its floor is the integers' floor division.
    const std::int64_t sum = wrapToInt(std::int64_t(base_) + v);
    const std::int64_t turns = sum >= 0 ? sum / size_ : -((-sum + size_ - 1) / size_);
    v = wrapToInt(std::int64_t(v) - std::int64_t(size_) * turns);
    return true;
}

bool RotatorMap::setUpSkews() {
    const int biggest = width_;
    const double mapSize = wrapRange_ == 0.0 ? double(biggest) * 2 : javaInt(biggest * wrapRange_);
    if (mapSize > double(kMandalaMapLimit)) return false;
    size_ = std::int32_t(mapSize) | 1;
    base_ = size_ / 2;
    if (base_ + (showBase_ + biggest) > size_) base_ = -(showBase_ + biggest) + size_;
    stale_ = true;
    std::int32_t zero = 0;
    return adjust(zero);
}

bool RotatorMap::turn(std::int32_t& px, std::int32_t& py) {
    if (reduced_) {
        const auto skew = [this](std::int32_t v, std::int32_t by) {
            return v + by > max_ ? v + by - size_ : v + by;
        };
        px = skew(px, hskew1_[std::size_t(py + base_)]);
        py = skew(py, vskew_[std::size_t(px + base_)]);
        px = skew(px, hskew2_[std::size_t(py + base_)]);
        return true;
    }
    const auto inRange = [this](std::int32_t v) { return v >= min_ && v <= max_; };
    px = wrapToInt(std::int64_t(px) + hskew1_[std::size_t(py + base_)]);
    if (!inRange(px) && !adjust(px)) return false;
    py = wrapToInt(std::int64_t(py) + vskew_[std::size_t(px + base_)]);
    if (!inRange(py) && !adjust(py)) return false;
    px = wrapToInt(std::int64_t(px) + hskew2_[std::size_t(py + base_)]);
    return inRange(px) || adjust(px);
}

// In a wrapped range the tables stay as they are: where no sum can leave Java's int range, each skew may
// be taken modulo the range, after which one subtraction brings a point back into it.
void RotatorMap::reduceSkews() {
    if (wrapRange_ == 0.0) return;
    for (const auto* table : {&hskew1_, &vskew_, &hskew2_})
        for (std::int32_t v : *table)
            if (std::abs(std::int64_t(v)) >= (std::int64_t(1) << 30)) return;
    for (auto* table : {&hskew1_, &vskew_, &hskew2_})
        for (std::int32_t& v : *table)
            v = std::int32_t(((std::int64_t(v) % size_) + size_) % size_);
    reduced_ = true;
}

bool RotatorMap::draw(RotatorPicture& picture) {
    showBase_ = -width_ / 2;
    if (!setUpSkews()) return false;
    reduceSkews();
    if (denom_ <= 0) { // no turns to a rotation (denom NaN): every pixel a cycle of one
        picture.steps.assign(std::size_t(width_) * std::size_t(width_), 1);
        return true;
    }
    const int offset = -showBase_;
    const int minShow = showBase_, maxShow = showBase_ + width_ - 1;
    std::vector<std::uint16_t>& steps = picture.steps;
    steps.assign(std::size_t(width_) * std::size_t(width_), 0);
    const auto at = [&](int x, int y) {
        return std::size_t(x + offset) * std::size_t(width_) + std::size_t(y + offset);
    };
    const std::int64_t maxTurns = std::int64_t(kMandalaMaxSteps) * denom_;
    std::int64_t budget = kMandalaTurnsPerPixel * std::int64_t(width_) * width_;
    std::vector<std::size_t> path; // the orbit's screen pixels
    for (int x = minShow; x <= maxShow && budget > 0; ++x)
        for (int y = minShow; y <= maxShow && budget > 0; ++y) {
            if (steps[at(x, y)] != 0) continue;
            path.assign(1, at(x, y));
            std::int32_t px = x, py = y;
            std::int64_t orbit = 0; // the orbit's length in turns, 0 for longer than maxTurns
            for (std::int64_t k = 1; k <= maxTurns; ++k) {
                if (!turn(px, py)) return steps.clear(), false;
                if (--budget == 0) break;
                if (px == x && py == y) {
                    orbit = k;
                    break;
                }
                if (px < minShow || px > maxShow || py < minShow || py > maxShow) continue;
                // A pixel counted before lies on an orbit walked before: one too long to close, as a
                // closed one has all its pixels counted, this one's start among them.
                if (steps[at(px, py)] != 0) break;
                path.push_back(at(px, py));
            }
            if (budget == 0) break;
            const std::int64_t rotations =
                orbit == 0 ? kMandalaMaxSteps + 1 : orbit / std::gcd(orbit, std::int64_t(denom_));
            const auto count = std::uint16_t(std::min<std::int64_t>(rotations, kMandalaMaxSteps + 1));
            for (std::size_t pixel : path)
                if (steps[pixel] == 0) steps[pixel] = count;
        }
    for (std::uint16_t& count : steps)
        if (count == 0) count = kMandalaMaxSteps + 1; // not reached within the budget
    return true;
}

// The colour of a cycle of `steps` rotations (RotatorMap's setColorFor_n_steps): black for no cycle
// found, else the hue of the fraction of log(steps), saturation 0.85, full brightness.
std::array<int, 3> cycleColour(int steps) {
    if (steps == kMandalaMaxSteps + 1) return {0, 0, 0};
    const float z = float(std::log(double(steps)));
    const float h = z - float(std::floor(z));
    return hsbToRgb(h, 0.85f, 1.0f);
}

// cycleColour for every count, 0 to kMandalaMaxSteps + 1, worked out once.
const std::vector<std::array<int, 3>>& cycleColours() {
    static const std::vector<std::array<int, 3>> colours = [] {
        std::vector<std::array<int, 3>> table(kMandalaMaxSteps + 2);
        for (int steps = 1; steps <= kMandalaMaxSteps + 1; ++steps)
            table[std::size_t(steps)] = cycleColour(steps);
        return table;
    }();
    return colours;
}

// mandala's parameters as JWildfire's setParameter takes them, in its order (num's adjustment sees the
// default denom, 3): num and denom are moved off a ratio whose double is whole.
struct MandalaSettings {
    int width, num, denom;
    bool minsky;
    int wobblePick, wrapPick, skewPick;
    double size;
    bool direct;
};

MandalaSettings mandalaSettings(const double* p) {
    MandalaSettings m{};
    m.width = int(javaInt(limitValue(p[0], 100, 1000)));
    m.size = limitValue(p[1], 0.0, 1.0);
    double num = p[2];
    if (num < 1) num = 1;
    if (std::fmod(num * 2, 3.0) == 0) num++;
    m.num = int(javaInt(limitValue(num, 1, 15)));
    double denom = p[3];
    if (denom < 3) denom = 3;
    if (std::fmod(m.num * 2.0, denom) == 0) denom++;
    m.denom = int(javaInt(limitValue(denom, 3, 16)));
    m.minsky = javaInt(limitValue(p[4], 0, 1)) == 1;
    m.wobblePick = int(javaInt(limitValue(p[5], 0, 9))) % 9;
    m.wrapPick = int(javaInt(limitValue(p[6], 0, 9))) % 9;
    m.skewPick = int(javaInt(limitValue(p[7], 0, 23))) % 23;
    m.direct = javaInt(limitValue(p[8], 0, 1)) == 0;
    return m;
}

std::shared_ptr<const VariationTables> buildRotatorPicture(const VariationTerm& term) {
    static constexpr double kWrapRanges[] = {0.0, 12.0, 8.0, 6.0, 4.0, 3.0, 2.0, 1.5, 1.0};
    static constexpr int kExtraSkews[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  11, 12, 15,
                                          16, 23, 24, 25, 31, 32, 36, 47, 48, 63, 64};
    auto picture = std::make_shared<RotatorPicture>();
    const MandalaSettings m = mandalaSettings(term.params.data());
    picture->width = m.width;
    picture->size = m.size;
    picture->direct = m.direct;
    const double wobble = m.wobblePick == 0 ? 0.0 : std::pow(10.0, -6.0 + .5 * m.wobblePick);
    RotatorMap map(m.width, m.num, m.denom, m.minsky, wobble, kWrapRanges[m.wrapPick],
                   kExtraSkews[m.skewPick]);
    map.draw(*picture);
    return picture;
}

// A random pixel of the picture (JWildfire's getPrimitive: a uniform index into its list of every screen
// pixel) and a random point in the unit square about it (DrawFunc.plotPolygon with four sides), scaled by
// size, in hundredths about the picture's centre. The point takes its cycle's colour: itself (colour id 0)
// or its hue as the colour coordinate.
Vec2 mandala(const VariationArgs& a) {
    const auto* picture = static_cast<const RotatorPicture*>(a.tables);
    const double nan = std::nan("");
    if (!picture || picture->steps.empty()) return {nan, nan};
    const double count = double(picture->steps.size());
    const double index = std::min(std::trunc(a.unit() * count), count - 1);
    const double column = std::floor(index / picture->width), row = index - column * picture->width;
    const Vec2 q = drawInPolygon(a.random, 4, 0.0);
    const double centre = std::trunc(picture->width / 2);
    const std::array<int, 3>& rgb = cycleColours()[picture->steps[std::size_t(index)]];
    if (picture->direct)
        setDirectColour(a, rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0);
    else if (a.colour)
        *a.colour = double(rgbHue(rgb));
    return {0.01 * a.w * (q.x * picture->size + column - centre),
            0.01 * a.w * (q.y * picture->size + row - centre)};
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

constexpr VariationParam kLsystemJsParams[] = {{"lsystem_js_iters", 3},
                                               {"lsystem_js_step", 0.1},
                                               {"lsystem_js_angle", 0},
                                               {"lsystem_js_presetId", -1},
                                               {"lsystem_js_show_lines_param", 1},
                                               {"lsystem_js_line_thickness", 0.5},
                                               {"lsystem_js_show_points_param", 0},
                                               {"lsystem_js_point_thickness_param", 3},
                                               {"lsystem_js_color_mode", 0}};
// JWildfire's default grammar: Anthony Hanmer's Cesaro variation, its comments left out.
constexpr VariationTextParam kLsystemJsTexts[] = {
    {"lsystem_js_grammar",
     "ADH155 {\nAngle 45\nAxiom f\nf=f++++++++++f--------------------f++++++++++f\n}\n"}};

constexpr VariationParam kMandalaParams[] = {
    {"mandala_width", 300},    {"mandala_size", 0.6}, {"mandala_num", 1},
    {"mandala_denom", 3},      {"mandala_minsky", 0}, {"mandala_wobble", 0},
    {"mandala_wrap_range", 0}, {"mandala_hskew", 0},  {"mandala_color id", 1}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::Gpattern, "gpattern", kGpatternParams, false, false, kGpatternTexts}, gpattern, buildPolygonPattern},
    {{V::LsystemJs, "lsystem_js", kLsystemJsParams, false, false, kLsystemJsTexts},
     lsystemJs,
     buildLsystemDrawing},
    {directColourRow(V::Mandala, "mandala", kMandalaParams), mandala, buildRotatorPicture},
};

} // namespace

std::span<const VariationRow> jwildfirePatternVariations() {
    return kRows;
}

} // namespace qm::flame
