// JWildfire's symmetry variations, each from its src/org/jwildfire/create/tina/variation/*Func.java, in
// its 2D sense (z = 0 in, z dropped out):
//
// - Jesus Sosa's band groups sym_bg1 .. sym_bg7 (SymBandG*Func) and network groups sym_ng1 .. sym_ng17
//   (SymNetG*Func), after the symmetries of bands and of the plane in McGregor and Watt's "The Art of
//   Graphics for the IBM PC". Each is a small table of affine maps, a symmetry group's elements (mirrors,
//   half and third turns ...) with translations that its parameters set: a call applies one map of the
//   table, chosen uniformly at random, and multiplies by the weight. Summed with weight 1 in an xform of
//   its own, it draws the flame's other xforms as that many copies.
// - Andreas Maschke's post_axis_symmetry_wf, post_point_symmetry_wf and post_mirror_wf, post rows: they
//   move the xform's summed point in place, after the other variations, into one of two mirrored or
//   `order` turned copies at random. The weight is no factor of theirs: it is the distance between the
//   two copies (axis), the scale about the centre (point), or only whether it acts at all (mirror).
//
// Parameter names and defaults are JWildfire's. What JWildfire works out once in init() (the tables'
// translations, the turns' sines) is worked out on every call from the parameters alone. The three post
// rows change the point's colour as JWildfire's do: each copy shifts the colour coordinate by its
// colorshift parameter, colour ← fmod(colour + shift, 1) (shiftColour), on the colour the xform has
// already blended towards its own.

#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

constexpr double kJwfEpsilon = 1e-8; // JWildfire's MathLib.EPSILON

// An element's linear part: x' = a·x + b·y, y' = d·x + e·y (flam3's order of the coefficients).
struct LinearPart {
    double a, b, d, e;
};

constexpr LinearPart kIdentity{1, 0, 0, 1};
constexpr LinearPart kMirrorY{1, 0, 0, -1}; // (x, −y): the mirror in the x axis
constexpr LinearPart kMirrorX{-1, 0, 0, 1}; // (−x, y)
constexpr LinearPart kHalfTurn{-1, 0, 0, -1};
constexpr LinearPart kQuarterTurnClockwise{0, 1, -1, 0};     // (y, −x)
constexpr LinearPart kQuarterTurnAnticlockwise{0, -1, 1, 0}; // (−y, x)
constexpr LinearPart kMirrorDiagonal{0, 1, 1, 0};            // (y, x)
constexpr LinearPart kMirrorAntidiagonal{0, -1, -1, 0};      // (−y, −x)

// A uniform index in [0, n), as JWildfire's (int)(n·random()).
std::size_t randomElement(VariationRandom& random, std::size_t n) {
    return std::size_t(std::min(randomIndex(random, double(n)), double(n - 1)));
}

Vec2 applyElement(const VariationArgs& a, const LinearPart& m, Vec2 offset, Vec2 inputShift) {
    const double x = a.x + inputShift.x, y = a.y + inputShift.y;
    return {a.w * (m.a * x + m.b * y + offset.x), a.w * (m.d * x + m.e * y + offset.y)};
}

// One of the group's maps at random: element k is parts[k] followed by the move offsets[k], applied to
// the point moved by inputShift first.
Vec2 randomCopy(const VariationArgs& a, std::span<const LinearPart> parts, std::span<const Vec2> offsets,
                Vec2 inputShift = {}) {
    const std::size_t k = randomElement(a.random, parts.size());
    return applyElement(a, parts[k], offsets[k], inputShift);
}

// Two copies of a group of n maps, the first moved by −shift and the second by +shift: JWildfire's
// tables of 2n maps whose second half repeats the first. Map k < n is parts[k] with offsets[k] − shift,
// map n + k the same with + shift.
Vec2 randomCopyOfTwo(const VariationArgs& a, std::span<const LinearPart> parts, std::span<const Vec2> offsets,
                     Vec2 shift, Vec2 inputShift = {}) {
    const std::size_t n = parts.size();
    const std::size_t k = randomElement(a.random, 2 * n);
    const double sign = k < n ? -1.0 : 1.0;
    const Vec2 offset{offsets[k % n].x + sign * shift.x, offsets[k % n].y + sign * shift.y};
    return applyElement(a, parts[k % n], offset, inputShift);
}

constexpr Vec2 kNoOffsets[12] = {};

