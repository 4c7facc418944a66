#include "picture/flamehistogram.h"

#include "platform/xoshiro.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <sys/mman.h>
#include <thread>

namespace qm::picture {
namespace {

std::uint64_t splitmix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The iteration's own draws (the xform choice, start points, the final xform's chance); the variations
// draw from a VariationRandom of their own.
struct OrbitRandom {
    std::uint64_t s[4];
    explicit OrbitRandom(std::uint64_t seed) {
        for (std::uint64_t& w : s)
            w = splitmix(seed);
    }
    std::uint64_t next() {
        std::uint64_t draw;
        xoshiro::step(s, draw);
        return draw;
    }
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    int choice() { return int(next() >> (64 - 14)); } // 0 .. kXformChoiceGrain − 1
};
static_assert(kXformChoiceGrain == 1 << 14);

// Opacity as flam3 plots it (interpolation.c adjust_percentage).
double plotWeightOf(double opacity) {
    if (opacity == 0) return 0;
    return std::pow(10.0, -std::log(1.0 / opacity) / std::log(2.0));
}

// One row of the choice table: entry i is the xform whose cumulative weight first exceeds
// i·total/grain (flam3.c flam3_create_chaos_distrib).
bool fillChoiceRow(const std::vector<double>& weights, std::uint16_t* row) {
    double total = 0;
    for (double w : weights)
        total += w;
    if (!(total > 0)) return false;
    const double step = total / kXformChoiceGrain;
    const std::size_t lastXform = weights.size() - 1;
    std::size_t j = 0;
    double reach = weights[0], r = 0;
    for (int i = 0; i < kXformChoiceGrain; ++i) {
        while (r >= reach && j < lastXform)
            reach += weights[++j];
        row[i] = std::uint16_t(j);
        r += step;
    }
    return true;
}

} // namespace

template <class T> T* HugePageAllocator<T>::allocate(std::size_t n) {
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    if (n > std::size_t(-1) / sizeof(T) - kHugePage) throw std::bad_alloc();
    const std::size_t bytes = (n * sizeof(T) + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, bytes);
    if (!p) throw std::bad_alloc();
    madvise(p, bytes, MADV_HUGEPAGE); // a hint: without huge pages the table works as well, slower
    return static_cast<T*>(p);
}
template struct HugePageAllocator<HistogramCell>;

XformPlan planXform(const flame::Xform& xform) {
    XformPlan plan;
    plan.pre = xform.pre;
    for (const flame::VariationTerm& term : xform.variations)
        (flame::variationInfo(term.id).isPre ? plan.preTerms : plan.terms).push_back(term);
    plan.onlyLinear = std::all_of(plan.terms.begin(), plan.terms.end(), [](const flame::VariationTerm& t) {
        return t.id == flame::VariationId::Linear;
    });
    plan.hasPost = xform.post.has_value() && !xform.post->isIdentity();
    if (plan.hasPost) plan.post = *xform.post;
    plan.color = xform.color;
    plan.colorSpeed = xform.colorSpeed;
    plan.opacity = xform.opacity;
    plan.plotWeight = plotWeightOf(xform.opacity);
    return plan;
}

FlameFrame makeFlameFrame(const flame::Camera& camera, const flame::Look& look, int filterWidth) {
    FlameFrame f;
    f.width = camera.width;
    f.height = camera.height;
    f.supersample = look.supersample;
    const int ss = f.supersample;
    const int filterGutter = (filterWidth - ss) / 2; // the filter's and the supersample's parities agree
    int estimatorGutter = int(std::ceil(look.estimatorRadius)) * ss;
    if (estimatorGutter > 0) estimatorGutter += ss - 1;
    f.gutter = std::max({filterGutter, estimatorGutter, 0});
    f.filterOffset = f.gutter - filterGutter;
    f.cellsWide = ss * f.width + 2 * f.gutter;
    f.cellsHigh = ss * f.height + 2 * f.gutter;
    const double zoomScale = std::pow(2.0, camera.zoom);
    f.pixelsPerUnit = camera.scale * zoomScale;
    const double ppu = f.pixelsPerUnit;
    const double gutterUnits = double(f.gutter) / (ss * ppu);
    const double cornerX = camera.centerX - f.width / ppu / 2, cornerY = camera.centerY - f.height / ppu / 2;
    f.left = cornerX - gutterUnits;
    f.top = cornerY - gutterUnits;
    f.right = cornerX + f.width / ppu + gutterUnits;
    f.bottom = cornerY + f.height / ppu + gutterUnits;
    f.centerX = camera.centerX;
    f.centerY = camera.centerY;
    const double angle = camera.rotate * 2 * std::numbers::pi / 360;
    f.cosRotate = std::cos(angle);
    f.sinRotate = std::sin(angle);
    f.samplesPerPixel = look.quality * zoomScale * zoomScale;
    f.samples = std::uint64_t(f.samplesPerPixel * f.width * f.height);
    return f;
}

