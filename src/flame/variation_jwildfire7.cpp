// JWildfire's text_wf and its crops, each from its src/org/jwildfire/create/tina/variation/*Func.java,
// in its 2D sense. Parameter names and defaults are JWildfire's.
//
// text_wf draws its text into a bitmap and puts each point on one of the bitmap's lit pixels, drawn
// at random. The bitmap is laid out as JWildfire lays out its own (a margin of one font size around the
// text, the text centred, the pixel's place over the bitmap's size, times 3, scaled and offset), but
// the letters are Quillmere's built-in bitmap font (textglyphs.h), not the font the file names: the
// name is kept for writing the file back. Like JWildfire's, its value ignores the variation's weight.

#include "flame/textglyphs.h"
#include "flame/variation_kit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qm::flame {
namespace {

// JWildfire's FTOI: the nearest whole number, halves away from zero; NaN gives 0. Kept a double.
double roundHalfAway(double v) {
    if (!(v == v)) return 0;
    return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
}

// ---- text_wf ----

// The lit pixels of a text's bitmap, row by row, as bands of rows that share their runs of lit
// columns: the k-th lit pixel in reading order is found without storing the pixels themselves.
struct TextBitmap final : VariationTables {
    double width = 0, height = 0; // the bitmap's size in pixels
    struct Run {
        double left, right; // lit columns [left, right)
    };
    struct Band {
        double top = 0, rows = 0; // its rows [top, top + rows)
        double rowPixels = 0;     // lit pixels in each of its rows
        double before = 0;        // lit pixels in the bands above it
        std::vector<Run> runs;    // left to right, none empty
    };
    std::vector<Band> bands; // top to bottom, none empty
    double litPixels = 0;
};

inline constexpr double kTextFontSizeLimit = 100000;  // pixels; larger sizes draw at this one
inline constexpr std::size_t kTextLengthLimit = 4096; // bytes; a longer text is cut
// The font's metrics in ems, near those of the usual sans-serif faces JWildfire's files name: the
// line's height (ascent, descent and leading) and the ascent; a glyph's column is a tenth of an em.
inline constexpr double kTextLineHeight = 1.15, kTextAscent = 0.9, kGlyphPixelsPerEm = 10;

std::shared_ptr<const VariationTables> buildTextBitmap(const VariationTerm& term) {
    auto bitmap = std::make_shared<TextBitmap>();
    const double fontSize = std::clamp(roundHalfAway(term.params[0]), 0.0, kTextFontSizeLimit);
    const double baseline =
        std::clamp(roundHalfAway(term.params[6]), -kTextFontSizeLimit, kTextFontSizeLimit);
    const std::string text = term.texts.empty() ? std::string() : term.texts[0].substr(0, kTextLengthLimit);
    if (text.empty() || fontSize < 1) return bitmap;
    const double glyphPixel = fontSize / kGlyphPixelsPerEm; // bitmap pixels a glyph column
    // 1. The text's box, then the bitmap: the box with a margin of one font size on every side.
    const double textWidth = std::floor(double(text.size()) * kGlyphAdvance * glyphPixel + 0.5);
    const double textHeight = std::floor(kTextLineHeight * fontSize + 0.5) + baseline;
    bitmap->width = textWidth + 2 * fontSize;
    bitmap->height = textHeight + 2 * fontSize;
    if (bitmap->height <= 0) return bitmap;
    // 2. The text's place: centred, then moved down by the baseline offset.
    const double left = std::trunc((bitmap->width - textWidth) / 2);
    const double top = std::trunc((bitmap->height - textHeight) / 2) + baseline;
    const double baselineRow = top + std::floor(kTextAscent * fontSize + 0.5);
    // 3. Each glyph row covers a band of bitmap rows; its inked columns, merged where they touch.
    for (int row = 0; row < kGlyphRows; ++row) {
        TextBitmap::Band band;
        band.top = std::max(0.0, std::floor(baselineRow + (row - kGlyphAboveBaseline) * glyphPixel));
        const double bottom =
            std::min(bitmap->height, std::floor(baselineRow + (row + 1 - kGlyphAboveBaseline) * glyphPixel));
        band.rows = bottom - band.top;
        if (band.rows <= 0) continue;
        for (std::size_t k = 0; k < text.size(); ++k) {
            const char* ink = textGlyph(static_cast<unsigned char>(text[k])).rows[row];
            for (int column = 0; ink[column] != 0; ++column) {
                if (ink[column] != '#') continue;
                const double c = double(k) * kGlyphAdvance + column;
                const double l = std::max(0.0, std::floor(left + c * glyphPixel));
                const double r = std::min(bitmap->width, std::floor(left + (c + 1) * glyphPixel));
                if (r <= l) continue;
                if (!band.runs.empty() && band.runs.back().right == l)
                    band.runs.back().right = r;
                else
                    band.runs.push_back({l, r});
            }
        }
        for (const TextBitmap::Run& run : band.runs)
            band.rowPixels += run.right - run.left;
        if (band.rowPixels == 0) continue;
        band.before = bitmap->litPixels;
        bitmap->litPixels += band.rows * band.rowPixels;
        bitmap->bands.push_back(std::move(band));
    }
    return bitmap;
}

Vec2 textWf(const VariationArgs& a) {
    const auto* bitmap = static_cast<const TextBitmap*>(a.tables);
    if (!bitmap) return {std::nan(""), std::nan("")};
    constexpr double kTextScale = 3; // JWildfire's DFLT_SCALE
    const double antialias = a.p[1], scaleX = a.p[2], scaleY = a.p[3], offsetX = a.p[4], offsetY = a.p[5];
    if (bitmap->litPixels <= 1) return {a.unit(), a.unit()}; // nothing drawn: JWildfire's stand-in
    // The k-th lit pixel in reading order, k uniform.
    const double k = std::min(std::trunc(a.unit() * bitmap->litPixels), bitmap->litPixels - 1);
    const TextBitmap::Band* band = &bitmap->bands.back();
    for (const TextBitmap::Band& b : bitmap->bands)
        if (k < b.before + b.rows * b.rowPixels) {
            band = &b;
            break;
        }
    const double inBand = k - band->before;
    const double row = std::floor(inBand / band->rowPixels);
    double along = inBand - row * band->rowPixels;
    double column = band->runs.back().right - 1;
    for (const TextBitmap::Run& run : band->runs) {
        if (along < run.right - run.left) {
            column = run.left + along;
            break;
        }
        along -= run.right - run.left;
    }
    double x = (column - bitmap->width / 2) / bitmap->width;
    double y = (band->top + row - bitmap->height / 2) / bitmap->height;
    if (antialias > 0.01) {
        const double spread = (std::exp(antialias * std::sqrt(-std::log(a.unit()))) - 1.0) * 0.001;
        const double angle = a.unit() * 2 * kPi;
        x += spread * std::cos(angle);
        y += spread * std::sin(angle);
    }
    return {(x * scaleX + offsetX) * kTextScale, (y * scaleY + offsetY) * kTextScale};
}

// ---- the crops ----
//
// JWildfire's crops hide the points outside their shape (inside it, with `invert`) from the picture.
// A sum of variations cannot hide a point: as for crop's `zero`, a hidden point goes to the origin.
// crop_x and crop_triangle keep the point's value while they hide it in JWildfire; here it goes to
// the origin too.

// JWildfire's (int) of a value limited to [0, 1]: 1 only from 1 up (NaN gives 0).
bool invertFlag(double v) {
    return v >= 1;
}

// The point weighted where the shape's signed distance `d` keeps it, else the origin: d > 0 (outside)
// is hidden, or with `invert` d <= 0 (inside).
Vec2 keptBySignedDistance(const VariationArgs& a, double d, double invert) {
    const bool hidden = invertFlag(invert) ? d <= 0 : d > 0;
    if (hidden) return {0, 0};
    return {a.w * a.x, a.w * a.y};
}

double length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// GLSL's sign: −1, 0 or 1 (NaN stays NaN).
double signOf(double v) {
    return v > 0 ? 1.0 : v < 0 ? -1.0 : v;
}

double clampTo(double v, double lo, double hi) {
    return std::min(std::max(v, lo), hi);
}

// Java's (int) of a value already within int's range: toward zero, NaN gives 0. Kept a double.
double javaInt(double v) {
    return v == v ? std::trunc(v) : 0.0;
}

// The fast arctangent JWildfire's shader helpers use (G.atan2), within 0.07 rad of atan2(y, x); the
// star's sectors follow it.
double fastAtan2(double y, double x) {
    const double quarter = kPi / 4, threeQuarters = 3 * quarter;
    const double absY = std::fabs(y);
    const double angle = x >= 0 ? quarter - quarter * ((x - absY) / (x + absY))
                                : threeQuarters - quarter * ((x + absY) / (absY - x));
    return y < 0 ? -angle : angle;
}

// A rounded X of arm length w and rounding `radius`.
Vec2 cropX(const VariationArgs& a) {
    const double radius = a.p[0], w = clampTo(a.p[1], 0, 1);
    const double px = std::fabs(a.x), py = std::fabs(a.y);
    const double m = std::min(px + py, w) * 0.5;
    return keptBySignedDistance(a, length(px - m, py - m) - radius, a.p[2]);
}

// The vesica (the lens between two circles) of radius 1 + height, its centres 0.8 + width apart.
Vec2 cropVesica(const VariationArgs& a) {
    const double r = 1.0 + a.p[1], d = 0.8 + a.p[0];
    const double px = std::fabs(a.x), py = std::fabs(a.y);
    const double b = std::sqrt(r * r - d * d);
    const double dist = (py - b) * d > px * b ? length(px, py - b) : length(px + d, py) - r;
    return keptBySignedDistance(a, dist, a.p[2]);
}

double triangleArea(double x1, double y1, double x2, double y2, double x3, double y3) {
    return std::fabs((x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2)) / 2.0);
}