// ---------------------------------------------------------------------------------------------------
// The band groups: parameters stepx, stepy, halved.

Vec2 symBg1(const VariationArgs& a) { // two copies side by side
    const double hx = a.p[0] / 2., hy = a.p[1] / 2.;
    constexpr LinearPart parts[] = {kIdentity, kIdentity};
    const Vec2 offsets[] = {{-hx - 1.0, -hy}, {hx, hy}};
    return randomCopy(a, parts, offsets);
}

Vec2 symBg2(const VariationArgs& a) { // the flame and its mirror in the x axis
    const double hx = a.p[0] / 2., hy = a.p[1] / 2.;
    constexpr LinearPart parts[] = {kIdentity, kMirrorY};
    const Vec2 offsets[] = {{-hx - 1.0, -hy}, {hx, hy + 1.0}};
    return randomCopy(a, parts, offsets);
}

// sym_bg3 (a half turn) and sym_bg4 (a mirror in the y axis) move their two copies alike.
Vec2 bandPair(const VariationArgs& a, const LinearPart& second) {
    const double hx = a.p[0] / 2., hy = a.p[1] / 2.;
    const LinearPart parts[] = {kIdentity, second};
    const Vec2 offsets[] = {{-hx - 1.0, -hy - 0.5}, {hx + 1.0, hy + 0.5}};
    return randomCopy(a, parts, offsets);
}

Vec2 symBg3(const VariationArgs& a) {
    return bandPair(a, kHalfTurn);
}

Vec2 symBg4(const VariationArgs& a) {
    return bandPair(a, kMirrorX);
}

Vec2 symBg5(const VariationArgs& a) { // the mirror in the x axis above the flame
    const double hx = a.p[0] / 2., hy = a.p[1] / 2.;
    constexpr LinearPart parts[] = {kIdentity, kMirrorY};
    const Vec2 offsets[] = {{-hx - 1.0, -hy - 0.5}, {hx - 1.0, hy + 0.5}};
    return randomCopy(a, parts, offsets);
}

constexpr LinearPart kBandFour[] = {kIdentity, kMirrorX, kMirrorY, kHalfTurn};

Vec2 symBg6(const VariationArgs& a) {
    const double hx = a.p[0] / 2., hy = a.p[1] / 2.;
    const Vec2 offsets[] = {
        {-hx - 1.0, -hy - 0.5}, {hx + 1.0, hy - 0.5}, {-hx - 1.0, -hy + 0.5}, {hx + 1.0, hy + 0.5}};
    return randomCopy(a, kBandFour, offsets);
}

Vec2 symBg7(const VariationArgs& a) {
    const double hx = a.p[0] / 2., hy = a.p[1] / 2.;
    const Vec2 offsets[] = {{-hx - 2.0, -hy - 0.5}, {hx + 2.0, hy - 0.5}, {hx, hy + 0.5}, {-hx, -hy + 0.5}};
    return randomCopy(a, kBandFour, offsets);
}

// ---------------------------------------------------------------------------------------------------
// The network groups.

Vec2 symNg1(const VariationArgs& a) { // two copies, stepx, stepy apart
    constexpr LinearPart parts[] = {kIdentity};
    return randomCopyOfTwo(a, parts, kNoOffsets, {a.p[0] / 2., a.p[1] / 2.});
}

Vec2 symNg2(const VariationArgs& a) { // the flame and its mirror in the x axis, stepx, stepy apart
    const double hx = a.p[0] / 2., hy = a.p[1] / 2.;
    constexpr LinearPart parts[] = {kIdentity, kMirrorY};
    const Vec2 offsets[] = {{-hx, -hy}, {hx, hy}};
    return randomCopy(a, parts, offsets);
}

Vec2 symNg3(const VariationArgs& a) { // the flame and its half turn: sepx, sepy, step
    const double sepx = a.p[0], sepy = a.p[1], step = a.p[2];
    constexpr LinearPart parts[] = {kIdentity, kHalfTurn};
    const Vec2 offsets[] = {{-sepx - step / 2., -sepy - step / 2.}, {sepx + step / 2., sepy + step / 2.}};
    return randomCopy(a, parts, offsets);
}

constexpr LinearPart kNetFour[] = {kIdentity, kHalfTurn, kMirrorY, kMirrorX};

