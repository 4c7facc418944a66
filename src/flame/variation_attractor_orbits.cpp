// JWildfire's attractor maps that keep an orbit of their own: each call steps the map once from where
// the last call left it and returns the new point (times the weight), whatever point it is handed.
// JWildfire keeps that orbit in the variation object, one per render thread; here each orbit of the
// renderer carries its own copy of each such term's state (VariationArgs::state), started from the
// term's start values, so that a picture does not depend on the number of threads.
//
// JWildfire sets the point to the value in threeply, gingerbread_man and gumowski_mira, and adds it in
// hopalong and macmillan; here every term's value is summed, as all others are (the same where the map
// is its xform's only variation, as in the flames that use them).

#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

// Math.signum: −1, 0 or 1, NaN for NaN (and −0 for −0, which no product below tells apart).
double javaSignum(double v) {
    return v > 0 ? 1.0 : v < 0 ? -1.0 : v;
}

// Tools.limitValue.
double limitValue(double v, double low, double high) {
    return v < low ? low : v > high ? high : v;
}

// hopalong (HopalongFunc.java): Barry Martin's map, x' = y − sign(x)·√|b·x − c|, y' = a − x, from
// (startx, starty); a, b and c are held to [−1, 1] as JWildfire's setParameter holds them. Its `random`
// parameter draws a, b, c and the start from java.util.Random(random) in JWildfire, but the reader sets it
// before the others, which every file JWildfire writes names: their values stand, as here.
constexpr VariationParam kHopalongParams[] = {{"hopalong_random", 1}, {"hopalong_a", 0.75},
                                              {"hopalong_b", 0.5},    {"hopalong_c", 0.25},
                                              {"hopalong_startx", 0}, {"hopalong_starty", 0}};

void startHopalong(const double* p, double* state) {
    state[0] = p[4], state[1] = p[5];
}

Vec2 hopalong(const VariationArgs& v) {
    double local[2];
    double* s = orbitState(v, local, startHopalong);
    const double a = limitValue(v.p[1], -1, 1), b = limitValue(v.p[2], -1, 1), c = limitValue(v.p[3], -1, 1);
    const double x0 = s[0], y0 = s[1];
    const double x1 = y0 - javaSignum(x0) * std::sqrt(std::fabs(b * x0 - c));
    const double y1 = a - x0;
    s[0] = x1, s[1] = y1;
    return {v.w * x1, v.w * y1};
}

// threeply (ThreeplyFunc.java): x' = y − sign(x)·|sin x·cos b + c − x·sin(a + b + c)|, y' = a − x, from
// the origin, scaled by 1/1000.
constexpr VariationParam kThreeplyParams[] = {{"threeply_a", -55}, {"threeply_b", -1}, {"threeply_c", -42}};

void startAtOrigin(const double*, double* state) {
    state[0] = 0, state[1] = 0;
}

Vec2 threeply(const VariationArgs& v) {
    double local[2];
    double* s = orbitState(v, local, startAtOrigin);
    const double a = v.p[0], b = v.p[1], c = v.p[2];
    const double x0 = s[0], y0 = s[1];
    // Java's sign here is an int: 0 for NaN.
    const double sign = x0 > 0 ? 1.0 : x0 < 0 ? -1.0 : 0.0;
    const double xn = y0 - sign * std::fabs(std::sin(x0) * std::cos(b) + c - x0 * std::sin(a + b + c));
    const double yn = a - x0;
    s[0] = xn, s[1] = yn;
    return {0.001 * xn * v.w, 0.001 * yn * v.w};
}

// gingerbread_man (GingerBreadManFunc.java): x' = 1 − y + |x|, y' = x, from (−0.1, 0).
void startGingerbread(const double*, double* state) {
    state[0] = -0.1, state[1] = 0;
}

Vec2 gingerbreadMan(const VariationArgs& v) {
    double local[2];
    double* s = orbitState(v, local, startGingerbread);
    const double xn = 1 - s[1] + std::fabs(s[0]), yn = s[0];
    s[0] = xn, s[1] = yn;
    return {xn * v.w, yn * v.w};
}

