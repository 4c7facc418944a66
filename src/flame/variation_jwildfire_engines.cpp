// JWildfire's variations that build something once and then draw from it: dla_wf (a diffusion-limited
// aggregate), snowflake_wf (a hexagonal cellular automaton) and recurrenceplot (the close pairs of a
// sequence's recurrence plot), each from its src/org/jwildfire/create/tina/variation/*Func.java.
// Parameter names and defaults are JWildfire's.
//
// Each builds its structure once a term (buildTables), from the parameters clamped as JWildfire clamps
// them and, where JWildfire leaves a count unbounded, within a fixed budget, so that a hostile file can
// neither run the build for long nor make it allocate much. Where JWildfire draws the structure from a
// seeded generator, the generator is ported exactly, so that a term builds the same structure as
// JWildfire's; the draw per call is then stateless: a random element of the structure.

#include "flame/variation_kit.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace qm::flame {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Java's int arithmetic: wrapping on overflow.
std::int32_t wrapAdd(std::int32_t p, std::int32_t q) {
    return std::int32_t(std::uint32_t(p) + std::uint32_t(q));
}
std::int32_t wrapMul(std::int32_t p, std::int32_t q) {
    return std::int32_t(std::uint32_t(p) * std::uint32_t(q));
}

// JWildfire's MarsagliaRandomGenerator: two 16-bit multiply-with-carry generators in Java ints, their
// sum's magnitude over 2^31 − 1 the number drawn (in [0, 1], just over 1 for the most negative sum).
class MarsagliaRandom {
  public:
    explicit MarsagliaRandom(std::int32_t seed)
        : u_(std::int32_t(std::uint32_t(seed) << 16)), v_(std::int32_t(std::uint32_t(seed) << 16) >> 16) {}

    double next() {
        v_ = wrapAdd(wrapMul(36969, v_ & 65535), v_ >> 16);
        u_ = wrapAdd(wrapMul(18000, u_ & 65535), u_ >> 16);
        const std::int32_t sum = wrapAdd(std::int32_t(std::uint32_t(v_) << 16), u_);
        const double drawn = double(sum) * (1.0 / 2147483647.0);
        return drawn < 0 ? -drawn : drawn;
    }

  private:
    std::int32_t u_, v_;
};

// A term's points, drawn from at random.
struct PointSet final : VariationTables {
    std::vector<Vec2> points;
};

// The structures built last, by the variation and the numbers they were built from. A renderer
// prepares its terms afresh for each picture and a window renders the same flame again and again, so
// the latest builds are kept (JWildfire keeps every one) while they hold kBuildCacheBytes at most.
// Results do not depend on it: a build is a function of its key alone.
class BuildCache {
  public:
    // What `build()` makes from the numbers `key` (NaN matching NaN); `bytes(tables)` tells how much
    // it holds.
    template <class Build, class Bytes>
    std::shared_ptr<const VariationTables> get(VariationId id, std::span<const double> key, Build build,
                                               Bytes bytes) {
        Entry wanted{id, std::vector<std::uint64_t>(key.size()), nullptr, 0};
        std::memcpy(wanted.key.data(), key.data(), key.size() * sizeof(double));
        {
            const std::lock_guard lock(mutex_);
            for (const Entry& entry : entries_)
                if (entry.id == wanted.id && entry.key == wanted.key) return entry.tables;
        }
        wanted.tables = build();
        wanted.bytes = bytes(*wanted.tables);
        const std::lock_guard lock(mutex_);
        held_ += wanted.bytes;
        entries_.push_front(std::move(wanted));
        while (held_ > kBuildCacheBytes && entries_.size() > 1) {
            held_ -= entries_.back().bytes;
            entries_.pop_back();
        }
        return entries_.front().tables;
    }

  private:
    static constexpr std::size_t kBuildCacheBytes = std::size_t(64) << 20;
    struct Entry {
        VariationId id;
        std::vector<std::uint64_t> key;
        std::shared_ptr<const VariationTables> tables;
        std::size_t bytes;
    };
    std::mutex mutex_;
    std::deque<Entry> entries_; // the latest first
    std::size_t held_ = 0;
};

BuildCache& buildCache() {
    static BuildCache cache;
    return cache;
}

// One of the set's points at random, times the weight; the origin where the set is empty, NaN without
// tables.
Vec2 randomPointOf(const VariationArgs& a) {
    const auto* set = static_cast<const PointSet*>(a.tables);
    if (!set) return {kNan, kNan};
    if (set->points.empty()) return {0, 0};
    const double i = randomIndex(a.random, double(set->points.size()));
    const Vec2 p = set->points[std::size_t(std::min(i, double(set->points.size() - 1)))];
    return {a.w * p.x, a.w * p.y};
}

