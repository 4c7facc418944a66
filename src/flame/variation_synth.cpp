// synth, slobo777's "Synth V2" as JWildfire has it (SynthFunc.java): one of twenty-odd shapes (spherical,
// bubble, blurs, raw and shifted coordinates, mirrors...) whose radius or offset is modulated by up to
// five layered waves of an angle or a coordinate. Parameter names and defaults are JWildfire's:
// synth_a, synth_mode, synth_power, synth_mix, synth_smooth, then for each wave b..f its amplitude
// (synth_b), type, skew, frequency, phase and layer mode. Whole-number parameters are rounded as
// JWildfire rounds them; a mode or type JWildfire does not know does nothing, as in JWildfire. The disc
// mode sets the xform's sum in JWildfire; here it is added, like every variation.

#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

constexpr double kSynthEps = 1e-300; // JWildfire's SMALL_EPSILON, synth's EPS

enum Param {
    kA,
    kMode,
    kPower,
    kMix,
    kSmooth,
    kFirstWave, // b, then c, d, e, f: six parameters each
};
enum WaveParam { kAmplitude, kType, kSkew, kFrequency, kPhase, kLayer, kWaveParams };
constexpr int kWaves = 5;

// The synth's parameters, the whole-number ones rounded.
struct Synth {
    const double* p;
    double a, mix;

    explicit Synth(const double* params) : p(params), a(params[kA]), mix(params[kMix]) {}

    double wave(int i, WaveParam k) const {
        const double v = p[kFirstWave + i * kWaveParams + k];
        return k == kType || k == kLayer ? std::round(v) : v;
    }

    // The height of the layered waves at `theta`, about 1 ("flat" when every amplitude is 0).
    double value(double theta) const {
        double factor = a, x = 0; // x keeps the last wave's shape when a type is unknown, as JWildfire's
        for (int i = 0; i < kWaves; ++i) {
            const double amplitude = wave(i, kAmplitude);
            if (amplitude == 0.0) continue;
            const double frequency = wave(i, kFrequency), skew = wave(i, kSkew);
            double y = (wave(i, kPhase) + theta * frequency) / (2.0 * kPi);
            y -= std::floor(y);
            if (skew != 0.0) {
                const double z = 0.5 + 0.5 * skew;
                y = y > z ? 0.5 + 0.5 * (y - z) / (1.0 - z + kSynthEps)
                          : 0.5 - 0.5 * (z - y) / (z + kSynthEps);
            }
            const double type = wave(i, kType);
            if (type == 0)
                x = std::sin(y * 2.0 * kPi);
            else if (type == 1)
                x = std::cos(y * 2.0 * kPi);
            else if (type == 2)
                x = y > 0.5 ? 1.0 : -1.0;
            else if (type == 3)
                x = 1.0 - 2.0 * y;
            else if (type == 4)
                x = y > 0.5 ? 3.0 - 4.0 * y : 2.0 * y - 1.0;
            else if (type == 5)
                x = 8.0 * (y - 0.5) * (y - 0.5) - 1.0;
            else if (type == 6)
                x = 2.0 * std::sqrt(y) - 1.0;
            else if (type == 7) // n-gon
                x = 1.0 / (std::cos((y - 0.5) * (2.0 * kPi / frequency)) + kSynthEps) - 1.0;
            else if (type == 8) { // inverted n-gon
                const double c = std::cos((y - 0.5) * (2.0 * kPi / frequency));
                x = c / (1.0 + kSynthEps - c);
            }
            const double layer = wave(i, kLayer);
            if (layer == 0)
                factor += amplitude * x;
            else if (layer == 1)
                factor *= 1.0 + amplitude * x;
            else if (layer == 2)
                factor = std::max(factor, a + amplitude * x);
            else if (layer == 3)
                factor = std::min(factor, a + amplitude * x);
        }
        return factor * mix + (1.0 - mix);
    }
};

// A monotone map that is y = x far from 1 and takes 1 to m, made of quadratic Bézier pieces.
double bezierQuadMap(double x, double m) {
    double sign = 1.0;
    if (m < 0.0) m = -m, sign = -1.0;
    if (x < 0.0) x = -x, sign = -sign;
    const double iM = m > 1e-10 ? 1.0 / m : 1e10;
    const double join = std::max(2.0 - m, 2.0 * m); // where the curve meets y = x again
    if (x > join || m == 1.0) return sign * x;
    if (m < 1.0 && x <= 1.0) { // control points (0,0), (m,m), (1,m)
        double t = x;
        if ((m - 0.5) * (m - 0.5) > 1e-10)
            t = (-m + std::sqrt(m * m + (1.0 - 2.0 * m) * x)) / (1.0 - 2.0 * m);
        return sign * (x + (m - 1.0) * t * t);
    }
    if (m > 1.0 && x <= 1.0) { // control points (0,0), (1/m,1/m), (1,m)
        double t = x;
        if ((m - 2.0) * (m - 2.0) > 1e-10)
            t = (-iM + std::sqrt(iM * iM + (1.0 - 2.0 * iM) * x)) / (1.0 - 2.0 * iM);
        return sign * (x + (m - 1.0) * t * t);
    }
    if (m < 1.0) { // control points (1,m), (1,1), (join,join)
        const double t = std::sqrt((x - 1.0) / (join - 1.0));
        return sign * (x + (m - 1.0) * t * t + 2.0 * (1.0 - m) * t + (m - 1.0));
    }
    // control points (1,m), (m,m), (join,join)
    const double t = (1.0 - m) + std::sqrt((m - 1.0) * (m - 1.0) + (x - 1.0));
    return sign * (x + (m - 1.0) * t * t - 2.0 * (m - 1.0) * t + (m - 1.0));
}

