#include "flame/variations.h"

#include "flame/variation_kit.h"
#include "platform/xoshiro.h"

#include <cstdio>
#include <cstdlib>

namespace qm::flame {
namespace {

// The families' rows gathered in VariationId order. A missing or doubled id is a programmer error,
// caught here on first use (and by the table test).
struct Table {
    std::array<VariationInfo, kVariationCount> infos{};
    std::array<VariationFormula, kVariationCount> formulas{};

    Table() {
        std::array<bool, kVariationCount> seen{};
        for (auto family : {flam3ClassicVariations(), flam3PluginVariations(), jwildfireVariations(),
                            jwildfireBlurAndShapeVariations(), synthVariation(),
                            complexFunctionTwoVariations(), jwildfireSmallVariations(),
                            jwildfireAttractorAndCurveVariations(), jwildfireCommonVariations()})
            for (const VariationRow& row : family) {
                const std::size_t i = std::size_t(row.info.id);
                if (i >= kVariationCount || seen[i] || int(row.info.params.size()) > kMaxVariationParams) {
                    std::fprintf(stderr, "variation table: bad row \"%.*s\"\n", int(row.info.name.size()),
                                 row.info.name.data());
                    std::abort();
                }
                seen[i] = true;
                infos[i] = row.info;
                formulas[i] = row.formula;
            }
        for (std::size_t i = 0; i < kVariationCount; ++i)
            if (!seen[i]) {
                std::fprintf(stderr, "variation table: no row for id %zu\n", i);
                std::abort();
            }
    }
};

const Table& table() {
    static const Table t;
    return t;
}

} // namespace

std::span<const VariationInfo> variationTable() {
    return table().infos;
}

const VariationInfo& variationInfo(VariationId id) {
    return table().infos[std::size_t(id)];
}

const VariationInfo* findVariation(std::string_view name) {
    for (const VariationInfo& v : table().infos)
        if (v.name == name) return &v;
    return nullptr;
}

std::optional<int> findParam(const VariationInfo& info, std::string_view name) {
    for (std::size_t i = 0; i < info.params.size(); ++i)
        if (info.params[i].name == name || (!info.params[i].alias.empty() && info.params[i].alias == name))
            return int(i);
    return std::nullopt;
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

VariationInput makeInput(Vec2 t) {
    VariationInput in;
    in.t = t;
    in.r2 = t.x * t.x + t.y * t.y;
    in.r = std::sqrt(in.r2);
    return in;
}

Vec2 evaluate(const VariationTerm& term, const VariationInput& in, VariationRandom& random) {
    const VariationArgs args{in.t.x, in.t.y, in.r2, in.r, term.weight, term.params.data(), in, random};
    return table().formulas[std::size_t(term.id)](args);
}

} // namespace qm::flame