Vec2 symNg4(const VariationArgs& a) { // sepx, sepy, stepx, stepy
    const double sx = a.p[0] / 2.0, sy = a.p[1] / 2.0, tx = a.p[2] / 2.0, ty = a.p[3] / 2.0;
    const Vec2 offsets[] = {{-sx - 2.0 - tx, sy - 1.5 - ty},
                            {sx - tx, -sy - 0.5 - ty},
                            {-sx + tx, -sy + 0.5 + ty},
                            {+sx + 2.0 + tx, +sy - 0.5 + ty}};
    return randomCopy(a, kNetFour, offsets);
}

Vec2 symNg5(const VariationArgs& a) { // sepx, sepy, stepx
    const double sepx = a.p[0], sepy = a.p[1], tx = a.p[2] / 2.0;
    const Vec2 offsets[] = {{-sepx - 2.0 - tx, sepy - 0.5},
                            {sepx - tx, -sepy - 0.5},
                            {-sepx + tx, -sepy - 0.5},
                            {2.0 + sepx + tx, sepy - 0.5}};
    return randomCopy(a, kNetFour, offsets);
}

Vec2 symNg6(const VariationArgs& a) { // sepy; two copies of the pair stepx, stepy apart
    const double s = a.p[0] / 2.;
    constexpr LinearPart parts[] = {kIdentity, kMirrorY};
    const Vec2 offsets[] = {{0, s}, {0, -s}};
    return randomCopyOfTwo(a, parts, offsets, {a.p[1] / 2.0, a.p[2] / 2.0});
}

Vec2 symNg7(const VariationArgs& a) { // the flame and its mirror in the x axis: sepx, sepy
    const double hx = a.p[0] / 2.0, hy = a.p[1] / 2.0;
    constexpr LinearPart parts[] = {kIdentity, kMirrorY};
    const Vec2 offsets[] = {{-hx, +hy}, {+hx, -hy}};
    return randomCopy(a, parts, offsets);
}

constexpr LinearPart kNetFourMirrorsFirst[] = {kMirrorY, kMirrorX, kHalfTurn, kIdentity};

Vec2 symNg8(const VariationArgs& a) { // sepx, sepy; two copies of the four skewx, skewy apart
    const double sx = a.p[0] / 2.0, sy = a.p[1] / 2.0;
    const Vec2 offsets[] = {{-1 - sx, -sy}, {1 + sx, sy}, {1. + sx, -sy}, {-1.0 - sx, sy}};
    return randomCopyOfTwo(a, kNetFourMirrorsFirst, offsets, {a.p[2] / 2.0, a.p[3] / 2.0});
}

Vec2 symNg9(const VariationArgs& a) { // sepx, sepy
    const double sx = a.p[0] / 2.0, sy = a.p[1] / 2.0;
    const Vec2 offsets[] = {{+sx, -sy}, {-sx, +sy}, {-sx, -sy}, {+sx, +sy}};
    return randomCopy(a, kNetFourMirrorsFirst, offsets);
}

Vec2 symNg10(const VariationArgs& a) { // the four quarter turns: space, spacex, spacey
    const double space = a.p[0], hx = a.p[1] / 2.0, hy = a.p[2] / 2.0;
    constexpr LinearPart parts[] = {kHalfTurn, kQuarterTurnClockwise, kQuarterTurnAnticlockwise, kIdentity};
    const Vec2 offsets[] = {{-hx, -hy}, {-hx, -hy}, {hx, hy}, {hx, hy}};
    return randomCopy(a, parts, offsets, {space, space});
}

// The square's eight symmetries, in sym_ng11's and sym_ng12's order.
constexpr LinearPart kSquareEight[] = {
    kIdentity, kHalfTurn,           kQuarterTurnClockwise, kQuarterTurnAnticlockwise,
    kMirrorX,  kMirrorAntidiagonal, kMirrorDiagonal,       kMirrorY};

Vec2 symNg11(const VariationArgs& a) { // space, spacex, spacey, stepx, stepy
    const double space = a.p[0], sx = a.p[1], sy = a.p[2], tx = a.p[3] / 2., ty = a.p[4] / 2.0;
    const Vec2 offsets[] = {{+sx + tx, +sy + ty}, {-sx + tx, -sy + ty}, {sx + tx, -sy + ty},
                            {-sx + tx, sy + ty},  {-sx - tx, sy - ty},  {-sx - tx, -sy - ty},
                            {sx - tx, sy - ty},   {sx - tx, -sy - ty}};
    return randomCopy(a, kSquareEight, offsets, {space, space});
}

