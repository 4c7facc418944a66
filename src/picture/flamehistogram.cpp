/*
 * Turns a parsed flame into the tables the vector kernels iterate, runs them over a canvas of
 * histogram cells, and returns the summed histogram. makeFlameFrame fixes the canvas geometry
 * (gutter, cell counts, world rectangle, rotation, sample count). makeFlamePlan checks the xforms,
 * plans each one's variation stages, lays out orbit state, and builds the xform choice table and
 * three forms of the palette. kernelTable and kernelCells flatten the plan and frame into what
 * batch::runFlameGroups reads; the table holds pointers into the plan, so the plan must outlive
 * any run. iterateFlameOn hands out groups of sample units to threads, each adding into its own
 * histogram, then sums those histograms in bands into the first.
 */
#include "picture/flamehistogram.h"

#include "kernels/renderpath.h"
#include "picture/renderthreads.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <sys/mman.h>

namespace qm::picture {
namespace {

// Opacity as flam3 plots it (interpolation.c adjust_percentage).
double plotWeightOf(double opacity) {
    if (opacity == 0) return 0;
    // The weight falls by a factor of ten each time the opacity halves: opacity 1 gives 10^0 = 1,
    // opacity 0.5 gives 10^-1 = 0.1, opacity 0.25 gives 0.01. Opacity 0 returns early above, so
    // 1/opacity is never evaluated.
    return std::pow(10.0, -std::log(1.0 / opacity) / std::log(2.0));
}

// One row of the choice table: entry i is the xform whose cumulative weight first exceeds
// i·total/grain (flam3.c flam3_create_chaos_distrib).
bool fillChoiceRow(const std::vector<double>& weights, std::uint16_t* row) {
    double total = 0;
    for (double w : weights)
        total += w;
    // The negated test also fails on a NaN total, so the caller either reports an error or, for a
    // xaos row, fills the row itself.
    if (!(total > 0)) return false;
    const double step = total / kXformChoiceGrain;
    // Bounds j so the walk never reads past the last weight, even if rounding leaves r at or above
    // the full total.
    const std::size_t lastXform = weights.size() - 1;
    std::size_t j = 0;
    // reach is the cumulative weight up to xform j and r the threshold of entry i. With weights
    // {1, 3}, step is 4/grain: entries whose r is below 1 (the first quarter) name xform 0, and
    // the rest name xform 1.
    double reach = weights[0], r = 0;
    for (int i = 0; i < kXformChoiceGrain; ++i) {
        // Using >= means a zero-weight xform never gains an entry: reach does not grow past it, so
        // the loop moves on. That includes a zero first weight, where r = reach = 0 at once.
        while (r >= reach && j < lastXform)
            reach += weights[++j];
        row[i] = std::uint16_t(j);
        r += step;
    }
    return true;
}

} // namespace

template <class T> T* HugePageAllocator<T>::allocate(std::size_t n) {
    // Two MiB, the huge-page size this allocator aligns to and rounds up to.
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    // Rejects any n for which n·sizeof(T) plus the round-up below could overflow size_t, throwing
    // as an allocator must.
    if (n > std::size_t(-1) / sizeof(T) - kHugePage) throw std::bad_alloc();
    // Rounds the size up to whole huge pages, since aligned_alloc takes a size that is a multiple
    // of the alignment: for example 3 MiB of cells becomes 4 MiB.
    const std::size_t bytes = (n * sizeof(T) + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, bytes);
    if (!p) throw std::bad_alloc();
    madvise(p, bytes, MADV_HUGEPAGE); // a hint: without huge pages the table works as well, slower
    return static_cast<T*>(p);
}
// Explicit instantiation, so the histogram's cell vector can use this definition from other
// translation units.
template struct HugePageAllocator<HistogramCell>;

// Sorts an xform's variations into pre, normal and post lists and prepares each copy in place. The
// plan owns these copies, and the kernel tables later point at them.
XformPlan planXform(const flame::Xform& xform) {
    XformPlan plan;
    plan.pre = xform.pre;
    for (const flame::VariationTerm& term : xform.variations) {
        if (flame::actsBeforeAndAfter(term)) {
            // A prepost row: a copy in each stage, each told its stage.
            for (const flame::VariationStage stage :
                 {flame::VariationStage::Pre, flame::VariationStage::Post}) {
                std::vector<flame::VariationTerm>& terms =
                    stage == flame::VariationStage::Pre ? plan.preTerms : plan.postTerms;
                terms.push_back(term);
                terms.back().stage = stage;
                flame::prepareTerm(terms.back());
            }
            continue;
        }
        // A term that is not prepost goes to the single list its acting stage names; any stage
        // other than Pre or Post lands in the summed terms.
        const flame::VariationStage stage = flame::actingStage(term);
        std::vector<flame::VariationTerm>& terms = stage == flame::VariationStage::Post  ? plan.postTerms
                                                   : stage == flame::VariationStage::Pre ? plan.preTerms
                                                                                         : plan.terms;
        terms.push_back(term);
        flame::prepareTerm(terms.back()); // its tables, built once here and only read by the threads
    }
    // An xform with no summed terms also counts as only linear, since all_of holds on an empty
    // range.
    plan.onlyLinear = std::all_of(plan.terms.begin(), plan.terms.end(), [](const flame::VariationTerm& t) {
        return t.id == flame::VariationId::Linear;
    });
    // An identity post-transform is dropped, so hasPost marks only posts that move the point.
    plan.hasPost = xform.post.has_value() && !xform.post->isIdentity();
    if (plan.hasPost) plan.post = *xform.post;
    plan.color = xform.color;
    plan.colorSpeed = xform.colorSpeed;
    plan.opacity = xform.opacity;
    plan.plotWeight = plotWeightOf(xform.opacity);
    return plan;
}

// Derives the canvas from the camera: the visible ss·width by ss·height cells, plus a gutter on
// every side wide enough for both the spatial filter and the density estimator to read past the
// image edge.
FlameFrame makeFlameFrame(const flame::Camera& camera, const flame::Look& look, int filterWidth) {
    FlameFrame f;
    f.width = camera.width;
    f.height = camera.height;
    f.supersample = look.supersample;
    const int ss = f.supersample;
    // The cells the n-wide filter reaches beyond a pixel's ss cells on each side. With filterWidth
    // 5 and ss 3 this gives 1; a filter narrower than the supersample gives a negative value,
    // which the max below lifts to 0.
    const int filterGutter = (filterWidth - ss) / 2; // the filter's and the supersample's parities agree
    // The estimator's widest disc in cells, plus ss − 1 more when it is on: radius 9 at ss 2 gives
    // 18 + 1 = 19. A radius of 0 adds nothing.
    int estimatorGutter = int(std::ceil(look.estimatorRadius)) * ss;
    if (estimatorGutter > 0) estimatorGutter += ss - 1;
    f.gutter = std::max({filterGutter, estimatorGutter, 0});
    // Where the filter's window starts inside the larger gutter. When the estimator's gutter
    // dominates, the filter skips the extra cells.
    f.filterOffset = f.gutter - filterGutter;
    f.cellsWide = ss * f.width + 2 * f.gutter;
    f.cellsHigh = ss * f.height + 2 * f.gutter;
    const double zoomScale = std::pow(2.0, camera.zoom);
    f.pixelsPerUnit = camera.scale * zoomScale;
    const double ppu = f.pixelsPerUnit;
    // Cells convert to world units at ss·ppu cells per unit. The world rectangle below grows by
    // this much on each side so that it matches cellsWide by cellsHigh exactly.
    const double gutterUnits = double(f.gutter) / (ss * ppu);
    // The upper-left corner of the visible image in world coordinates, half the image's width and
    // height from the camera centre.
    const double cornerX = camera.centerX - f.width / ppu / 2, cornerY = camera.centerY - f.height / ppu / 2;
    f.left = cornerX - gutterUnits;
    f.top = cornerY - gutterUnits;
    f.right = cornerX + f.width / ppu + gutterUnits;
    f.bottom = cornerY + f.height / ppu + gutterUnits;
    f.centerX = camera.centerX;
    f.centerY = camera.centerY;
    // camera.rotate is in degrees.
    const double angle = camera.rotate * 2 * std::numbers::pi / 360;
    f.cosRotate = std::cos(angle);
    f.sinRotate = std::sin(angle);
    // Quality is samples per pixel at zoom 0. Each zoom step doubles the scale, so the sample
    // density grows by 2^zoom squared to keep the same hits per pixel.
    f.samplesPerPixel = look.quality * zoomScale * zoomScale;
    // Truncates toward zero, so a fractional final sample is never drawn.
    f.samples = std::uint64_t(f.samplesPerPixel * f.width * f.height);
    return f;
}

namespace {

// Gives each term that keeps an orbit of its own its place in the orbit's state, and the plan the start
// of that state. False when they need more than the kernels carry.
bool placeOrbitStates(FlamePlan& plan) {
    // One flat vector holds every orbit-keeping term's initial state in order; each term's list
    // records the term's offset into it.
    std::vector<double>& start = plan.orbitStart;
    const auto place = [&](const std::vector<flame::VariationTerm>& terms, std::vector<std::int16_t>& at) {
        for (std::size_t i = 0; i < terms.size(); ++i) {
            const int size = flame::orbitStateSize(terms[i].id);
            if (size == 0) continue;
            // Checked before growing, so the state never exceeds what the kernels carry and the
            // offsets stay within int16_t.
            if (start.size() + std::size_t(size) > std::size_t(batch::kFlameMaxOrbitState)) return false;
            // The offset list is sized only once a list holds an orbit term, with −1 for terms
            // without one. Lists with no orbit term keep an empty offset vector, which
            // inPlaceTermsOf and slotsOf treat as "no state".
            at.resize(terms.size(), -1);
            at[i] = std::int16_t(start.size());
            start.resize(start.size() + std::size_t(size));
            flame::startOrbitState(terms[i], start.data() + at[i]);
        }
        return true;
    };
    const auto placeXform = [&](XformPlan& x) {
        return place(x.preTerms, x.preStateAt) && place(x.terms, x.stateAt) &&
               place(x.postTerms, x.postStateAt);
    };
    for (XformPlan& x : plan.xforms)
        if (!placeXform(x)) return false;
    // The final xform's state is placed after every ordinary xform's.
    return !plan.finalXform || placeXform(*plan.finalXform);
}

} // namespace

FlamePlanOrError makeFlamePlan(const flame::Flame& flame) {
    FlamePlanOrError result;
    FlamePlan& plan = result.plan;
    const std::size_t n = flame.xforms.size();
    if (n == 0) {
        result.error = "The flame has no xform to draw.";
        return result;
    }
    // Choice-table entries are 16-bit xform indices, so 65535 is the most they can name.
    if (n > 65535) {
        result.error = "The flame has too many xforms.";
        return result;
    }
    std::vector<double> weights(n);
    for (std::size_t i = 0; i < n; ++i) {
        weights[i] = flame.xforms[i].weight;
        // The negated test also catches NaN, and the isfinite test catches infinity; both are
        // reported as a negative weight.
        if (!(weights[i] >= 0) || !std::isfinite(weights[i])) {
            result.error = "Xform " + std::to_string(i + 1) + " has a negative weight.";
            return result;
        }
        plan.xforms.push_back(planXform(flame.xforms[i]));
    }
    if (flame.finalXform) plan.finalXform = planXform(*flame.finalXform);
    if (!placeOrbitStates(plan)) {
        result.error = "The flame has more attractor variations that keep an orbit of their own (hopalong, "
                       "macmillan, ...) than the renderer carries: at most " +
                       std::to_string(batch::kFlameMaxOrbitState / flame::kMaxTermOrbitState) + ".";
        return result;
    }
    // Xaos counts when any weight differs from 1 by more than flam3's 1e-10.
    for (const flame::Xform& x : flame.xforms)
        for (std::size_t j = 0; j < x.xaos.size() && j < n; ++j)
            if (std::fabs(x.xaos[j] - 1) > 1e-10) plan.xaos = true;
    // Row 0 chooses by plain weight. With xaos there is one more row per xform k (row k + 1), used
    // when xform k ran last.
    plan.choice.assign((plan.xaos ? n + 1 : 1) * kXformChoiceGrain, 0);
    // Only a zero sum can fail here, since the loop above has already rejected negative and
    // non-finite weights.
    if (!fillChoiceRow(weights, plan.choice.data())) {
        result.error = "The flame's xform weights sum to zero: there is nothing to draw.";
        return result;
    }
    if (plan.xaos)
        for (std::size_t k = 0; k < n; ++k) {
            // Row k scales each weight j by xform k's xaos entry j; a missing entry counts as 1.
            // So weights {2, 2} with xaos {0, 1} give {0, 2}, and xform 0 never follows xform k.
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
            // A row that sums to zero (Fractorium's own example packs have one) leads to the first
            // xform, as Fractorium draws it; flam3 refuses such a flame.
            std::uint16_t* choiceRow = plan.choice.data() + (k + 1) * kXformChoiceGrain;
            // Every entry of a zero row names xform 0.
            if (!fillChoiceRow(row, choiceRow)) std::fill(choiceRow, choiceRow + kXformChoiceGrain, 0);
        }
    // Each of the 256 palette entries is clamped to 0–1 and kept three ways: as doubles, as fixed
    // point in kHitUnit steps for the cell sums, and as bytes.
    for (std::size_t i = 0; i < 256; ++i) {
        std::array<double, 3> c{flame.palette[i].r, flame.palette[i].g, flame.palette[i].b};
        for (int k = 0; k < 3; ++k) {
            c[std::size_t(k)] = std::clamp(c[std::size_t(k)], 0.0, 1.0);
            plan.paletteFixed[i][std::size_t(k)] = CellValue(std::llround(c[std::size_t(k)] * kHitUnit));
            plan.paletteWhole[i][std::size_t(k)] = std::uint8_t(std::llround(c[std::size_t(k)] * 255));
        }
        plan.palette[i] = c;
    }
    plan.linearPalette = flame.look.paletteMode == flame::PaletteMode::Linear;
    plan.fuse = flame.look.earlyClip ? 100 : 15;
    return result;
}

std::uint64_t flameUnitCount(const FlameFrame& frame) {
    // Rounds up, so a remainder of samples still gets a unit of its own; 0 samples give 0 units.
    return (frame.samples + kSamplesPerUnit - 1) / kSamplesPerUnit;
}

namespace {

// A direct colour's channel as the kernels add it: within 0 to 1, NaN as 0.
double unitChannel(double v) {
    // A NaN fails both comparisons and becomes 0; 1.3 becomes 1 and −0.2 becomes 0.
    return v >= 0 ? std::min(v, 1.0) : 0.0;
}

// The kernels' scalar hook: a term without a vector form, through the flame library's formula. A pre or
// post term gives the point it moves (x, y) to; `colour` (or null) is the lane's colour coordinate, and
// `direct` (or null) its direct colour, overwritten when the term sets one.
void scalarVariation(const void* term, double x, double y, const double* pre, std::uint64_t seed, double* out,
                     double* colour, batch::FlameDirectColour* direct, double* state) {
    // Builds the flame library's input from the lane's point and the xform's six pre coefficients,
    // with a generator seeded by the kernel's seed.
    flame::VariationInput in = flame::makeInput({x, y});
    in.a = pre[0], in.b = pre[1], in.c = pre[2], in.d = pre[3], in.e = pre[4], in.f = pre[5];
    flame::VariationRandom random(seed);
    const auto& t = *static_cast<const flame::VariationTerm*>(term);
    flame::DirectColour set;
    // With no direct colour slot the term gets null, so it has nowhere to write one.
    flame::DirectColour* into = direct ? &set : nullptr;
    // A summed term returns its contribution, which the kernel weights and adds. A pre or post
    // term returns the point it moves to.
    const flame::Vec2 v = t.stage == flame::VariationStage::Normal
                              ? flame::evaluate(t, in, random, colour, into, state)
                              : flame::applyInPlace(t, in, random, colour, into, state);
    out[0] = v.x, out[1] = v.y;
    // The lane's direct colour changes only when the term actually set one. Its first element
    // carries the kind of colour as a number the kernels compare against.
    if (direct && set.set)
        *direct = {double(set.nearestInPalette ? batch::kNearestPaletteColour : batch::kDirectColour),
                   unitChannel(set.red), unitChannel(set.green), unitChannel(set.blue)};
}

// Maps a variation to its vector form in the kernels; Fallback sends it through scalarVariation.
batch::VectorVariation vectorFormOf(flame::VariationId id) {
    using flame::VariationId;
    using V = batch::VectorVariation;
    // A variation that changes the colour runs through the scalar hook, which carries the lane's colour.
    if (flame::changesColour(id)) return V::Fallback;
    switch (id) {
    case VariationId::Linear:
    case VariationId::Linear3D:
        return V::Linear;
    case VariationId::Sinusoidal:
    case VariationId::Sinusoidal3D:
        return V::Sinusoidal;
    case VariationId::Spherical:
        return V::Spherical;
    case VariationId::Swirl:
        return V::Swirl;
    case VariationId::Polar:
        return V::Polar;
    case VariationId::Disc:
        return V::Disc;
    case VariationId::Spiral:
        return V::Spiral;
    case VariationId::Hyperbolic:
        return V::Hyperbolic;
    case VariationId::Eyefish:
        return V::Eyefish;
    case VariationId::Bubble:
        return V::Bubble;
    case VariationId::Cylinder:
        return V::Cylinder;
    case VariationId::Julian:
        return V::Julian;
    case VariationId::Blur:
        return V::Blur;
    case VariationId::GaussianBlur:
        return V::GaussianBlur;
    case VariationId::RadialBlur:
        return V::RadialBlur;
    case VariationId::Bipolar:
        return V::Bipolar;
    case VariationId::Elliptic:
        return V::Elliptic;
    case VariationId::Foci:
        return V::Foci;
    case VariationId::Splits:
        return V::Splits;
    case VariationId::Waves2:
        return V::Waves2;
    case VariationId::Mobius:
        return V::Mobius;
    case VariationId::Horseshoe:
        return V::Horseshoe;
    case VariationId::Handkerchief:
        return V::Handkerchief;
    case VariationId::Heart:
        return V::Heart;
    case VariationId::Diamond:
        return V::Diamond;
    case VariationId::Ex:
        return V::Ex;
    case VariationId::Julia:
        return V::Julia;
    case VariationId::Bent:
        return V::Bent;
    case VariationId::Fisheye:
        return V::Fisheye;
    case VariationId::Exponential:
        return V::Exponential;
    case VariationId::Power:
        return V::Power;
    case VariationId::Rings2:
        return V::Rings2;
    case VariationId::Pdj:
        return V::Pdj;
    case VariationId::Curl:
        return V::Curl;
    case VariationId::Noise:
        return V::Noise;
    case VariationId::PreBlur:
        return V::PreBlur;
    case VariationId::PreGaussianBlur:
        return V::PreGaussianBlur;
    case VariationId::Waves:
        return V::Waves;
    case VariationId::Popcorn:
        return V::Popcorn;
    case VariationId::Rings:
        return V::Rings;
    case VariationId::Fan:
        return V::Fan;
    case VariationId::Fan2:
        return V::Fan2;
    case VariationId::Rectangles:
        return V::Rectangles;
    case VariationId::Juliascope:
        return V::Juliascope;
    case VariationId::SuperShape:
        return V::SuperShape;
    case VariationId::Cross:
        return V::Cross;
    case VariationId::Perspective:
        return V::Perspective;
    case VariationId::Arch:
        return V::Arch;
    case VariationId::Ngon:
        return V::Ngon;
    case VariationId::Secant2:
        return V::Secant2;
    case VariationId::Blob:
        return V::Blob;
    case VariationId::Flower:
        return V::Flower;
    case VariationId::Pie:
        return V::Pie;
    case VariationId::Loonie:
        return V::Loonie;
    case VariationId::Auger:
        return V::Auger;
    case VariationId::Log:
        return V::Log;
    case VariationId::Edisc:
        return V::Edisc;
    case VariationId::Disc2:
        return V::Disc2;
    case VariationId::Curve:
        return V::Curve;
    case VariationId::Boarders:
        return V::Boarders;
    case VariationId::Escher:
        return V::Escher;
    case VariationId::Parabola:
        return V::Parabola;
    case VariationId::Cosine:
        return V::Cosine;
    case VariationId::Oscilloscope:
        return V::Oscilloscope;
    case VariationId::Whorl:
        return V::Whorl;
    case VariationId::Cell:
        return V::Cell;
    case VariationId::Lazysusan:
        return V::Lazysusan;
    case VariationId::Polar2:
        return V::Polar2;
    case VariationId::WedgeJulia:
        return V::WedgeJulia;
    case VariationId::Wedge:
        return V::Wedge;
    case VariationId::WedgeSph:
        return V::WedgeSph;
    case VariationId::Tangent:
        return V::Tangent;
    case VariationId::Square:
        return V::Square;
    case VariationId::Rays:
        return V::Rays;
    case VariationId::Blade:
        return V::Blade;
    case VariationId::Twintrian:
        return V::Twintrian;
    case VariationId::Bent2:
        return V::Bent2;
    case VariationId::Cpow:
        return V::Cpow;
    case VariationId::Conic:
        return V::Conic;
    case VariationId::Butterfly:
        return V::Butterfly;
    case VariationId::Scry:
        return V::Scry;
    case VariationId::Modulus:
        return V::Modulus;
    case VariationId::Stripes:
        return V::Stripes;
    case VariationId::Split:
        return V::Split;
    case VariationId::Separation:
        return V::Separation;
    case VariationId::Popcorn2:
        return V::Popcorn2;
    case VariationId::Exp:
        return V::Exp;
    case VariationId::Sin:
        return V::Sin;
    case VariationId::Cos:
        return V::Cos;
    case VariationId::Tan:
        return V::Tan;
    case VariationId::Sec:
        return V::Sec;
    case VariationId::Csc:
        return V::Csc;
    case VariationId::Cot:
        return V::Cot;
    case VariationId::Sinh:
        return V::Sinh;
    case VariationId::Cosh:
        return V::Cosh;
    case VariationId::Tanh:
        return V::Tanh;
    case VariationId::Sech:
        return V::Sech;
    case VariationId::Csch:
        return V::Csch;
    case VariationId::Coth:
        return V::Coth;
    case VariationId::Flux:
        return V::Flux;
    case VariationId::Julia3D:
        return V::Julia3D;
    case VariationId::Julian2:
        return V::Julian2;
    case VariationId::Juliaq:
        return V::Juliaq;
    case VariationId::Spherical3D:
        return V::Spherical3D;
    case VariationId::Hemisphere:
        return V::Hemisphere;
    case VariationId::Unpolar:
        return V::Unpolar;
    case VariationId::Curl3D:
        return V::Curl3D;
    // Any variation without a vector form, including those with more parameters than the vector
    // forms read.
    default:
        return V::Fallback;
    }
}

// Xform `x`'s fields into entry j of the table's columns.
void putFields(const XformPlan& x, batch::FlameTable& t, std::size_t j) {
    // Pins the field order the array below is written in to the kernels' column indices.
    static_assert(batch::kPreA == 0 && batch::kColour == 6 && batch::kColourSpeed == 7 &&
                  batch::kPlotWeight == 8 && batch::kPostA == 9);
    const double fields[batch::kFlameXformFields] = {
        x.pre.a,      x.pre.b,  x.pre.c,  x.pre.d,  x.pre.e,  x.pre.f,  x.color, x.colorSpeed,
        x.plotWeight, x.post.a, x.post.b, x.post.c, x.post.d, x.post.e, x.post.f};
    // Each field goes into two layouts: column-major (field i of xform j at i·stride + j) and one
    // record per xform (j·kFlameRecord + i). With stride 16, xform 2's plot weight (field 8) sits
    // at columns[130].
    for (int i = 0; i < batch::kFlameXformFields; ++i) {
        t.columns[std::size_t(i) * t.stride + j] = fields[i];
        t.records[j * batch::kFlameRecord + std::size_t(i)] = fields[i];
    }
}

// A vector form reads the first kFlameMaxParams of a term's parameters; a variation with more has none
// and runs its scalar formula, which reads the term itself.
static_assert(flame::kMaxVariationParams >= batch::kFlameMaxParams);

// The pre-transform's coefficients in flam3 order, as the vector forms' parameters are prepared with.
std::array<double, 6> preOf(const XformPlan& x) {
    return {x.pre.a, x.pre.b, x.pre.c, x.pre.d, x.pre.e, x.pre.f};
}

// Terms that act on the point in place, for the kernels: a pre row by its vector form, a pre or post
// term by the scalar hook.
std::vector<batch::FlamePreTerm> inPlaceTermsOf(const XformPlan& x,
                                                const std::vector<flame::VariationTerm>& of,
                                                const std::vector<std::int16_t>& stateAt) {
    std::vector<batch::FlamePreTerm> terms;
    for (std::size_t i = 0; i < of.size(); ++i) {
        const flame::VariationTerm& t = of[i];
        batch::FlamePreTerm p;
        // Only a term whose stage field is still Normal gets its vector form. A prepost copy, told
        // Pre or Post in planXform, always runs through the scalar hook's applyInPlace.
        p.kind =
            t.stage == flame::VariationStage::Normal ? vectorFormOf(t.id) : batch::VectorVariation::Fallback;
        p.weight = t.weight;
        // Parameters are prepared with the xform's pre coefficients, since some vector forms read
        // them.
        batch::prepareVectorParams(p.kind, t.params.data(), preOf(x).data(), p.params);
        // Points into the plan's own copy of the term, which the scalar hook reads.
        p.term = &t;
        // Only terms in a list that holds an orbit term get an offset; the rest keep the default.
        if (i < stateAt.size()) p.stateAt = stateAt[i];
        terms.push_back(p);
    }
    return terms;
}

// The summed terms of `xforms` as slots: the k-th use of a variation in an xform goes to that
// variation's k-th slot. Flatten moves nothing in 2D and gets none.
std::vector<batch::FlameSlot> slotsOf(const std::vector<const XformPlan*>& xforms, std::size_t stride) {
    // Identifies a slot by variation and by which use of that variation within one xform it is.
    struct Key {
        flame::VariationId id;
        int use;
    };
    std::vector<Key> keys;
    std::vector<batch::FlameSlot> slots;
    for (std::size_t j = 0; j < xforms.size(); ++j) {
        // Counts are reset for each xform, so use numbers restart at 0 per xform.
        std::vector<int> uses(flame::variationTable().size(), 0);
        for (std::size_t i = 0; i < xforms[j]->terms.size(); ++i) {
            const flame::VariationTerm& t = xforms[j]->terms[i];
            if (t.id == flame::VariationId::Flatten) continue;
            const int use = uses[std::size_t(t.id)]++;
            std::size_t s = 0;
            // A linear search over the slots made so far; the number of slots is the number of
            // distinct (variation, use) pairs.
            while (s < keys.size() && !(keys[s].id == t.id && keys[s].use == use))
                ++s;
            // A new slot starts with zero weight, zero parameters and no term in every column, so
            // each xform that lacks this use adds nothing through it. For example, xforms {linear,
            // linear} and {linear, swirl} make slots (linear, 0), (linear, 1) and (swirl, 0), and
            // the second xform has weight 0 in (linear, 1).
            if (s == keys.size()) {
                keys.push_back({t.id, use});
                batch::FlameSlot slot;
                slot.kind = vectorFormOf(t.id);
                slot.weight.assign(stride, 0.0);
                slot.params.assign(stride * batch::kFlameMaxParams, 0.0);
                slot.term.assign(stride, nullptr);
                slots.push_back(std::move(slot));
            }
            batch::FlameSlot& slot = slots[s];
            slot.weight[j] = t.weight;
            double prepared[batch::kFlameMaxParams];
            batch::prepareVectorParams(slot.kind, t.params.data(), preOf(*xforms[j]).data(), prepared);
            // Column-major like the xform fields: parameter i of xform j sits at i·stride + j.
            for (std::size_t i = 0; i < batch::kFlameMaxParams; ++i)
                slot.params[i * stride + j] = prepared[i];
            slot.term[j] = &t;
            // A slot's offsets are created only when one of its terms keeps an orbit; −1 marks the
            // columns that keep none.
            if (i < xforms[j]->stateAt.size() && xforms[j]->stateAt[i] >= 0) {
                slot.stateAt.resize(stride, -1);
                slot.stateAt[j] = xforms[j]->stateAt[i];
            }
        }
    }
    return slots;
}

// The plan as the kernels read it; it points into `plan`, which must outlive it.
batch::FlameTable kernelTable(const FlamePlan& plan, const FlameFrame& frame, std::uint64_t seed) {
    batch::FlameTable t;
    const std::size_t n = plan.xforms.size();
    t.n = std::uint32_t(n);
    // Room for n xforms plus the final one at index n, rounded up to a multiple of 16: n = 5 gives
    // 16, n = 15 gives 16, and n = 16 gives 32.
    t.stride = std::uint32_t((n + 1 + 15) / 16 * 16);
    t.columns.assign(std::size_t(batch::kFlameXformFields) * t.stride, 0.0);
    t.records.assign(std::size_t(batch::kFlameRecord) * t.stride, 0.0);
    std::vector<const XformPlan*> all;
    for (std::size_t j = 0; j < n; ++j) {
        putFields(plan.xforms[j], t, j);
        t.pre.push_back(inPlaceTermsOf(plan.xforms[j], plan.xforms[j].preTerms, plan.xforms[j].preStateAt));
        t.post.push_back(
            inPlaceTermsOf(plan.xforms[j], plan.xforms[j].postTerms, plan.xforms[j].postStateAt));
        all.push_back(&plan.xforms[j]);
    }
    t.summed = slotsOf(all, t.stride);
    if (plan.finalXform) {
        putFields(*plan.finalXform, t, n);
        t.pre.push_back(
            inPlaceTermsOf(*plan.finalXform, plan.finalXform->preTerms, plan.finalXform->preStateAt));
        t.post.push_back(
            inPlaceTermsOf(*plan.finalXform, plan.finalXform->postTerms, plan.finalXform->postStateAt));
        t.finalSummed = slotsOf({&*plan.finalXform}, t.stride);
        t.hasFinal = true;
        t.finalOpacity = plan.finalXform->opacity;
    } else {
        // Without a final xform, column n still gets default fields and empty pre and post lists,
        // so both lists keep n + 1 entries until they may be cleared below.
        putFields(XformPlan{}, t, n);
        t.pre.emplace_back();
        t.post.emplace_back();
    }
    // Without pre or post variations the kernels skip their loops altogether.
    const auto none = [](const std::vector<std::vector<batch::FlamePreTerm>>& stage) {
        return std::all_of(stage.begin(), stage.end(), [](const auto& terms) { return terms.empty(); });
    };
    if (none(t.pre)) t.pre.clear();
    if (none(t.post)) t.post.clear();
    // Set when any xform, ordinary or final, has a post-transform that moves the point.
    t.hasPost =
        std::any_of(plan.xforms.begin(), plan.xforms.end(), [](const XformPlan& x) { return x.hasPost; }) ||
        (plan.finalXform && plan.finalXform->hasPost);
    const auto readsRadius = [](const batch::FlameSlot& slot) {
        return batch::vectorFormReadsRadius(slot.kind);
    };
    // Set when any summed or final slot uses a vector form that reads the radius.
    t.radius = std::any_of(t.summed.begin(), t.summed.end(), readsRadius) ||
               std::any_of(t.finalSummed.begin(), t.finalSummed.end(), readsRadius);
    const auto colourTerm = [](const flame::VariationTerm& term) { return flame::changesColour(term.id); };
    const auto anyColourTerm = [&](const XformPlan& x) {
        return std::any_of(x.preTerms.begin(), x.preTerms.end(), colourTerm) ||
               std::any_of(x.terms.begin(), x.terms.end(), colourTerm) ||
               std::any_of(x.postTerms.begin(), x.postTerms.end(), colourTerm);
    };
    // Set when any stage of any xform holds a term that changes the colour coordinate.
    t.colour = std::any_of(plan.xforms.begin(), plan.xforms.end(), anyColourTerm) ||
               (plan.finalXform && anyColourTerm(*plan.finalXform));
    const auto directTerm = [](const flame::VariationTerm& term) { return flame::setsDirectColour(term.id); };
    const auto anyDirectTerm = [&](const XformPlan& x) {
        return std::any_of(x.preTerms.begin(), x.preTerms.end(), directTerm) ||
               std::any_of(x.terms.begin(), x.terms.end(), directTerm) ||
               std::any_of(x.postTerms.begin(), x.postTerms.end(), directTerm);
    };
    // Likewise for terms that set a direct colour.
    t.direct = std::any_of(plan.xforms.begin(), plan.xforms.end(), anyDirectTerm) ||
               (plan.finalXform && anyDirectTerm(*plan.finalXform));
    t.orbitStart = plan.orbitStart;
    t.xaos = plan.xaos;
    t.choice = plan.choice;
    t.choice.resize(t.choice.size() + 16, 0);
    t.fuse = plan.fuse;
    // The hook the Fallback terms run through, with the term pointers set above as its first
    // argument.
    t.scalar = scalarVariation;
    t.seed = seed;
    t.samples = frame.samples;
    return t;
}

batch::FlameCells kernelCells(const FlamePlan& plan, const FlameFrame& f, FlameHistogram& h) {
    batch::FlameCells c;
    // The cell pointer comes from `h`, which must outlive the returned value and not be resized
    // while the kernels write through it.
    c.cells = h.cells.data();
    c.w = h.width, c.h = h.height;
    c.left = f.left, c.top = f.top, c.right = f.right, c.bottom = f.bottom;
    // Cells per world unit along each axis, which maps a point's offset from the rectangle's left
    // and top edges to a cell index.
    c.cellsAcross = h.width / (f.right - f.left);
    c.cellsDown = h.height / (f.bottom - f.top);
    c.cx = f.centerX, c.cy = f.centerY, c.cosRotate = f.cosRotate, c.sinRotate = f.sinRotate;
    // These checks make sure the palette arrays are laid out as plain 256 × 3 arrays, so the casts
    // below view the same memory.
    static_assert(sizeof(plan.palette) == 256 * 3 * sizeof(double) &&
                  sizeof(plan.paletteFixed) == 256 * 3 * sizeof(std::uint32_t));
    c.palette = reinterpret_cast<const double(*)[3]>(plan.palette.data());
    c.paletteFixed = reinterpret_cast<const std::uint32_t(*)[3]>(plan.paletteFixed.data());
    static_assert(sizeof(plan.paletteWhole) == 256 * 3);
    c.paletteWhole = reinterpret_cast<const std::uint8_t(*)[3]>(plan.paletteWhole.data());
    c.linearPalette = plan.linearPalette;
    return c;
}

// The index of the fastest kernel path the processor offers, as the batch functions take it.
int fastestPathIndex() {
    return int(fastestPath());
}

} // namespace

// How many sample units make one group on the fastest path; runs are split at group boundaries.
int flameGroupUnits() {
    return batch::flameGroupUnits(fastestPathIndex());
}

void runFlameUnits(const FlamePlan& plan, const FlameFrame& frame, std::uint64_t seed, std::uint64_t first,
                   std::uint64_t last, FlameHistogram& histogram) {
    // The unit range is widened to whole groups: with groups of 4 units, first 5 and last 9 run
    // groups 1 to 2, that is units 4 to 11.
    const std::uint64_t group = std::uint64_t(flameGroupUnits());
    // The table is rebuilt on each call and points into `plan` only for the length of this call.
    const batch::FlameTable table = kernelTable(plan, frame, seed);
    batch::runFlameGroups(fastestPathIndex(), table, kernelCells(plan, frame, histogram), first / group,
                          (last + group - 1) / group);
}

std::optional<FlameHistogram> iterateFlame(const FlamePlan& plan, const FlameFrame& frame, std::uint64_t seed,
                                           int threads, const std::atomic<bool>* cancel,
                                           const FlameProgress& onProgress) {
    // Runs on the fastest kernel path.
    return iterateFlameOn(fastestPathIndex(), plan, frame, seed, threads, cancel, onProgress);
}

std::optional<FlameHistogram> iterateFlameOn(int path, const FlamePlan& plan, const FlameFrame& frame,
                                             std::uint64_t seed, int threads, const std::atomic<bool>* cancel,
                                             const FlameProgress& onProgress) {
    const std::uint64_t units = flameUnitCount(frame);
    // At least one thread, and no more threads than units (with at least one): 3 units and 8
    // requested threads give 3.
    threads = int(
        std::clamp<std::uint64_t>(std::uint64_t(std::max(threads, 1)), 1, std::max<std::uint64_t>(units, 1)));
    const std::size_t cellCount = std::size_t(frame.cellsWide) * std::size_t(frame.cellsHigh);
    // Each thread adds into a histogram of its own, so the iteration needs no locking on the
    // cells.
    std::vector<FlameHistogram> histograms(static_cast<std::size_t>(threads));
    for (FlameHistogram& h : histograms) {
        h.width = frame.cellsWide;
        h.height = frame.cellsHigh;
        h.cells.assign(cellCount, HistogramCell{});
    }
    // Groups of units go out one at a time; which thread runs a group does not change what it adds.
    const std::uint64_t groups = (units + std::uint64_t(batch::flameGroupUnits(path)) - 1) /
                                 std::uint64_t(batch::flameGroupUnits(path));
    const batch::FlameTable table = kernelTable(plan, frame, seed);
    std::atomic<std::uint64_t> groupsDone{0};
    std::atomic<bool> stopped{false};
    forEachIndex(threads, groups, [&](int worker, std::uint64_t group) {
        // Checked before each group. Once any worker has seen the cancel flag, every group still
        // to come returns at once.
        if (stopped.load(std::memory_order_relaxed) || (cancel && cancel->load(std::memory_order_relaxed))) {
            stopped = true;
            return;
        }
        batch::runFlameGroups(path, table, kernelCells(plan, frame, histograms[std::size_t(worker)]), group,
                              group + 1);
        // Only worker 0 calls onProgress, so progress is always reported from one thread; the
        // count includes groups the other workers finished.
        const std::uint64_t done = groupsDone.fetch_add(1) + 1;
        if (worker == 0 && onProgress) onProgress(done, groups);
    });
    // A cancelled run returns nothing, not the partial histogram.
    if (stopped) return std::nullopt;
    // The calling thread may have run none of the last groups (or none at all): the total, once more.
    if (onProgress) onProgress(groups, groups);
    // Sum the threads' histograms into the first, a band of cells an index, on every thread.
    if (threads > 1) {
        const std::uint64_t bands = std::uint64_t(threads);
        forEachIndex(threads, bands, [&](int, std::uint64_t band) {
            // Splits the cells into equal bands, one per index, so no two tasks write the same
            // cell: 10 cells over 3 bands give [0,3), [3,6) and [6,10).
            const std::size_t begin = cellCount * band / bands;
            const std::size_t end = cellCount * (band + 1) / bands;
            HistogramCell* into = histograms[0].cells.data();
            for (int k = 1; k < threads; ++k) {
                const HistogramCell* from = histograms[std::size_t(k)].cells.data();
                for (std::size_t c = begin; c < end; ++c)
                    addSaturating(into[c], from[c]);
            }
        });
    }
    // The summed histogram is the first thread's, moved out; the others are freed with the vector.
    return std::move(histograms[0]);
}

} // namespace qm::picture
