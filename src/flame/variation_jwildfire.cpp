// Variations beyond flam3 that the field's files use often: JWildfire's (its
// src/org/jwildfire/create/tina/variation/*Func.java) and Apophysis 7X's, in their 2D sense: a 3D
// variation sees z = 0 and its z is dropped. Parameter names are JWildfire's, "<variation>_<param>"
// as its files write them; defaults are JWildfire's, except where it draws one at random (the powers
// of julia3D, julian2 and juliaq), which get a fixed usual value. Parameters JWildfire holds as whole
// numbers are truncated toward zero.

#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

Vec2 linear3D(const VariationArgs& a) {
    return {a.w * a.x, a.w * a.y};
}

// Sets z to 0 and leaves x and y to the other variations: nothing in 2D.
Vec2 flatten(const VariationArgs&) {
    return {0, 0};
}

// gaussian_blur applied before the other variations (Fractorium's pre_ form, added to the point).
Vec2 preGaussianBlur(const VariationArgs& a) {
    const double angle = 2.0 * kPi * a.unit();
    const double g = a.w * bellRandom(a.random);
    return {a.x + g * std::cos(angle), a.y + g * std::sin(angle)};
}

// With z = 0: julian with dist 1 and a whole power.
Vec2 julia3D(const VariationArgs& a) {
    const double power = std::trunc(a.p[0]);
    const double m = a.w * std::pow(a.r2, (1.0 / power - 1.0) * 0.5) * std::sqrt(a.r2);
    const double k = randomIndex(a.random, std::fabs(power));
    return polarPoint(m, (a.phi() + 2.0 * kPi * k) / power);
}

// julian of the point moved by its own affine map (a, b, e; c, d, f); power 0 gives nothing.
Vec2 julian2(const VariationArgs& a) {
    const double power = std::trunc(a.p[0]), dist = a.p[1];
    if (power == 0) return {0, 0};
    const double x = a.p[2] * a.x + a.p[3] * a.y + a.p[6];
    const double y = a.p[4] * a.x + a.p[5] * a.y + a.p[7];
    const double k = randomIndex(a.random, std::fabs(power));
    const double angle = (std::atan2(y, x) + 2.0 * kPi * k) / power;
    return polarPoint(a.w * std::pow(x * x + y * y, dist / power * 0.5), angle);
}

// z^(divisor/power), one of the |power| branches at random.
Vec2 juliaq(const VariationArgs& a) {
    const double power = std::trunc(a.p[0]), divisor = std::trunc(a.p[1]);
    const double k = randomIndex(a.random, std::fabs(power));
    const double angle = a.phi() * divisor / power + k * 2.0 * kPi / power;
    return polarPoint(a.w * std::pow(a.r2, 0.5 * divisor / power), angle);
}

Vec2 spherical3D(const VariationArgs& a) {
    const double s = a.w / (a.r2 + 1e-300);
    return {s * a.x, s * a.y};
}

Vec2 sinusoidal3D(const VariationArgs& a) {
    return {a.w * std::sin(a.x), a.w * std::sin(a.y)};
}

Vec2 hemisphere(const VariationArgs& a) {
    const double s = a.w / std::sqrt(a.r2 + 1.0);
    return {s * a.x, s * a.y};
}

// The plane cut into n sectors, each shrunk to `width` of its angle.
Vec2 shredrad(const VariationArgs& a) {
    const double sector = 2.0 * kPi / a.p[0], width = a.p[1];
    const double xang = (a.phi() + 3.0 * kPi + sector / 2.0) / sector;
    const double whole = std::trunc(xang);
    const double zang = ((xang - whole) * width + whole) * sector - kPi - sector / 2.0 * width;
    return polarPoint(a.w * a.r, zang);
}

// Two discs, right of the y axis and left of it, trade places and sizes.
Vec2 trade(const VariationArgs& a) {
    const double r1 = a.p[0], d1 = a.p[1], r2 = a.p[2], d2 = a.p[3];
    const double c1 = r1 + d1, c2 = r2 + d2;
    if (a.x > 0.0) {
        double r = std::hypot(c1 - a.x, a.y);
        if (r > r1) return {a.w * a.x, a.w * a.y};
        r *= r2 / r1;
        const double t = std::atan2(a.y, c1 - a.x);
        return {a.w * (r * std::cos(t) - c2), a.w * r * std::sin(t)};
    }
    double r = std::hypot(-c2 - a.x, a.y);
    if (r > r2) return {a.w * a.x, a.w * a.y};
    r *= r1 / r2;
    const double t = std::atan2(a.y, -c2 - a.x);
    return {a.w * (r * std::cos(t) + c1), a.w * r * std::sin(t)};
}