// macmillan (MacMillanFunc.java): two steps a call of McMillan's map on the pair (x_{n−1}, x_n),
// x_{n+1} = −x_{n−1} + 2a·x_n / (1 + x_n²) + b·x_n, from (startx, starty); the value is the last pair.
constexpr VariationParam kMacmillanParams[] = {
    {"macmillan_a", 1.6}, {"macmillan_b", 0.4}, {"macmillan_startx", 0.1}, {"macmillan_starty", 0.1}};

void startMacmillan(const double* p, double* state) {
    state[0] = p[2], state[1] = p[3]; // the earlier and the later member of the pair
}

Vec2 macmillan(const VariationArgs& v) {
    double local[2];
    double* s = orbitState(v, local, startMacmillan);
    const double a = v.p[0], b = v.p[1];
    const auto next = [&](double before, double now) {
        return -before + 2. * a * (now / (1 + now * now)) + b * now;
    };
    const double y1 = next(s[0], s[1]);
    const double y2 = next(s[1], y1);
    s[0] = y1, s[1] = y2;
    return {v.w * y1, v.w * y2};
}

// gumowski_mira (GumowskiMiraFunc.java): x' = y + a·(1 − b·y²)·y + f(x), y' = −x + f(x'), with
// f(x) = m·x + 2(1 − m)·x² / (1 + x²), from (5, 5). JWildfire's setParameter derives m and a rather than
// reading them: its reader sets random, step, a and b in that order, twice (the class asks for a second
// pass). So m = −0.08 plus the first pass's random step (0.002 for a seed above 1, else 0.0005), then
// step, then step / 2 from the second pass's random, then step again; a = 1e-6 + (1e-6 − 1e-8)·u with u
// the first draw of java.util.Random(seed), whatever value the file writes for it.
constexpr VariationParam kGumowskiMiraParams[] = {{"gumowski_mira_random", 1},
                                                  {"gumowski_mira_step", 0.001},
                                                  {"gumowski_mira_a", 1e-6},
                                                  {"gumowski_mira_b", 0.05}};

void startGumowskiMira(const double*, double* state) {
    state[0] = 5, state[1] = 5;
}

Vec2 gumowskiMira(const VariationArgs& v) {
    double local[2];
    double* s = orbitState(v, local, startGumowskiMira);
    const double seed = javaInt(limitValue(v.p[0], 0, 10000000));
    const double step = limitValue(v.p[1], 0, 1);
    const double m = -0.080 + (seed > 1 ? 0.002 : 0.0005) + step + step / 2 + step;
    JavaRandom random{std::int64_t(seed)};
    const double a = 1.e-6 + (1e-6 - 1.e-8) * random.nextDouble();
    const double b = v.p[3];
    const auto mira = [m](double x) {
        const double xx = x * x;
        return m * x + ((2.0 * (1.0 - m) * xx) / (1.0 + xx));
    };
    const double x0 = s[0], y0 = s[1];
    const double xn = y0 + (a * (1.0 - (b * y0 * y0)) * y0) + mira(x0);
    const double yn = -x0 + mira(xn);
    s[0] = xn, s[1] = yn;
    return {xn * v.w, yn * v.w};
}

const VariationRow kRows[] = {
    {orbitStateRow(VariationId::Hopalong, "hopalong", kHopalongParams, 2), hopalong, nullptr, nullptr,
     startHopalong},
    {orbitStateRow(VariationId::Threeply, "threeply", kThreeplyParams, 2), threeply, nullptr, nullptr,
     startAtOrigin},
    {orbitStateRow(VariationId::GingerbreadMan, "gingerbread_man", {}, 2), gingerbreadMan, nullptr, nullptr,
     startGingerbread},
    {orbitStateRow(VariationId::Macmillan, "macmillan", kMacmillanParams, 2), macmillan, nullptr, nullptr,
     startMacmillan},
    {orbitStateRow(VariationId::GumowskiMira, "gumowski_mira", kGumowskiMiraParams, 2), gumowskiMira, nullptr,
     nullptr, startGumowskiMira},
};

} // namespace

std::span<const VariationRow> attractorOrbitVariations() {
    return kRows;
}

} // namespace qm::flame
