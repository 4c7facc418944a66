#include "picture/flametone.h"

#include "picture/densitysplat.h"
#include "picture/renderthreads.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>

namespace qm::picture {
namespace {

constexpr double kWhite = 255; // flam3's PREFILTER_WHITE and WHITE_LEVEL

// Rows a unit of work: accumulator rows for logDensity, output rows for toneHistogram. A unit reads the
// source rows up to the widest kernel's reach beyond its own, so taller units repeat less of that reading.
constexpr int kStripRows = 128;

// The density kernels as full float rows for splatRow; without estimation one kernel of one cell and
// weight 1, so that the cell's log-scaled value is stored as it is.
struct SplatKernelTable {
    std::vector<float> weights;
    std::vector<int> spans;
    std::vector<SplatKernel> kernels;
};

SplatKernelTable splatKernelsOf(const DensityKernels& de) {
    SplatKernelTable table;
    std::vector<std::size_t> weightsAt, spansAt;
    const int count = de.lastIndex == 0 ? 1 : de.lastIndex + 1;
    for (int k = 0; k < count; ++k) {
        const int reach = de.lastIndex == 0 ? 0 : de.reach[std::size_t(k)];
        const int rowFloats = ((2 * reach + 1) * 4 + kSplatRowGrain - 1) / kSplatRowGrain * kSplatRowGrain;
        weightsAt.push_back(table.weights.size());
        spansAt.push_back(table.spans.size());
        for (int dy = -reach; dy <= reach; ++dy) {
            int span = -1;
            for (int dx = -reach; dx <= reach; ++dx) {
                // The octant's entry (row max(|dx|, |dy|), column min(|dx|, |dy|)).
                const int outer = std::max(std::abs(dx), std::abs(dy)),
                          inner = std::min(std::abs(dx), std::abs(dy));
                const double weight =
                    de.lastIndex == 0
                        ? 1.0
                        : de.octants[std::size_t(k)][std::size_t(outer * (outer + 1) / 2 + inner)];
                table.weights.insert(table.weights.end(), 4, float(weight));
                if (weight != 0) span = std::max(span, std::abs(dx));
            }
            table.weights.insert(table.weights.end(), std::size_t(rowFloats - (2 * reach + 1) * 4), 0.0f);
            table.spans.push_back(span);
        }
        table.kernels.push_back({reach, rowFloats, nullptr, nullptr});
    }
    for (std::size_t k = 0; k < table.kernels.size(); ++k) {
        table.kernels[k].weights = table.weights.data() + weightsAt[k];
        table.kernels[k].spans = table.spans.data() + spansAt[k];
    }
    return table;
}

// Step 1 for one histogram row at a time: which cells are read, how each is scaled and which kernel
// spreads it.
struct DensityPass {
    const FlameHistogram* histogram = nullptr;
    const DensityKernels* de = nullptr;
    SplatKernelTable kernels;
    double k1 = 0, k2 = 0;
    int box = 0;         // the neighbourhood whose hits choose the kernel: (2·box + 1)² cells
    double boxScale = 1; // (ss/(ss + 1))² for an even supersample
    bool estimate = false;
    int firstRow = 0, endRow = 0, firstColumn = 0, endColumn = 0; // the source cells
    int reach = 0;                                                // the widest kernel's reach
    RenderPath path = RenderPath::Scalar;
    // scaleOfWholeHits[n]: the scale of a cell of n whole hits (most cells, where opacities are 1), the
    // formula's own value worked out once.
    std::vector<double> scaleOfWholeHits;