Vec2 unpolar(const VariationArgs& a) {
    const double m = a.w / kPi * 0.5 * std::exp(a.y);
    return {m * std::sin(a.x), m * std::cos(a.x)};
}

// A random point of a grid of `slices` strips each way, turned by `rotation`; ignores the input.
Vec2 waffle(const VariationArgs& a) {
    const double slices = std::trunc(a.p[0]), xthickness = a.p[1], ythickness = a.p[2], rotation = a.p[3];
    double along = 0, across = 0;
    switch (int(std::min(randomIndex(a.random, 5.0), 4.0))) {
    case 0:
        along = (randomIndex(a.random, slices) + a.unit() * xthickness) / slices;
        across = (randomIndex(a.random, slices) + a.unit() * ythickness) / slices;
        break;
    case 1:
        along = (randomIndex(a.random, slices) + a.unit()) / slices;
        across = (randomIndex(a.random, slices) + ythickness) / slices;
        break;
    case 2:
        along = (randomIndex(a.random, slices) + xthickness) / slices;
        across = (randomIndex(a.random, slices) + a.unit()) / slices;
        break;
    case 3:
        along = a.unit();
        across = (randomIndex(a.random, slices) + ythickness + a.unit() * (1.0 - ythickness)) / slices;
        break;
    default:
        along = (randomIndex(a.random, slices) + xthickness + a.unit() * (1.0 - xthickness)) / slices;
        across = a.unit();
        break;
    }
    const double c = a.w * std::cos(rotation), s = a.w * std::sin(rotation);
    return {c * along + s * across, -s * along + c * across};
}

Vec2 xheart(const VariationArgs& a) {
    const double angle = kPi / 4.0 + 0.5 * kPi / 4.0 * a.p[0], ratio = 6.0 + 2.0 * a.p[1];
    double r2plus4 = a.r2 + 4.0;
    if (r2plus4 == 0) r2plus4 = 1.0;
    const double bx = 4.0 / r2plus4, by = ratio / r2plus4;
    const double s = std::sin(angle), c = std::cos(angle);
    const double x = c * bx * a.x - s * by * a.y, y = s * bx * a.x + c * by * a.y;
    return {a.w * x, x > 0 ? a.w * y : -a.w * y};
}

// Inside the disc of radius w, points slide along x by shift·w and those pushed out reflect.
Vec2 eclipse(const VariationArgs& a) {
    const double shift = a.p[0];
    if (std::fabs(a.y) > a.w) return {a.w * a.x, a.w * a.y};
    const double half = std::sqrt(a.w * a.w - a.y * a.y);
    double nx = a.w * a.x;
    if (std::fabs(a.x) <= half) {
        const double moved = a.x + shift * a.w;
        nx = std::fabs(moved) >= half ? -a.w * a.x : a.w * moved;
    }
    return {nx, a.w * a.y};
}

// The square of side s around the origin, its perimeter parameter p in [0, 8s), becomes the circle of
// radius s: the angle of the point on the square's perimeter.
double squarePerimeter(double x, double y, double& side) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (ax >= ay) {
        side = ax;
        return x >= ay ? ax + y : 5.0 * ax - y;
    }
    side = ay;
    return y >= ax ? 3.0 * ay - x : 7.0 * ay + x;
}

Vec2 circlize(const VariationArgs& a) {
    const double hole = a.p[0];
    double side = 0;
    const double perimeter = squarePerimeter(a.x, a.y, side);
    const double angle = kPi / 4.0 * perimeter / side - kPi / 4.0;
    return polarPoint(a.w / (kPi / 4.0) * side + hole, angle);
}

