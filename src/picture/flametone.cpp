#include "picture/flametone.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace qm::picture {
namespace {

constexpr double kWhite = 255; // flam3's PREFILTER_WHITE and WHITE_LEVEL

// Runs job(i) for i in [0, count) on `threads` threads, each index once; the order of the indices on
// a thread, and which thread takes which, are free.
template <class Job> void forEachIndex(int threads, int count, Job job) {
    threads = std::clamp(threads, 1, std::max(count, 1));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < count;)
            job(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& th : pool)
        th.join();
}

inline void addTo(std::array<float, 4>& into, const double c[4]) {
    into[0] += float(c[0]);
    into[1] += float(c[1]);
    into[2] += float(c[2]);
    into[3] += float(c[3]);
}

// Density estimation of the source rows [rowBegin, rowEnd): every hit cell's log-scaled value spread
// by its kernel (rect.c de_thread, the octant written to its eight symmetric places).
void estimateRows(const FlameHistogram& h, const DensityKernels& de, LogDensityScale scale, int ss,
                  int rowBegin, int rowEnd, FlameAccumulator& acc) {
    const int w = h.width, ht = h.height;
    const int box = ss / 2;
    const double boxScale = (ss % 2 == 0) ? std::pow(ss / (ss + 1.0), 2.0) : 1.0;
    const double k2 = scale.k2 * kWhite;
    auto add = [&](int x, int y, const double c[4]) {
        if (x >= 0 && x < w && y >= 0 && y < ht)
            addTo(acc.cells[std::size_t(y) * std::size_t(w) + std::size_t(x)], c);
    };
    for (int j = rowBegin; j < rowEnd; ++j)
        for (int i = ss - 1; i < w - (ss - 1); ++i) {
            const HistogramCell& cell = h.cells[std::size_t(j) * std::size_t(w) + std::size_t(i)];
            if (cell.a == 0) continue;
            double hits = 0;
            for (int dy = -box; dy <= box; ++dy)
                for (int dx = -box; dx <= box; ++dx)
                    hits += double(h.cells[std::size_t(j + dy) * std::size_t(w) + std::size_t(i + dx)].a);
            hits = hits / kHitUnit * boxScale;
            const int k = de.indexFor(hits);
            const double a = double(cell.a) / kHitUnit;
            const double ls = scale.k1 * std::log1p(k2 * a) / a / kHitUnit;
            const double base[4] = {double(cell.r) * ls, double(cell.g) * ls, double(cell.b) * ls,
                                    double(cell.a) * ls};
            const std::vector<double>& octant = de.octants[std::size_t(k)];
            const int reach = de.reach[std::size_t(k)];
            std::size_t index = 0;
            for (int jj = 0; jj <= reach; ++jj)
                for (int ii = 0; ii <= jj; ++ii, ++index) {
                    const double coef = octant[index];
                    if (coef == 0) continue;
                    const double c[4] = {base[0] * coef, base[1] * coef, base[2] * coef, base[3] * coef};
                    if (jj == 0) {
                        add(i, j, c);
                    } else if (ii == 0) {
                        add(i + jj, j, c), add(i - jj, j, c), add(i, j + jj, c), add(i, j - jj, c);
                    } else if (ii == jj) {
                        add(i + ii, j + jj, c), add(i - ii, j + jj, c), add(i + ii, j - jj, c),
                            add(i - ii, j - jj, c);
                    } else {
                        add(i + ii, j + jj, c), add(i - ii, j + jj, c), add(i + ii, j - jj, c),
                            add(i - ii, j - jj, c);
                        add(i + jj, j + ii, c), add(i - jj, j + ii, c), add(i + jj, j - ii, c),
                            add(i - jj, j - ii, c);
                    }
                }
        }
}

double calcAlpha(double density, double g, double threshold) {
    if (!(density > 0)) return 0;
    if (density < threshold) {
        const double frac = density / threshold;
        return (1 - frac) * density * (std::pow(threshold, g) / threshold) + frac * std::pow(density, g);
    }
    return std::pow(density, g);
}

// palettes.c rgb2hsv / hsv2rgb, h in 0..6.
void rgbToHsv(const double rgb[3], double hsv[3]) {
    const double r = rgb[0], g = rgb[1], b = rgb[2];
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double del = mx - mn;
    const double s = mx != 0 ? del / mx : 0;
    double h = 0;
    if (s != 0) {
        const double rc = (mx - r) / del, gc = (mx - g) / del, bc = (mx - b) / del;
        if (r == mx)
            h = bc - gc;
        else if (g == mx)
            h = 2 + rc - bc;
        else
            h = 4 + gc - rc;
        if (h < 0) h += 6;
    }
    hsv[0] = h, hsv[1] = s, hsv[2] = mx;
}