FlamePlanOrError makeFlamePlan(const flame::Flame& flame) {
    FlamePlanOrError result;
    FlamePlan& plan = result.plan;
    const std::size_t n = flame.xforms.size();
    if (n == 0) {
        result.error = "The flame has no xform to draw.";
        return result;
    }
    if (n > 65535) {
        result.error = "The flame has too many xforms.";
        return result;
    }
    std::vector<double> weights(n);
    for (std::size_t i = 0; i < n; ++i) {
        weights[i] = flame.xforms[i].weight;
        if (!(weights[i] >= 0) || !std::isfinite(weights[i])) {
            result.error = "Xform " + std::to_string(i + 1) + " has a negative weight.";
            return result;
        }
        plan.xforms.push_back(planXform(flame.xforms[i]));
    }
    if (flame.finalXform) plan.finalXform = planXform(*flame.finalXform);
    // Xaos counts when any weight differs from 1 by more than flam3's 1e-10.
    for (const flame::Xform& x : flame.xforms)
        for (std::size_t j = 0; j < x.xaos.size() && j < n; ++j)
            if (std::fabs(x.xaos[j] - 1) > 1e-10) plan.xaos = true;
    plan.choice.assign((plan.xaos ? n + 1 : 1) * kXformChoiceGrain, 0);
    if (!fillChoiceRow(weights, plan.choice.data())) {
        result.error = "The flame's xform weights sum to zero: there is nothing to draw.";
        return result;
    }
    if (plan.xaos)
        for (std::size_t k = 0; k < n; ++k) {
            std::vector<double> row = weights;
            const std::vector<double>& xaos = flame.xforms[k].xaos;
            for (std::size_t j = 0; j < n; ++j) {
                const double x = j < xaos.size() ? xaos[j] : 1.0;
                if (!(x >= 0) || !std::isfinite(x)) {
                    result.error = "Xform " + std::to_string(k + 1) + " has a negative xaos weight.";
                    return result;
                }
                row[j] *= x;
            }
            if (!fillChoiceRow(row, plan.choice.data() + (k + 1) * kXformChoiceGrain)) {
                result.error = "After xform " + std::to_string(k + 1) +
                               " no xform can follow (its xaos weights times the weights sum to zero).";
                return result;
            }
        }
    for (std::size_t i = 0; i < 256; ++i) {
        std::array<double, 3> c{flame.palette[i].r, flame.palette[i].g, flame.palette[i].b};
        for (int k = 0; k < 3; ++k) {
            c[std::size_t(k)] = std::clamp(c[std::size_t(k)], 0.0, 1.0);
            plan.paletteFixed[i][std::size_t(k)] = CellValue(std::llround(c[std::size_t(k)] * kHitUnit));
        }
        plan.palette[i] = c;
    }
    plan.linearPalette = flame.look.paletteMode == flame::PaletteMode::Linear;
    plan.fuse = flame.look.earlyClip ? 100 : 15;
    return result;
}

std::uint64_t flameUnitCount(const FlameFrame& frame) {
    return (frame.samples + kSamplesPerUnit - 1) / kSamplesPerUnit;
}

