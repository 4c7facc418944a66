// JWildfire's plots of a formula (polarplot2d_wf, yplot2d_wf) and the variations the user packs use beside
// them: prepost_circlize, inversion, nsudoku and complex, each as JWildfire writes it
// (src/org/jwildfire/create/tina/variation/*Func.java and plot/*Func.java), in its 2D sense (z = 0 in,
// z dropped out). Parameter names and defaults are JWildfire's; a parameter it rounds or clamps when it
// is set is rounded or clamped here, and what it builds once in init() is built once per term
// (prepareTerm), bounded whatever the parameters.

#include "flame/plot_formula.h"
#include "flame/variation_kit.h"

#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace qm::flame {
namespace {

constexpr double kJwfSmallEpsilon = 1e-300; // MathLib.SMALL_EPSILON, which XYZPoint adds to every radius

const Vec2 kNaNPoint{std::nan(""), std::nan("")};

// ---- prepost_circlize ----

// Jeremy Hull's circlize in two stages: before the sum it bends the regular n-gon turned by `rotation`
// degrees onto its circumscribed circle (with `reverse`, the circle onto the n-gon), and after the sum it
// bends back; the weight is how far (0 keeps the point, 1 bends it all the way). Evaluated outside a
// plan (Normal stage), it is the second half, JWildfire's transform().
Vec2 prepostCirclize(const VariationArgs& a) {
    const double n = std::clamp(javaRoundedInt(a.p[0]), 3.0, 50.0);
    const double rotation = a.p[1] * kPi / 180;
    const bool reverse = std::clamp(javaRoundedInt(a.p[2]), 0.0, 1.0) == 1;
    const double piOverN = kPi / n;
    const double theta = a.phi(), r = a.r + kJwfSmallEpsilon;
    const double factor =
        std::cos(piOverN) /
        std::cos((theta - rotation) - piOverN * (2 * std::floor(n * (theta - rotation) / (2 * kPi)) + 1));
    // The pre stage applies JWildfire's invtransform: the inverse of what the post stage applies.
    const bool ontoCircle = (a.stage == VariationStage::Pre) != reverse;
    const double bent = ontoCircle ? r / factor : r * factor;
    const double radius = (1 - a.w) * r + a.w * bent;
    return {radius * std::cos(theta), radius * std::sin(theta)};
}

// ---- inversion ----

// Rick Sidwell's and CozyG's inversion in a shape: the point P goes to O + (d(O, S)² / d(O, P)²)·P, S
// where the ray from the origin O through P meets the shape's boundary (the farthest such point for a
// rhodonea, which may cross itself), the distances p-norms. Modes restrict the inversion to the inside
// or outside of the shape or of a ring about it; a share of the points may be drawn on the boundary
// (draw_shape) or pass unchanged (passthrough). JWildfire's on-screen guides are never part of a render.
enum class InversionShape { Circle, Ellipse, Hyperbola, RegularPolygon, Rhodonea, SuperEllipse, SuperShape };

// The most half turns a rhodonea's farthest-point search takes (JWildfire takes period / 2π of them, which
// a hostile denominator makes as many as it likes); files use a few.
constexpr double kInversionMaxTurns = 1024;

struct InversionParams {
    double scale, rotation;
    InversionShape shape;
    double a, b, c, d, e, f;
};

struct PolarCurvePoint {
    double r, x, y;
};

// The shape's boundary point at angle tin (getCurvePoint).
PolarCurvePoint inversionCurvePoint(const InversionParams& s, double tin) {
    const double t = tin - s.rotation;
    double r = s.scale;
    switch (s.shape) {
    case InversionShape::Circle:
        break;
    case InversionShape::RegularPolygon: {
        const double theta = std::fabs(std::fmod(t, 2 * kPi));
        const double n = std::floor(s.a);
        r = std::cos(kPi / n) / std::cos(std::fmod(theta, 2 * kPi / n) - kPi / n) * s.scale;
        break;
    }
    case InversionShape::Ellipse: {
        const double bc = s.b * std::cos(t), as = s.a * std::sin(t);
        r = (s.a * s.b) / std::sqrt(bc * bc + as * as) * s.scale;
        break;
    }
    case InversionShape::Hyperbola: {
        const double r2 = (s.a * s.a * s.b * s.b) /
                          ((s.b * s.b * std::cos(t) * std::cos(t)) - (s.a * s.a * std::sin(t) * std::sin(t)));
        r = std::sqrt(r2) * s.scale;
        break;
    }
    case InversionShape::SuperEllipse: {
        const double sinPow = std::pow(std::fabs(s.a * std::sin(t)), s.c),
                     cosPow = std::pow(std::fabs(s.b * std::cos(t)), s.c);
        r = (s.a * s.b) / std::pow(sinPow + cosPow, 1.0 / s.c) * s.scale;
        break;
    }
    case InversionShape::SuperShape: {
        const double m = s.c, n1 = s.d, n2 = s.e, n3 = s.f;
        r = std::pow(std::pow(std::fabs(std::cos(m * t / 4) / s.a), n2) +
                         std::pow(std::fabs(std::sin(m * t / 4) / s.b), n3),
                     -1 / n1) *
            s.scale;
        break;
    }
    case InversionShape::Rhodonea:
        r = (std::cos(s.a / s.b * t) + s.c) * s.scale;
        break;
    }
    return {r, r * std::cos(tin), r * std::sin(tin)};
}

// Java's (long) conversion: toward zero, NaN to 0, saturating; as its magnitude, which fits 64 bits.
std::uint64_t javaLongMagnitude(double v) {
    if (v != v) return 0;
    if (v >= 9223372036854775807.0) return 9223372036854775807ull;
    if (v <= -9223372036854775808.0) return 9223372036854775808ull;
    const double t = std::trunc(v);
    return std::uint64_t(t < 0 ? -t : t);
}

// The angle over which the shape closes (Rhodonea.calcPeriod; 2π for the others).
double inversionPeriod(const InversionParams& s) {
    if (s.shape != InversionShape::Rhodonea) return 2 * kPi;
    const double k = s.a / s.b;
    if (std::fmod(k, 1.0) == 0) {
        if (std::fmod(k, 2.0) == 0) return 2 * kPi;
        return s.c != 0 ? 2 * kPi : kPi;
    }
    if (std::fmod(s.a, 1.0) == 0 && std::fmod(s.b, 1.0) == 0) {
        double kn = s.a, kd = s.b;
        // BigInteger.valueOf((long) kn).gcd(BigInteger.valueOf((int) kd)).intValue(): the low 32 bits.
        const std::uint64_t g = std::gcd(javaLongMagnitude(kn), javaLongMagnitude(javaInt(kd)));
        const double gcd = double(std::int32_t(std::uint32_t(g & 0xFFFFFFFFu)));
        if (gcd != 1) {
            kn = kn / gcd;
            kd = kd / gcd;
        }
        if (std::fmod(kn, 2.0) == 0 || std::fmod(kd, 2.0) == 0) return kd * 2 * kPi;
        return kd * kPi;
    }
    return 2 * kPi;
}

// The boundary point the inversion uses at angle tin (getMaxCurvePoint): the farthest of the rhodonea's
// points at tin + i·π.
PolarCurvePoint inversionMaxCurvePoint(const InversionParams& s, double tin) {
    if (s.shape != InversionShape::Rhodonea) return inversionCurvePoint(s, tin);
    PolarCurvePoint out{-0.0001, 0, 0};
    const double turns = std::min(javaInt(inversionPeriod(s) / (2 * kPi)), kInversionMaxTurns);
    for (double i = 0; i < turns; ++i) {
        const PolarCurvePoint p = inversionCurvePoint(s, tin + i * kPi);
        if (std::fabs(p.r) > out.r) out = {std::fabs(p.r), p.x, p.y};
    }
    return out;
}

double pNormSquared(double x, double y, double norm, double mod) {
    if (norm == 2 && mod == 1) return x * x + y * y;
    return std::pow(std::pow(std::fabs(x), norm) + std::pow(std::fabs(y), norm), 2.0 / (norm * mod));
}

// The colour coordinate a measure of the inversion gives (setColor), or none for measure 0 and unknown
// ones. `to` is the moved point (JWildfire measures the xform's running sum: the same where inversion is
// the xform's only variation).
void inversionColour(const VariationArgs& a, const InversionParams& s, Vec2 to,
                     const PolarCurvePoint& curve) {
    const double measure = javaInt(a.p[21]), gradient = javaInt(a.p[22]);
    double low = a.p[23], high = a.p[24];
    double val;
    if (measure == 1) {
        val = std::hypot(to.x - curve.x, to.y - curve.y);
    } else if (measure == 2) {
        val = std::hypot(a.x - curve.x, a.y - curve.y);
    } else if (measure == 3) {
        val = std::hypot(to.x - a.x, to.y - a.y);
    } else if (measure == 4) {
        const double iscale = (s.scale * s.scale) / (a.x * a.x + a.y * a.y);
        const double cx = iscale * a.x * a.w, cy = iscale * a.y * a.w;
        val = std::sqrt(to.x * to.x + to.y * to.y) / std::sqrt(cx * cx + cy * cy);
    } else {
        return;
    }
    if (low > high) std::swap(low, high);
    double colour;
    if (gradient == 2) {
        if (val < low)
            val = high - std::fmod(low - val, high - low);
        else if (val > high)
            val = low + std::fmod(val - low, high - low);
        colour = (val - low) / (high - low) * 255 / 255;
    } else {
        colour = val < low ? 0.0 : val >= high ? 1.0 : (val - low) / (high - low) * 255 / 255;
    }
    if (colour < 0) colour = 0;
    if (colour > 1.0) colour = 1.0;
    if (a.colour) *a.colour = colour;
}

Vec2 inversion(const VariationArgs& a) {
    const double mode = javaInt(a.p[2]);
    InversionParams s{a.p[0], kPi * a.p[1], InversionShape::Circle, a.p[5], a.p[6], a.p[7], a.p[8],
                      a.p[9], a.p[10]};
    if (mode >= 0 && mode <= 6) s.shape = InversionShape(int(mode));
    const double imode = javaInt(a.p[3]);
    const bool hideUninverted = a.p[4] == 1;
    const double ringMode = javaInt(a.p[11]), ringScale = a.p[12];
    const double drawShape = a.p[17], thickness = a.p[18], passthrough = a.p[19];
    if (drawShape > 0 && a.unit() < drawShape) {
        const PolarCurvePoint p = inversionCurvePoint(s, a.unit() * inversionPeriod(s));
        Vec2 out{p.x, p.y};
        if (thickness != 0) {
            out.x += 0.01 * (a.unit() - 0.5) * thickness;
            out.y += 0.01 * (a.unit() - 0.5) * thickness;
        }
        return out;
    }
    if (passthrough > 0 && a.unit() < passthrough) return {a.x, a.y};
    const double tin = std::atan2(a.y, a.x), rin = std::sqrt(a.x * a.x + a.y * a.y);
    const PolarCurvePoint curve = inversionMaxCurvePoint(s, tin);
    bool invert = imode == 1 ? rin > curve.r : imode == 2 ? rin < curve.r : true;
    if (invert && ringMode != 0 && ringScale != 1) {
        double ringMin, ringMax;
        if (ringScale <= s.scale) {
            ringMin = ringScale * s.scale;
            ringMax = (s.scale * s.scale) / ringMin;
        } else {
            ringMax = ringScale * s.scale;
            ringMin = (s.scale * s.scale) / ringMax;
        }
        if (ringMode == 1)
            invert = rin >= ringMin && rin <= ringMax;
        else if (ringMode == 2)
            invert = rin <= ringMin || rin >= ringMax;
    }
    if (!invert) {
        // JWildfire hides the point with hide_uninverted; a sum of variations cannot: it goes to the origin.
        if (hideUninverted) return {0, 0};
        return {a.x, a.y};
    }
    const double num = pNormSquared(curve.x, curve.y, a.p[14], a.p[16]);
    const double den = pNormSquared(a.x, a.y, a.p[13], a.p[15]);
    const double iscale = num / den;
    const Vec2 out{a.w * iscale * a.x, a.w * iscale * a.y};
    inversionColour(a, s, out, curve);
    return out;
}

// ---- nsudoku ----

// Jesus Sosa's nested sudokus: a 9 × 9 sudoku drawn as small regular polygons of `type` sides, coloured by
// their digit, and `Level` - 1 more copies of it inside, each of smaller polygons and with its rows put in
// another order that moves every row, all drawn at once. JWildfire fills the board from an unseeded
// java.util.Random (a different board each render); here that generator is seeded with
// kSudokuShuffleSeed, so that a flame always shows the same board. Its static generator seeded 1000 for
// the rows' orders lives as long as JWildfire runs (a second render draws on where the first stopped);
// here each term starts its own.
constexpr std::int64_t kSudokuShuffleSeed = 0;
constexpr std::int64_t kSudokuOrderSeed = 1000;

struct SudokuPolygons final : VariationTables {
    struct Polygon {
        double x, y, scale, colour, fill;
    };
    std::vector<Polygon> polygons; // level · 81 of them
    double sides = 4, cosa = 1, sina = 0;
};

// SudokuGenerator: a full board filled cell by cell (x the column, then y), each cell trying the digits in
// an order shuffled as JWildfire shuffles them (a swap with one of the cells below, never itself), going
// back when none fits.
class SudokuFiller {
  public:
    explicit SudokuFiller(JavaRandom& random) : random_(random) {}
    std::array<std::array<int, 9>, 9> board{};