// ---------------------------------------------------------------------------------------------------
// dla_wf: a diffusion-limited aggregate grown on a square grid of `buffer_size` cells a side from its
// centre: `max_iter` walkers, each starting on the circle just around the aggregate and stepping at
// random until it touches the aggregate (and sticks), leaves the grid or strays beyond twice the
// aggregate's radius (and is replaced), all drawn from a Marsaglia generator seeded with `seed`. Each
// cell of the aggregate, scaled to `scale` across and moved by `jitter` (0.01 to 1) in a direction drawn
// from a second such generator for each cell of the grid in turn, is a point. JWildfire draws its
// points at random too.
//
// JWildfire bounds neither the grid nor the walk: a walker replaced for ever (an aggregate grown to the
// grid's edge, a grid too small to reach, a seed whose generator only draws 0) never ends its build.
// Here the grid is 3 to 2048 cells a side, at most 10^6 walkers stick, and the walk stops after 3·10^7
// steps in all (the defaults take 1.3·10^7, the corpus's files up to 1.7·10^7), or 10^6 steps or 10^4
// walkers without one sticking, keeping the aggregate it has.

constexpr double kDlaMaxWalkers = 1e6;
constexpr std::uint64_t kDlaStepBudget = 30'000'000;
constexpr std::uint64_t kDlaStallSteps = 1'000'000, kDlaStallWalkers = 10'000;

constexpr VariationParam kDlaWfParams[] = {{"dla_wf_buffer_size", 800},
                                           {"dla_wf_max_iter", 6000},
                                           {"dla_wf_seed", 666},
                                           {"dla_wf_scale", 10},
                                           {"dla_wf_jitter", 0.01}};

// The least n whose square root exceeds r (r ≥ 0): a walker at squared distance n from the centre is
// beyond r exactly when JWildfire's sqrt(n) > r, without a root a step.
std::int64_t firstSquareBeyond(double r) {
    auto n = std::int64_t(std::min(r * r, 1e15));
    while (n > 0 && std::sqrt(double(n - 1)) > r)
        --n;
    while (!(std::sqrt(double(n)) > r))
        ++n;
    return n;
}

// The aggregate's cells (flags: cell (i, j) at i·size + j), grown as DLAWFFunc.calculate. A walker's
// step is drawn as 4·u: 0 moves i up, 1 j down, 2 i down, 3 (and 4, for u just over 1) j up.
std::vector<std::uint8_t> growAggregate(std::int32_t size, std::int32_t walkers, std::int32_t seed) {
    std::vector<std::uint8_t> cell(std::size_t(size) * std::size_t(size), 0);
    const std::int64_t stride = size;
    const std::int32_t stepI[5] = {1, 0, -1, 0, 0}, stepJ[5] = {0, -1, 0, 1, 1};
    const std::int64_t stepAt[5] = {stride, -1, -stride, 1, 1};
    MarsagliaRandom random(seed);
    const std::int32_t centre = size / 2, last = size - 2;
    cell[std::size_t(centre * stride + centre)] = 1;
    double stickRadius = 3.0;
    std::int64_t strayBeyond = firstSquareBeyond(9.0);
    std::uint64_t steps = 0, lastStuck = 0, replacedInARow = 0;
    auto budgetLeft = [&] { return steps < kDlaStepBudget && steps - lastStuck < kDlaStallSteps; };
    for (std::int32_t stuck = 0; stuck < walkers && budgetLeft() && replacedInARow < kDlaStallWalkers;
         ++replacedInARow) {
        const double phi = 2.0 * kPi * random.next();
        std::int32_t ci = centre + std::int32_t(stickRadius * std::cos(phi) + 0.5);
        std::int32_t cj = centre + std::int32_t(stickRadius * std::sin(phi) + 0.5);
        std::int64_t at = ci * stride + cj;
        while (budgetLeft()) {
            ++steps;
            double rr = random.next();
            rr += rr;
            rr += rr;
            const auto move = std::size_t(rr);
            ci += stepI[move];
            cj += stepJ[move];
            at += stepAt[move];
            if (ci < 1 || ci > last || cj < 1 || cj > last) break; // replaced
            const std::int64_t di = ci - centre, dj = cj - centre, distance2 = di * di + dj * dj;
            if (cell[std::size_t(at - stride)] + cell[std::size_t(at + stride)] + cell[std::size_t(at - 1)] +
                    cell[std::size_t(at + 1)] !=
                0) {
                cell[std::size_t(at)] = 1;
                ++stuck;
                lastStuck = steps;
                replacedInARow = 0;
                const double radius = std::sqrt(double(distance2));
                if (radius > stickRadius) {
                    stickRadius = radius;
                    strayBeyond = firstSquareBeyond(2.1 * stickRadius);
                }
                break;
            }
            if (distance2 >= strayBeyond) break; // replaced
        }
    }
    return cell;
}

// The aggregate's cells in the grid's order (i, then j), each with the number its jitter angle is
// drawn from: the part of a build that scale and jitter leave alone, kept in the build cache.
struct DlaAggregate final : VariationTables {
    struct Cell {
        std::int32_t i, j;
        double jitterDraw;
    };
    std::vector<Cell> cells;
};