// The triangle of three corners, by JWildfire's test: the point is inside when the three triangles it
// makes with the sides add up exactly to the whole (so a point on a side is inside, and rounding may
// leave out some inside points, as there).
Vec2 cropTriangle(const VariationArgs& a) {
    const double x1 = a.p[0], y1 = a.p[1], x2 = a.p[2], y2 = a.p[3], x3 = a.p[4], y3 = a.p[5];
    const double whole = triangleArea(x1, y1, x2, y2, x3, y3);
    const double parts = triangleArea(a.x, a.y, x2, y2, x3, y3) + triangleArea(x1, y1, a.x, a.y, x3, y3) +
                         triangleArea(x1, y1, x2, y2, a.x, a.y);
    if (whole != parts) return {0, 0};
    return {a.w * a.x, a.w * a.y};
}

// The trapezoid of half-widths `Base Sup.` (below the x axis) and `Base Inf.` (above), half-height
// `height`.
Vec2 cropTrapezoid(const VariationArgs& a) {
    const double r1 = a.p[0], r2 = a.p[1], he = a.p[2];
    const double px = std::fabs(a.x), py = a.y;
    const double k1x = r2, k1y = he, k2x = r2 - r1, k2y = 2.0 * he;
    const double cax = std::max(0.0, px - (py < 0.0 ? r1 : r2)), cay = std::fabs(py) - he;
    const double t = ((k1x - px) * k2x + (k1y - py) * k2y) / (k2x * k2x + k2y * k2y);
    const double cbx = px - k1x + k2x * clampTo(t, 0, 1), cby = py - k1y + k2y * clampTo(t, 0, 1);
    const double s = cbx < 0.0 && cay < 0.0 ? -1.0 : 1.0;
    const double d = s * std::sqrt(std::min(cax * cax + cay * cay, cbx * cbx + cby * cby));
    return keptBySignedDistance(a, d, a.p[3]);
}