// A kaleidoscope of `num` mirrored sectors each way, their mirror line turned by a·π/num.
Vec2 collideoscope(const VariationArgs& a) {
    const double amount = a.p[0], count = std::trunc(a.p[1]);
    const double knPi = count / kPi, piKn = kPi / count, kaKn = kPi * amount / count;
    double t = a.phi();
    const double m = a.w * a.r;
    if (t >= 0.0) {
        const double alt = std::trunc(t * knPi);
        t = alt * piKn + std::fmod((std::fmod(alt, 2.0) == 0 ? kaKn : -kaKn) + t, piKn);
    } else {
        const double alt = std::trunc(-t * knPi);
        t = -(alt * piKn + std::fmod((std::fmod(alt, 2.0) != 0 ? -kaKn : kaKn) - t, piKn));
    }
    return polarPoint(m, t);
}

// A uniform point of the disc of radius w, made from a uniform point of the square.
Vec2 blurCircle(const VariationArgs& a) {
    const double x = 2.0 * a.unit() - 1.0;
    const double y = 2.0 * a.unit() - 1.0;
    double side = 0;
    const double perimeter = squarePerimeter(x, y, side);
    return polarPoint(a.w * side, kPi / 4.0 * perimeter / side - kPi / 4.0);
}

Vec2 blurZoom(const VariationArgs& a) {
    const double length = a.p[0], cx = a.p[1], cy = a.p[2];
    const double z = 1.0 + length * a.unit();
    return {a.w * ((a.x - cx) * z + cx), a.w * ((a.y + cy) * z - cy)};
}

Vec2 blurPixelize(const VariationArgs& a) {
    const double size = a.p[0], scale = a.p[1];
    const double inverse = 1.0 / size;
    const double cellX = std::floor(a.x * inverse), cellY = std::floor(a.y * inverse);
    const double v = a.w * size;
    const double u = a.unit();
    return {v * (cellX + scale * (u - 0.5) + 0.5), v * (cellY + scale * (a.unit() - 0.5) + 0.5)};
}

// Points outside the rectangle come back inside it, scattered over scatter_area of its half-size; with
// `zero` set JWildfire hides them instead, which a sum of variations cannot say: they go to the origin.
Vec2 crop(const VariationArgs& a) {
    const double xmin = std::min(a.p[0], a.p[1]), xmax = std::max(a.p[0], a.p[1]);
    const double ymin = std::min(a.p[2], a.p[3]), ymax = std::max(a.p[2], a.p[3]);
    const double scatter = a.p[4], zero = std::trunc(a.p[5]);
    const double width = (xmax - xmin) * 0.5 * scatter, height = (ymax - ymin) * 0.5 * scatter;
    double x = a.x, y = a.y;
    if ((x < xmin || x > xmax || y < ymin || y > ymax) && zero != 0) return {0, 0};
    if (x < xmin)
        x = xmin + a.unit() * width;
    else if (x > xmax)
        x = xmax - a.unit() * width;
    if (y < ymin)
        y = ymin + a.unit() * height;
    else if (y > ymax)
        y = ymax - a.unit() * height;
    return {a.w * x, a.w * y};
}

// A point of the ball of radius 2w (bell-shaped along the radius), seen from above. JWildfire keeps a
// rolling window of four random numbers for the bell; fresh ones give the same distribution.
Vec2 blur3D(const VariationArgs& a) {
    const double angle = 2.0 * kPi * a.unit();
    const double m = a.w * bellRandom(a.random);
    const double polarAngle = kPi * a.unit();
    return polarPoint(m * std::sin(polarAngle), angle);
}

// curl's 3D form with z = 0: cz still enters through c² = cx² + cy² + cz².
Vec2 curl3D(const VariationArgs& a) {
    const double cx = a.p[0], cy = a.p[1], cz = a.p[2];
    const double c2 = cx * cx + cy * cy + cz * cz;
    const double m = a.w / (a.r2 * c2 + 2.0 * cx * a.x - 2.0 * cy * a.y + 1.0);
    return {m * (a.x + cx * a.r2), m * (a.y - cy * a.r2)};
}

// z alone: nothing in 2D. The table marks them only3D, so a flame that uses them is refused.
Vec2 zOnly(const VariationArgs&) {
    return {0, 0};
}

constexpr VariationParam kJulia3DParams[] = {{"julia3D_power", 2}};
constexpr VariationParam kJulian2Params[] = {{"julian2_power", 2}, {"julian2_dist", 1}, {"julian2_a", 1},
                                             {"julian2_b", 0},     {"julian2_c", 0},    {"julian2_d", 1},
                                             {"julian2_e", 0},     {"julian2_f", 0}};