Vec2 symNg12(const VariationArgs& a) { // space, spacex, spacey
    const double space = a.p[0], sx = a.p[1], sy = a.p[2];
    const Vec2 offsets[] = {{+sx, +sy}, {-sx, -sy}, {sx, -sy}, {-sx, sy},
                            {-sx, sy},  {-sx, -sy}, {sx, sy},  {sx, -sy}};
    return randomCopy(a, kSquareEight, offsets, {space, space});
}

// sym_ng13 .. sym_ng17: three, six or twelve of the hexagon's turns and mirrors, drawn twice, stepx, stepy
// apart, on the point moved along the diagonal by radius/√2. JWildfire's tables write √3/2 as 0.866.
Vec2 hexagonalPair(const VariationArgs& a, std::span<const LinearPart> parts) {
    const double radius = a.p[0];
    const double space = std::sqrt(radius * radius / 2.0);
    return randomCopyOfTwo(a, parts, kNoOffsets, {a.p[1] / 2, a.p[2] / 2.0}, {space, space});
}

Vec2 symNg13(const VariationArgs& a) {
    constexpr LinearPart parts[] = {kMirrorY, {-0.5, -0.866, -0.866, 0.50}, {-0.5, 0.866, 0.866, 0.50}};
    return hexagonalPair(a, parts);
}

Vec2 symNg14(const VariationArgs& a) {
    constexpr LinearPart parts[] = {kIdentity,
                                    kMirrorY,
                                    {-0.5, -0.866, 0.866, -0.50},
                                    {-0.5, 0.866, -0.866, -0.50},
                                    {-0.5, -0.866, -0.866, 0.50},
                                    {-0.5, 0.866, 0.866, 0.50}};
    return hexagonalPair(a, parts);
}

Vec2 symNg15(const VariationArgs& a) {
    constexpr LinearPart parts[] = {kQuarterTurnClockwise,         kMirrorAntidiagonal,
                                    {0.866, -0.50, 0.50, 0.866},   {0.866, 0.50, 0.50, -0.866},
                                    {-0.866, -0.50, 0.50, -0.866}, {-0.866, 0.50, 0.50, 0.866}};
    return hexagonalPair(a, parts);
}

Vec2 symNg16(const VariationArgs& a) { // the six turns of the hexagon
    constexpr LinearPart parts[] = {kIdentity, {0.5, -0.866, 0.866, 0.5},    {-0.5, -0.866, 0.866, -0.50},
                                    kHalfTurn, {-0.5, 0.866, -0.866, -0.50}, {0.5, 0.866, -0.866, 0.50}};
    return hexagonalPair(a, parts);
}

Vec2 symNg17(const VariationArgs& a) { // the hexagon's twelve symmetries
    constexpr LinearPart parts[] = {kIdentity,
                                    kMirrorY,
                                    {0.5, -0.866, 0.866, 0.50},
                                    {0.5, 0.866, 0.866, -0.50},
                                    {-0.5, -0.866, 0.866, -0.50},
                                    {-0.5, 0.866, 0.866, 0.50},
                                    kHalfTurn,
                                    kMirrorX,
                                    {-0.5, 0.866, -0.866, -0.50},
                                    {-0.5, -0.866, -0.866, 0.50},
                                    {0.5, 0.866, -0.866, 0.50},
                                    {0.5, -0.866, -0.866, -0.50}};
    return hexagonalPair(a, parts);
}

// ---------------------------------------------------------------------------------------------------
// The post rows: a.x, a.y is the xform's summed point, and the value is where it moves.

// JWildfire's whole-number parameter: Tools.FTOI (v + 0.5 or v − 0.5 cut toward zero, NaN to 0), then
// clamped to [lo, hi]; kept a double.
double wholeParam(double v, double lo, double hi) {
    const double r = v > 0 ? std::trunc(v + 0.5) : v < 0 ? -std::trunc(std::fabs(v) + 0.5) : 0.0;
    return std::clamp(r, lo, hi);
}

// Turns (dx, dy) about (cx, cy) by the angle whose cosine and sine are given, clockwise for sign 1.
Vec2 turnedAbout(double cx, double cy, double dx, double dy, double cosa, double sina, double sign) {
    return {cx + dx * cosa + sign * dy * sina, cy + dy * cosa - sign * dx * sina};
}