std::shared_ptr<const VariationTables> buildDlaAggregate(std::int32_t size, std::int32_t walkers,
                                                         std::int32_t seed) {
    const std::vector<std::uint8_t> taken = growAggregate(size, walkers, seed);
    auto aggregate = std::make_shared<DlaAggregate>();
    MarsagliaRandom jitter(seed); // one draw a cell of the grid, in order, whether the cell is taken or not
    for (std::int32_t i = 0; i < size; ++i)
        for (std::int32_t j = 0; j < size; ++j) {
            const double drawn = jitter.next();
            if (taken[std::size_t(i) * std::size_t(size) + std::size_t(j)])
                aggregate->cells.push_back({i, j, drawn});
        }
    return aggregate;
}

std::shared_ptr<const VariationTables> buildDlaWf(const VariationTerm& term) {
    const double size = std::clamp(javaRoundedInt(term.params[0]), 3.0, 2048.0);
    const double walkers = std::clamp(javaRoundedInt(term.params[1]), 0.0, kDlaMaxWalkers);
    const double seed = javaRoundedInt(term.params[2]);
    const double scale = term.params[3];
    // JWildfire raises jitter to 0.01 as it reads it and caps the radius at 1; NaN gives no jitter.
    const double jitterRadius = std::min(1.0, std::max(term.params[4], 0.01));
    const bool jittered = term.params[4] == term.params[4];

    const double key[] = {size, walkers, seed};
    const auto aggregate = std::static_pointer_cast<const DlaAggregate>(buildCache().get(
        VariationId::DlaWf, key,
        [&] { return buildDlaAggregate(std::int32_t(size), std::int32_t(walkers), std::int32_t(seed)); },
        [](const VariationTables& t) {
            return static_cast<const DlaAggregate&>(t).cells.size() * sizeof(DlaAggregate::Cell);
        }));
    auto set = std::make_shared<PointSet>();
    set->points.reserve(aggregate->cells.size());
    const double centre = std::trunc(size / 2);
    for (const DlaAggregate::Cell& cell : aggregate->cells) {
        Vec2 p{(cell.i - centre) / size * scale, (cell.j - centre) / size * scale};
        if (jittered) {
            const double angle = cell.jitterDraw * 2 * kPi;
            p.x += jitterRadius * std::cos(angle);
            p.y += jitterRadius * std::sin(angle);
        }
        set->points.push_back(p);
    }
    return set;
}

Vec2 dlaWf(const VariationArgs& a) {
    return randomPointOf(a);
}

// ---------------------------------------------------------------------------------------------------
// snowflake_wf: Reiter's local cellular model of snow crystal growth on a hexagonal grid `buffer_size`
// cells wide and twice as tall, as JWildfire's version of overwhale.com/snowflake runs it: a background
// of `bg_freeze_level` with `rnd_bg_noise` drawn from a Marsaglia generator seeded with `seed`, one
// frozen cell in the middle, then `max_iter` steps in which the frozen cells' neighbours take on
// `fg_freeze_speed` and the rest diffuses at `diffusion_speed` (`diffusion_asymmetry` weighting the
// cell against its six neighbours). Each cell of the grid drawn onto a square canvas that exceeds
// `threshold` is a point (`scale` across, moved by `jitter` in a direction drawn for each canvas cell
// in turn from a second such generator), carrying by how much it exceeds it: with `dc_color` the
// point's colour becomes that times `dc_color_scale` plus `dc_color_offset`. JWildfire draws its points
// at random too (the last and first with half the others' chance, and the origin where there is only
// one point).
//
// JWildfire bounds neither the grid nor the steps (its own random flames take up to 525 cells and 1500
// steps). Here the grid is 1 to 600 cells wide and the steps stop where cells × steps would pass 3·10^8
// (the defaults take 3·10^7, the corpus's largest file 2.6·10^8).

constexpr double kSnowflakeMaxWidth = 600, kSnowflakeCellSteps = 3e8;
constexpr double kSnowflakeStretch = 1.5 / 1.7321;
constexpr double kJwfEpsilon = 1e-8; // MathLib.EPSILON

constexpr VariationParam kSnowflakeWfParams[] = {
    {"snowflake_wf_buffer_size", 128},      {"snowflake_wf_max_iter", 500},
    {"snowflake_wf_bg_freeze_level", 0.5},  {"snowflake_wf_fg_freeze_speed", 0.0005},
    {"snowflake_wf_diffusion_speed", 0.01}, {"snowflake_wf_diffusion_asymmetry", 1},
    {"snowflake_wf_rnd_bg_noise", 0.25},    {"snowflake_wf_threshold", 0.65},
    {"snowflake_wf_seed", 12345},           {"snowflake_wf_scale", 1},
    {"snowflake_wf_jitter", 0.001},         {"snowflake_wf_dc_color", 1},
    {"snowflake_wf_dc_color_scale", 2},     {"snowflake_wf_dc_color_offset", 0.1}};

struct SnowflakePoints final : VariationTables {
    std::vector<Vec2> points;
    std::vector<float> intensity; // by how much each point's cell exceeds the threshold
};