    bool fill(int x, int y) {
        std::array<int, 9> order{1, 2, 3, 4, 5, 6, 7, 8, 9};
        for (int i = 8; i > 0; --i)
            std::swap(order[std::size_t(random_.nextInt(i))], order[std::size_t(i)]);
        for (const int digit : order) {
            if (!fits(x, y, digit)) continue;
            board[std::size_t(x)][std::size_t(y)] = digit;
            if (x == 8 && y == 8) return true;
            if (x == 8 ? fill(0, y + 1) : fill(x + 1, y)) return true;
        }
        board[std::size_t(x)][std::size_t(y)] = 0;
        return false;
    }

  private:
    bool fits(int x, int y, int digit) const {
        for (std::size_t i = 0; i < 9; ++i)
            if (board[std::size_t(x)][i] == digit || board[i][std::size_t(y)] == digit) return false;
        const int cornerX = x / 3 * 3, cornerY = y / 3 * 3;
        for (int i = cornerX; i < cornerX + 3; ++i)
            for (int j = cornerY; j < cornerY + 3; ++j)
                if (board[std::size_t(i)][std::size_t(j)] == digit) return false;
        return true;
    }
    JavaRandom& random_;
};

// tSudoku's table: the 1296 orders of the nine rows that keep each band of three together (6 orders of
// the bands times 6^3 within them), as 1-based row numbers.
std::vector<std::array<int, 9>> sudokuRowOrders() {
    static constexpr int kPerm[6][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};
    std::vector<std::array<int, 9>> orders;
    orders.reserve(1296);
    for (int n = 0; n < 6; ++n)
        for (int m = 0; m < 6; ++m)
            for (int l = 0; l < 6; ++l)
                for (int j = 0; j < 6; ++j) {
                    const int inner[3] = {n, m, l};
                    std::array<int, 9> order{};
                    for (int band = 0; band < 3; ++band)
                        for (int k = 0; k < 3; ++k)
                            order[std::size_t(3 * band + k)] = kPerm[inner[band]][k] + 3 * kPerm[j][band] - 3;
                    orders.push_back(order);
                }
    return orders;
}

std::shared_ptr<const VariationTables> buildSudokuPolygons(const VariationTerm& term) {
    auto out = std::make_shared<SudokuPolygons>();
    const double level = javaInt(std::clamp(term.params[0], 1.0, 9.0));
    const double thickness = 1.0 - std::clamp(term.params[1], 0.0, 1.0);
    const double size = std::clamp(term.params[2], 0.3, 1.0);
    const double angle = term.params[3] * kPi / 180.0;
    out->sides = javaInt(std::clamp(term.params[4], 3.0, 6.0));
    out->cosa = std::cos(angle);
    out->sina = std::sin(angle);
    if (!(level >= 1)) return out; // a NaN level: nothing to draw
    JavaRandom shuffles(kSudokuShuffleSeed), orderRandom(kSudokuOrderSeed);
    SudokuFiller filler(shuffles);
    filler.fill(0, 0);
    // makeHoles(0): no holes, but a draw for each cell.
    for (int i = 0; i < 81; ++i)
        orderRandom.nextDouble();
    std::vector<std::array<int, 9>> total = sudokuRowOrders();
    for (double n = level; n > 0; --n) {
        std::array<int, 9> order{1, 2, 3, 4, 5, 6, 7, 8, 9};
        if (n != level) {
            if (total.empty()) break; // JWildfire would fail here; every order has been used
            order = total[std::size_t(orderRandom.nextDouble() * double(total.size()))];
        }
        const double radius = size * (n / level) / 9.0;
        const double fill = (1.0 - 1.0 / n) == 0 ? 0.0 : thickness;
        // The digit of the sudoku whose row i is the board's row order[i] - 1, read column by column.
        for (std::size_t i = 0; i < 9; ++i)
            for (std::size_t j = 0; j < 9; ++j) {
                const std::size_t k = 9 * i + j; // vecSudoku's index: cell (k % 9, k / 9) of the new sudoku
                const int digit = filler.board[std::size_t(order[k % 9] - 1)][k / 9];
                out->polygons.push_back(
                    {double(i) / 9.0 - 0.5, double(j) / 9.0 - 0.5, radius, digit / 9.0, fill});
            }
        std::erase_if(total, [&](const std::array<int, 9>& row) {
            for (std::size_t j = 0; j < 9; ++j)
                if (row[j] == order[j]) return true;
            return false;
        });
    }
    return out;
}

Vec2 nsudoku(const VariationArgs& a) {
    const auto* t = static_cast<const SudokuPolygons*>(a.tables);
    if (!t || t->polygons.empty()) return kNaNPoint;
    const double count = double(t->polygons.size());
    const SudokuPolygons::Polygon& p =
        t->polygons[std::size_t(std::min(randomIndex(a.random, count), count - 1))];
    const Vec2 q = drawnPolygonPoint(t->sides, p.fill, a.random);
    if (a.colour) *a.colour = p.colour;
    return {a.w * (q.x * p.scale * t->cosa + q.y * p.scale * t->sina + p.x),
            a.w * (-q.x * p.scale * t->sina + q.y * p.scale * t->cosa + p.y)};
}

// ---- polarplot2d_wf, yplot2d_wf ----

// The plot of a user formula: a polar one, r = formula(t) for t from tmin to tmax, or a graph,
// y = formula(x) for x from xmin to xmax, a uniform point of the parameter's range at each call, the
// colour coordinate the parameter's (color_mode 1) or the value's (2) share of its range. JWildfire
// compiles the formula as Java; it is read here by PlotFormula, once per term. An empty formula draws
// nothing (the value is 0, as in JWildfire); a bad one, which JWildfire refuses to render, refuses the flame
// (plotProblem), and evaluated all the same gives NaN, bad points. Colour maps and displacement maps (images
// JWildfire loads from files) are not read: with one named the colour stays the palette's, clamped to [0, 1]
// as JWildfire clamps it.
struct PlotProgram final : VariationTables {
    PlotFormula formula;
    bool empty = false;
};

std::shared_ptr<const VariationTables> buildPlotProgram(const VariationTerm& term,
                                                        std::string_view variable) {
    auto out = std::make_shared<PlotProgram>();
    const std::string_view text = term.texts.empty() ? std::string_view() : std::string_view(term.texts[0]);
    out->empty = text.empty();
    if (out->empty) return out;
    // The locals JWildfire declares: pi and param_a ... param_f, the term's last six parameters.
    const PlotFormula::NamedValue values[] = {{"pi", kPi},
                                              {"param_a", term.params[12]},
                                              {"param_b", term.params[13]},
                                              {"param_c", term.params[14]},
                                              {"param_d", term.params[15]},
                                              {"param_e", term.params[16]},
                                              {"param_f", term.params[17]}};
    out->formula = PlotFormula::parse(text, variable, values);
    return out;
}

// Why a plot's formula cannot be drawn, or nothing.
std::string plotProblem(const VariationTerm& term, std::string_view variable) {
    const auto program = std::static_pointer_cast<const PlotProgram>(buildPlotProgram(term, variable));
    if (program->empty || program->formula.ok()) return {};
    return "its formula is not one Quillmere reads: " + program->formula.problem();
}
std::string polarPlotProblem(const VariationTerm& term) {
    return plotProblem(term, "t");
}
std::string yPlotProblem(const VariationTerm& term) {
    return plotProblem(term, "x");
}

std::shared_ptr<const VariationTables> buildPolarPlot(const VariationTerm& term) {
    return buildPlotProgram(term, "t");
}
std::shared_ptr<const VariationTables> buildYPlot(const VariationTerm& term) {
    return buildPlotProgram(term, "x");
}

struct PlotRange {
    double low, size;
};
PlotRange plotRange(double a, double b) {
    if (a > b) std::swap(a, b);
    return {a, b - a};
}

// The colour coordinate JWildfire gives a plotted point: the share `byArgument` or `byValue` (as
// color_mode picks), clamped; a colour map's mode (0) keeps the colour, clamped.
void plotColour(const VariationArgs& a, double directColour, double colourMode, double byArgument,
                double byValue) {
    if (!(javaRoundedInt(directColour) > 0) || !a.colour) return;
    const double mode = javaRoundedInt(colourMode);
    double c = mode == 0 ? *a.colour : mode == 2 ? byValue : byArgument;
    if (c < 0.0)
        c = 0.0;
    else if (c > 1.0)
        c = 1.0;
    *a.colour = c;
}

// A plot's point: the parameter drawn uniformly over its range (a.p[1] to a.p[2]), the formula's value
// there, the colour coordinate from either's share of its range (the value's a.p[3] to a.p[4]), and
// `place`(parameter, value) the point before the weight.
template <class Place> Vec2 plotPoint(const VariationArgs& a, Place place) {
    const auto* program = static_cast<const PlotProgram*>(a.tables);
    if (!program) return kNaNPoint;
    if (program->empty) return {0, 0};
    if (!program->formula.ok()) return kNaNPoint;
    const PlotRange along = plotRange(a.p[1], a.p[2]), valueRange = plotRange(a.p[3], a.p[4]);
    const double randU = a.unit();
    a.unit(); // z's share, for a z that the plane drops
    const double at = along.low + randU * along.size;
    const double value = program->formula.evaluate(at);
    plotColour(a, a.p[7], a.p[8], (at - along.low) / along.size, (value - valueRange.low) / valueRange.size);
    const Vec2 p = place(at, value);
    return {a.w * p.x, a.w * p.y};
}

Vec2 polarPlot2D(const VariationArgs& a) {
    return plotPoint(a, [](double t, double r) { return Vec2{r * std::cos(t), r * std::sin(t)}; });
}

Vec2 yPlot2D(const VariationArgs& a) {
    return plotPoint(a, [](double x, double y) { return Vec2{x, y}; });
}

// ---- complex ----

// cothe's and Brad Stefanov's sum of thirteen complex functions of the point (cos, cosh, cot, coth, csc,
// csch, exp, sec, sech, sin, sinh, tan, tanh), each weighted by its `pow` (a zero one left out) and with
// its own multiples of x and y inside each sine, cosine and hyperbolic part. Where one of the coth, csc,
// csch, sec, sech, tan or tanh denominators is exactly 0, JWildfire adds nothing at all for the point.
Vec2 complexSum(const VariationArgs& a) {
    const double* p = a.p;
    const double x0 = a.x, y0 = a.y;
    double x = 0.0, y = 0.0;
    if (p[0] != 0) { // cos
        x += p[0] * std::cos(x0 * p[2]) * std::cosh(y0 * p[4]);
        y -= p[0] * std::sin(x0 * p[1]) * std::sinh(y0 * p[3]);
    }
    if (p[5] != 0) { // cosh
        x += p[5] * std::cosh(x0 * p[7]) * std::cos(y0 * p[9]);
        y += p[5] * std::sinh(x0 * p[6]) * std::sin(y0 * p[8]);
    }
    if (p[10] != 0) { // cot
        const double den = 1.0 / (std::cosh(p[14] * y0) - std::cos(p[12] * x0));
        x += p[10] * den * std::sin(p[11] * x0);
        y -= p[10] * den * std::sinh(p[13] * y0);
    }
    if (p[15] != 0) { // coth
        const double d = std::cosh(p[17] * x0) - std::cos(p[19] * y0);
        if (d == 0) return {0, 0};
        const double den = 1.0 / d;
        x += p[15] * den * std::sinh(p[16] * x0);
        y += p[15] * den * std::sin(p[18] * y0);
    }
    if (p[20] != 0) { // csc
        const double d = std::cosh(2.0 * y0) - std::cos(2.0 * x0);
        if (d == 0) return {0, 0};
        const double den = 2.0 / d;
        x += p[20] * den * std::sin(x0 * p[21]) * std::cosh(y0 * p[24]);
        y -= p[20] * den * std::cos(x0 * p[22]) * std::sinh(y0 * p[23]);
    }
    if (p[25] != 0) { // csch
        const double d = std::cosh(2.0 * x0) - std::cos(2.0 * y0);
        if (d == 0) return {0, 0};
        const double den = 2.0 / d;
        x += p[25] * den * std::sinh(x0 * p[26]) * std::cos(y0 * p[29]);
        y -= p[25] * den * std::cosh(x0 * p[27]) * std::sin(y0 * p[28]);
    }
    if (p[30] != 0) { // exp
        const double e = std::exp(x0 * p[31]);
        x += p[30] * e * std::cos(y0 * p[33]);
        y += p[30] * e * std::sin(y0 * p[32]);
    }
    if (p[34] != 0) { // sec
        const double d = std::cos(2.0 * x0) + std::cosh(2.0 * y0);
        if (d == 0) return {0, 0};
        const double den = 2.0 / d;
        x += p[34] * den * std::cos(x0 * p[36]) * std::cosh(y0 * p[38]);
        y += p[34] * den * std::sin(x0 * p[35]) * std::sinh(y0 * p[37]);
    }
    if (p[39] != 0) { // sech
        const double d = std::cos(2.0 * y0) + std::cosh(2.0 * x0);
        if (d == 0) return {0, 0};
        const double den = 2.0 / d;
        x += p[39] * den * std::cosh(x0 * p[41]) * std::cos(y0 * p[43]);
        y -= p[39] * den * std::sinh(x0 * p[40]) * std::sin(y0 * p[42]);
    }
    if (p[54] != 0) { // tan
        const double d = std::cos(p[56] * x0) + std::cosh(p[58] * y0);
        if (d == 0) return {0, 0};
        const double den = 1.0 / d;
        x += p[54] * den * std::sin(p[55] * x0);
        y += p[54] * den * std::sinh(p[57] * y0);
    }
    if (p[59] != 0) { // tanh
        const double d = std::cos(y0 * p[63]) + std::cosh(x0 * p[61]);
        if (d == 0) return {0, 0};
        const double den = 1.0 / d;
        x += p[59] * den * std::sinh(x0 * p[60]);
        y += p[59] * den * std::sin(y0 * p[62]);
    }
    if (p[44] != 0) { // sin
        x += p[44] * std::sin(x0 * p[45]) * std::cosh(y0 * p[48]);
        y += p[44] * std::cos(x0 * p[46]) * std::sinh(y0 * p[47]);
    }
    if (p[49] != 0) { // sinh
        x += p[49] * std::sinh(x0 * p[50]) * std::cos(y0 * p[53]);
        y += p[49] * std::cosh(x0 * p[51]) * std::sin(y0 * p[52]);
    }
    return {a.w * x, a.w * y};
}

using V = VariationId;

constexpr VariationParam kPrePostCirclizeParams[] = {
    {"prepost_circlize_n", 4}, {"prepost_circlize_rotation", 45}, {"prepost_circlize_reverse", 0}};
constexpr VariationParam kInversionParams[] = {{"inversion_scale", 1},
                                               {"inversion_rotation", 0},
                                               {"inversion_shape", 0},
                                               {"inversion_imode", 0},
                                               {"inversion_hide_uninverted", 0},
                                               {"inversion_a", 1},
                                               {"inversion_b", 1},
                                               {"inversion_c", 0},
                                               {"inversion_d", 0},
                                               {"inversion_e", 0},
                                               {"inversion_f", 0},
                                               {"inversion_ring_mode", 0},
                                               {"inversion_ring_scale", 1},
                                               {"inversion_pnorm_point", 2},
                                               {"inversion_pnorm_shape", 2},
                                               {"inversion_pnorm_pmod", 1},
                                               {"inversion_pnorm_smod", 1},
                                               {"inversion_draw_shape", 0},
                                               {"inversion_shape_thickness", 0},
                                               {"inversion_passthrough", 0},
                                               {"inversion_guides_enabled", 1},
                                               {"inversion_color_measure", 0},
                                               {"inversion_color_gradient", 1},
                                               {"inversion_color_low_threshold", 0},
                                               {"inversion_color_high_threshold", 1}};

constexpr VariationParam kNSudokuParams[] = {{"nsudoku_Level", 5, "nsudoku_level"},
                                             {"nsudoku_thickness", 0.5},
                                             {"nsudoku_size", 0.5},
                                             {"nsudoku_angle", 0},
                                             {"nsudoku_type", 4}};

// JWildfire's defaults are a random preset's; these are its first preset's (formula, range, param_a).
constexpr VariationParam kPolarPlot2DParams[] = {
    {"polarplot2d_wf_preset_id", -1},     {"polarplot2d_wf_tmin", 0},
    {"polarplot2d_wf_tmax", 6 * kPi},     {"polarplot2d_wf_rmin", 0},
    {"polarplot2d_wf_rmax", 2},           {"polarplot2d_wf_zmin", -2},
    {"polarplot2d_wf_zmax", 2},           {"polarplot2d_wf_direct_color", 1},
    {"polarplot2d_wf_color_mode", 1},     {"polarplot2d_wf_blend_colormap", 1},
    {"polarplot2d_wf_displ_amount", 0.1}, {"polarplot2d_wf_blend_displ_map", 1},
    {"polarplot2d_wf_param_a", 0.25},     {"polarplot2d_wf_param_b", 0},
    {"polarplot2d_wf_param_c", 0},        {"polarplot2d_wf_param_d", 0},
    {"polarplot2d_wf_param_e", 0},        {"polarplot2d_wf_param_f", 0}};
constexpr VariationTextParam kPolarPlot2DTexts[] = {{"polarplot2d_wf_formula", "t*param_a"},
                                                    {"polarplot2d_wf_colormap_filename", ""},
                                                    {"polarplot2d_wf_displ_map_filename", ""}};
constexpr VariationParam kYPlot2DParams[] = {
    {"yplot2d_wf_preset_id", -1},     {"yplot2d_wf_xmin", -3},          {"yplot2d_wf_xmax", 2},
    {"yplot2d_wf_ymin", -4},          {"yplot2d_wf_ymax", 4},           {"yplot2d_wf_zmin", -2},
    {"yplot2d_wf_zmax", 2},           {"yplot2d_wf_direct_color", 1},   {"yplot2d_wf_color_mode", 1},
    {"yplot2d_wf_blend_colormap", 1}, {"yplot2d_wf_displ_amount", 0.1}, {"yplot2d_wf_blend_displ_map", 1},
    {"yplot2d_wf_param_a", 0},        {"yplot2d_wf_param_b", 0},        {"yplot2d_wf_param_c", 0},
    {"yplot2d_wf_param_d", 0},        {"yplot2d_wf_param_e", 0},        {"yplot2d_wf_param_f", 0}};
constexpr VariationTextParam kYPlot2DTexts[] = {{"yplot2d_wf_formula", "(sin(x)+2*sin(2*x)+1*sin(4*x))"},
                                                {"yplot2d_wf_colormap_filename", ""},
                                                {"yplot2d_wf_displ_map_filename", ""}};

constexpr VariationParam kComplexParams[] = {
    {"complex_cospow", 1}, {"complex_cosx1", 1},   {"complex_cosx2", 1},  {"complex_cosy1", 1},
    {"complex_cosy2", 1},  {"complex_coshpow", 0}, {"complex_coshx1", 1}, {"complex_coshx2", 1},
    {"complex_coshy1", 1}, {"complex_coshy2", 1},  {"complex_cotpow", 0}, {"complex_cotx1", 2},
    {"complex_cotx2", 2},  {"complex_coty1", 2},   {"complex_coty2", 2},  {"complex_cothpow", 0},
    {"complex_cothx1", 2}, {"complex_cothx2", 2},  {"complex_cothy1", 2}, {"complex_cothy2", 2},
    {"complex_cscpow", 0}, {"complex_cscx1", 1},   {"complex_cscx2", 1},  {"complex_cscy1", 1},
    {"complex_cscy2", 1},  {"complex_cschpow", 0}, {"complex_cschx1", 1}, {"complex_cschx2", 1},
    {"complex_cschy1", 1}, {"complex_cschy2", 1},  {"complex_exppow", 0}, {"complex_expx1", 1},
    {"complex_expy1", 1},  {"complex_expy2", 1},   {"complex_secpow", 0}, {"complex_secx1", 1},
    {"complex_secx2", 1},  {"complex_secy1", 1},   {"complex_secy2", 1},  {"complex_sechpow", 0},
    {"complex_sechx1", 1}, {"complex_sechx2", 1},  {"complex_sechy1", 1}, {"complex_sechy2", 1},
    {"complex_sinpow", 0}, {"complex_sinx1", 1},   {"complex_sinx2", 1},  {"complex_siny1", 1},
    {"complex_siny2", 1},  {"complex_sinhpow", 0}, {"complex_sinhx1", 1}, {"complex_sinhx2", 1},
    {"complex_sinhy1", 1}, {"complex_sinhy2", 1},  {"complex_tanpow", 0}, {"complex_tanx1", 2},
    {"complex_tanx2", 2},  {"complex_tany1", 2},   {"complex_tany2", 2},  {"complex_tanhpow", 0},
    {"complex_tanhx1", 2}, {"complex_tanhx2", 2},  {"complex_tanhy1", 2}, {"complex_tanhy2", 2}};

constexpr VariationInfo prePostRow(VariationId id, std::string_view name,
                                   std::span<const VariationParam> params) {
    VariationInfo info{id, name, params};
    info.isPre = true;
    info.isPost = true;
    return info;
}

const VariationRow kRows[] = {
    {prePostRow(V::PrePostCirclize, "prepost_circlize", kPrePostCirclizeParams), prepostCirclize},
    {{V::Inversion, "inversion", kInversionParams}, inversion},
    {{V::NSudoku, "nsudoku", kNSudokuParams}, nsudoku, buildSudokuPolygons},
    {{V::PolarPlot2DWf, "polarplot2d_wf", kPolarPlot2DParams, false, false, kPolarPlot2DTexts},
     polarPlot2D,
     buildPolarPlot,
     polarPlotProblem},
    {{V::YPlot2DWf, "yplot2d_wf", kYPlot2DParams, false, false, kYPlot2DTexts},
     yPlot2D,
     buildYPlot,
     yPlotProblem},
    {{V::Complex, "complex", kComplexParams}, complexSum},
};

} // namespace

std::span<const VariationRow> jwildfirePlotVariations() {
    return kRows;
}

} // namespace qm::flame