// Two mirrored copies on either side of an axis through the centre, the weight apart, each turned
// about the centre by ∓rotation/2 degrees. axis 0 mirrors x (the copies lie left and right), 1 mirrors
// y, 2 mirrors z, which in 2D leaves the plane's copies apart along x only when turned. Each copy
// shifts the colour by its axis's colorshift (x1 .. z2); as in JWildfire, the second copy in y shifts
// it only when the copies are turned.
Vec2 postAxisSymmetryWf(const VariationArgs& a) {
    if (!(std::fabs(a.w) > kJwfEpsilon)) return {a.x, a.y};
    const double axis = wholeParam(a.p[0], 0, 2);
    const double cx = a.p[1], cy = a.p[2], cz = a.p[3];
    const double angle = a.p[4] * (2 * kPi) / 180.0 / 2.0;
    const bool turn = std::fabs(angle) > kJwfEpsilon;
    const double sina = std::sin(angle), cosa = std::cos(angle), halfDistance = a.w / 2.0;
    const bool first = a.unit() < 0.5;
    const double sign = first ? 1.0 : -1.0;      // the first copy moves forward and turns clockwise
    const double* shift = a.p + (first ? 5 : 8); // the copy's x, y, z colorshift
    if (axis == 0) {
        shiftColour(a, shift[0]);
        const double x = cx + sign * (a.x - cx + halfDistance);
        return turn ? turnedAbout(cx, cy, x - cx, a.y - cy, cosa, sina, sign) : Vec2{x, a.y};
    }
    if (axis == 1) {
        if (first || turn) shiftColour(a, shift[1]);
        const double y = cy + sign * (a.y - cy + halfDistance);
        return turn ? turnedAbout(cx, cy, a.x - cx, y - cy, cosa, sina, sign) : Vec2{a.x, y};
    }
    // The mirror in z, with z = 0: the copy's z is cz ± (−cz + halfDistance), turned in the x-z plane.
    shiftColour(a, shift[2]);
    const double z = cz + sign * (0.0 - cz + halfDistance);
    if (!turn) return {a.x, a.y};
    return {cx + (a.x - cx) * cosa + sign * (z - cz) * sina, a.y};
}

// `order` copies turned about the centre by whole multiples of 360°/order, the point's distance from
// the centre scaled by the weight; copy k shifts the colour by k · colorshift.
Vec2 postPointSymmetryWf(const VariationArgs& a) {
    const double cx = a.p[0], cy = a.p[1];
    const double order = wholeParam(a.p[2], 1, 2147483647.0); // JWildfire's int, at least 1
    const double dx = (a.x - cx) * a.w, dy = (a.y - cy) * a.w;
    const double k = std::min(randomIndex(a.random, order), order - 1);
    const double angle = k * (2 * kPi / order);
    const double sina = std::sin(angle), cosa = std::cos(angle);
    shiftColour(a, k * a.p[3]);
    return {cx + dx * cosa + dy * sina, cy + dy * cosa - dx * sina};
}

// Mirrors x (xaxis on) and then y (yaxis on), each with the chance one half, each mirror moved by its
// shift and the copy scaled by xscale, yscale. zaxis mirrors z with the chance one half: in 2D only its
// colour shift shows. Each mirror taken shifts the colour by its colorshift. The weight only switches
// it on.
Vec2 postMirrorWf(const VariationArgs& a) {
    double x = a.x, y = a.y;
    if (!(std::fabs(a.w) > kJwfEpsilon)) return {x, y};
    const double xshift = a.p[3], yshift = a.p[4], xscale = a.p[6], yscale = a.p[7];
    const auto on = [](double v) { return wholeParam(v, 0, 1) > 0; }; // JWildfire's FTOI(v) > 0
    if (on(a.p[0]) && a.unit() < 0.5) {
        x = xscale * (-x - xshift);
        y = yscale * y;
        shiftColour(a, a.p[8]);
    }
    if (on(a.p[1]) && a.unit() < 0.5) {
        x = xscale * x;
        y = yscale * (-y - yshift);
        shiftColour(a, a.p[9]);
    }
    if (on(a.p[2]) && a.unit() < 0.5) shiftColour(a, a.p[10]);
    return {x, y};
}