// The crystal's cells after its steps: rows of `width` cells alternating with rows of width − 1, in
// reading order; each cell's six neighbours lie ±(2·width − 1), ±(width − 1) and ±width away.
std::vector<double> growSnowflake(const VariationTerm& term, std::int64_t width, std::int64_t steps) {
    const double bgFreezeLevel = term.params[2], freezeSpeed = term.params[3] / 1000.0;
    const double diffusionSpeed = term.params[4] / 1000.0 + 1, asymmetry = term.params[5];
    const double noise = term.params[6];
    const auto seed = std::int32_t(javaRoundedInt(term.params[8]));
    const std::int64_t height = 2 * width - 1, cells = width * height + (width - 1) * (height - 1);
    const std::int64_t offsets[6] = {-width - (width - 1), -(width - 1), width,
                                     width + (width - 1),  width - 1,    -width};

    const auto count = std::size_t(cells);
    std::vector<double> cell(count), diffusing(count), receptive(count);
    MarsagliaRandom random(seed);
    for (double& c : cell)
        c = bgFreezeLevel + (noise - 2.0 * noise * random.next());
    cell[std::size_t(std::floor(double(cells) / 2.0))] = 1.0;

    const double centreWeight = 0.5 * asymmetry / diffusionSpeed;
    const double neighbourWeight = (1.0 * diffusionSpeed - centreWeight) / 6.0;
    for (std::int64_t step = 0; step < steps; ++step) {
        // Frozen cells and their neighbours keep their water (the neighbours gaining the freeze speed);
        // the rest diffuses.
        diffusing = cell;
        std::fill(receptive.begin(), receptive.end(), 0.0);
        for (std::int64_t i = 0; i < cells; ++i) {
            if (!(cell[std::size_t(i)] >= 1.0)) continue;
            receptive[std::size_t(i)] = cell[std::size_t(i)];
            for (std::int64_t offset : offsets) {
                const std::int64_t n = i + offset;
                if (n < 0 || n >= cells) continue;
                diffusing[std::size_t(n)] = 0.0;
                const double c = cell[std::size_t(n)];
                receptive[std::size_t(n)] = c > 0 ? c + freezeSpeed : c;
            }
        }
        // The diffused part plus the receptive part is the new grid (the diffusion reads its copy).
        // Away from the grid's first and last rows every neighbour is on the grid, and the sum needs
        // no checks; it adds the neighbours in the same order either way.
        const std::int64_t reach = 2 * width - 1, innerEnd = std::max(reach, cells - reach);
        auto diffuseChecked = [&](std::int64_t i) {
            double sum = diffusing[std::size_t(i)] * centreWeight;
            for (std::int64_t offset : offsets) {
                const std::int64_t n = i + offset;
                if (n >= 0 && n < cells) sum += diffusing[std::size_t(n)] * neighbourWeight;
            }
            cell[std::size_t(i)] = sum + receptive[std::size_t(i)];
        };
        for (std::int64_t i = 0; i < std::min(reach, cells); ++i)
            diffuseChecked(i);
        const double* d = diffusing.data();
        for (std::int64_t i = reach; i < innerEnd; ++i) {
            double sum = d[i] * centreWeight;
            sum += d[i + offsets[0]] * neighbourWeight;
            sum += d[i + offsets[1]] * neighbourWeight;
            sum += d[i + offsets[2]] * neighbourWeight;
            sum += d[i + offsets[3]] * neighbourWeight;
            sum += d[i + offsets[4]] * neighbourWeight;
            sum += d[i + offsets[5]] * neighbourWeight;
            cell[std::size_t(i)] = sum + receptive[std::size_t(i)];
        }
        for (std::int64_t i = std::max(reach, innerEnd); i < cells; ++i)
            diffuseChecked(i);
    }
    return cell;
}