void hsvToRgb(const double hsv[3], double rgb[3]) {
    double h = hsv[0];
    const double s = hsv[1], v = hsv[2];
    while (h >= 6)
        h -= 6;
    while (h < 0)
        h += 6;
    const int j = int(std::floor(h));
    const double f = h - j, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (j) {
    case 1:
        rgb[0] = q, rgb[1] = v, rgb[2] = p;
        break;
    case 2:
        rgb[0] = p, rgb[1] = v, rgb[2] = t;
        break;
    case 3:
        rgb[0] = p, rgb[1] = q, rgb[2] = v;
        break;
    case 4:
        rgb[0] = t, rgb[1] = p, rgb[2] = v;
        break;
    case 5:
        rgb[0] = v, rgb[1] = p, rgb[2] = q;
        break;
    default:
        rgb[0] = v, rgb[1] = t, rgb[2] = p;
        break;
    }
}

// palettes.c flam3_calc_newrgb: the vibrant part of a pixel, its highlights handled.
void highlight(const double c[3], double ls, double power, double out[3]) {
    if (ls == 0 || (c[0] == 0 && c[1] == 0 && c[2] == 0)) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    double maxa = -1, maxc = 0;
    for (int k = 0; k < 3; ++k) {
        const double a = ls * (c[k] / kWhite);
        if (a > maxa) maxa = a, maxc = c[k] / kWhite;
    }
    const double newls = 255.0 / maxc;
    if (maxa > 255 && power >= 0) {
        const double ratio = std::pow(newls / ls, power);
        double rgb[3], hsv[3];
        for (int k = 0; k < 3; ++k)
            rgb[k] = newls * (c[k] / kWhite) / 255.0;
        rgbToHsv(rgb, hsv);
        hsv[1] *= ratio;
        hsvToRgb(hsv, rgb);
        for (int k = 0; k < 3; ++k)
            out[k] = rgb[k] * 255.0;
        return;
    }
    double blend = std::min(-power, 1.0);
    if (maxa <= 255) blend = 1;
    for (int k = 0; k < 3; ++k)
        out[k] = ((1 - blend) * newls + blend * ls) * (c[k] / kWhite);
}

struct ToneConstants {
    double g, threshold, vibrancy, power;
    bool wholeGamma;      // g is a whole number: pow of a negative is defined
    double background[3]; // 0..256
    bool transparent;
};

// Step 4 on one value t (flam3 units): t[0..2] become 0..255, t[3] the alpha in 0..1. A negative
// channel (the negative lobes of a sinc, Mitchell or Catmull-Rom filter next to an edge) makes flam3's
// per-channel gamma pow(t/255, g) NaN, and flam3-render stores that NaN as 255: a bright rim that
// authors of such flames saw, kept here.
void tone(double t[4], const ToneConstants& k) {
    double alpha = 0, ls = 0;
    if (t[3] > 0) {
        const double d = t[3] / kWhite;
        alpha = calcAlpha(d, k.g, k.threshold);
        ls = k.vibrancy * 256 * alpha / d;
        alpha = std::clamp(alpha, 0.0, 1.0);
    }
    double rgb[3];
    highlight(t, ls, k.power, rgb);
    for (int c = 0; c < 3; ++c) {
        if (t[c] < 0 && !k.wholeGamma) {
            t[c] = 255;
            continue;
        }
        double a = rgb[c];
        if (k.vibrancy != 1) a += (1 - k.vibrancy) * 256 * std::pow(t[c] / kWhite, k.g);
        if (!k.transparent)
            a += (1 - alpha) * k.background[c];
        else
            a = alpha > 0 ? a / alpha : 0;
        t[c] = std::isnan(a) ? 0.0 : std::clamp(a, 0.0, 255.0);
    }
    t[3] = alpha;
}

} // namespace

LogDensityScale logDensityScale(const FlameFrame& frame, const flame::Look& look) {
    LogDensityScale s;
    s.k1 = look.contrast * look.brightness * kWhite * 268.0 / 256;
    const double ppu = frame.pixelsPerUnit;
    const double area = double(frame.width) * frame.height / (ppu * ppu);
    const double ss = frame.supersample;
    s.k2 = ss * ss / (look.contrast * area * kWhite * frame.samplesPerPixel);
    return s;
}