    double scaleOf(CellValue a) const {
        const CellValue whole = a / CellValue(kHitUnit);
        if (a % CellValue(kHitUnit) == 0 && whole < scaleOfWholeHits.size()) return scaleOfWholeHits[whole];
        return logScale(a);
    }
    // k1·ln(1 + k2·A)/A in the cell's own units.
    double logScale(CellValue cellA) const {
        const double a = double(cellA) / kHitUnit;
        return k1 * std::log1p(k2 * a) / a / kHitUnit;
    }
};

DensityPass makeDensityPass(const FlameHistogram& h, const DensityKernels& de, LogDensityScale scale, int ss,
                            RenderPath path) {
    DensityPass p;
    p.histogram = &h;
    p.de = &de;
    p.kernels = splatKernelsOf(de);
    p.k1 = scale.k1;
    p.k2 = scale.k2 * kWhite;
    p.estimate = de.lastIndex != 0;
    p.box = ss / 2;
    p.boxScale = (ss % 2 == 0) ? std::pow(ss / (ss + 1.0), 2.0) : 1.0;
    // With estimation flam3 reads the cells at least ss − 1 from the edge (its neighbourhoods stay on
    // the canvas); without, every cell.
    const int edge = p.estimate ? ss - 1 : 0;
    p.firstRow = p.firstColumn = edge;
    p.endRow = std::max(edge, h.height - edge);
    p.endColumn = std::max(edge, h.width - edge);
    p.reach = p.estimate ? de.reach[0] : 0;
    p.path = path;
    p.scaleOfWholeHits.resize(1024);
    for (std::size_t n = 1; n < p.scaleOfWholeHits.size(); ++n)
        p.scaleOfWholeHits[n] = p.logScale(CellValue(n) * CellValue(kHitUnit));
    return p;
}

// The hit cells of source row j, log-scaled, with their kernels (rect.c de_thread).
void collectRow(const DensityPass& p, int j, std::vector<SplatCell>& cells) {
    cells.clear();
    const FlameHistogram& h = *p.histogram;
    const std::size_t w = std::size_t(h.width);
    const HistogramCell* row = h.cells.data() + std::size_t(j) * w;
    for (int i = p.firstColumn; i < p.endColumn; ++i) {
        const HistogramCell& cell = row[i];
        if (cell.a == 0) continue;
        int kernel = 0;
        if (p.estimate) {
            double hits = 0;
            for (int dy = -p.box; dy <= p.box; ++dy) {
                const HistogramCell* near = row + std::ptrdiff_t(dy) * std::ptrdiff_t(w) + i;
                for (int dx = -p.box; dx <= p.box; ++dx)
                    hits += double(near[dx].a);
            }
            kernel = p.de->indexFor(hits / kHitUnit * p.boxScale);
        }
        const double ls = p.scaleOf(cell.a);
        cells.push_back({i,
                         kernel,
                         {float(double(cell.r) * ls), float(double(cell.g) * ls), float(double(cell.b) * ls),
                          float(double(cell.a) * ls)}});
    }
}

// Spreads the source rows that reach the target's rows [rowBegin, rowEnd) into them, in the order of the
// source rows (and of the cells along a row): every accumulator cell sums its additions in that one
// order, whichever rows a unit of work covers, so the sums do not depend on how the rows are divided.
void estimateInto(const DensityPass& p, const SplatTarget& target, int rowBegin, int rowEnd,
                  std::vector<SplatCell>& cells) {
    const int first = std::max(p.firstRow, rowBegin - p.reach);
    const int end = std::min(p.endRow, rowEnd + p.reach);
    for (int j = first; j < end; ++j) {
        collectRow(p, j, cells);
        if (!cells.empty()) splatRow(cells, j, p.kernels.kernels.data(), target, rowBegin, rowEnd, p.path);
    }
}

// thresholdSlope = threshold^g/threshold, computed once a picture.
double calcAlpha(double density, double g, double threshold, double thresholdSlope) {
    if (!(density > 0)) return 0;
    // Both sides worked out and one chosen: which side a pixel takes is as good as random, a branch on it
    // mostly mispredicted.
    const double power = std::pow(density, g);
    const double frac = density / threshold;
    const double blend = (1 - frac) * density * thresholdSlope + frac * power;
    return density < threshold ? blend : power;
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
    if (ls > 0 && c[0] >= 0 && c[1] >= 0 && c[2] >= 0) {
        // The usual case, without a branch a channel: the largest ls·c/255 is that of the largest c.
        maxc = std::max({c[0], c[1], c[2]}) / kWhite;
        maxa = ls * maxc;
    } else {
        for (int k = 0; k < 3; ++k) {
            const double a = ls * (c[k] / kWhite);
            if (a > maxa) maxa = a, maxc = c[k] / kWhite;
        }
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
    double g, threshold, thresholdSlope, vibrancy, power;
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
        alpha = calcAlpha(d, k.g, k.threshold, k.thresholdSlope);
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

// Step 4 on a row of accumulator cells in place (early clip).
void toneCells(float* cells, int width, const ToneConstants& k) {
    for (int x = 0; x < width; ++x) {
        float* cell = cells + std::size_t(x) * 4;
        double t[4] = {cell[0], cell[1], cell[2], cell[3]};
        tone(t, k);
        for (int c = 0; c < 4; ++c)
            cell[c] = float(t[c]);
    }
}

// Step 4 (or, after early clip, the clamp) on a filtered value t, stored at the picture's depth.
void storePixel(double t[4], const ToneConstants& k, const ToneSettings& s, const Picture& picture,
                std::uint8_t* out) {
    if (!s.earlyClip) {
        tone(t, k);
    } else {
        for (int c = 0; c < 3; ++c)
            t[c] = std::clamp(t[c], 0.0, 255.0);
    }
    const double alpha = std::clamp(t[3], 0.0, 1.0);
    const int spp = picture.samplesPerPixel();
    if (picture.depth == 8) {
        for (int c = 0; c < 3; ++c)
            out[c] = std::uint8_t(t[c]);
        if (spp == 4) out[3] = s.transparent ? std::uint8_t(alpha * 255) : 255;
    } else {
        std::uint16_t v[4];
        for (int c = 0; c < 3; ++c)
            v[c] = std::uint16_t(t[c] * 257);
        v[3] = s.transparent ? std::uint16_t(alpha * 65535) : 65535;
        std::memcpy(out, v, std::size_t(spp) * 2);
    }
}

// Whether `count` floats are all +0 (bit for bit; a −0 counts as not empty and takes the long way).
bool allZero(const float* values, int count) {
    std::uint32_t any = 0;
    for (int i = 0; i < count; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, values + i, 4);
        any |= bits;
    }
    return any == 0;
}

// Steps 3 and 4 for output row j: the filter's window over the accumulator rows `acc` reaches, then
// storePixel. A window of empty cells (most of the picture away from the attractor) gives the pixel of a
// zero value, worked out once.
void filterToneRow(const SplatTarget& acc, int j, const FlameFrame& frame, const SpatialFilter& filter,
                   const ToneConstants& k, const ToneSettings& s, Picture& picture) {
    const std::size_t pixelBytes = std::size_t(picture.samplesPerPixel()) * std::size_t(picture.depth / 8);
    std::uint8_t* row = picture.bytes.data() + picture.bytesPerLine() * std::size_t(j);
    std::uint8_t empty[8];
    double zero[4] = {0, 0, 0, 0};
    storePixel(zero, k, s, picture, empty);
    const int n = filter.width, ss = frame.supersample;
    const int y = frame.filterOffset + j * ss;
    for (int i = 0; i < frame.width; ++i) {
        const int x = frame.filterOffset + i * ss;
        std::uint8_t* out = row + std::size_t(i) * pixelBytes;
        bool windowEmpty = true;
        for (int jj = 0; jj < n && windowEmpty; ++jj)
            windowEmpty = allZero(acc.row(y + jj) + std::size_t(x) * 4, 4 * n);
        if (windowEmpty) {
            std::memcpy(out, empty, pixelBytes);
            continue;
        }
        double t[4] = {0, 0, 0, 0};
        for (int jj = 0; jj < n; ++jj) {
            const float* src = acc.row(y + jj) + std::size_t(x) * 4;
            const double* coef = filter.coefficients.data() + std::size_t(jj) * std::size_t(n);
            for (int ii = 0; ii < n; ++ii) {
                t[0] += coef[ii] * src[4 * ii + 0];
                t[1] += coef[ii] * src[4 * ii + 1];
                t[2] += coef[ii] * src[4 * ii + 2];
                t[3] += coef[ii] * src[4 * ii + 3];
            }
        }
        storePixel(t, k, s, picture, out);
    }
}

ToneConstants toneConstantsOf(const ToneSettings& s) {
    ToneConstants k;
    k.g = 1 / s.gamma;
    k.wholeGamma = std::trunc(k.g) == k.g;
    k.threshold = s.gammaThreshold;
    k.thresholdSlope = s.gammaThreshold > 0 ? std::pow(s.gammaThreshold, k.g) / s.gammaThreshold : 0;
    k.vibrancy = s.vibrancy;
    k.power = s.highlightPower;
    k.background[0] = s.background.r * 256;
    k.background[1] = s.background.g * 256;
    k.background[2] = s.background.b * 256;
    k.transparent = s.transparent;
    return k;
}

Picture blankPicture(const FlameFrame& frame, const ToneSettings& s) {
    Picture picture;
    picture.width = frame.width;
    picture.height = frame.height;
    picture.format = s.transparent ? Picture::Format::Rgba : Picture::Format::Rgb;
    picture.depth = s.depth == 16 ? 16 : 8;
    picture.bytes.assign(picture.bytesPerLine() * std::size_t(picture.height), 0);
    return picture;
}

std::vector<float*> rowStarts(FlameAccumulator& acc) {
    std::vector<float*> rows(std::size_t(acc.height));
    float* cells = acc.cells.empty() ? nullptr : acc.cells.front().data();
    for (int y = 0; y < acc.height; ++y)
        rows[std::size_t(y)] = cells + std::size_t(y) * std::size_t(acc.width) * 4;
    return rows;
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
                            int supersample, int threads, RenderPath path) {
    FlameAccumulator acc;
    acc.width = h.width;
    acc.height = h.height;
    acc.cells.assign(h.cells.size(), {0, 0, 0, 0});
    const DensityPass pass = makeDensityPass(h, de, scale, supersample, path);
    const std::vector<float*> rows = rowStarts(acc);
    const SplatTarget target{rows.data(), 0, acc.width};
    const int strips = (acc.height + kStripRows - 1) / kStripRows;
    std::vector<std::vector<SplatCell>> cells(static_cast<std::size_t>(workersFor(threads, strips)));
    forEachIndex(threads, strips, [&](int worker, int strip) {
        const int begin = strip * kStripRows;
        estimateInto(pass, target, begin, std::min(acc.height, begin + kStripRows),
                     cells[std::size_t(worker)]);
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
    const ToneConstants k = toneConstantsOf(s);
    const std::vector<float*> rows = rowStarts(acc);
    const SplatTarget target{rows.data(), 0, acc.width};
    if (s.earlyClip)
        forEachIndex(threads, acc.height,
                     [&](int, int row) { toneCells(rows[std::size_t(row)], acc.width, k); });
    Picture picture = blankPicture(frame, s);
    forEachIndex(threads, frame.height,
                 [&](int, int j) { filterToneRow(target, j, frame, filter, k, s, picture); });
    return picture;
}

Picture toneHistogram(const FlameHistogram& h, const DensityKernels& de, LogDensityScale scale,
                      const FlameFrame& frame, const SpatialFilter& filter, const ToneSettings& s,
                      int threads, RenderPath path) {
    const ToneConstants k = toneConstantsOf(s);
    const DensityPass pass = makeDensityPass(h, de, scale, frame.supersample, path);
    Picture picture = blankPicture(frame, s);
    const int n = filter.width, ss = frame.supersample, width = h.width;
    // A row enters the ring when the first source row reaches it and leaves once the last output row
    // that filters it is written: at most 2·reach + n rows apart.
    const int ringRows = 2 * pass.reach + n + ss + 1;
    const std::size_t rowFloats = std::size_t(width) * 4;
    const int strips = (frame.height + kStripRows - 1) / kStripRows;
    const int workers = workersFor(threads, strips);
    std::vector<std::vector<float>> rings(static_cast<std::size_t>(workers));
    std::vector<std::vector<SplatCell>> cells(static_cast<std::size_t>(workers));
    forEachIndex(threads, strips, [&](int worker, int strip) {
        const int firstOutput = strip * kStripRows,
                  endOutput = std::min(frame.height, firstOutput + kStripRows);
        auto top = [&](int j) { return frame.filterOffset + j * ss; };
        const int rowBegin = top(firstOutput), rowEnd = top(endOutput - 1) + n;
        std::vector<float>& ring = rings[std::size_t(worker)];
        ring.resize(std::size_t(ringRows) * rowFloats);
        std::vector<float*> rows(std::size_t(rowEnd - rowBegin));
        for (int y = rowBegin; y < rowEnd; ++y)
            rows[std::size_t(y - rowBegin)] =
                ring.data() + std::size_t((y - rowBegin) % ringRows) * rowFloats;
        const SplatTarget target{rows.data(), rowBegin, width};

        int zeroedTo = rowBegin, finalTo = rowBegin, output = firstOutput;
        auto enter = [&](int end) { // rows up to `end` may now receive additions
            for (; zeroedTo < end; ++zeroedTo) {
                assert(output >= endOutput || zeroedTo - ringRows < top(output));
                std::fill_n(target.row(zeroedTo), rowFloats, 0.0f);
            }
        };
        auto finish = [&](int end) { // rows below `end` receive nothing more
            for (; finalTo < end; ++finalTo)
                if (s.earlyClip) toneCells(target.row(finalTo), width, k);
            for (; output < endOutput && top(output) + n <= finalTo; ++output)
                filterToneRow(target, output, frame, filter, k, s, picture);
        };
        const int first = std::max(pass.firstRow, rowBegin - pass.reach);
        const int end = std::min(pass.endRow, rowEnd + pass.reach);
        for (int j = first; j < end; ++j) {
            enter(std::min(j + pass.reach + 1, rowEnd));
            collectRow(pass, j, cells[std::size_t(worker)]);
            if (!cells[std::size_t(worker)].empty())
                splatRow(cells[std::size_t(worker)], j, pass.kernels.kernels.data(), target, rowBegin, rowEnd,
                         pass.path);
            finish(std::min(j + 1 - pass.reach, rowEnd));
        }
        enter(rowEnd);
        finish(rowEnd);
    });
    return picture;
}

} // namespace qm::picture