// A star of n points (3 to 9) and radius `radius`, its inner angle set by r2.
Vec2 cropStars(const VariationArgs& a) {
    const double radius = a.p[0], n = javaInt(clampTo(a.p[1], 3, 9)), r2 = clampTo(a.p[2], 0, 1);
    const double m = 4.0 + r2 * r2 * (n * 2.0 - 4.0);
    const double an = 3.141593 / n, en = 6.283185 / m;
    const double acsX = std::cos(an), acsY = std::sin(an), ecsX = std::cos(en), ecsY = std::sin(en);
    const double sector = 2.0 * an;
    const double angle = fastAtan2(a.x, a.y);
    const double bn = angle - sector * std::floor(angle / sector) - an;
    const double len = length(a.x, a.y);
    double px = std::cos(bn) * len - acsX * radius, py = std::fabs(std::sin(bn)) * len - acsY * radius;
    const double along = clampTo(-(px * ecsX + py * ecsY), 0.0, radius * acsY / ecsY);
    px += ecsX * along;
    py += ecsY * along;
    return keptBySignedDistance(a, length(px, py) * signOf(px), a.p[3]);
}

// A rhombus of half-diagonals width and height.
Vec2 cropRhombus(const VariationArgs& a) {
    const double bx = a.p[0], by = a.p[1];
    const double qx = std::fabs(a.x), qy = std::fabs(a.y);
    const double h = clampTo((-2.0 * (qx * bx - qy * by) + (bx * bx - by * by)) / (bx * bx + by * by), -1, 1);
    double d = length(qx - 0.5 * bx * (1.0 - h), qy - 0.5 * by * (1.0 + h));
    d *= signOf(qx * by + qy * bx - bx * by);
    return keptBySignedDistance(a, d, a.p[2]);
}

