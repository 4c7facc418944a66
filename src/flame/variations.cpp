#include "flame/variations.h"

#include "platform/xoshiro.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace qm::flame {
namespace {

constexpr VariationParam kJulianParams[] = {{"julian_power", 1}, {"julian_dist", 1}};

const VariationInfo kTable[] = {
    {VariationId::Linear, "linear", {}},          {VariationId::Sinusoidal, "sinusoidal", {}},
    {VariationId::Spherical, "spherical", {}},    {VariationId::Julian, "julian", kJulianParams},
    {VariationId::PreBlur, "pre_blur", {}, true},
};

constexpr double kEps = 1e-10;

} // namespace

std::span<const VariationInfo> variationTable() {
    return kTable;
}

const VariationInfo& variationInfo(VariationId id) {
    return kTable[std::size_t(id)];
}

const VariationInfo* findVariation(std::string_view name) {
    for (const VariationInfo& v : kTable)
        if (v.name == name) return &v;
    return nullptr;
}

VariationTerm makeTerm(VariationId id, double weight) {
    VariationTerm t;
    t.id = id;
    t.weight = weight;
    const VariationInfo& info = variationInfo(id);
    for (std::size_t i = 0; i < info.params.size(); ++i)
        t.params[i] = info.params[i].defaultValue;
    return t;
}

VariationRandom::VariationRandom(std::uint64_t seed) {
    // splitmix64 fills the state; it is never all zero.
    for (std::uint64_t& w : s_) {
        std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        w = z ^ (z >> 31);
    }
}

std::uint64_t VariationRandom::next() {
    std::uint64_t draw;
    xoshiro::step(s_, draw);
    return draw;
}

double VariationRandom::unit() {
    return double(next() >> 11) * 0x1.0p-53;
}

bool VariationRandom::bit() {
    return next() >> 63;
}

Vec2 evaluate(const VariationTerm& term, const VariationInput& in, VariationRandom& random) {
    const double w = term.weight, x = in.t.x, y = in.t.y;
    switch (term.id) {
    case VariationId::Linear:
        return {w * x, w * y};
    case VariationId::Sinusoidal:
        return {w * std::sin(x), w * std::sin(y)};
    case VariationId::Spherical: {
        const double s = w / (in.r2 + kEps);
        return {s * x, s * y};
    }
    case VariationId::Julian: {
        const double power = term.params[0], dist = term.params[1];
        const double absPower = std::fabs(power);
        const double k = std::trunc(absPower * random.unit());
        const double angle = (std::atan2(y, x) + 2 * std::numbers::pi * k) / power;
        const double radius = w * std::pow(in.r2, dist / (2 * power));
        return {radius * std::cos(angle), radius * std::sin(angle)};
    }
    case VariationId::PreBlur: {
        const double g = w * (random.unit() + random.unit() + random.unit() + random.unit() - 2);
        const double a = 2 * std::numbers::pi * random.unit();
        return {x + g * std::cos(a), y + g * std::sin(a)};
    }
    }
    return {0, 0};
}

} // namespace qm::flame