std::shared_ptr<const VariationTables> growSnowflakeWf(const VariationTerm& term) {
    const auto width = std::int64_t(std::clamp(javaRoundedInt(term.params[0]), 1.0, kSnowflakeMaxWidth));
    const std::int64_t height = 2 * width - 1, cells = width * height + (width - 1) * (height - 1);
    const auto steps = std::int64_t(
        std::clamp(javaRoundedInt(term.params[1]), 0.0, std::floor(kSnowflakeCellSteps / double(cells))));
    const double threshold = term.params[7], scale = term.params[9];
    const double jitterRadius = std::max(std::min(1.0, term.params[10]), 0.0);
    const std::vector<double> cell = growSnowflake(term, width, steps);

    // The canvas: each row of the grid, its cells at even columns and between them the mean of the cells
    // above and below, stretched to a square.
    const auto canvasWidth = std::int64_t(std::floor(2 * double(width) * kSnowflakeStretch));
    std::vector<float> canvas(std::size_t(height * canvasWidth), 0.0f);
    auto paint = [&](double value, std::int64_t x, std::int64_t y) {
        if (value > threshold + kJwfEpsilon && x >= 0 && x < canvasWidth)
            canvas[std::size_t(y * canvasWidth + x)] = float(value - threshold);
    };
    for (std::int64_t i = 0; i < height; ++i)
        for (std::int64_t j = 0; j < width; ++j) {
            const std::int64_t at = (2 * width - 1) * i + j;
            paint(cell[std::size_t(at)], std::int64_t(javaRoundedInt(double(2 * j) * kSnowflakeStretch)), i);
            const std::int64_t above = at - width + 1, below = at + width;
            if (above >= 0 && above < cells && below >= 0 && below < cells)
                paint((cell[std::size_t(above)] + cell[std::size_t(below)]) * 0.5,
                      std::int64_t(javaRoundedInt(double(2 * j + 1) * kSnowflakeStretch)), i);
        }

    auto set = std::make_shared<SnowflakePoints>();
    const bool jittered = jitterRadius > kJwfEpsilon;
    MarsagliaRandom jitter(std::int32_t(javaRoundedInt(term.params[8])));
    for (std::int64_t i = 0; i < height; ++i)
        for (std::int64_t j = 0; j < canvasWidth; ++j) {
            const double drawn = jittered ? jitter.next() : 0.0;
            const float value = canvas[std::size_t(i * canvasWidth + j)];
            if (!(value > kJwfEpsilon)) continue;
            Vec2 p{(double(i) - double(height) * 0.5) * scale / double(height),
                   (double(j) - double(canvasWidth) * 0.5) * scale / double(canvasWidth) * kSnowflakeStretch};
            if (jittered) {
                const double angle = drawn * 2 * kPi;
                p.x += jitterRadius * std::cos(angle);
                p.y += jitterRadius * std::sin(angle);
            }
            set->points.push_back(p);
            set->intensity.push_back(value);
        }
    return set;
}

std::shared_ptr<const VariationTables> buildSnowflakeWf(const VariationTerm& term) {
    // Everything but the colour parameters shapes the flake.
    return buildCache().get(
        VariationId::SnowflakeWf, std::span(term.params).first(11), [&] { return growSnowflakeWf(term); },
        [](const VariationTables& t) {
            return static_cast<const SnowflakePoints&>(t).points.size() * (sizeof(Vec2) + sizeof(float));
        });
}

Vec2 snowflakeWf(const VariationArgs& a) {
    const auto* set = static_cast<const SnowflakePoints*>(a.tables);
    if (!set) return {kNan, kNan};
    const double last = double(set->points.size()) - 1;
    Vec2 p{0, 0};
    double intensity = 0;
    if (last > 0) {
        const auto i = std::size_t(std::clamp(javaRoundedInt(a.unit() * last), 0.0, last));
        p = set->points[i];
        intensity = set->intensity[i];
    }
    if (a.colour && javaRoundedInt(a.p[11]) > 0) *a.colour = intensity * a.p[12] + a.p[13];
    return {a.w * p.x, a.w * p.y};
}

// ---------------------------------------------------------------------------------------------------
// recurrenceplot: the recurrence plot of one of 30 sequences y(i), i from 0 to `Density` − 1 (func_id
// picks it; a, b and k shape some): the point (i, j)/Density − 0.5 where y(i) and y(j) lie within
// `tolerance` of each other. JWildfire draws i and j at random and, where they are too far apart, sets
// the point to the last one it plotted (its state between calls); the plotted points are then every
// close pair alike, which is what this draws, statelessly: one of the close pairs at random. With dc 1
// or 2 the point's colour is a pattern of the point (its product, or its distance along `angle`, over
// `scale`, shifted by `offset`): of this term's value, where JWildfire takes the xform's sum so far.
//
// The pairs are not listed: with the sequence sorted, each i's partners form one run of it, found by
// halving, so a build takes Density·log(Density) time and Density's memory. Density is held to 2^15
// (the corpus's files take 700 and 5000) and k, the length of the sums of sequences 23 to 26, to 10^4
// with Density·k at most 10^7.

constexpr double kRecurrenceMaxDensity = 1 << 15, kRecurrenceMaxTerms = 1e4, kRecurrenceMaxWork = 1e7;

constexpr VariationParam kRecurrencePlotParams[] = {
    {"recurrenceplot_func_id", 0},  {"recurrenceplot_a", 0.5},       {"recurrenceplot_b", 10},
    {"recurrenceplot_k", 5},        {"recurrenceplot_Density", 700}, {"recurrenceplot_dc", 0},
    {"recurrenceplot_scale", 1},    {"recurrenceplot_angle", 0},     {"recurrenceplot_offset", 0},
    {"recurrenceplot_tolerance", 5}};

struct RecurrenceSequence {
    double id, a, b, k, n; // the whole numbers as doubles: func_id, k and Density (Java ints)