// ---------------------------------------------------------------------------------------------------

constexpr VariationParam kSymBg1Params[] = {{"sym_bg1_stepx", 0}, {"sym_bg1_stepy", 0}};
constexpr VariationParam kSymBg2Params[] = {{"sym_bg2_stepx", 0}, {"sym_bg2_stepy", 0}};
constexpr VariationParam kSymBg3Params[] = {{"sym_bg3_stepx", 0}, {"sym_bg3_stepy", 0}};
constexpr VariationParam kSymBg4Params[] = {{"sym_bg4_stepx", 0}, {"sym_bg4_stepy", 0}};
constexpr VariationParam kSymBg5Params[] = {{"sym_bg5_stepx", 0}, {"sym_bg5_stepy", 0}};
constexpr VariationParam kSymBg6Params[] = {{"sym_bg6_stepx", 0}, {"sym_bg6_stepy", 0}};
constexpr VariationParam kSymBg7Params[] = {{"sym_bg7_stepx", 0}, {"sym_bg7_stepy", 0}};
constexpr VariationParam kSymNg1Params[] = {{"sym_ng1_stepx", 0.5}, {"sym_ng1_stepy", 0.5}};
constexpr VariationParam kSymNg2Params[] = {{"sym_ng2_stepx", 2.0}, {"sym_ng2_stepy", 2.0}};
constexpr VariationParam kSymNg3Params[] = {
    {"sym_ng3_sepx", 0.5}, {"sym_ng3_sepy", 0.0}, {"sym_ng3_step", 2.0}};
constexpr VariationParam kSymNg4Params[] = {
    {"sym_ng4_sepx", 0}, {"sym_ng4_sepy", 0}, {"sym_ng4_stepx", 0}, {"sym_ng4_stepy", 0}};
constexpr VariationParam kSymNg5Params[] = {{"sym_ng5_sepx", 0}, {"sym_ng5_sepy", 0}, {"sym_ng5_stepx", 0}};
constexpr VariationParam kSymNg6Params[] = {
    {"sym_ng6_sepy", 0.1}, {"sym_ng6_stepx", 1.0}, {"sym_ng6_stepy", 1.0}};
constexpr VariationParam kSymNg7Params[] = {{"sym_ng7_sepx", 0}, {"sym_ng7_sepy", 0}};
constexpr VariationParam kSymNg8Params[] = {
    {"sym_ng8_sepx", 0}, {"sym_ng8_sepy", 0}, {"sym_ng8_skewx", 0}, {"sym_ng8_skewy", 0}};
constexpr VariationParam kSymNg9Params[] = {{"sym_ng9_sepx", 0}, {"sym_ng9_sepy", 0}};
constexpr VariationParam kSymNg10Params[] = {
    {"sym_ng10_space", 0}, {"sym_ng10_spacex", 0}, {"sym_ng10_spacey", 0}};
constexpr VariationParam kSymNg11Params[] = {{"sym_ng11_space", 0},
                                             {"sym_ng11_spacex", 0},
                                             {"sym_ng11_spacey", 0},
                                             {"sym_ng11_stepx", 1.5},
                                             {"sym_ng11_stepy", 1.5}};
constexpr VariationParam kSymNg12Params[] = {
    {"sym_ng12_space", 0}, {"sym_ng12_spacex", 0}, {"sym_ng12_spacey", 0}};
constexpr VariationParam kSymNg13Params[] = {
    {"sym_ng13_radius", 0}, {"sym_ng13_stepx", 0}, {"sym_ng13_stepy", 0}};
constexpr VariationParam kSymNg14Params[] = {
    {"sym_ng14_radius", 0}, {"sym_ng14_stepx", 0}, {"sym_ng14_stepy", 0}};
constexpr VariationParam kSymNg15Params[] = {
    {"sym_ng15_radius", 0}, {"sym_ng15_stepx", 0}, {"sym_ng15_stepy", 0}};
constexpr VariationParam kSymNg16Params[] = {
    {"sym_ng16_radius", 0}, {"sym_ng16_stepx", 0}, {"sym_ng16_stepy", 0}};
constexpr VariationParam kSymNg17Params[] = {
    {"sym_ng17_radius", 0}, {"sym_ng17_stepx", 0}, {"sym_ng17_stepy", 0}};