// x scaled by m: linearly (smooth 0, or any unknown smooth) or through the Bézier map (smooth 1).
double interpolate(double x, double m, double smooth) {
    return smooth == 1 ? bezierQuadMap(x, m) : x * m;
}

// sin and cos of theta with the waves multiplied in (smooth 0) or mixed in (smooth 1).
Vec2 synthSinCos(const Synth& s, double theta, double smooth) {
    double sn = std::sin(theta), cs = std::cos(theta);
    if (smooth == 0) {
        sn *= s.value(theta);
        cs *= s.value(theta + kPi / 2.0);
    } else if (smooth == 1) {
        sn = (1.0 - s.mix) * sn + (s.value(theta) - 1.0);
        cs = (1.0 - s.mix) * cs + (s.value(theta + kPi / 2.0) - 1.0);
    }
    return {sn, cs};
}

Vec2 synth(const VariationArgs& v) {
    const Synth s(v.p);
    const double mode = std::round(v.p[kMode]), power = v.p[kPower], smooth = std::round(v.p[kSmooth]);
    const double w = v.w, x = v.x, y = v.y;
    // The modes whose shape is a radius along the angle θ = atan2(x, y) from the y axis.
    const auto along = [&](double radius, double theta) {
        return Vec2{w * radius * std::sin(theta), w * radius * std::cos(theta)};
    };
    const auto shaped = [&](double radius, double theta) {
        return along(interpolate(radius, s.value(theta), smooth), theta);
    };
    if (mode == 0) // spherical
        return shaped(std::pow(v.r2 + kSynthEps, (power + 1.0) / 2.0), v.theta());
    if (mode == 1) // bubble
        return shaped(v.r / (v.r2 / 4.0 + 1.0), v.theta());
    if (mode == 2) { // the first version's blur
        const double u1 = v.unit(), u2 = v.unit(), u3 = v.unit();
        const double radius = (u1 + u2 + 0.002 * u3) / 2.002;
        const double theta = 2.0 * kPi * v.unit() - kPi;
        const double px = radius * std::sin(theta), py = radius * std::cos(theta);
        const double m =
            w * interpolate(std::pow(radius * radius + kSynthEps, power / 2.0), s.value(theta), smooth);
        return {px * m, py * m};
    }
    if (mode == 3) { // blur
        const double u1 = v.unit(), u2 = v.unit();
        const double radius = 0.5 * (u1 + u2);
        const double theta = 2.0 * kPi * v.unit() - kPi;
        return shaped(std::pow(radius * radius + kSynthEps, -power / 2.0), theta);
    }
    if (mode == 4) { // zigzag blur along a line
        const double u1 = v.unit(), u2 = v.unit();
        const double py = 1.0 + 0.1 * (u1 + u2 - 1.0) * power;
        const double theta = 2.0 * std::asin((v.unit() - 0.5) * 2.0);
        return {w * (theta / kPi), w * (interpolate(py, s.value(theta), smooth) - 1.0)};
    }
    if (mode == 5) // raw circle
        return shaped(v.r, v.theta());
    if (mode == 6) // raw x
        return {w * interpolate(x, s.value(y), smooth), w * y};
    if (mode == 7) // raw y
        return {w * x, w * interpolate(y, s.value(x), smooth)};
    if (mode == 8) // raw x and y
        return {w * interpolate(x, s.value(y), smooth), w * interpolate(y, s.value(x), smooth)};
    if (mode == 9) // shift x
        return {w * (x + s.value(y) - 1.0), w * y};
    if (mode == 10) // shift y
        return {w * x, w * (y + s.value(x) - 1.0)};
    if (mode == 11) // shift x and y
        return {w * (x + s.value(y) - 1.0), w * (y + s.value(x) - 1.0)};
    if (mode == 12) { // ring blur
        const double u1 = v.unit(), u2 = v.unit();
        const double radius = 1.0 + 0.1 * (u1 + u2 - 1.0) * power;
        return shaped(radius, 2.0 * kPi * v.unit() - kPi);
    }
    if (mode == 13) { // ring of even thickness
        const double theta = 2.0 * kPi * v.unit() - kPi;
        const double radius = std::pow(v.unit() + kSynthEps, power);
        return along(s.value(theta) + 0.1 * radius, theta);
    }
    if (mode == 14) { // shift and stretch: the powered radius moves the point around the circle
        const double radius = std::pow(v.r2 + kSynthEps, power / 2.0);
        return along(radius, v.theta() - 1.0 + s.value(radius));
    }
    if (mode == 15) { // shift along the tangent
        const double radius = std::pow(v.r2 + kSynthEps, power / 2.0);
        const double theta = v.theta(), mu = s.value(radius) - 1.0;
        return {w * (x + mu * std::cos(theta)), w * (y - mu * std::sin(theta))};
    }
    if (mode == 16) { // shift the angle by the powered radius, keep the radius
        const double radius = std::pow(v.r2 + kSynthEps, power / 2.0);
        return along(v.r, v.theta() - 1.0 + s.value(radius));
    }
    if (mode == 17) // mirror in the wave along x
        return {w * x, w * (2.0 * (s.value(x) - 1.0) - y)};
    if (mode == 18) // mirror in both
        return {w * (2.0 * (s.value(y) - 1.0) - x), w * (2.0 * (s.value(x) - 1.0) - y)};
    if (mode == 19) { // spherical, the power applied after the waves
        const double theta = v.theta();
        return along(std::pow(interpolate(v.r, s.value(theta), smooth), power), theta);
    }
    // The first version's experiments, kept at 1001..1007.
    if (mode == 1001) // sinusoidal
        return {w * (s.value(x) - 1.0 + (1.0 - s.mix) * std::sin(x)),
                w * (s.value(y) - 1.0 + (1.0 - s.mix) * std::sin(y))};
    if (mode == 1002) { // swirl
        const Vec2 sc = synthSinCos(s, std::pow(v.r2 + kSynthEps, power / 2.0), smooth);
        return {w * (sc.x * x - sc.y * y), w * (sc.y * x + sc.x * y)};
    }
    if (mode == 1003) { // hyperbolic
        const double radius = std::pow(v.r2 + kSynthEps, power / 2.0);
        const Vec2 sc = synthSinCos(s, v.theta(), smooth);
        return {w * sc.x / radius, w * sc.y * radius};
    }
    if (mode == 1004) { // julia
        const double radius = std::pow(v.r2 + kSynthEps, power / 4.0);
        double theta = v.theta() / 2.0;
        if (v.unit() < 0.5) theta += kPi;
        const Vec2 sc = synthSinCos(s, theta, smooth);
        return {w * radius * sc.y, w * radius * sc.x};
    }
    if (mode == 1005) { // disc
        const double theta = v.theta() / kPi;
        const Vec2 sc = synthSinCos(s, kPi * std::pow(v.r2 + kSynthEps, power / 2.0), smooth);
        return {w * sc.x * theta, w * sc.y * theta};
    }
    if (mode == 1006) { // rings
        const double mu = power * power + kSynthEps;
        const double radius = v.r - 2.0 * mu * std::trunc((v.r + mu) / (2.0 * mu)) + v.r * (1.0 - mu);
        const Vec2 sc = synthSinCos(s, v.theta(), smooth);
        return {w * sc.x * radius, w * sc.y * radius};
    }
    if (mode == 1007) { // cylinder
        const double radius = std::pow(v.r2 + kSynthEps, power / 2.0);
        const Vec2 sc = synthSinCos(s, x, smooth);
        return {w * radius * sc.x, w * radius * y};
    }
    return {0, 0};
}

#define QM_SYNTH_WAVE(l)                                                                                     \
    {"synth_" #l, 0}, {"synth_" #l "_type", 0}, {"synth_" #l "_skew", 0}, {"synth_" #l "_frq", 1},           \
        {"synth_" #l "_phs", 0}, {                                                                           \
        "synth_" #l "_layer", 0                                                                              \
    }
constexpr VariationParam kSynthParams[] = {
    {"synth_a", 1},   {"synth_mode", 3}, {"synth_power", -2}, {"synth_mix", 1}, {"synth_smooth", 0},
    QM_SYNTH_WAVE(b), QM_SYNTH_WAVE(c),  QM_SYNTH_WAVE(d),    QM_SYNTH_WAVE(e), QM_SYNTH_WAVE(f),
};
#undef QM_SYNTH_WAVE
static_assert(std::size(kSynthParams) == kFirstWave + kWaves * kWaveParams);

const VariationRow kRows[] = {
    {{VariationId::Synth, "synth", kSynthParams}, synth},
};

} // namespace

std::span<const VariationRow> synthVariation() {
    return kRows;
}

} // namespace qm::flame