    // The Legendre polynomial P_order(x)·a of F22 and the Chebyshev T_order(x)·a of F29, x = 2i/N − 1.
    double legendre(double i, double order) const {
        const double x = (2.0 * i) / n - 1;
        if (order == 0) return a;
        if (order == 1) return a * x;
        if (order == 2) return a * (3.0 * std::pow(x, 2) - 1.0) / 2.0;
        if (order == 3) return a * (5.0 * std::pow(x, 3) - 3.0 * x) / 2.0;
        if (order == 4) return a * (35.0 * std::pow(x, 4) - 30.0 * std::pow(x, 2) + 3) / 8.0;
        if (order == 5) return a * (63.0 * std::pow(x, 5) - 70.0 * std::pow(x, 3) + 15.0 * x) / 8.0;
        if (order == 6)
            return a * (231.0 * std::pow(x, 6) - 315.0 * std::pow(x, 4) + 105.0 * std::pow(x, 2) - 5) / 16.0;
        if (order == 7)
            return a * (429.0 * std::pow(x, 7) - 693.0 * std::pow(x, 5) + 315.0 * std::pow(x, 3) - 35.0 * x) /
                   16.0;
        if (order == 8)
            return a *
                   (6435.0 * std::pow(x, 8) - 12012.0 * std::pow(x, 6) + 6930.0 * std::pow(x, 4) -
                    1260.0 * std::pow(x, 2) + 35) /
                   128.0;
        if (order == 9)
            return a *
                   (12155.0 * std::pow(x, 9) - 25740.0 * std::pow(x, 7) + 18018.0 * std::pow(x, 5) -
                    4620.0 * std::pow(x, 3) + 315.0 * x) /
                   128.0;
        if (order == 10)
            return a *
                   (46189.0 * std::pow(x, 10) - 109395.0 * std::pow(x, 8) + 90090.0 * std::pow(x, 6) -
                    30030.0 * std::pow(x, 4) + 3465.0 * std::pow(x, 2) - 63) /
                   256.0;
        return 0;
    }
    double chebyshev(double i, double order) const {
        const double x = (2.0 * i) / n - 1;
        if (order == 0) return a;
        if (order == 1) return a * x;
        if (order == 2) return a * (2.0 * std::pow(x, 2) - 1.0);
        if (order == 3) return a * (4.0 * std::pow(x, 3) - 3.0 * x);
        if (order == 4) return a * (8.0 * std::pow(x, 4) - 8.0 * std::pow(x, 2) + 1);
        if (order == 5) return a * (16.0 * std::pow(x, 5) - 20.0 * std::pow(x, 3) + 5.0 * x);
        if (order == 6)
            return a * (32.0 * std::pow(x, 6) - 48.0 * std::pow(x, 4) + 18.0 * std::pow(x, 2) - 1);
        if (order == 7)
            return a * (64.0 * std::pow(x, 7) - 112.0 * std::pow(x, 5) + 56.0 * std::pow(x, 3) - 7.0 * x);
        if (order == 8)
            return a * (128.0 * std::pow(x, 8) - 256.0 * std::pow(x, 6) + 160.0 * std::pow(x, 4) -
                        32.0 * std::pow(x, 2) + 1);
        if (order == 9)
            return a * (256.0 * std::pow(x, 9) - 576.0 * std::pow(x, 7) + 432.0 * std::pow(x, 5) -
                        120.0 * std::pow(x, 3) + 9.0 * x);
        if (order == 10)
            return a * (512.0 * std::pow(x, 10) - 1280.0 * std::pow(x, 8) + 1120.0 * std::pow(x, 6) -
                        400.0 * std::pow(x, 4) + 50.0 * std::pow(x, 2) - 1);
        if (order == 11)
            return a * (1024.0 * std::pow(x, 11) - 2816.0 * std::pow(x, 9) + 2816.0 * std::pow(x, 7) -
                        1232.0 * std::pow(x, 5) + 220.0 * std::pow(x, 3) - 11.0 * x);
        if (order == 12)
            return a * (2048.0 * std::pow(x, 12) - 6144.0 * std::pow(x, 10) + 6912.0 * std::pow(x, 8) -
                        3584.0 * std::pow(x, 6) + 840.0 * std::pow(x, 4) - 72.0 * std::pow(x, 2) + 1);
        return 0;
    }