constexpr VariationParam kPostAxisSymmetryWfParams[] = {
    {"post_axis_symmetry_wf_axis", 0},         {"post_axis_symmetry_wf_centre_x", 0.25},
    {"post_axis_symmetry_wf_centre_y", 0.5},   {"post_axis_symmetry_wf_centre_z", 0.5},
    {"post_axis_symmetry_wf_rotation", 30.0},  {"post_axis_symmetry_wf_x1colorshift", 0},
    {"post_axis_symmetry_wf_y1colorshift", 0}, {"post_axis_symmetry_wf_z1colorshift", 0},
    {"post_axis_symmetry_wf_x2colorshift", 0}, {"post_axis_symmetry_wf_y2colorshift", 0},
    {"post_axis_symmetry_wf_z2colorshift", 0}};
constexpr VariationParam kPostPointSymmetryWfParams[] = {{"post_point_symmetry_wf_centre_x", 0.25},
                                                         {"post_point_symmetry_wf_centre_y", 0.5},
                                                         {"post_point_symmetry_wf_order", 3},
                                                         {"post_point_symmetry_wf_colorshift", 0}};
constexpr VariationParam kPostMirrorWfParams[] = {
    {"post_mirror_wf_xaxis", 1},       {"post_mirror_wf_yaxis", 0},      {"post_mirror_wf_zaxis", 0},
    {"post_mirror_wf_xshift", 0},      {"post_mirror_wf_yshift", 0},     {"post_mirror_wf_zshift", 0},
    {"post_mirror_wf_xscale", 1},      {"post_mirror_wf_yscale", 1},     {"post_mirror_wf_xcolorshift", 0},
    {"post_mirror_wf_ycolorshift", 0}, {"post_mirror_wf_zcolorshift", 0}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::SymBg1, "sym_bg1", kSymBg1Params}, symBg1},
    {{V::SymBg2, "sym_bg2", kSymBg2Params}, symBg2},
    {{V::SymBg3, "sym_bg3", kSymBg3Params}, symBg3},
    {{V::SymBg4, "sym_bg4", kSymBg4Params}, symBg4},
    {{V::SymBg5, "sym_bg5", kSymBg5Params}, symBg5},
    {{V::SymBg6, "sym_bg6", kSymBg6Params}, symBg6},
    {{V::SymBg7, "sym_bg7", kSymBg7Params}, symBg7},
    {{V::SymNg1, "sym_ng1", kSymNg1Params}, symNg1},
    {{V::SymNg2, "sym_ng2", kSymNg2Params}, symNg2},
    {{V::SymNg3, "sym_ng3", kSymNg3Params}, symNg3},
    {{V::SymNg4, "sym_ng4", kSymNg4Params}, symNg4},
    {{V::SymNg5, "sym_ng5", kSymNg5Params}, symNg5},
    {{V::SymNg6, "sym_ng6", kSymNg6Params}, symNg6},
    {{V::SymNg7, "sym_ng7", kSymNg7Params}, symNg7},
    {{V::SymNg8, "sym_ng8", kSymNg8Params}, symNg8},
    {{V::SymNg9, "sym_ng9", kSymNg9Params}, symNg9},
    {{V::SymNg10, "sym_ng10", kSymNg10Params}, symNg10},
    {{V::SymNg11, "sym_ng11", kSymNg11Params}, symNg11},
    {{V::SymNg12, "sym_ng12", kSymNg12Params}, symNg12},
    {{V::SymNg13, "sym_ng13", kSymNg13Params}, symNg13},
    {{V::SymNg14, "sym_ng14", kSymNg14Params}, symNg14},
    {{V::SymNg15, "sym_ng15", kSymNg15Params}, symNg15},
    {{V::SymNg16, "sym_ng16", kSymNg16Params}, symNg16},
    {{V::SymNg17, "sym_ng17", kSymNg17Params}, symNg17},
    {postRow(V::PostAxisSymmetryWf, "post_axis_symmetry_wf", kPostAxisSymmetryWfParams), postAxisSymmetryWf},
    {postRow(V::PostPointSymmetryWf, "post_point_symmetry_wf", kPostPointSymmetryWfParams),
     postPointSymmetryWf},
    {postRow(V::PostMirrorWf, "post_mirror_wf", kPostMirrorWfParams), postMirrorWf},
};

} // namespace

std::span<const VariationRow> jwildfireSymmetryVariations() {
    return kRows;
}

} // namespace qm::flame