FlameAccumulator logDensity(const FlameHistogram& h, const DensityKernels& de, LogDensityScale scale,
                            int supersample, int threads) {
    FlameAccumulator acc;
    acc.width = h.width;
    acc.height = h.height;
    acc.cells.assign(h.cells.size(), {0, 0, 0, 0});
    if (de.lastIndex == 0) {
        const double k2 = scale.k2 * kWhite;
        const int rows = h.height;
        forEachIndex(threads, (rows + 63) / 64, [&](int band) {
            const std::size_t begin = std::size_t(band) * 64 * std::size_t(h.width);
            const std::size_t end = std::min<std::size_t>(h.cells.size(), begin + 64 * std::size_t(h.width));
            for (std::size_t c = begin; c < end; ++c) {
                const HistogramCell& cell = h.cells[c];
                if (cell.a == 0) continue;
                const double a = double(cell.a) / kHitUnit;
                const double ls = scale.k1 * std::log1p(k2 * a) / a / kHitUnit;
                acc.cells[c] = {float(double(cell.r) * ls), float(double(cell.g) * ls),
                                float(double(cell.b) * ls), float(double(cell.a) * ls)};
            }
        });
        return acc;
    }
    // Bands at least twice the widest kernel's reach tall: two even bands never write the same row, so
    // the even bands run side by side, then the odd ones, and every cell sums in the same order.
    const int ss = supersample;
    const int firstRow = ss - 1, lastRow = h.height - (ss - 1);
    const int bandRows = std::max(2 * de.reach[0] + 2, 32);
    const int bands = std::max(0, (lastRow - firstRow + bandRows - 1) / bandRows);
    for (int parity = 0; parity < 2; ++parity)
        forEachIndex(threads, (bands + 1 - parity) / 2, [&](int i) {
            const int band = 2 * i + parity;
            const int begin = firstRow + band * bandRows;
            estimateRows(h, de, scale, ss, begin, std::min(lastRow, begin + bandRows), acc);
        });
    return acc;
}

ToneSettings toneSettingsOf(const flame::Look& look, bool transparent, int depth) {
    ToneSettings s;
    s.gamma = look.gamma;
    s.gammaThreshold = look.gammaThreshold;
    s.vibrancy = look.vibrancy;
    s.highlightPower = look.highlightPower;
    s.background = look.background;
    s.earlyClip = look.earlyClip;
    s.transparent = transparent;
    s.depth = depth;
    return s;
}

Picture toneFlame(FlameAccumulator& acc, const FlameFrame& frame, const SpatialFilter& filter,
                  const ToneSettings& s, int threads) {
    ToneConstants k;
    k.g = 1 / s.gamma;
    k.wholeGamma = std::trunc(k.g) == k.g;
    k.threshold = s.gammaThreshold;
    k.vibrancy = s.vibrancy;
    k.power = s.highlightPower;
    k.background[0] = s.background.r * 256;
    k.background[1] = s.background.g * 256;
    k.background[2] = s.background.b * 256;
    k.transparent = s.transparent;

    if (s.earlyClip)
        forEachIndex(threads, acc.height, [&](int row) {
            for (int x = 0; x < acc.width; ++x) {
                std::array<float, 4>& cell =
                    acc.cells[std::size_t(row) * std::size_t(acc.width) + std::size_t(x)];
                double t[4] = {cell[0], cell[1], cell[2], cell[3]};
                tone(t, k);
                cell = {float(t[0]), float(t[1]), float(t[2]), float(t[3])};
            }
        });

    Picture picture;
    picture.width = frame.width;
    picture.height = frame.height;
    picture.format = s.transparent ? Picture::Format::Rgba : Picture::Format::Rgb;
    picture.depth = s.depth == 16 ? 16 : 8;
    const std::size_t line = picture.bytesPerLine();
    picture.bytes.assign(line * std::size_t(picture.height), 0);
    const int spp = picture.samplesPerPixel();
    const int n = filter.width, ss = frame.supersample;
    forEachIndex(threads, frame.height, [&](int j) {
        std::uint8_t* row = picture.bytes.data() + line * std::size_t(j);
        const int y = frame.filterOffset + j * ss;
        for (int i = 0; i < frame.width; ++i) {
            const int x = frame.filterOffset + i * ss;
            double t[4] = {0, 0, 0, 0};
            for (int jj = 0; jj < n; ++jj) {
                const std::array<float, 4>* src =
                    acc.cells.data() + std::size_t(y + jj) * std::size_t(acc.width) + x;
                const double* coef = filter.coefficients.data() + std::size_t(jj) * std::size_t(n);
                for (int ii = 0; ii < n; ++ii) {
                    t[0] += coef[ii] * src[ii][0];
                    t[1] += coef[ii] * src[ii][1];
                    t[2] += coef[ii] * src[ii][2];
                    t[3] += coef[ii] * src[ii][3];
                }
            }
            if (!s.earlyClip) {
                tone(t, k);
            } else {
                for (int c = 0; c < 3; ++c)
                    t[c] = std::clamp(t[c], 0.0, 255.0);
            }
            const double alpha = std::clamp(t[3], 0.0, 1.0);
            if (picture.depth == 8) {
                std::uint8_t* p = row + std::size_t(i) * std::size_t(spp);
                for (int c = 0; c < 3; ++c)
                    p[c] = std::uint8_t(t[c]);
                if (spp == 4) p[3] = s.transparent ? std::uint8_t(alpha * 255) : 255;
            } else {
                std::uint16_t v[4];
                for (int c = 0; c < 3; ++c)
                    v[c] = std::uint16_t(t[c] * 257);
                v[3] = s.transparent ? std::uint16_t(alpha * 65535) : 65535;
                std::memcpy(row + std::size_t(i) * std::size_t(spp) * 2, v, std::size_t(spp) * 2);
            }
        }
    });
    return picture;
}

} // namespace qm::picture