constexpr VariationParam kJuliaqParams[] = {{"juliaq_power", 3}, {"juliaq_divisor", 2}};
constexpr VariationParam kShredradParams[] = {{"shredrad_n", 4}, {"shredrad_width", 0.5}};
constexpr VariationParam kTradeParams[] = {
    {"trade_r1", 1}, {"trade_d1", 1}, {"trade_r2", 1}, {"trade_d2", 1}};
constexpr VariationParam kWaffleParams[] = {
    {"waffle_slices", 6}, {"waffle_xthickness", 0.5}, {"waffle_ythickness", 0.5}, {"waffle_rotation", 0}};
constexpr VariationParam kXheartParams[] = {{"xheart_angle", 0}, {"xheart_ratio", 0}};
constexpr VariationParam kEclipseParams[] = {{"eclipse_shift", 0.1}};
constexpr VariationParam kCirclizeParams[] = {{"circlize_hole", 0.4}};
constexpr VariationParam kCollideoscopeParams[] = {{"collideoscope_a", 0.2}, {"collideoscope_num", 1}};
constexpr VariationParam kBlurZoomParams[] = {
    {"blur_zoom_length", 0.24}, {"blur_zoom_x", 0.2}, {"blur_zoom_y", -0.1}};
constexpr VariationParam kBlurPixelizeParams[] = {{"blur_pixelize_size", 0.1}, {"blur_pixelize_scale", 1}};
constexpr VariationParam kCropParams[] = {{"crop_left", -1},  {"crop_right", 1},        {"crop_top", -1},
                                          {"crop_bottom", 1}, {"crop_scatter_area", 0}, {"crop_zero", 0}};
constexpr VariationParam kCurl3DParams[] = {{"curl3D_cx", 0}, {"curl3D_cy", 0.05}, {"curl3D_cz", 0.05}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::Linear3D, "linear3D", {}}, linear3D},
    {{V::Flatten, "flatten", {}}, flatten},
    {{V::PreGaussianBlur, "pre_gaussian_blur", {}, true}, preGaussianBlur},
    {{V::Julia3D, "julia3D", kJulia3DParams}, julia3D},
    {{V::Julian2, "julian2", kJulian2Params}, julian2},
    {{V::Juliaq, "juliaq", kJuliaqParams}, juliaq},
    {{V::Spherical3D, "spherical3D", {}}, spherical3D},
    {{V::Sinusoidal3D, "sinusoidal3d", {}}, sinusoidal3D},
    {{V::Hemisphere, "hemisphere", {}}, hemisphere},
    {{V::Shredrad, "shredrad", kShredradParams}, shredrad},
    {{V::Trade, "trade", kTradeParams}, trade},
    {{V::Unpolar, "unpolar", {}}, unpolar},
    {{V::Waffle, "waffle", kWaffleParams}, waffle},
    {{V::Xheart, "xheart", kXheartParams}, xheart},
    {{V::Eclipse, "eclipse", kEclipseParams}, eclipse},
    {{V::Circlize, "circlize", kCirclizeParams}, circlize},
    {{V::Collideoscope, "collideoscope", kCollideoscopeParams}, collideoscope},
    {{V::BlurCircle, "blur_circle", {}}, blurCircle},
    {{V::BlurZoom, "blur_zoom", kBlurZoomParams}, blurZoom},
    {{V::BlurPixelize, "blur_pixelize", kBlurPixelizeParams}, blurPixelize},
    {{V::Crop, "crop", kCropParams}, crop},
    {{V::Blur3D, "blur3D", {}}, blur3D},
    {{V::Curl3D, "curl3D", kCurl3DParams}, curl3D},
    {{V::Zblur, "zblur", {}, false, true}, zOnly},
    {{V::Zcone, "zcone", {}, false, true}, zOnly},
    {{V::Ztranslate, "ztranslate", {}, false, true}, zOnly},
    {{V::Zscale, "zscale", {}, false, true}, zOnly},
};

} // namespace

std::span<const VariationRow> jwildfireVariations() {
    return kRows;
}

} // namespace qm::flame
