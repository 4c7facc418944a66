/*
 * Gathers every family's variation rows into one table indexed by VariationId, built once on first
 * use, and answers lookups by id, by name and by parameter name from it. A term gets its defaults
 * from makeTerm and its precomputed tables from prepareTerm, and is run through the formula stored
 * at its id by evaluate or applyInPlace. applyInPlace adds the input back for staged terms whose
 * formula ignores the point. VariationRandom seeds a xoshiro state with splitmix64 and turns its
 * draws into unit doubles and coin bits. The "pre_" and "post_" prefixes let a name carry a stage,
 * which findStagedVariation splits off again.
 */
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
    // Five parallel arrays indexed by the id's integer value. A slot whose row gave no builder,
    // checker or starter holds null, which the lookups below test before calling; every formula
    // slot is filled, since every id must have a row.
    std::array<VariationInfo, kVariationCount> infos{};
    std::array<VariationFormula, kVariationCount> formulas{};
    std::array<VariationTableBuilder, kVariationCount> builders{};
    std::array<VariationChecker, kVariationCount> checkers{};
    std::array<VariationStateStarter, kVariationCount> starters{};

    // Any bad row aborts the process, so a table that exists is complete and has no duplicates.
    Table() {
        std::array<bool, kVariationCount> seen{};
        for (auto family : {flam3ClassicVariations(),
                            flam3PluginVariations(),
                            jwildfireVariations(),
                            jwildfireBlurAndShapeVariations(),
                            synthVariation(),
                            complexFunctionTwoVariations(),
                            jwildfireSmallVariations(),
                            jwildfireAttractorAndCurveVariations(),
                            jwildfireTextCropAndCurveVariations(),
                            jwildfireShapeAndLeafVariations(),
                            jwildfireCommonVariations(),
                            jwildfireSymmetryVariations(),
                            apophysisPluginMoreVariations(),
                            jwildfireLongTailVariations(),
                            jwildfireCurveVariations(),
                            jwildfireLongTailMoreVariations(),
                            jwildfireShaderVariationsA(),
                            userPackVariations(),
                            jwildfireShaderVariationsB(),
                            jwildfireShaderVariationsC(),
                            jwildfireShaderVariationsD(),
                            shaderSquaresVariations(),
                            jwildfirePlotVariations(),
                            attractorOrbitVariations(),
                            jwildfireUserTailVariations(),
                            jwildfirePatternVariations(),
                            jwildfireEngineVariations()})
            for (const VariationRow& row : family) {
                const std::size_t i = std::size_t(row.info.id);
                // orbitState must lie in 0..kMaxTermOrbitState, and a row asks for state exactly
                // when it has a starter: orbitState 3 with no startState is rejected, and so is 0
                // with one.
                const bool badState = row.info.orbitState < 0 || row.info.orbitState > kMaxTermOrbitState ||
                                      (row.info.orbitState > 0) != (row.startState != nullptr);
                // The range test comes first so that seen[i] is never read out of bounds; || stops
                // at the first true test.
                if (i >= kVariationCount || seen[i] || int(row.info.params.size()) > kMaxVariationParams ||
                    badState) {
                    // %.*s prints the name by its length, because a string_view need not end in a
                    // null.
                    std::fprintf(stderr, "variation table: bad row \"%.*s\"\n", int(row.info.name.size()),
                                 row.info.name.data());
                    std::abort();
                }
                seen[i] = true;
                infos[i] = row.info;
                formulas[i] = row.formula;
                builders[i] = row.buildTables;
                checkers[i] = row.problemOf;
                starters[i] = row.startState;
            }
        // With the duplicate test above, this makes ids and rows one-to-one.
        for (std::size_t i = 0; i < kVariationCount; ++i)
            if (!seen[i]) {
                std::fprintf(stderr, "variation table: no row for id %zu\n", i);
                std::abort();
            }
    }
};