namespace {

// What a plotted point adds to its cell.
struct CellAddition {
    HistogramCell* cell = nullptr;
    HistogramCell value;
};

// The additions wait a few points after their cell is prefetched, so that the memory fetches of
// successive points overlap instead of stalling the orbit one by one (the histogram of a large picture
// is far larger than the caches). Sums are integers: the delay changes no value.
class DelayedAdditions {
  public:
    ~DelayedAdditions() { flush(); }
    void push(const CellAddition& addition) {
        __builtin_prefetch(addition.cell, 1, 3);
        CellAddition& slot = ring_[next_];
        if (slot.cell) apply(slot);
        slot = addition;
        next_ = (next_ + 1) % kDelay;
    }
    void flush() {
        for (CellAddition& slot : ring_)
            if (slot.cell) apply(slot), slot.cell = nullptr;
    }

  private:
    static constexpr int kDelay = 16;
    static void apply(const CellAddition& add) { addSaturating(*add.cell, add.value); }
    CellAddition ring_[kDelay];
    int next_ = 0;
};

// Queues the point's addition to its cell, if it falls on the histogram (flam3's bounds test includes
// the far edges).
inline void plot(const FlamePlan& plan, const FlameFrame& f, double cellsAcross, double cellsDown,
                 const FlamePoint& p, double weight, FlameHistogram& h, DelayedAdditions& additions) {
    double x = p.x, y = p.y;
    if (f.sinRotate != 0 || f.cosRotate != 1) {
        const double dx = x - f.centerX, dy = y - f.centerY;
        x = dx * f.cosRotate - dy * f.sinRotate + f.centerX;
        y = dx * f.sinRotate + dy * f.cosRotate + f.centerY;
    }
    if (!(x >= f.left && y >= f.top && x <= f.right && y <= f.bottom) || weight == 0) return;
    const int ix = std::min(int(cellsAcross * x - cellsAcross * f.left), h.width - 1);
    const int iy = std::min(int(cellsDown * y - cellsDown * f.top), h.height - 1);
    CellAddition add;
    add.cell = &h.cells[std::size_t(iy) * std::size_t(h.width) + std::size_t(ix)];
    const int index = int(p.color * 256);
    if (!plan.linearPalette) {
        const std::size_t i = std::size_t(std::clamp(index, 0, 255));
        if (weight == 1) {
            add.value.r = plan.paletteFixed[i][0];
            add.value.g = plan.paletteFixed[i][1];
            add.value.b = plan.paletteFixed[i][2];
            add.value.a = CellValue(kHitUnit);
        } else {
            const double scale = weight * kHitUnit;
            add.value.r = CellValue(std::llround(plan.palette[i][0] * scale));
            add.value.g = CellValue(std::llround(plan.palette[i][1] * scale));
            add.value.b = CellValue(std::llround(plan.palette[i][2] * scale));
            add.value.a = CellValue(std::llround(scale));
        }
        additions.push(add);
        return;
    }
    int i0;
    double frac;
    if (index < 0) {
        i0 = 0, frac = 0;
    } else if (index >= 255) {
        i0 = 254, frac = 1;
    } else {
        i0 = index, frac = p.color * 256 - index;
    }
    const std::array<double, 3>& c0 = plan.palette[std::size_t(i0)];
    const std::array<double, 3>& c1 = plan.palette[std::size_t(i0 + 1)];
    const double scale = weight * kHitUnit;
    add.value.r = CellValue(std::llround((c0[0] * (1 - frac) + c1[0] * frac) * scale));
    add.value.g = CellValue(std::llround((c0[1] * (1 - frac) + c1[1] * frac) * scale));
    add.value.b = CellValue(std::llround((c0[2] * (1 - frac) + c1[2] * frac) * scale));
    add.value.a = CellValue(std::llround(scale));
    additions.push(add);
}

} // namespace