    // y(i), each sequence's expression in JWildfire's order of operations.
    double operator()(double i) const {
        using std::cos, std::exp, std::sin, std::tan, std::tanh;
        const double pi = kPi;
        if (id == 0) return 50 * sin(i * 4 * pi / (1 * n)) + 25 * sin(i * 40 * pi / (1 * n));
        if (id == 1) return 10 * sin(i * 5 * pi / (1 * n)) * 5 * sin(i * 15 * pi / (1 * n));
        if (id == 2) return 50 * cos(i * 24 * pi / (1 * n) + 5 * sin(i * 6 * pi / (1 * n)));
        if (id == 3) return 50 * sin(i * 20 * pi / (1 * n)) + 50 * sin(i * 22 * pi / (1 * n) + pi);
        if (id == 4) return 50 * sin(i * 20 * pi / (1 * n)) + 10 * sin(i * 22 * pi / (1 * n));
        if (id == 5) return 50 * sin(i * a * pi / (1 * n) + 1 * sin(i * a * pi / (1 * n)));
        if (id == 6) return a / (1 + exp(-b * (i - n / 2.0) / n));
        if (id == 7)
            return (400 / pi) * (sin(i * pi / (0.5 * n)) + sin(i * 3 * pi / (0.5 * n)) / 3.0 +
                                 sin(i * 5 * pi / (0.5 * n)) / 5.0 + sin(i * 7 * pi / (0.5 * n)) / 7.0);
        if (id == 8)
            return (400 / pi * pi) *
                   (sin(i * pi / (0.5 * n)) - sin(i * 3 * pi / (0.5 * n)) / 9.0 +
                    sin(i * 5 * pi / (0.5 * n)) / 25.0 - sin(i * 7 * pi / (0.5 * n)) / 49.0);
        if (id == 9) return tanh(a * i * pi / n);
        if (id == 10) return tan(a * i * pi / n);
        if (id == 11) {
            double sum = sin(i * pi / (0.5 * n));
            for (double m = 2; m <= 8; ++m)
                sum = sum + sin(i * m * pi / (0.5 * n)) / m;
            return (-200 / pi) * sum;
        }
        if (id == 12) return 50 * sin(i * 40 * pi / (1 * n)) + 50 * sin(i * 44 * pi / (1.0 * n));
        if (id == 13) return 50 * sin(i * 40 * pi / (1 * n)) + 50 * sin(i * 44 * pi / (1.0 * n) + pi);
        if (id == 14) return 100 * sin(i * 16 * pi / (1 * n)) - 500 + i * 0.25;
        if (id == 15) return 100 * sin(i * 16 * pi / (1 * n));
        if (id == 16) return 1.0 / cos(i * a * pi / n);
        if (id == 17) return 50 * cos(i * 2 * pi * 25 / (1 * n) + 25 * sin(i * 2 * pi * 0.50 / (1 * n)));
        if (id == 18) return a * exp(-b * (2.0 * a * i / n - a) * (2.0 * a * i / n - a));
        if (id == 19) return 500 * sin(i * 10 * pi / (n)) * exp(-5.0 * i / n);
        if (id == 20) return 500 * sin(i * 20 * pi / (n)) * exp(-3.0 * i / n);
        if (id == 21) return 50 * tan(i * 2 * pi / (1 * n));
        if (id == 22) return legendre(i, javaInt(b));
        if (id == 23 || id == 24 || id == 25 || id == 26) return fourierSum(i);
        if (id == 27) return a * sin(b * pi * (i - 0.5 * n) / n) / (b * pi * (i - 0.5 * n) / n);
        if (id == 28)
            return a * exp(-b * (((i - 0.5 * n) / n) * (i - 0.5 * n) / n)) * cos(2.0 * k * pi * i / n);
        if (id == 29) return chebyshev(i, k);
        return 0; // JWildfire leaves y at its initial 0
    }

    // The square wave (23), sawtooth (24), rectified sine (25) and parabola (26) by k terms of their
    // Fourier series.
    double fourierSum(double i) const {
        using std::cos, std::sin;
        const double pi = kPi;
        double sum = 0;
        for (double j = 1; j <= k; j++) {
            if (id == 23) sum = sum + sin(i * (2 * j - 1) * b * 2 * pi / (n)) / (2 * j - 1);
            if (id == 24) sum = sum + sin(i * j * b * 2 * pi / (n)) / j;
            if (id == 25) sum = sum + cos(i * (2 * j) * b * 2 * pi / (n)) / ((2 * j - 1) * (2 * j + 1));
            if (id == 26) sum = sum + std::pow(-1.0, j) * cos((i) * (2 * j) * b * 1 * pi / (n)) / (j * j);
        }
        if (id == 23) return sum * (4 * a / pi);
        if (id == 24) return sum * (-2 * a / pi);
        if (id == 25) return (4 * a / pi) * (0.5 - sum);
        return (a * pi * pi / 3.0) + 4.0 * a * sum;
    }
};

// The close pairs (i, j), listed row by row (i = 0, 1, ...) and in a row by j's y and then j: row i's
// partners are the run [first[i], first[i] + count[i]) of the indices sorted by y.
struct RecurrencePairs final : VariationTables {
    double density = 0;              // JWildfire's N: a whole number, maybe negative
    std::vector<std::int32_t> byY;   // the indices whose y is a number, by y, then by index
    std::vector<std::int32_t> first; // each row's first partner in byY
    std::vector<double> before;      // the pairs in the rows before each row, and in all at the end
};

// JWildfire's test for a pair: sqrt((y1 − y2)²) < tolerance.
bool closePair(double y1, double y2, double tolerance) {
    return std::sqrt((y1 - y2) * (y1 - y2)) < tolerance;
}