const Table& table() {
    // A function-local static is built on the first call, and C++ makes that construction happen
    // once even across threads.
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
    // A linear scan with exact comparison, so the first row with the name wins; the table has no
    // duplicate ids, but this does not check names.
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

std::string_view stagePrefix(VariationStage stage) {
    switch (stage) {
    case VariationStage::Pre:
        return "pre_";
    case VariationStage::Post:
        return "post_";
    case VariationStage::Normal:
        break;
    }
    // Normal has no prefix, so this is an empty view.
    return {};
}

VariationStage actingStage(const VariationTerm& term) {
    // A stage set on the term wins. Otherwise the variation's own flags decide, and pre wins when
    // both flags are set.
    if (term.stage != VariationStage::Normal) return term.stage;
    const VariationInfo& info = variationInfo(term.id);
    return info.isPre ? VariationStage::Pre : info.isPost ? VariationStage::Post : VariationStage::Normal;
}

bool actsBeforeAndAfter(const VariationTerm& term) {
    const VariationInfo& info = variationInfo(term.id);
    // Only an unstaged term of a variation flagged both pre and post gets this; an explicit stage
    // overrides both flags.
    return term.stage == VariationStage::Normal && info.isPre && info.isPost;
}

std::string termName(const VariationTerm& term) {
    std::string name(stagePrefix(term.stage));
    name += variationInfo(term.id).name;
    return name;
}

std::optional<StagedVariation> findStagedVariation(std::string_view name) {
    // The plain name is tried first, so a variation whose registered name itself starts with a
    // prefix is found as itself, at Normal stage.
    if (const VariationInfo* info = findVariation(name)) return StagedVariation{info, VariationStage::Normal};
    for (const VariationStage stage : {VariationStage::Pre, VariationStage::Post}) {
        const std::string_view prefix = stagePrefix(stage);
        if (!name.starts_with(prefix)) continue;
        const VariationInfo* info = findVariation(name.substr(prefix.size()));
        // A prefix is accepted only for variations without their own pre or post flag, so a second
        // stage is never laid over one.
        if (info && !info->isPre && !info->isPost) return StagedVariation{info, stage};
    }
    return std::nullopt;
}

std::optional<int> findTextParam(const VariationInfo& info, std::string_view name) {
    for (std::size_t i = 0; i < info.textParams.size(); ++i)
        if (info.textParams[i].name == name) return int(i);
    return std::nullopt;
}

VariationTerm makeTerm(VariationId id, double weight) {
    VariationTerm t;
    t.id = id;
    t.weight = weight;
    const VariationInfo& info = variationInfo(id);
    // Only the first info.params.size() slots get defaults; later slots keep whatever
    // VariationTerm starts with.
    for (std::size_t i = 0; i < info.params.size(); ++i)
        t.params[i] = info.params[i].defaultValue;
    // The text defaults are appended in the order of info.textParams, so a text's index matches
    // findTextParam's.
    for (const VariationTextParam& text : info.textParams)
        t.texts.emplace_back(text.defaultValue);
    return t;
}

std::string termProblem(const VariationTerm& term) {
    const VariationChecker check = table().checkers[std::size_t(term.id)];
    // An id without a checker reports the empty string.
    return check ? check(term) : std::string();
}

void prepareTerm(VariationTerm& term) {
    const VariationTableBuilder build = table().builders[std::size_t(term.id)];
    // tables are rebuilt from the term's current params, or cleared when the id has no builder.
    // For example, mandelbrot's start points read its box, max_points and seed, so a change to
    // those needs another call here.
    term.tables = build ? build(term) : nullptr;
}

VariationRandom::VariationRandom(std::uint64_t seed) {
    // splitmix64 fills the state; it is never all zero.
    for (std::uint64_t& w : s_) {
        // Each word first advances the seed by the splitmix64 increment and then mixes it, so one
        // seed always yields the same four-word state.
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
    // The top 53 bits are scaled by 2^-53, giving a multiple of 2^-53 in [0, 1). The largest draw
    // gives 1 − 2^-53, so the result is never 1.
    return double(next() >> 11) * 0x1.0p-53;
}

bool VariationRandom::bit() {
    // The coin is the draw's top bit.
    return next() >> 63;
}

VariationInput makeInput(Vec2 t) {
    VariationInput in;
    in.t = t;
    // r2 and r are worked out once per point, so every term evaluated on this input shares them.
    in.r2 = t.x * t.x + t.y * t.y;
    in.r = std::sqrt(in.r2);
    return in;
}

Vec2 evaluate(const VariationTerm& term, const VariationInput& in, VariationRandom& random, double* colour,
              DirectColour* direct, double* state) {
    // The braced list follows VariationArgs' member order. The tables pointer is borrowed from the
    // term's shared_ptr and is valid only while the term keeps it.
    const VariationArgs args{
        in.t.x, in.t.y, in.r2,      in.r, term.weight, term.params.data(), in, random, term.tables.get(),
        colour, direct, term.stage, state};
    // The id indexes the formula array directly, so an id at or past kVariationCount is out of
    // range here.
    return table().formulas[std::size_t(term.id)](args);
}

int orbitStateSize(VariationId id) {
    return variationInfo(id).orbitState;
}

void startOrbitState(const VariationTerm& term, double* state) {
    // When the id has no starter, the state buffer is left as the caller passed it.
    if (const VariationStateStarter start = table().starters[std::size_t(term.id)])
        start(term.params.data(), state);
}

bool ignoresThePoint(VariationId id) {
    // The formulas that read neither the point nor its radius: blurs and random curves about the
    // origin, and the variations that act on z alone (in 2D their value is nothing, so that as a pre or
    // post term they leave the point as it is). The table test checks this list against the formulas.
    switch (id) {
    case VariationId::Blur:
    case VariationId::GaussianBlur:
    case VariationId::Pie:
    case VariationId::Arch:
    case VariationId::Square:
    case VariationId::BlurCircle:
    case VariationId::Blur3D:
    case VariationId::Sineblur:
    case VariationId::Starblur:
    case VariationId::Circleblur:
    case VariationId::Spirograph:
    case VariationId::Lissajous:
    case VariationId::Waffle:
    case VariationId::Chrysanthemum:
    case VariationId::Line:
    case VariationId::Flatten:
    case VariationId::Zblur:
    case VariationId::Zcone:
    case VariationId::Ztranslate:
    case VariationId::Zscale:
    case VariationId::TextWf:
    case VariationId::CrownJs:
    case VariationId::Crackle:
    case VariationId::NBlur:
    case VariationId::Szubieta:
    case VariationId::Sunflower:
    case VariationId::GlslSquares:
    case VariationId::Hopalong:
    case VariationId::Threeply:
    case VariationId::GingerbreadMan:
    case VariationId::Macmillan:
    case VariationId::GumowskiMira:
    case VariationId::Triangle:
    case VariationId::CircleRand:
    case VariationId::XheartBlurWf:
    case VariationId::BlurHeart:
    case VariationId::Knots3D:
    case VariationId::HarmonographJs:
    case VariationId::CheckerboardWf:
    case VariationId::KochJs:
    case VariationId::HilbertJs:
    case VariationId::HtreeJs:
    case VariationId::RsquaresJs:
    case VariationId::TreeJs:
    case VariationId::DragonJs:
    case VariationId::GosperislandJs:
    case VariationId::Pie3D:
    case VariationId::Depth:
    case VariationId::HamidJs:
    case VariationId::GlslAcrilic:
    case VariationId::GlslApollonian:
    case VariationId::GlslCirclesBlue:
    case VariationId::GlslCircuits:
    case VariationId::GlslFractalDots:
    case VariationId::GlslGrid3D:
    case VariationId::GlslHoshi:
    case VariationId::GlslHyperbolicTile:
    case VariationId::GlslKaleidoComplex:
    // variation_shaders_b.cpp: the glsl_ shaders draw a pixel of their grid whatever the point
    case VariationId::GlslKaleidoscopic:
    case VariationId::GlslKaliset:
    case VariationId::GlslKaliset2:
    case VariationId::GlslMandala:
    case VariationId::GlslMandelbox2D:
    case VariationId::GlslRandomOctree:
    case VariationId::GlslStarsField:
    case VariationId::DcPerlin: // a blur unless color_only takes its square's point from the point
    case VariationId::NSudoku:
    case VariationId::PolarPlot2DWf:
    case VariationId::YPlot2DWf:
    // variation_user_tail.cpp (cut_tileillusion in its default mode 1, its uniform points)
    case VariationId::BlurSquare:
    case VariationId::CutTileIllusion:
    case VariationId::Mandelbrot:
    case VariationId::FractJuliaWf:
    // variation_jwildfire_patterns.cpp: a point of the pattern, wherever the input was
    case VariationId::Gpattern:
    case VariationId::LsystemJs:
    case VariationId::Mandala:
    // variation_jwildfire_engines.cpp: a point of the structure built once
    case VariationId::DlaWf:
    case VariationId::SnowflakeWf:
    case VariationId::RecurrencePlot:
        return true;
    default:
        return false;
    }
}

bool changesColour(VariationId id) {
    switch (id) {
    case VariationId::PostAxisSymmetryWf:
    case VariationId::PostPointSymmetryWf:
    case VariationId::PostMirrorWf:
    case VariationId::CheckerboardWf:
    case VariationId::PixelFlow:
    case VariationId::CrownJs:
    case VariationId::DcLinear:
    case VariationId::DcPerlin:
    case VariationId::Julian2dc:
    case VariationId::Inversion: // by its colour measures
    case VariationId::NSudoku:
    case VariationId::PolarPlot2DWf:
    case VariationId::YPlot2DWf:
    case VariationId::Truchet:
    case VariationId::FractJuliaWf:
    case VariationId::Gpattern:
    case VariationId::LsystemJs:
    case VariationId::SnowflakeWf:
    case VariationId::RecurrencePlot:
        return true;
    default:
        // Besides the listed ids, any variation whose info marks it as setting direct colour
        // counts too.
        return setsDirectColour(id);
    }
}

bool setsDirectColour(VariationId id) {
    return variationInfo(id).directColour;
}

Vec2 applyInPlace(const VariationTerm& term, const VariationInput& in, VariationRandom& random,
                  double* colour, DirectColour* direct, double* state) {
    const Vec2 v = evaluate(term, in, random, colour, direct, state);
    // A Normal term's value goes back as is, for the caller to sum. A staged term whose formula
    // ignores the point would replace the point with one unrelated to it, so its value is added to
    // the input: a blur value (0.1, −0.2) on input (1, 1) gives (1.1, 0.8). Other staged terms
    // replace the point with their value.
    if (term.stage == VariationStage::Normal || !ignoresThePoint(term.id)) return v;
    return {in.t.x + v.x, in.t.y + v.y};
}

} // namespace qm::flame