void runFlameUnits(const FlamePlan& plan, const FlameFrame& frame, std::uint64_t seed, std::uint64_t first,
                   std::uint64_t last, FlameHistogram& histogram) {
    const double cellsAcross = histogram.width / (frame.right - frame.left);
    const double cellsDown = histogram.height / (frame.bottom - frame.top);
    const std::uint16_t* choice = plan.choice.data();
    const XformPlan* xforms = plan.xforms.data();
    const XformPlan* finalXform = plan.finalXform ? &*plan.finalXform : nullptr;
    DelayedAdditions additions;
    for (std::uint64_t unit = first; unit < last; ++unit) {
        std::uint64_t unitSeed = seed ^ (unit * 0xD1B54A32D192ED03ull);
        OrbitRandom orbit(splitmix(unitSeed));
        flame::VariationRandom random(splitmix(unitSeed));
        const std::uint64_t done = unit * kSamplesPerUnit;
        const int count = int(std::min<std::uint64_t>(kSamplesPerUnit, frame.samples - done));
        FlamePoint p{uniformSigned(random), uniformSigned(random), random.unit()};
        FlamePoint q, shown;
        std::size_t row = 0; // the choice row: 0 at the start, then 1 + the last xform when xaos counts
        int badInARow = 0;
        for (int i = -plan.fuse; i < count;) {
            const int fn = choice[row * kXformChoiceGrain + std::size_t(orbit.choice())];
            const XformPlan& xf = xforms[fn];
            if (!stepXform(xf, p, q, random)) {
                if (++badInARow < 5) {
                    p = q;
                    continue;
                }
                badInARow = 0;
            } else {
                badInARow = 0;
            }
            if (plan.xaos) row = std::size_t(fn) + 1;
            p = q;
            if (i >= 0) {
                shown = q;
                if (finalXform && (finalXform->opacity == 1 || orbit.unit() < finalXform->opacity))
                    stepXform(*finalXform, q, shown, random);
                plot(plan, frame, cellsAcross, cellsDown, shown, xf.plotWeight, histogram, additions);
            }
            ++i;
        }
    }
}

std::optional<FlameHistogram> iterateFlame(const FlamePlan& plan, const FlameFrame& frame, std::uint64_t seed,
                                           int threads, const std::atomic<bool>* cancel) {
    const std::uint64_t units = flameUnitCount(frame);
    threads = int(
        std::clamp<std::uint64_t>(std::uint64_t(std::max(threads, 1)), 1, std::max<std::uint64_t>(units, 1)));
    const std::size_t cellCount = std::size_t(frame.cellsWide) * std::size_t(frame.cellsHigh);
    std::vector<FlameHistogram> histograms(static_cast<std::size_t>(threads));
    for (FlameHistogram& h : histograms) {
        h.width = frame.cellsWide;
        h.height = frame.cellsHigh;
        h.cells.assign(cellCount, HistogramCell{});
    }
    // Units go out a few at a time; which thread runs a unit does not change what it adds.
    constexpr std::uint64_t kUnitsATake = 4;
    std::atomic<std::uint64_t> nextUnit{0};
    std::atomic<bool> stopped{false};
    auto work = [&](int t) {
        for (;;) {
            if (cancel && cancel->load(std::memory_order_relaxed)) {
                stopped = true;
                return;
            }
            const std::uint64_t first = nextUnit.fetch_add(kUnitsATake);
            if (first >= units) return;
            runFlameUnits(plan, frame, seed, first, std::min(units, first + kUnitsATake),
                          histograms[std::size_t(t)]);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work, t);
    work(0);
    for (std::thread& th : pool)
        th.join();
    if (stopped) return std::nullopt;
    // Sum the threads' histograms into the first, band by band on every thread.
    if (threads > 1) {
        auto merge = [&](int t) {
            const std::size_t begin = cellCount * std::size_t(t) / std::size_t(threads);
            const std::size_t end = cellCount * std::size_t(t + 1) / std::size_t(threads);
            HistogramCell* into = histograms[0].cells.data();
            for (int k = 1; k < threads; ++k) {
                const HistogramCell* from = histograms[std::size_t(k)].cells.data();
                for (std::size_t c = begin; c < end; ++c) {
                    addSaturating(into[c], from[c]);
                }
            }
        };
        std::vector<std::thread> mergers;
        for (int t = 1; t < threads; ++t)
            mergers.emplace_back(merge, t);
        merge(0);
        for (std::thread& th : mergers)
            th.join();
    }
    return std::move(histograms[0]);
}

} // namespace qm::picture