std::shared_ptr<const VariationTables> buildRecurrencePairs(const VariationTerm& term) {
    auto pairs = std::make_shared<RecurrencePairs>();
    const double n = std::clamp(javaInt(term.params[4]), -kRecurrenceMaxDensity, kRecurrenceMaxDensity);
    const double count = std::fabs(n), sign = n < 0 ? -1 : 1;
    const double terms = std::clamp(javaInt(term.params[3]), -kRecurrenceMaxTerms,
                                    std::floor(kRecurrenceMaxWork / std::max(count, 1.0)));
    const RecurrenceSequence y{javaInt(term.params[0]), term.params[1], term.params[2], terms, n};
    const double tolerance = term.params[9];
    pairs->density = n;
    std::vector<double> values(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = y(sign * double(k));
    for (std::size_t k = 0; k < values.size(); ++k)
        if (values[k] == values[k]) pairs->byY.push_back(std::int32_t(k));
    std::stable_sort(pairs->byY.begin(), pairs->byY.end(), [&](std::int32_t p, std::int32_t q) {
        return values[std::size_t(p)] < values[std::size_t(q)];
    });
    std::vector<std::size_t> rank(values.size(), 0);
    for (std::size_t r = 0; r < pairs->byY.size(); ++r)
        rank[std::size_t(pairs->byY[r])] = r;

    pairs->first.assign(values.size(), 0);
    pairs->before.assign(values.size() + 1, 0);
    double total = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        pairs->before[k] = total;
        const double yk = values[k];
        if (!closePair(yk, yk, tolerance)) continue; // NaN, infinite, or nothing close at all
        // The run about k's own place where the test holds: it holds less the farther y lies.
        auto close = [&](std::size_t r) {
            return closePair(yk, values[std::size_t(pairs->byY[r])], tolerance);
        };
        std::size_t low = 0, high = rank[k]; // the first close place lies in [low, high]
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            if (close(mid))
                high = mid;
            else
                low = mid + 1;
        }
        std::size_t end = pairs->byY.size(),
                    from = rank[k] + 1; // the first far place after k lies in [from, end]
        while (from < end) {
            const std::size_t mid = from + (end - from) / 2;
            if (close(mid))
                from = mid + 1;
            else
                end = mid;
        }
        pairs->first[k] = std::int32_t(low);
        total += double(end - low);
    }
    pairs->before[values.size()] = total;
    return pairs;
}

std::shared_ptr<const VariationTables> buildRecurrencePlot(const VariationTerm& term) {
    const double key[] = {javaInt(term.params[0]), term.params[1],          term.params[2],
                          javaInt(term.params[3]), javaInt(term.params[4]), term.params[9]};
    return buildCache().get(
        VariationId::RecurrencePlot, key, [&] { return buildRecurrencePairs(term); },
        [](const VariationTables& t) {
            const auto& p = static_cast<const RecurrencePairs&>(t);
            return p.byY.size() * 4 + p.first.size() * 4 + p.before.size() * 8;
        });
}

Vec2 recurrencePlot(const VariationArgs& a) {
    const auto* pairs = static_cast<const RecurrencePairs*>(a.tables);
    if (!pairs) return {kNan, kNan};
    const double total = pairs->before.empty() ? 0 : pairs->before.back();
    if (total == 0) return {0, 0}; // no close pair: JWildfire's point stays where it started
    const double pick = std::min(randomIndex(a.random, total), total - 1);
    // The row: the last whose pairs before it number at most pick.
    const auto row = std::size_t(std::upper_bound(pairs->before.begin(), pairs->before.end() - 1, pick) -
                                 pairs->before.begin() - 1);
    const double column = pairs->byY[std::size_t(double(pairs->first[row]) + (pick - pairs->before[row]))];
    const double n = pairs->density, sign = n < 0 ? -1 : 1;
    const double x = a.w * ((sign * double(row)) / n - 0.5), y = a.w * ((sign * column) / n - 0.5);
    const double dc = javaInt(a.p[5]);
    if (a.colour && (dc == 1 || dc == 2)) {
        const double scale = a.p[6], angle = a.p[7], offset = a.p[8];
        const double ldcs = 1.0 / (scale == 0.0 ? 10E-6 : scale);
        *a.colour =
            dc == 1
                ? std::fmod(std::fabs(0.5 * ldcs * x * y + offset), 1.0)
                : std::fmod(
                      std::fabs(0.5 * (ldcs * ((std::cos(angle) * x + std::sin(angle) * y + offset)) + 1.0)),
                      1.0);
    }
    return {x, y};
}

using V = VariationId;
const VariationRow kRows[] = {
    {{V::DlaWf, "dla_wf", kDlaWfParams}, dlaWf, buildDlaWf},
    {{V::SnowflakeWf, "snowflake_wf", kSnowflakeWfParams}, snowflakeWf, buildSnowflakeWf},
    {{V::RecurrencePlot, "recurrenceplot", kRecurrencePlotParams}, recurrencePlot, buildRecurrencePlot},
};

} // namespace

std::span<const VariationRow> jwildfireEngineVariations() {
    return kRows;
}

} // namespace qm::flame