// Reflects (px, py) across the line through the origin of normal (kx, ky) when it lies behind it.
void foldBehind(double kx, double ky, double& px, double& py) {
    const double t = 2.0 * std::min(kx * px + ky * py, 0.0);
    px -= kx * t;
    py -= ky * t;
}

// The signed distance of the regular polygons' folded point to their side at height r.
double toSide(double px, double py, double halfSide, double r) {
    px -= clampTo(px, -halfSide, halfSide);
    return length(px, py - r) * signOf(py - r);
}

double hexagram(double px, double py, double r) {
    const double kx = -0.5, ky = 0.86602540378, kz = 0.57735026919, kw = 1.73205080757;
    px = std::fabs(px), py = std::fabs(py);
    foldBehind(kx, ky, px, py);
    foldBehind(ky, kx, px, py);
    px -= clampTo(px, r * kz, r * kw);
    return length(px, py - r) * signOf(py - r);
}

double octagon(double px, double py, double r) {
    const double kx = -0.9238795325, ky = 0.3826834323, kz = 0.4142135623;
    px = std::fabs(px), py = std::fabs(py);
    foldBehind(kx, ky, px, py);
    foldBehind(-kx, ky, px, py);
    return toSide(px, py, kz * r, r);
}

double hexagon(double px, double py, double r) {
    const double kx = -0.866025404, ky = 0.5, kz = 0.577350269;
    px = std::fabs(px), py = std::fabs(py);
    foldBehind(kx, ky, px, py);
    return toSide(px, py, kz * r, r);
}

double pentagon(double px, double py, double r) {
    const double kx = 0.809016994, ky = 0.587785252, kz = 0.726542528;
    py = -py;
    px = std::fabs(px);
    foldBehind(-kx, ky, px, py);
    foldBehind(kx, ky, px, py);
    return toSide(px, py, kz * r, r);
}

// A regular shape of radius `radius`: type 0 a circle, 1 a pentagon, 2 a hexagon, 3 an octagon, 4 a
// hexagram.
Vec2 cropPolygon(const VariationArgs& a) {
    const double type = javaInt(clampTo(a.p[0], 0, 4)), radius = a.p[1];
    double d = 0;
    if (type == 4)
        d = hexagram(a.x, a.y, radius);
    else if (type == 3)
        d = octagon(a.x, a.y, radius);
    else if (type == 2)
        d = hexagon(a.x, a.y, radius);
    else if (type == 1)
        d = pentagon(a.x, a.y, radius);
    else if (type == 0)
        d = length(a.x, a.y) - radius;
    return keptBySignedDistance(a, d, a.p[2]);
}

// A cross of arms `width` and `Size` (the longer one along x), its corners rounded by 0.1·sin(1.2·round).
Vec2 cropCross(const VariationArgs& a) {
    double bx = a.p[0], by = a.p[1];
    if (bx < by) std::swap(bx, by);
    const double rounding = 0.1 * std::sin(a.p[2] * 1.2);
    double px = std::fabs(a.x), py = std::fabs(a.y);
    if (py > px) std::swap(px, py);
    const double qx = px - bx, qy = py - by;
    const double k = std::max(qy, qx);
    const double wx = k > 0.0 ? qx : by - px, wy = k > 0.0 ? qy : -k;
    const double d = signOf(k) * length(std::max(wx, 0.0), std::max(wy, 0.0)) + rounding;
    return keptBySignedDistance(a, d, a.p[3]);
}

