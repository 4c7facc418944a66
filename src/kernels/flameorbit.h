#pragma once
// A flame's orbit as the batch kernels run it: the flame's xforms laid out as plain tables (the
// kernels do not see the flame model; the picture library fills these tables from it), the
// histogram the orbit's points are counted into, and the entry points, one per instruction set.
//
// The orbit is flam3's (see picture/flamehistogram.h for its conventions): units of up to
// kFlameUnitSamples plotted points, each from a uniform start in [−1, 1]² with a uniform colour, its
// fuse steps unplotted, the xform drawn from a choice row (row 0, or 1 + the last xform with xaos), a
// bad step retried from a fresh point up to four times in a row, the final xform applied with the
// chance of its opacity to the plotted copy only. A vector's lane k in group g runs unit g·L + k (L
// the kernel's lanes a group): every unit's points depend only on the seed and the unit's index,
// whichever lanes, group or thread run it, so the histogram does not depend on the thread count.
//
// Variations with a vector form (VectorVariation) run in every lane at once; any other runs lane by
// lane through the table's scalar hook, which evaluates the flame library's own formula.

#include <cstdint>
#include <vector>

namespace qm::batch {

inline constexpr int kFlameUnitSamples = 10000;
inline constexpr int kFlameChoiceGrain = 16384; // entries of a choice row

// 16 bytes a cell: colour sums and the hit weight in fixed point (kFlameHitUnit for one full hit).
// A channel saturates at 2^32 − 1; saturating sums of non-negative numbers do not depend on order.
struct FlameCell {
    std::uint32_t r = 0, g = 0, b = 0, a = 0;
};
inline constexpr double kFlameHitUnit = 256;

// The variations the kernels compute in vector form. Fallback: the table's scalar hook, lane by lane.
enum class VectorVariation : std::uint16_t {
    Linear, // also linear3D in its 2D sense
    Sinusoidal,
    Spherical,
    Swirl,
    Polar,
    Disc,
    Spiral,
    Hyperbolic,
    Eyefish,
    Bubble,
    Cylinder,
    Julian, // params: power, dist
    Blur,
    GaussianBlur,
    RadialBlur, // param: angle
    Bipolar,    // param: shift
    Elliptic,
    Foci,
    Splits, // params: x, y
    Waves2, // params: scale x, scale y, freq x, freq y
    Mobius, // params: re A, im A, re B, im B, re C, im C, re D, im D
    Horseshoe,
    Handkerchief,
    Heart,
    Diamond,
    Ex,
    Julia,
    Bent,
    Fisheye,
    Exponential,
    Power,
    Rings2, // param: val
    Pdj,    // params: a, b, c, d
    Curl,   // params: c1, c2
    Noise,
    PreBlur, // pre variations: return the moved point itself
    PreGaussianBlur,
    // These read their parameters as prepareVectorParams leaves them (derived numbers, the
    // pre-transform's coefficients for waves, popcorn, rings and fan).
    Waves,
    Popcorn,
    Rings,
    Fan,
    Fan2,
    Rectangles,
    Juliascope,
    SuperShape,
    Cross,
    Perspective,
    Arch,
    Ngon,
    Secant2,
    Blob,
    Flower,
    Pie,
    Loonie,
    Auger,
    Log,
    Edisc,
    Disc2,
    Curve,
    Boarders,
    Escher,
    Parabola,
    Cosine,
    Oscilloscope,
    Whorl,
    Cell,
    Lazysusan,
    Polar2,
    WedgeJulia,
    Wedge,
    WedgeSph,
    Tangent,
    Square,
    Rays,
    Blade,
    Twintrian,
    Bent2,
    Cpow,
    Conic,
    Butterfly,
    Scry,
    Modulus,
    Stripes,
    Split,
    Separation,
    Popcorn2,
    Exp,
    Sin,
    Cos,
    Tan,
    Sec,
    Csc,
    Cot,
    Sinh,
    Cosh,
    Tanh,
    Sech,
    Csch,
    Coth,
    Flux,
    Julia3D,
    Julian2,
    Juliaq,
    Spherical3D,
    Hemisphere,
    Unpolar,
    Curl3D,
    Fallback,
};
inline constexpr int kFlameMaxParams = 8;

// The parameters a vector form reads, from a term's own (`params`, kFlameMaxParams, in the order of
// the flame library's table) and its xform's pre-transform (`pre`: a, b, c, d, e, f, flam3 order):
// what depends on them alone is computed here once, in the order of operations of the scalar
// formula, so that the vector form gives its values. Writes kFlameMaxParams numbers to `out`.
void prepareVectorParams(VectorVariation kind, const double* params, const double* pre, double* out);

// Whether the vector form of `kind` reads the point's radius (a few read only x, y and r²). Fallback
// terms do.
bool vectorFormReadsRadius(VectorVariation kind);

// A point's direct colour as the kernels carry it (flame::DirectColour): the colour a variation gave
// the point in its xform's application, which the point plots in place of the palette's.
enum FlameDirectKind {
    kNoDirectColour = 0,       // the palette's colour at the point's colour coordinate
    kDirectColour = 1,         // red, green, blue themselves
    kNearestPaletteColour = 2, // the palette's entry nearest red, green, blue
};
struct FlameDirectColour {
    double kind = kNoDirectColour;       // a FlameDirectKind
    double red = 0, green = 0, blue = 0; // 0 to 1
};

// The most doubles of state an orbit carries for the terms that keep an orbit of their own
// (flame::orbitStateSize: JWildfire's attractor maps); a flame whose terms need more is refused.
inline constexpr int kFlameMaxOrbitState = 8;

// The scalar formula of a term the kernels have no vector form for: `term` is the table's opaque
// pointer, (x, y) the point after the pre-transform, `pre` its coefficients a, b, c, d, e, f (flam3
// order), `seed` a fresh draw of the lane's generator for the formula's random numbers. Returns the
// term's value (a pre term: the moved point) in out[0], out[1]. `colour` is the lane's colour
// coordinate, which a term that changes colour reads and writes in place, or null (FlameTable::colour).
// `direct` is the lane's direct colour, which a term that sets one overwrites (its channels within 0
// to 1) and the others leave alone, or null (FlameTable::direct). `state` is the term's own state on the
// lane's orbit, which the term steps in place, or null for a term that keeps none (FlameTable::orbitStart).
using ScalarVariationHook = void (*)(const void* term, double x, double y, const double* pre,
                                     std::uint64_t seed, double* out, double* colour,
                                     FlameDirectColour* direct, double* state);

// One term of a summed variation as every xform has it: slot s of the table. Its params are prepared
// (prepareVectorParams). An xform without the
// term has weight 0 there; a lane computes a slot only when its xform's weight is not 0. Columns are
// the table's `stride` long, entry j for xform j (the final xform's own slots: entry 0).
struct FlameSlot {
    VectorVariation kind = VectorVariation::Fallback;
    std::vector<double> weight;    // one column
    std::vector<double> params;    // kFlameMaxParams columns, one after the other
    std::vector<const void*> term; // per xform: the hook's term (Fallback)
    // Per xform: the term's place in the orbit's state (FlameTable::orbitStart), −1 for none; empty when
    // no xform's term of the slot keeps a state.
    std::vector<std::int16_t> stateAt;
};

// One pre or post variation of one xform, applied in file order to the lanes that chose the xform: the
// point becomes the term's value (a pre row's vector form, or the scalar hook's moved point).
struct FlamePreTerm {
    VectorVariation kind = VectorVariation::Fallback;
    double weight = 0;
    double params[kFlameMaxParams] = {}; // prepared
    const void* term = nullptr;
    std::int16_t stateAt = -1; // its place in the orbit's state (FlameTable::orbitStart), −1 for none
};

// The fields of an xform, each a column of the table (entry j for xform j, entry n for the final
// xform): pre a, b, c, d, e, f; colour, colour speed, plot weight; post a, b, c, d, e, f (the identity
// when it has none, last so that a kernel can leave it out). The same numbers lie xform by xform in
// records of kFlameRecord (the fields, then zeros), for kernels that load a lane's record whole.
inline constexpr int kFlameXformFields = 15;
inline constexpr int kFlameRecord = 16;
enum FlameXformField { kPreA = 0, kColour = 6, kColourSpeed = 7, kPlotWeight = 8, kPostA = 9 };

struct FlameTable {
    std::uint32_t n = 0;         // xforms, >= 1
    std::uint32_t stride = 0;    // a column's length: n + 1 rounded up to a multiple of 16, zero-padded
    std::vector<double> columns; // kFlameXformFields columns
    std::vector<double> records; // stride records of kFlameRecord: the columns' numbers, xform by xform
    std::vector<std::vector<FlamePreTerm>> pre;  // per xform, then the final xform; empty when none has any
    std::vector<std::vector<FlamePreTerm>> post; // on the sum: as pre
    std::vector<FlameSlot> summed;               // the union of every xform's summed terms
    std::vector<FlameSlot> finalSummed;          // the final xform's
    bool hasPost = true;                         // false: every xform's post-transform is the identity
    bool radius = true; // false: no summed term (final xform's included) reads the radius
    bool hasFinal = false;
    double finalOpacity = 1; // its chance to apply
    bool xaos = false;
    // Some term changes the point's colour coordinate (flame::changesColour; never one with a vector
    // form): the step carries each lane's colour through the scalar hook. Without, it passes none.
    bool colour = false;
    // Some term may give the point a direct colour (flame::setsDirectColour, each of which also changes
    // colour): the step carries each lane's direct colour, which starts empty at each xform's
    // application, and plots it in place of the palette's. Without, the step carries none.
    bool direct = false;
    // The state each orbit starts with, for the terms that keep an orbit of their own (Fallback terms,
    // at the places their slots' and pre and post terms' stateAt give): at most kFlameMaxOrbitState
    // doubles. Each lane carries its own copy, started at its unit's start and stepped by the scalar
    // hook; without any (empty) the step carries none.
    std::vector<double> orbitStart;
    // Rows of kFlameChoiceGrain (1, or n + 1 with xaos), then 16 entries of padding: a kernel may load
    // 32 bits at any entry.
    std::vector<std::uint16_t> choice;
    int fuse = 15;
    ScalarVariationHook scalar = nullptr;
    std::uint64_t seed = 0;
    std::uint64_t samples = 0; // plotted points in all: units are kFlameUnitSamples, the last may be short
};

// Where the points go: w × h cells of the plane rectangle [left, right] × [top, bottom] (edges
// included, the far ones clamped to the last cell), the point first turned about (cx, cy).
struct FlameCells {
    FlameCell* cells = nullptr;
    int w = 0, h = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    double cellsAcross = 0, cellsDown = 0; // w / (right − left), h / (bottom − top)
    double cx = 0, cy = 0, cosRotate = 1, sinRotate = 0;
    const double (*palette)[3] = nullptr;             // 256 entries, 0 to 1
    const std::uint32_t (*paletteFixed)[3] = nullptr; // palette · kFlameHitUnit, rounded
    // The palette as whole numbers 0 to 255 (palette · 255, rounded), among which a direct colour finds
    // its nearest entry; read only when FlameTable::direct.
    const std::uint8_t (*paletteWhole)[3] = nullptr;
    bool linearPalette = false;
};

// Units a group: the lanes of the path's kernel.
int flameGroupUnits(int pathIndex);
// Runs groups [first, last) of units (unit u in group u / flameGroupUnits) into `cells`. pathIndex is
// a RenderPath as an int; the path must be supported.
void runFlameGroups(int pathIndex, const FlameTable& table, const FlameCells& cells, std::uint64_t first,
                    std::uint64_t last);

// For tests: the vector form of `kind` at n points, with `weight`, the term's `params` and its xform's
// `pre` (prepared as the orbit prepares them), on the path's kernel; random variations draw from
// generators seeded by `seed`.
void evaluateVectorVariation(int pathIndex, VectorVariation kind, double weight, const double* params,
                             const double* pre, const double* x, const double* y, int n, std::uint64_t seed,
                             double* outX, double* outY);

} // namespace qm::batch
