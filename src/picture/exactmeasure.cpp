#include "picture/exactmeasure.h"

#include "kernels/palette.h"
#include "picture/renderthreads.h"
#include "picture/tonemap.h"
#include "platform/memory.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace qm {
namespace {

constexpr int kMaxDepth = 200;                   // maps in a word, a guard for isometries of weight near 1
constexpr double kMassUnit = 4503599627370496.0; // 2^52: a cell's masses are added as integers of 2^-52
constexpr int kCloudGrid = 64;                   // cells a side of the coarse estimate's grid
constexpr double kDensityQuality = 4096;         // hits per output pixel the density canvas stands for
constexpr double kColourQuality = 1024;          // colour: lower, so that 255 · hits stays below 2^32
constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    bool holds(const Box& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
};

struct Vec {
    double x = 0, y = 0;
};

Vec apply(const AffineMap& m, Vec v) {
    return {m.a * v.x + m.b * v.y + m.e, m.c * v.x + m.d * v.y + m.f};
}

// The largest factor by which the map stretches a length.
double stretch(const AffineMap& m) {
    const double t = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d, det = m.a * m.d - m.b * m.c;
    return std::sqrt((t + std::sqrt(std::max(0.0, t * t - 4 * det * det))) / 2);
}

// A disc every map takes into itself, so that it holds the attractor: around a point c, of radius
// max |f_i(c) - c| / (1 - stretch_i); a map that stretches nothing (an isometry) must fix c. The centres
// tried are the maps' fixed points and their mean; none fits when some map stretches, or when two
// isometries fix different points.
std::optional<std::pair<Vec, double>> invariantDisc(std::span<const AffineMap> maps) {
    std::vector<Vec> centres;
    Vec mean;
    for (const AffineMap& m : maps) {
        const double det = (1 - m.a) * (1 - m.d) - m.b * m.c;
        if (std::abs(det) < 1e-12) continue;
        const Vec c{((1 - m.d) * m.e + m.b * m.f) / det, (m.c * m.e + (1 - m.a) * m.f) / det};
        centres.push_back(c);
        mean.x += c.x;
        mean.y += c.y;
    }
    // The mean of the fixed points found (a reflection has a line of them, and is left out).
    if (!centres.empty())
        centres.push_back({mean.x / double(centres.size()), mean.y / double(centres.size())});
    std::optional<std::pair<Vec, double>> best;
    for (const Vec& c : centres) {
        double radius = 0;
        for (const AffineMap& m : maps) {
            const Vec image = apply(m, c);
            const double moved = std::hypot(image.x - c.x, image.y - c.y), s = stretch(m);
            const double scale = std::max({std::abs(c.x), std::abs(c.y), 1.0});
            if (s < 1 - 1e-9)
                radius = std::max(radius, moved / (1 - s));
            else if (!(s <= 1 + 1e-9 && moved <= 1e-9 * scale))
                radius = INFINITY;
        }
        if (std::isfinite(radius) && (!best || radius < best->second)) best = std::make_pair(c, radius);
    }
    return best;
}

// Convex hull, counter-clockwise (Andrew's monotone chain).
std::vector<Vec> convexHull(std::vector<Vec> points) {
    std::sort(points.begin(), points.end(),
              [](Vec p, Vec q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    if (points.size() < 3) return points;
    const auto turn = [](Vec o, Vec p, Vec q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    std::vector<Vec> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

constexpr int kOutlineSides = 32;

double support(std::span<const Vec> polygon, double ux, double uy) {
    double h = -INFINITY;
    for (const Vec& v : polygon)
        h = std::max(h, v.x * ux + v.y * uy);
    return h;
}

// The kOutlineSides-gon with sides in fixed directions around `polygon`, grown by `margin`: it holds
// the polygon.
std::vector<Vec> outline(std::span<const Vec> polygon, double margin) {
    double h[kOutlineSides];
    for (int k = 0; k < kOutlineSides; ++k) {
        const double t = 2 * M_PI * k / kOutlineSides;
        h[k] = support(polygon, std::cos(t), std::sin(t)) + margin;
    }
    std::vector<Vec> corners;
    for (int k = 0; k < kOutlineSides; ++k) {
        // Where the lines <x, u_k> = h_k and <x, u_k+1> = h_k+1 meet.
        const double t0 = 2 * M_PI * k / kOutlineSides, t1 = 2 * M_PI * (k + 1) / kOutlineSides;
        const double a = std::cos(t0), b = std::sin(t0), c = std::cos(t1), d = std::sin(t1);
        const double det = a * d - b * c, h0 = h[k], h1 = h[(k + 1) % kOutlineSides];
        corners.push_back({(h0 * d - b * h1) / det, (a * h1 - h0 * c) / det});
    }
    return corners;
}

// A convex polygon holding the attractor A: from an invariant disc's outline P, P <- hull(∪ f_i(P))
// holds A again (A = ∪ f_i(A)) and closes in on A's convex hull; when its corners grow many it is
// replaced by its outline, which still holds it. None when no invariant disc is found.
std::optional<std::vector<Vec>> attractorOutline(std::span<const AffineMap> maps) {
    const auto disc = invariantDisc(maps);
    if (!disc) return std::nullopt;
    const auto [centre, radius] = *disc;
    std::vector<Vec> polygon = outline(std::vector<Vec>{centre}, radius * 1.0001 + 1e-9);
    for (int round = 0; round < 60; ++round) {
        std::vector<Vec> images;
        for (const AffineMap& m : maps)
            for (const Vec& v : polygon)
                images.push_back(apply(m, v));
        polygon = convexHull(std::move(images));
        if (polygon.size() > 2 * kOutlineSides) polygon = outline(polygon, 0);
    }
    // Rounding in the images may have moved a side inwards by a few ulps: a hair of margin.
    double size = 1;
    for (const Vec& v : polygon)
        size = std::max({size, std::abs(v.x), std::abs(v.y)});
    return outline(polygon, 1e-9 * size);
}

// A rectangle holding the attractor: its centre, its first side's direction u, and its half sides along
// u and along u turned a quarter anticlockwise.
struct Frame {
    double cx = 0, cy = 0, ux = 1, uy = 0, halfU = 0, halfV = 0;
};

// Three rectangles around `polygon`, turned by 0, 30 and 60 degrees: a word's image lies in each one's
// image, so in the intersection of their bounding boxes, much tighter than one box's for turning maps.
using Frames = std::array<Frame, 3>;

Frames framesAround(std::span<const Vec> polygon) {
    Frames frames;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const double t = M_PI / 6 * double(k), ux = k == 0 ? 1.0 : std::cos(t),
                     uy = k == 0 ? 0.0 : std::sin(t);
        const double uHigh = support(polygon, ux, uy), uLow = -support(polygon, -ux, -uy);
        const double vHigh = support(polygon, -uy, ux), vLow = -support(polygon, uy, -ux);
        const double u = (uHigh + uLow) / 2, v = (vHigh + vLow) / 2;
        frames[k] = {u * ux - v * uy, u * uy + v * ux, ux, uy, (uHigh - uLow) / 2, (vHigh - vLow) / 2};
    }
    return frames;
}

// The axis-aligned box of the first frame.
Box boxOf(const Frame& f) {
    return {f.cx - f.halfU, f.cy - f.halfV, f.cx + f.halfU, f.cy + f.halfV};
}

// The weights as probabilities; empty weights: equal.
std::vector<double> probabilities(const PictureScene& scene) {
    const std::size_t n = scene.maps.size();
    if (scene.weights.empty()) return std::vector<double>(n, 1.0 / double(n));
    double total = 0;
    for (double w : scene.weights)
        total += w;
    std::vector<double> p(n);
    for (std::size_t i = 0; i < n; ++i)
        p[i] = scene.weights[i] / total;
    return p;
}

// Equal maps make the same words: one map with their weights together draws the same measure (not the
// same colours, which belong to the maps' places in the table).
void mergeEqualMaps(std::vector<AffineMap>& maps, std::vector<double>& p) {
    std::vector<AffineMap> keptMaps;
    std::vector<double> keptWeights;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const auto same = std::find(keptMaps.begin(), keptMaps.end(), maps[i]);
        if (same == keptMaps.end()) {
            keptMaps.push_back(maps[i]);
            keptWeights.push_back(p[i]);
        } else {
            keptWeights[std::size_t(same - keptMaps.begin())] += p[i];
        }
    }
    maps = std::move(keptMaps);
    p = std::move(keptWeights);
}

AffineMap compose(const AffineMap& f, const AffineMap& g) {
    AffineMap h;
    h.a = f.a * g.a + f.b * g.c;
    h.b = f.a * g.b + f.b * g.d;
    h.e = f.a * g.e + f.b * g.f + f.e;
    h.c = f.c * g.a + f.d * g.c;
    h.d = f.c * g.b + f.d * g.d;
    h.f = f.c * g.e + f.d * g.f + f.f;
    return h;
}

// An isometry T of finite order k (T^k the identity) taken with weight p_T moves mass without shrinking
// it, so words through it never get smaller. With ν = Σ_{i≠T} p_i · (f_i)_* μ, μ = ν + p_T · T_* μ gives
// μ = Σ_{r<k} p_T^r / (1 - p_T^k) · (T^r)_* ν: the same measure from the maps T^r ∘ f_i, i ≠ T, with
// weights p_i · p_T^r / (1 - p_T^k), all of which shrink. Done when exactly one map does not shrink and
// it is such an isometry (order up to kMaxIsometryOrder); density only, since a point's colour follows
// the maps themselves.
constexpr int kMaxIsometryOrder = 24;

bool foldIsometry(std::vector<AffineMap>& maps, std::vector<double>& p) {
    std::size_t isometry = maps.size();
    for (std::size_t i = 0; i < maps.size(); ++i) {
        if (p[i] <= 0 || stretch(maps[i]) < 1 - 1e-9) continue;
        if (isometry != maps.size()) return false; // two maps that do not shrink
        isometry = i;
    }
    if (isometry == maps.size() || p[isometry] >= 1) return false;
    const AffineMap& t = maps[isometry];
    const double det = t.a * t.d - t.b * t.c;
    if (std::abs(std::abs(det) - 1) > 1e-9 || std::abs(stretch(t) - 1) > 1e-9) return false;
    const double scale = std::max({1.0, std::abs(t.e), std::abs(t.f)});
    AffineMap power = t;
    int order = 1;
    const auto isIdentity = [&](const AffineMap& m) {
        return std::abs(m.a - 1) < 1e-9 && std::abs(m.d - 1) < 1e-9 && std::abs(m.b) < 1e-9 &&
               std::abs(m.c) < 1e-9 && std::abs(m.e) < 1e-9 * scale && std::abs(m.f) < 1e-9 * scale;
    };
    while (order <= kMaxIsometryOrder && !isIdentity(power)) {
        power = compose(t, power);
        ++order;
    }
    if (order > kMaxIsometryOrder) return false;
    const double pt = p[isometry], norm = 1 - std::pow(pt, order);
    std::vector<AffineMap> folded;
    std::vector<double> weights;
    AffineMap turn; // T^r
    double turnWeight = 1;
    for (int r = 0; r < order; ++r) {
        for (std::size_t i = 0; i < maps.size(); ++i) {
            if (i == isometry) continue;
            folded.push_back(compose(turn, maps[i]));
            weights.push_back(p[i] * turnWeight / norm);
        }
        turn = compose(t, turn);
        turnWeight *= pt;
    }
    maps = std::move(folded);
    p = std::move(weights);
    return true;
}

// ---- colour ----

// The palette entries a word's mass falls on. A word k maps deep whose colours give
// T = S_w / 2^k (see the header) turns a point's own colour coordinate c0 into (c0 + S_w) >> k, whose
// palette entry is floor((T + c0 / 2^k) / 256); c0 follows the colour chain's stationary distribution.
class ColourModel {
  public:
    ColourModel(std::span<const double> p, PaletteName paletteName) : palette_(makePalette(paletteName)) {
        const std::size_t n = p.size();
        colours_.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            colours_[i] = n < 2 ? 0 : std::uint32_t((65535 * i + (n - 1) / 2) / (n - 1));
        // The chain c -> (c + colour[m]) >> 1 from c = 0, 64 steps: past 16 steps only carries remember
        // the start, and the game's 51 warm-up steps leave the same distribution to about 2^-35.
        std::vector<double> now(65536, 0.0), next(65536);
        now[0] = 1;
        for (int step = 0; step < 40; ++step) {
            std::fill(next.begin(), next.end(), 0.0);
            for (std::size_t m = 0; m < n; ++m) {
                if (p[m] == 0) continue;
                const std::uint32_t col = colours_[m];
                for (std::uint32_t c = 0; c < 65536; ++c)
                    next[(c + col) >> 1] += p[m] * now[c];
            }
            now.swap(next);
        }
        below_.assign(65537, 0.0);
        for (std::size_t c = 0; c < 65536; ++c)
            below_[c + 1] = below_[c] + now[c];
    }
    std::uint32_t colourOf(std::size_t map) const { return colours_[map]; }

    // Mean red, green and blue (0..255) of a word's points.
    std::array<double, 3> mean(double t, int depth) const {
        const double scale = std::ldexp(1.0, depth);
        const double lowest = std::floor(t / 256), highest = std::floor((t + 65535 / scale) / 256);
        std::array<double, 3> sum{0, 0, 0};
        for (double entry = lowest; entry <= highest; ++entry) {
            const double from = std::clamp(std::ceil((256 * entry - t) * scale), 0.0, 65536.0);
            const double to = std::clamp(std::ceil((256 * (entry + 1) - t) * scale), 0.0, 65536.0);
            const double share = below_[std::size_t(to)] - below_[std::size_t(from)];
            const PaletteColour& c = palette_[std::size_t(std::clamp(entry, 0.0, 255.0))];
            sum[0] += share * c.r;
            sum[1] += share * c.g;
            sum[2] += share * c.b;
        }
        return sum;
    }

  private:
    Palette palette_;
    std::vector<std::uint32_t> colours_;
    std::vector<double> below_; // below_[c]: probability of a coordinate below c
};

// ---- the enumeration ----

// The bounding box of the upright frame's image under f (the frame's u is (1, 0)): it holds f(A).
Box uprightImageBox(const AffineMap& f, const Frame& r) {
    const double cx = f.a * r.cx + f.b * r.cy + f.e, cy = f.c * r.cx + f.d * r.cy + f.f;
    const double hx = std::abs(f.a) * r.halfU + std::abs(f.b) * r.halfV;
    const double hy = std::abs(f.c) * r.halfU + std::abs(f.d) * r.halfV;
    return {cx - hx, cy - hy, cx + hx, cy + hy};
}

// The box of f(A): the intersection of the bounding boxes of the three frames' images.
Box imageBox(const AffineMap& f, const Frames& frames) {
    Box b{-INFINITY, -INFINITY, INFINITY, INFINITY};
    for (const Frame& r : frames) {
        const double cx = f.a * r.cx + f.b * r.cy + f.e, cy = f.c * r.cx + f.d * r.cy + f.f;
        const double ux = f.a * r.ux + f.b * r.uy, uy = f.c * r.ux + f.d * r.uy;
        const double vx = f.b * r.ux - f.a * r.uy, vy = f.d * r.ux - f.c * r.uy;
        const double hx = std::abs(ux) * r.halfU + std::abs(vx) * r.halfV;
        const double hy = std::abs(uy) * r.halfU + std::abs(vy) * r.halfV;
        b.x0 = std::max(b.x0, cx - hx);
        b.x1 = std::min(b.x1, cx + hx);
        b.y0 = std::max(b.y0, cy - hy);
        b.y1 = std::min(b.y1, cy + hy);
    }
    return b;
}

// The measure on a kFineGrid² grid of square cells over the attractor's box: every word whose image
// box is under a cell across (or whose mass is under kFineMassFloor) puts its mass at its image of the
// box's centre, and a cell keeps its mass and their centre of mass: within a cell of where the mass
// belongs, and never outside the attractor's convex hull.
constexpr int kFineGrid = 128;
constexpr double kFineMassFloor = 1.0 / (1 << 18);

struct FineGrid {
    double x0 = 0, y0 = 0, step = 1; // cell (i, j) covers [x0 + i·step, x0 + (i + 1)·step) × ..
    std::vector<double> mass;        // row-major, kFineGrid² cells, adding up to 1
    std::vector<Vec> moment;         // per cell: Σ mass · position (position = moment / mass)
};

FineGrid fineGrid(std::span<const AffineMap> maps, std::span<const double> p, const Frames& frames) {
    const Box box = boxOf(frames[0]);
    FineGrid grid;
    grid.step = std::max({box.width(), box.height(), 1e-300}) / kFineGrid;
    grid.x0 = (box.x0 + box.x1) / 2 - grid.step * kFineGrid / 2;
    grid.y0 = (box.y0 + box.y1) / 2 - grid.step * kFineGrid / 2;
    grid.mass.assign(std::size_t(kFineGrid) * kFineGrid, 0.0);
    grid.moment.assign(std::size_t(kFineGrid) * kFineGrid, Vec{});
    const double cx = frames[0].cx, cy = frames[0].cy;
    struct Item {
        AffineMap map;
        double mass;
        int depth;
    };
    std::vector<Item> stack{{AffineMap{}, 1.0, 0}};
    while (!stack.empty()) {
        const Item w = stack.back();
        stack.pop_back();
        const Box b = imageBox(w.map, frames);
        if (std::max(b.width(), b.height()) < grid.step || w.mass < kFineMassFloor || w.depth >= kMaxDepth) {
            const Vec at = apply(w.map, {cx, cy});
            const int i = std::clamp(int(std::floor((at.x - grid.x0) / grid.step)), 0, kFineGrid - 1);
            const int j = std::clamp(int(std::floor((at.y - grid.y0) / grid.step)), 0, kFineGrid - 1);
            const std::size_t cell = std::size_t(j) * kFineGrid + std::size_t(i);
            grid.mass[cell] += w.mass;
            grid.moment[cell].x += w.mass * at.x;
            grid.moment[cell].y += w.mass * at.y;
            continue;
        }
        for (std::size_t m = maps.size(); m-- > 0;)
            if (p[m] > 0) stack.push_back({compose(w.map, maps[m]), w.mass * p[m], w.depth + 1});
    }
    return grid;
}

// The measure of half-planes, μ{z : <n, z> < t}. A direction n with n_y >= 0 is named by its pseudo
// angle q = 1 - n_x / (|n_x| + n_y) in [0, 2], which grows with the angle from 0 to π; the table holds,
// for kDirections directions q_k = 2k / kDirections (n scaled to |n_x| + n_y = 1), the cumulative
// distribution of the fine grid's masses projected on n_k about the attractor's centre, at kBins + 1
// evenly spaced values of t; the other half circle follows from μ{<n, z> < t} = 1 - μ{<-n, z> < -t}.
// Between directions and between values, linear interpolation. The result is within about a fine grid
// cell's width of the true measure's boundary position.
class HalfPlaneMeasure {
  public:
    static constexpr int kDirections = 64;
    static constexpr int kBins = 256;

    HalfPlaneMeasure(const FineGrid& grid, std::span<const Vec> outline, Vec centre) : centre_(centre) {
        low_.resize(kDirections);
        scale_.resize(kDirections);
        cdf_.assign(std::size_t(kDirections) * (kBins + 1), 0.0f);
        std::vector<Vec> points;
        std::vector<double> masses;
        for (int j = 0; j < kFineGrid; ++j)
            for (int i = 0; i < kFineGrid; ++i) {
                const std::size_t cell = std::size_t(j) * kFineGrid + std::size_t(i);
                const double m = grid.mass[cell];
                if (m <= 0) continue;
                points.push_back({grid.moment[cell].x / m - centre.x, grid.moment[cell].y / m - centre.y});
                masses.push_back(m);
            }
        std::vector<double> sums(kBins + 1);
        for (int k = 0; k < kDirections; ++k) {
            const double q = 2.0 * k / kDirections, nx = 1 - q, ny = q <= 1 ? q : 2 - q;
            const double offset = nx * centre.x + ny * centre.y;
            // The attractor's own extent along n: no mass lies beyond it, so a border that touches the
            // attractor's edge gets none, however much mass lies near the edge.
            const double low = -support(outline, -nx, -ny) - offset;
            const double high = support(outline, nx, ny) - offset;
            const double scale = kBins / std::max(high - low, 1e-300);
            low_[std::size_t(k)] = low;
            scale_[std::size_t(k)] = scale;
            std::fill(sums.begin(), sums.end(), 0.0);
            for (std::size_t i = 0; i < points.size(); ++i) {
                const double u = (nx * points[i].x + ny * points[i].y - low) * scale;
                sums[std::size_t(std::clamp(u, 0.0, double(kBins - 1))) + 1] += masses[i];
            }
            float* cdf = cdf_.data() + std::size_t(k) * (kBins + 1);
            double below = 0;
            for (int b = 0; b <= kBins; ++b)
                cdf[b] = float(below += sums[std::size_t(b)]);
        }
    }

    // μ{z : nx·z.x + ny·z.y < t}.
    double below(double nx, double ny, double t) const {
        const double length = std::abs(nx) + std::abs(ny);
        if (!(length > 0)) return t > 0 ? 1.0 : 0.0;
        nx /= length;
        ny /= length;
        t = t / length - (nx * centre_.x + ny * centre_.y);
        // The other half circle by μ{<n, z> < t} = 1 - μ{<-n, z> < -t}, chosen without a branch: the
        // sign of a word's direction follows no pattern.
        const bool flip = ny < 0 || (ny == 0 && nx < 0);
        const double sign = flip ? -1.0 : 1.0;
        const double share = aboutCentre(nx * sign, ny * sign, t * sign);
        return flip ? 1 - share : share;
    }

  private:
    // For n_y >= 0 and |n_x| + n_y = 1, t measured from the centre.
    double aboutCentre(double nx, double ny, double t) const {
        const double u = (1 - nx) * (kDirections / 2.0);
        const int k = std::clamp(int(u), 0, kDirections - 1);
        const double w = u - k;
        (void)ny;
        const double f0 = along(k, t), f1 = k + 1 < kDirections ? along(k + 1, t) : 1 - along(0, -t);
        return f0 + (f1 - f0) * w;
    }
    double along(int k, double t) const {
        const double u = (t - low_[std::size_t(k)]) * scale_[std::size_t(k)];
        if (!(u > 0)) return 0.0;
        if (u >= kBins) return 1.0;
        const int b = int(u);
        const float* cdf = cdf_.data() + std::size_t(k) * (kBins + 1);
        return cdf[b] + (cdf[b + 1] - cdf[b]) * (u - b);
    }

    Vec centre_;
    std::vector<double> low_, scale_;
    std::vector<float> cdf_;
};

struct CloudPoint {
    double x, y, mass; // the masses of a level add up to 1
};

// The measure as a few points at several resolutions, coarsest first: level L has at most (4·2^L)²
// points, the centres of mass of the fine grid's cells grouped kFineGrid / (4·2^L) a side.
// A level's points for the four cells' split, in single precision and about the cloud's centre (so that
// the image of a point relative to a border near the word is a small number), as arrays padded with
// massless points to a multiple of kSplitLanes.
constexpr std::size_t kSplitLanes = 8;

struct SplitLevel {
    std::vector<float> x, y, mass;
};

struct Cloud {
    std::vector<std::vector<CloudPoint>> levels;
    std::vector<double> spacing; // per level: its cells' size as a fraction of the box's larger side
    std::vector<SplitLevel> split;
    double cx = 0, cy = 0;
};

// The share of the cloud's mass at `level` whose image under f lies left of x = borderX and above
// y = borderY. The lanes' sums are added in a fixed order, so the result does not depend on the thread.
double topLeftShare(const Cloud& cloud, std::size_t level, const AffineMap& f, double borderX,
                    double borderY) {
    const SplitLevel& points = cloud.split[level];
    const float a = float(f.a), b = float(f.b), c = float(f.c), d = float(f.d);
    const float e = float(f.a * cloud.cx + f.b * cloud.cy + f.e - borderX);
    const float g = float(f.c * cloud.cx + f.d * cloud.cy + f.f - borderY);
    float sums[kSplitLanes] = {};
    const float *xs = points.x.data(), *ys = points.y.data(), *ms = points.mass.data();
    for (std::size_t i = 0; i < points.x.size(); i += kSplitLanes)
        for (std::size_t j = 0; j < kSplitLanes; ++j) {
            const float x = a * xs[i + j] + b * ys[i + j] + e, y = c * xs[i + j] + d * ys[i + j] + g;
            sums[j] += (x < 0) & (y < 0) ? ms[i + j] : 0.0f;
        }
    double total = 0;
    for (float sum : sums)
        total += double(sum);
    return total;
}

Cloud cloudOf(const FineGrid& grid) {
    Cloud cloud;
    for (int group = kFineGrid / 4; group >= kFineGrid / 64; group /= 2) {
        std::vector<CloudPoint> level;
        for (int gy = 0; gy < kFineGrid; gy += group)
            for (int gx = 0; gx < kFineGrid; gx += group) {
                double mass = 0, sx = 0, sy = 0;
                for (int y = gy; y < gy + group; ++y)
                    for (int x = gx; x < gx + group; ++x) {
                        const std::size_t cell = std::size_t(y) * kFineGrid + std::size_t(x);
                        mass += grid.mass[cell];
                        sx += grid.moment[cell].x;
                        sy += grid.moment[cell].y;
                    }
                if (mass > 0) level.push_back({sx / mass, sy / mass, mass});
            }
        cloud.levels.push_back(std::move(level));
        cloud.spacing.push_back(double(group) / kFineGrid);
    }
    for (const CloudPoint& q : cloud.levels.front()) {
        cloud.cx += q.mass * q.x;
        cloud.cy += q.mass * q.y;
    }
    for (const std::vector<CloudPoint>& level : cloud.levels) {
        SplitLevel split;
        for (const CloudPoint& q : level) {
            split.x.push_back(float(q.x - cloud.cx));
            split.y.push_back(float(q.y - cloud.cy));
            split.mass.push_back(float(q.mass));
        }
        while (split.x.size() % kSplitLanes != 0) {
            split.x.push_back(0);
            split.y.push_back(0);
            split.mass.push_back(0);
        }
        cloud.split.push_back(std::move(split));
    }
    return cloud;
}

// A word: its composed map f_w, its mass p_w, its colours' T and its length.
struct Word {
    AffineMap map;
    double mass;
    double colourT;
    int depth;
};

// The cell a coordinate rounds to, floor(v + 1/2), as a double; far outside any canvas beyond ±2^52.
inline double cellOf(double v) {
    const double c = std::clamp(v + 0.5, -4.5e15, 4.5e15);
    const double t = double(std::int64_t(c));
    return t > c ? t - 1 : t;
}

struct BandTotals {
    double exact = 0, shared = 0, estimated = 0;
    double onCanvas = 0; // the band's cells' masses, before they are rounded to hits
    std::uint64_t words = 0, steps = 0;
};

// The enumeration on a grid of width × height cells (cell (i, j) centred on (i, j)), maps and box in
// the grid's coordinates.
struct Enumeration {
    std::vector<AffineMap> maps;
    std::vector<double> p;
    Frame frame; // the attractor's axis-aligned rectangle
    std::uint32_t width = 0, height = 0;
    double sizeLimit = 1;
    double spreadResolution = 0.03;
    double massFloor = 0;       // absolute
    double cornerMassFloor = 0; // absolute
    const Cloud* cloud = nullptr;
    const HalfPlaneMeasure* halfPlanes = nullptr;
    const ColourModel* colour = nullptr;

    int channels() const { return colour ? 4 : 1; }

    // Adds the masses of the words that reach rows [first, last) to `cells` (channels() uint64 a
    // cell, (last - first) · width cells). Returns false when `keepGoing` says so.
    bool runBand(std::uint32_t first, std::uint32_t last, std::uint64_t* cells, BandTotals& totals,
                 const std::function<bool(std::uint64_t)>& keepGoing) const {
        return colour ? runBandIn<true>(first, last, cells, totals, keepGoing)
                      : runBandIn<false>(first, last, cells, totals, keepGoing);
    }

  private:
    // runBand for colour (four channels, the word's tint) or density (one channel) pictures.
    template <bool kColour>
    bool runBandIn(std::uint32_t first, std::uint32_t last, std::uint64_t* cells, BandTotals& totals,
                   const std::function<bool(std::uint64_t)>& keepGoing) const;
};

// A mass in units of 2^-52, rounded. A mass is at most 1 (times a colour channel's 255 at most), so the
// units stay below 2^63 and the signed conversion (one instruction, where the unsigned one is a branch
// and two) gives the unsigned one's value.
inline std::uint64_t massUnits(double mass) {
    return std::uint64_t(std::int64_t(mass * kMassUnit + 0.5));
}

template <bool kColour>
bool Enumeration::runBandIn(std::uint32_t first, std::uint32_t last, std::uint64_t* cells, BandTotals& totals,
                            const std::function<bool(std::uint64_t)>& keepGoing) const {
    const double top = double(first), bottom = double(last), right = double(width);
    const double lastRow = double(height) - 1;
    constexpr int ch = kColour ? 4 : 1;
    std::array<double, 4> tint{1, 0, 0, 0};
    const auto add = [&](double ix, double iy, double mass) {
        if (iy < top || iy >= bottom || ix < 0 || ix >= right) return;
        std::uint64_t* cell =
            cells + ((std::uint64_t(std::int64_t(iy)) - first) * width + std::uint64_t(std::int64_t(ix))) *
                        std::uint64_t(ch);
        if constexpr (kColour) {
            for (int k = 0; k < ch; ++k)
                cell[k] += massUnits(mass * tint[std::size_t(k)]);
        } else {
            cell[0] += massUnits(mass);
        }
    };
    std::uint64_t visited = 0, work = 0, reported = 0; // work: words plus points placed
    // The word's mass spread as the cloud spreads it, through the word's map: the coarsest level whose
    // cells come out no larger than `resolution` cells, else the finest.
    const auto placeThroughCloud = [&](const AffineMap& f, double mass, double side, double resolution) {
        std::size_t level = 0;
        while (level + 1 < cloud->levels.size() && side * cloud->spacing[level] > resolution)
            ++level;
        work += cloud->levels[level].size();
        for (const CloudPoint& q : cloud->levels[level]) {
            const double x = f.a * q.x + f.b * q.y + f.e, y = f.c * q.x + f.d * q.y + f.f;
            if constexpr (kColour) {
                add(cellOf(x), cellOf(y), mass * q.mass);
            } else {
                // The cell is floor(v + 1/2), and the band's cells are whole numbers: the test on
                // v + 1/2 itself is the same as add's on the cell, and the truncation of a number at
                // least 0 is its floor.
                const double u = x + 0.5, v = y + 0.5;
                if (!(v >= top && v < bottom && u >= 0 && u < right)) continue;
                cells[(std::uint64_t(std::int64_t(v)) - first) * width + std::uint64_t(std::int64_t(u))] +=
                    massUnits(mass * q.mass);
            }
        }
    };
    // The same for a word whose box lies in cells (ix0, iy0) .. (ix0 + 1, iy0 + 1), whose shares of
    // mass left of the column border and above the row border are `left` and `above`: the points'
    // masses are summed by quarter, in the points' order, and the top-left quarter, kept within what
    // the two shares allow, fixes the other three, so that the shares themselves come out right.
    const auto spreadOverFourCells = [&](const AffineMap& f, double mass, double side, double ix0, double iy0,
                                         double left, double above) {
        std::size_t level = 0;
        while (level + 1 < cloud->levels.size() && side * cloud->spacing[level] > spreadResolution)
            ++level;
        work += cloud->levels[level].size();
        const double topLeft = topLeftShare(*cloud, level, f, ix0 + 0.5, iy0 + 0.5);
        const double corner = std::clamp(topLeft, std::max(0.0, left + above - 1), std::min(left, above));
        add(ix0, iy0, mass * corner);
        add(ix0 + 1, iy0, mass * (above - corner));
        add(ix0, iy0 + 1, mass * (left - corner));
        add(ix0 + 1, iy0 + 1, mass * std::max(0.0, 1 - left - above + corner));
    };
    // The maps a word grows by, last first (so that they come off the stack in order); maps of weight 0
    // make no words.
    std::vector<std::size_t> growing;
    for (std::size_t m = maps.size(); m-- > 0;)
        if (p[m] != 0) growing.push_back(m);
    // The stack, grown by hand: a word of depth d leaves at most one word a map on it for each depth up
    // to d, so it rarely needs more than a few dozen maps' worth.
    std::vector<Word> stack(32 * growing.size() + 1);
    std::size_t words = 0; // on the stack
    stack[words++] = {AffineMap{}, 1.0, 0.0, 0};
    while (words > 0) {
        const Word w = stack[--words];
        ++visited;
        if (++work - reported >= 0x4000) {
            if (!keepGoing(work - reported)) return false;
            reported = work;
        }
        const AffineMap& f = w.map;
        // The upright frame's box only: tightening it by the turned frames' boxes (as the coarse grid
        // does) saves about one word in twenty but costs more than those words do, and a border's share
        // comes from the measure, not from the box, so the picture is as close to the measure either way.
        const Box box = uprightImageBox(f, frame);
        double ix0 = cellOf(box.x0), ix1 = cellOf(box.x1), iy0 = cellOf(box.y0), iy1 = cellOf(box.y1);
        if (iy1 < top || iy0 >= bottom || ix1 < 0 || ix0 >= right) continue;
        // Each stopped word's mass is counted in the band of its first row only.
        const double ownerRow = std::clamp(iy0, 0.0, lastRow);
        const bool owner = ownerRow >= top && ownerRow < bottom;
        const double side = std::max(box.width(), box.height());
        const bool light = w.mass < massFloor || w.depth >= kMaxDepth;
        const bool oneCell = ix0 == ix1 && iy0 == iy1;
        const bool small = side < sizeLimit;
        // A small image's shares of the measure left of its column border and above its row border.
        // When the box crosses both but one share is 0 or 1, the image crosses only the other border:
        // boxes are loose, the shares are not.
        double left = 1, above = 1;
        bool crossesX = ix0 != ix1, crossesY = iy0 != iy1;
        if (small && crossesX) {
            left = halfPlanes->below(f.a, f.b, ix0 + 0.5 - f.e);
            ++work;
        }
        if (small && crossesY) {
            above = halfPlanes->below(f.c, f.d, iy0 + 0.5 - f.f);
            ++work;
        }
        if (small && crossesX && crossesY) {
            if (left <= 0 || left >= 1) {
                ix0 = ix1 = left <= 0 ? ix1 : ix0;
                crossesX = false;
            }
            if (above <= 0 || above >= 1) {
                iy0 = iy1 = above <= 0 ? iy1 : iy0;
                crossesY = false;
            }
        }
        const bool oneBorder = small && !oneCell && !(crossesX && crossesY);
        const bool corner =
            small && crossesX && crossesY && (side < spreadResolution || light || w.mass < cornerMassFloor);
        if (!(oneCell || oneBorder || corner || light)) {
            const int depth = w.depth + 1;
            if (stack.size() - words < growing.size()) stack.resize(2 * stack.size());
            for (const std::size_t m : growing)
                stack[words++] = {compose(f, maps[m]), w.mass * p[m],
                                  kColour ? w.colourT + std::ldexp(double(colour->colourOf(m)), -depth) : 0.0,
                                  depth};
            continue;
        }
        if constexpr (kColour) {
            const std::array<double, 3> mean = colour->mean(w.colourT, w.depth);
            tint = {1, mean[0], mean[1], mean[2]};
        }
        if (oneCell) {
            add(ix0, iy0, w.mass);
            if (owner) totals.exact += w.mass;
        } else if (oneBorder) {
            // The image crosses at most one cell border: the measure's share on each side of it is the
            // measure of the border's preimage, a half-plane.
            const double share = crossesX ? left : crossesY ? above : 1.0;
            add(ix0, iy0, w.mass * share);
            add(ix1, iy1, w.mass * (1 - share));
            if (owner) totals.shared += w.mass;
        } else if (corner) {
            spreadOverFourCells(f, w.mass, side, ix0, iy0, left, above);
            if (owner) totals.shared += w.mass;
        } else {
            placeThroughCloud(f, w.mass, side, 0.5);
            if (owner) totals.estimated += w.mass;
        }
    }
    totals.words += visited;
    totals.steps += work;
    return keepGoing(work - reported);
}

// std::nearbyint of hits >= 0 in the default rounding (to nearest, ties to even), without a call: below
// 2^52, adding and taking away 2^52 rounds to a whole number; from 2^52 on every double is whole.
inline double roundedHits(double hits) {
    constexpr double kWhole = 4503599627370496.0; // 2^52
    return hits < kWhole ? (hits + kWhole) - kWhole : hits;
}

std::uint64_t cellsOf(const PictureSettings& s) {
    return std::uint64_t(s.width) * std::uint64_t(s.supersample) * std::uint64_t(s.height) *
           std::uint64_t(s.supersample);
}

// Rows of a band: whole output rows, at most 16 MB of masses, and at least four bands a thread.
std::uint32_t bandRows(const PictureSettings& s, std::uint32_t width, std::uint32_t height, int channels) {
    const std::uint64_t bytesPerRow = std::uint64_t(width) * std::uint64_t(channels) * 8;
    std::uint64_t rows = std::max<std::uint64_t>(1, 16 * kMiB / bytesPerRow);
    rows = std::min<std::uint64_t>(rows, (height + 4 * std::uint64_t(s.threads) - 1) /
                                             (4 * std::uint64_t(s.threads)));
    const std::uint64_t k = std::uint64_t(s.supersample);
    return std::uint32_t(std::max<std::uint64_t>(k, rows / k * k));
}

} // namespace

std::optional<Error> refuseExact(const PictureScene& scene) {
    if (!usableWeights(scene))
        return Error::content(
            "The maps' weights must be one a map, none negative, and add up to more than 0.");
    if (!scene.maps.empty() && !attractorOutline(scene.maps))
        return Error::content("The maps do not shrink on average, so their measure cannot be computed.");
    return std::nullopt;
}

Result<ExactCanvas> computeExactCanvas(const PictureScene& scene, const PictureSettings& s,
                                       RenderControl& control, const ExactLimits& limits,
                                       const std::function<void(RenderProgress)>& onProgress) {
    if (auto refused = refusePicture(s, availableMemory())) return *refused;
    if (s.mode == PictureMode::Dots)
        return Error::content("The exact method draws density and colour pictures.");
    if (auto refused = refuseExact(scene)) return *refused;
    const bool colour = s.mode == PictureMode::Colour;
    ExactCanvas canvas;
    canvas.width = std::uint32_t(s.width * s.supersample);
    canvas.height = std::uint32_t(s.height * s.supersample);
    canvas.wordsPerCell = colour ? 4 : 1;
    canvas.batches = batchesForQuality(colour ? kColourQuality : kDensityQuality, s.width, s.height);
    try {
        canvas.words.assign(std::size_t(cellsOf(s)) * std::size_t(canvas.wordsPerCell), 0);
        if (scene.maps.empty()) {
            canvas.report.outsideMass = 1;
            return canvas;
        }
        std::vector<AffineMap> maps = scene.maps;
        for (AffineMap& m : maps) {
            m.e *= s.supersample;
            m.f *= s.supersample;
        }
        std::vector<double> p = probabilities(scene);
        bool folded = false;
        if (!colour) {
            folded = foldIsometry(maps, p);
            mergeEqualMaps(maps, p);
        }
        const std::vector<Vec> outline = *attractorOutline(maps);
        const Frames frames = framesAround(outline);
        const FineGrid grid = fineGrid(maps, p, frames);
        const Cloud cloud = cloudOf(grid);
        const HalfPlaneMeasure halfPlanes(grid, outline, {frames[0].cx, frames[0].cy});
        std::optional<ColourModel> colourModel;
        if (colour) colourModel.emplace(p, s.palette);

        Enumeration e;
        e.maps = maps;
        e.p = p;
        e.frame = frames[0];
        e.width = canvas.width;
        e.height = canvas.height;
        e.sizeLimit = std::clamp(limits.sizeLimit, 1e-6, 1.0);
        e.spreadResolution = std::clamp(limits.spreadResolution, 1e-3, 1.0);
        // Overlapping images of maps that all shrink: their areas (|det|, in areas of the attractor's
        // hull) add up to more than the hull's.
        double areas = 0, mostStretch = 0;
        for (const AffineMap& m : maps) {
            areas += std::abs(m.a * m.d - m.b * m.c);
            mostStretch = std::max(mostStretch, stretch(m));
        }
        const bool overlapping = areas > 1.05 && mostStretch < 0.999;
        const double overlapFloor = folded ? std::min(limits.overlapMassFloor, limits.foldedOverlapMassFloor)
                                           : limits.overlapMassFloor;
        e.massFloor = (overlapping ? overlapFloor : limits.massFloor) / double(cellsOf(s));
        e.cornerMassFloor = std::max(0.0, limits.cornerMassFloor) / double(cellsOf(s));
        e.cloud = &cloud;
        e.halfPlanes = &halfPlanes;
        e.colour = colourModel ? &*colourModel : nullptr;

        const std::uint32_t rows = bandRows(s, canvas.width, canvas.height, e.channels());
        const std::uint32_t bands = (canvas.height + rows - 1) / rows;
        std::vector<BandTotals> totals(bands);
        std::atomic<std::uint32_t> nextBand{0};
        std::atomic<std::uint64_t> words{0};
        std::atomic<bool> overBudget{false};
        // The estimated mass of the bands done, in units of 2^-52: past the limit the run cannot succeed
        // whatever the other bands hold, so it stops.
        std::atomic<std::uint64_t> estimatedUnits{0};
        const double estimatedLimit =
            limits.maxEstimatedMass >= 1 ? INFINITY : std::max(0.0, limits.maxEstimatedMass);
        std::atomic<bool> overEstimated{false};
        const double toHits = double(canvas.batches) * kBatchPlots / kMassUnit;
        control.start(bands, 0);
        const auto keepGoing = [&](std::uint64_t more) {
            const std::uint64_t sum = words.fetch_add(more, std::memory_order_relaxed) + more;
            if (limits.maxSteps != 0 && sum > limits.maxSteps) overBudget = true;
            return !overBudget && !overEstimated && !control.cancelled();
        };
        runThreads(std::max(1, std::min<int>(s.threads, int(bands))), control, onProgress, [&](int) {
            std::vector<std::uint64_t> cells;
            for (std::uint32_t band = nextBand++; band < bands; band = nextBand++) {
                const std::uint32_t first = band * rows, last = std::min(canvas.height, first + rows);
                cells.assign(std::size_t(last - first) * canvas.width * std::size_t(e.channels()), 0);
                if (!e.runBand(first, last, cells.data(), totals[band], keepGoing)) return;
                std::uint32_t* out =
                    canvas.words.data() + std::size_t(first) * canvas.width * std::size_t(e.channels());
                std::uint64_t units = 0; // below 2^52 · (1 + rounding), so no overflow
                for (std::size_t i = 0; i < cells.size(); ++i)
                    out[i] = std::uint32_t(std::min(4294967295.0, roundedHits(double(cells[i]) * toHits)));
                for (std::size_t i = 0; i < cells.size(); i += std::size_t(e.channels()))
                    units += cells[i];
                totals[band].onCanvas = double(units) / kMassUnit;
                const std::uint64_t estimated =
                    estimatedUnits.fetch_add(std::uint64_t(totals[band].estimated * kMassUnit)) +
                    std::uint64_t(totals[band].estimated * kMassUnit);
                if (double(estimated) / kMassUnit > estimatedLimit) overEstimated = true;
                control.advance(1);
            }
        });
        if (overBudget) return Error::content("The exact method would take more steps than allowed.");
        if (overEstimated)
            return Error::content(
                "The exact method would place more of the measure by estimate than allowed.");
        if (control.cancelled()) return Error::content("The render was cancelled.");
        double placed = 0;
        for (const BandTotals& t : totals) {
            canvas.report.words += t.words;
            canvas.report.steps += t.steps;
            canvas.report.exactMass += t.exact;
            canvas.report.sharedMass += t.shared;
            canvas.report.estimatedMass += t.estimated;
            placed += t.onCanvas;
        }
        canvas.report.outsideMass = std::max(0.0, 1.0 - placed);
        if (canvas.report.estimatedMass > estimatedLimit)
            return Error::content(
                "The exact method would place more of the measure by estimate than allowed.");
    } catch (const std::bad_alloc&) {
        return Error::content("There is not enough memory for the picture.");
    } catch (const std::system_error&) {
        return Error::content("The render's threads could not be started.");
    }
    return canvas;
}

Result<Picture> renderExactPicture(const PictureScene& scene, const PictureSettings& settings,
                                   RenderControl& control, const ExactLimits& limits,
                                   const std::function<void(RenderProgress)>& onProgress,
                                   ExactReport* report) {
    Result<ExactCanvas> computed = computeExactCanvas(scene, settings, control, limits, onProgress);
    if (!computed.ok()) return computed.error();
    ExactCanvas canvas = std::move(computed.value());
    if (report) *report = canvas.report;
    PictureSettings s = settings;
    s.batches = canvas.batches;
    try {
        return pictureFromCells(canvas.words.data(), canvas.width, canvas.wordsPerCell, s);
    } catch (const std::bad_alloc&) {
        return Error::content("There is not enough memory for the picture.");
    }
}

std::uint64_t exactStepBudget(const PictureSettings& s) {
    return std::uint64_t(double(s.batches) * kBatchPlots / kHitsPerExactStep);
}

Result<Picture> renderPictureBy(PictureMethod method, const PictureScene& scene,
                                const PictureSettings& settings, RenderControl& control,
                                const std::function<void(RenderProgress)>& onProgress, MethodUsed* used) {
    MethodUsed ignored;
    MethodUsed& out = used ? *used : ignored;
    out = {};
    const bool tryExact =
        method == PictureMethod::Exact ||
        (method == PictureMethod::Auto && settings.mode != PictureMode::Dots && !refuseExact(scene));
    if (tryExact) {
        ExactLimits limits;
        if (method == PictureMethod::Auto) {
            limits.maxSteps = std::max<std::uint64_t>(1, exactStepBudget(settings));
            limits.maxEstimatedMass = kAutoEstimatedMass;
        }
        Result<Picture> exact = renderExactPicture(scene, settings, control, limits, onProgress, &out.exact);
        if (exact.ok()) out.method = PictureMethod::Exact;
        if (exact.ok() || control.cancelled() || method == PictureMethod::Exact) return exact;
        out.exact = {};
    }
    return renderPicture(scene, settings, control, onProgress);
}

} // namespace qm