// A box of half-sizes width and height.
Vec2 cropBox(const VariationArgs& a) {
    const double dx = std::fabs(a.x) - a.p[0], dy = std::fabs(a.y) - a.p[1];
    const double d = length(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0);
    return keptBySignedDistance(a, d, a.p[2]);
}

// The disc of `radius` about (x, y): with zero = 1 the points outside are hidden (to the origin),
// otherwise they land on a ring at the radius, widened outward at random by scatter_area/2. JWildfire
// also moves the xform's point by (−x, −y) for the variations after this one; here the others see it
// unmoved.
Vec2 circlecrop(const VariationArgs& a) {
    const double radius = a.p[0], cx = a.p[1], cy = a.p[2];
    const double scatter = std::max(-1.0, std::min(a.p[3], 1.0));
    const bool zero = roundHalfAway(a.p[4]) == 1;
    const double x = a.x - cx, y = a.y - cy;
    const double rad = length(x, y);
    const double ang = std::atan2(y, x);
    const double ring = radius + a.unit() * 0.5 * scatter;
    const bool escaped = rad > radius;
    if (zero && escaped) return {0, 0};
    if (escaped) return {a.w * ring * std::cos(ang) + cx, a.w * ring * std::sin(ang) + cy};
    return {a.w * x + cx, a.w * y + cy};
}

// Points outside the rectangle [left, right] × [top, bottom] (shrunk by its blurred edge) go to the
// origin, or with `blur` onto the blurred edge: a band along the sides, denser towards the rectangle
// with directBlur, the four sides drawn in proportion to their lengths. The weight is not applied, as
// in JWildfire. JWildfire redraws an edge point until it lies in its side's quarter; here the redraws
// stop after kCrobRedraws and keep the last.
inline constexpr int kCrobRedraws = 1000;

Vec2 crob(const VariationArgs& a) {
    double top = a.p[0], bottom = a.p[1], left = a.p[2], right = a.p[3];
    const bool blur = roundHalfAway(a.p[4]) != 0;
    const double ratio = a.p[5], direct = std::max(a.p[6], 0.0);
    if (top > bottom) std::swap(top, bottom);
    if (top == bottom) top = -1.0, bottom = 1.0;
    if (left > right) std::swap(left, right);
    if (left == right) left = -1.0, right = 1.0;
    const double xHalf = std::fabs(right - left) / 2.0, yHalf = std::fabs(bottom - top) / 2.0;
    const double minHalf = std::min(xHalf, yHalf);
    const double x0 = right - xHalf, y0 = top + yHalf;
    const double x0c = xHalf > yHalf ? right - minHalf : x0;
    const double y0c = xHalf < yHalf ? top + minHalf : y0;
    const double edge = blur ? minHalf * ratio : 0.0;
    if (!(a.x < left + edge || a.x > right - edge || a.y < top + edge || a.y > bottom - edge))
        return {a.x, a.y};
    if (!blur) return {0, 0};
    const double prob = std::fabs(bottom - top) / (std::fabs(right - left) + std::fabs(bottom - top));
    const double rest = 1.0 - prob;
    const double side = a.unit();
    double x = 0, y = 0;
    if (side < prob) {
        for (int i = 0; i < kCrobRedraws; ++i) {
            y = top + a.unit() * yHalf;
            x = right - std::pow(a.unit(), direct) * ratio * minHalf;
            if (!((y - y0c) / (x - x0c) < -1.0)) break;
        }
        if (side < 0.5 * prob) x = left + right - x;
        if (side > 0.25 * prob && side < 0.75 * prob) y = bottom + top - y;
    } else {
        for (int i = 0; i < kCrobRedraws; ++i) {
            x = right - a.unit() * xHalf;
            y = top + std::pow(a.unit(), direct) * ratio * minHalf;
            const double slope = (y - y0c) / (x - x0c);
            if (!(slope <= 0.0 && slope > -1.0)) break;
        }
        if (side > prob + 0.5 * rest) y = bottom + top - y;
        if (side > prob + 0.25 * rest && side < prob + 0.75 * rest) x = left + right - x;
    }
    return {x, y};
}

constexpr VariationParam kTextWfParams[] = {
    {"text_wf_font_size", 320}, {"text_wf_antialias", 0.5}, {"text_wf_scale_x", 1}, {"text_wf_scale_y", 1},
    {"text_wf_offset_x", 0},    {"text_wf_offset_y", 0},    {"text_wf_baseline", 0}};
constexpr VariationTextParam kTextWfTexts[] = {{"text_wf_text", "JWildfire"}, {"text_wf_font_name", "Arial"}};

constexpr VariationParam kCropXParams[] = {{"crop_x_radius", 0.1}, {"crop_x_w", 0.5}, {"crop_x_invert", 0}};
constexpr VariationParam kCropVesicaParams[] = {
    {"crop_vesica_width", 0.2}, {"crop_vesica_height", 0.1}, {"crop_vesica_invert", 0}};
constexpr VariationParam kCropTriangleParams[] = {{"crop_triangle_x1", 0},   {"crop_triangle_y1", 0.5},
                                                  {"crop_triangle_x2", 0.5}, {"crop_triangle_y2", 0.5},
                                                  {"crop_triangle_x3", 0},   {"crop_triangle_y3", -0.5}};
constexpr VariationParam kCropTrapezoidParams[] = {{"crop_trapezoid_Base Sup.", 0.5},
                                                   {"crop_trapezoid_Base Inf.", 0.2},
                                                   {"crop_trapezoid_height", 0.5},
                                                   {"crop_trapezoid_invert", 0}};
constexpr VariationParam kCropStarsParams[] = {
    {"crop_stars_radius", 0.35}, {"crop_stars_n", 3}, {"crop_stars_r2", 0.333}, {"crop_stars_invert", 0}};
constexpr VariationParam kCropRhombusParams[] = {
    {"crop_rhombus_width", 0.5}, {"crop_rhombus_height", 0.5}, {"crop_rhombus_invert", 0}};
constexpr VariationParam kCropPolygonParams[] = {
    {"crop_polygon_type", 4}, {"crop_polygon_radius", 0.35}, {"crop_polygon_invert", 0}};
constexpr VariationParam kCropCrossParams[] = {{"crop_cross_width", 0.5},
                                               {"crop_cross_Size", 0.5},
                                               {"crop_cross_round", 0.001},
                                               {"crop_cross_invert", 0}};
constexpr VariationParam kCropBoxParams[] = {
    {"crop_box_width", 0.5}, {"crop_box_height", 0.5}, {"crop_box_invert", 0}};
constexpr VariationParam kCirclecropParams[] = {{"circlecrop_radius", 1},
                                                {"circlecrop_x", 0},
                                                {"circlecrop_y", 0},
                                                {"circlecrop_scatter_area", 0},
                                                {"circlecrop_zero", 1}};
constexpr VariationParam kCrobParams[] = {{"crob_top", -1},      {"crob_bottom", 1}, {"crob_left", -1},
                                          {"crob_right", 1},     {"crob_blur", 1},   {"crob_ratioBlur", 0.05},
                                          {"crob_directBlur", 2}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::TextWf, "text_wf", kTextWfParams, false, false, kTextWfTexts}, textWf, buildTextBitmap},
    {{V::CropX, "crop_x", kCropXParams}, cropX},
    {{V::CropVesica, "crop_vesica", kCropVesicaParams}, cropVesica},
    {{V::CropTriangle, "crop_triangle", kCropTriangleParams}, cropTriangle},
    {{V::CropTrapezoid, "crop_trapezoid", kCropTrapezoidParams}, cropTrapezoid},
    {{V::CropStars, "crop_stars", kCropStarsParams}, cropStars},
    {{V::CropRhombus, "crop_rhombus", kCropRhombusParams}, cropRhombus},
    {{V::CropPolygon, "crop_polygon", kCropPolygonParams}, cropPolygon},
    {{V::CropCross, "crop_cross", kCropCrossParams}, cropCross},
    {{V::CropBox, "crop_box", kCropBoxParams}, cropBox},
    {{V::Circlecrop, "circlecrop", kCirclecropParams}, circlecrop},
    {{V::Crob, "crob", kCrobParams}, crob},
};

} // namespace

std::span<const VariationRow> jwildfireTextCropAndCurveVariations() {
    return kRows;
}

} // namespace qm::flame
