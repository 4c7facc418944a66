#pragma once
// The variations a flame's xform may apply after its affine pre-transform: the table of every
// variation Quillmere knows, by the name flame files give it, with its parameters and their defaults,
// and the formula of each as one plain function on doubles.
//
// Conventions are flam3 3.1.1's (variations.c), which the field's editors share: the variation sees
// t = pre(p), the point after the pre-transform, in the flame's own coordinates (y up, as the file's
// numbers); it returns its value already multiplied by its weight, and the xform adds the values of
// all its variations. θ = atan2(x, y) is measured from the y axis, φ = atan2(y, x) from the x axis.
// A variation that needs random numbers draws them from the `VariationRandom` it is handed, so that a
// caller that seeds it the same gets the same values.
//
// A formula may return NaN or an infinity for some inputs (the point at the origin for spherical, a
// pole of tan); it never has undefined behaviour, whatever its input and parameters. The caller
// replaces a bad point, as flam3 does.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm::flame {

// Every variation, in the order of the table (variationTable()). The first 99 are flam3 3.1.1's, in
// its order; the rest come from the Apophysis plugin pack and JWildfire. New ones are appended.
enum class VariationId : std::uint16_t {
    // flam3 3.1.1 (variations.c), in its numbering.
    Linear,
    Sinusoidal,
    Spherical,
    Swirl,
    Horseshoe,
    Polar,
    Handkerchief,
    Heart,
    Disc,
    Spiral,
    Hyperbolic,
    Diamond,
    Ex,
    Julia,
    Bent,
    Waves,
    Fisheye,
    Popcorn,
    Exponential,
    Power,
    Cosine,
    Rings,
    Fan,
    Blob,
    Pdj,
    Fan2,
    Rings2,
    Eyefish,
    Bubble,
    Cylinder,
    Perspective,
    Noise,
    Julian,
    Juliascope,
    Blur,
    GaussianBlur,
    RadialBlur,
    Pie,
    Ngon,
    Curl,
    Rectangles,
    Arch,
    Tangent,
    Square,
    Rays,
    Blade,
    Secant2,
    Twintrian,
    Cross,
    Disc2,
    SuperShape,
    Flower,
    Conic,
    Parabola,
    Bent2,
    Bipolar,
    Boarders,
    Butterfly,
    Cell,
    Cpow,
    Curve,
    Edisc,
    Elliptic,
    Escher,
    Foci,
    Lazysusan,
    Loonie,
    PreBlur,
    Modulus,
    Oscilloscope,
    Polar2,
    Popcorn2,
    Scry,
    Separation,
    Split,
    Splits,
    Stripes,
    Wedge,
    WedgeJulia,
    WedgeSph,
    Whorl,
    Waves2,
    Exp,
    Log,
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
    Auger,
    Flux,
    Mobius,
    // Beyond flam3: JWildfire's and Apophysis 7X's, in their 2D sense (z = 0 in, z dropped out).
    Linear3D,
    Flatten,
    PreGaussianBlur,
    Julia3D,
    Julian2,
    Juliaq,
    Spherical3D,
    Sinusoidal3D,
    Hemisphere,
    Shredrad,
    Trade,
    Unpolar,
    Waffle,
    Xheart,
    Eclipse,
    Circlize,
    Collideoscope,
    BlurCircle,
    BlurZoom,
    BlurPixelize,
    Crop,
    Blur3D,
    Curl3D,
    // Acting on z alone: refused (only3D).
    Zblur,
    Zcone,
    Ztranslate,
    Zscale,
    // Added later, appended so that the ids above keep their values. The last one ends the table
    // (kVariationCount in variation_kit.h counts to it).
    // JWildfire's blurs and shapes (variation_jwildfire2.cpp).
    Sineblur,
    BlurLinear,
    Starblur,
    Exblur,
    Spirograph,
    Fdisc,
    Epispiral,
    Glynnia,
    Wdisc,
    Twoface,
    Shredlin,
    Npolar,
    // slobo777's synth (variation_synth.cpp).
    Synth,
    // Brad Stefanov's complex functions with separate multiples (variation_complex2.cpp).
    Sin2Bs,
    Cos2Bs,
    Tan2Bs,
    Sec2Bs,
    Csc2Bs,
    Cot2Bs,
    Sinh2Bs,
    Cosh2Bs,
    Tanh2Bs,
    Sech2Bs,
    Csch2Bs,
    Coth2Bs,
    // JWildfire's small variations (variation_jwildfire3.cpp).
    Circleblur,
    Flipy,
    Flipcircle,
    Invpolar,
    Idisc,
    Chrysanthemum,
    Pyramid,
    DSpherical,
    Line,
    Circus,
    Checks,
    LinearT,
    Waves3,
    Waves4,
    Waves42,
    Waves22,
    Waves23,
    Waves2Radial,
    // JWildfire's attractor maps, random curves and complex powers (variation_jwildfire4.cpp).
    Henon,
    Lozi,
    CliffordJs,
    SvenssonJs,
    Lissajous,
    Circlesplit,
    EpispiralWf,
    RoseWf,
    CloverleafWf,
    Juliac,
    Cpow2,
    // More of JWildfire's small variations (variation_jwildfire3.cpp).
    Squarize,
    TileHlp,
    Chunk,
    // JWildfire's text and crops (variation_jwildfire7.cpp).
    TextWf,
    CropX,
    CropVesica,
    CropTriangle,
    CropTrapezoid,
    CropStars,
    CropRhombus,
    CropPolygon,
    CropCross,
    CropBox,
    Circlecrop,
    Crob,
    // JWildfire's shapes and leaves (variation_jwildfire8.cpp).
    Disc3,
    Boarders2,
    CrownJs,
    MapleLeaf,
    OakLeaf,
    JapaneseMapleLeaf,
    // The JWildfire variations real flames use most (variation_jwildfire5.cpp).
    Crackle,
    Smartcrop,
    NBlur,
    Falloff2,
    BTransform,
    TileLog,
    Waves2b,
    Octagon,
    Vibration2,
    Bwraps,
    Wavesn,
    Blob2,
    Szubieta,
    Sunflower,
    Spiralwing,
    YinYang,
    Triangle,
    Spligon,
    PhoenixJulia,
    Oscilloscope2,
    Lazysensen,
    EJulia,
    Corners,
    CircleRand,
    CannabiscurveWf,
    Waves2Wf,
    Waves3Wf,
    Waves4Wf,
    XheartBlurWf,
    JuliaNab,
    BlurHeart,
    Bcircle,
    MirrorX,
    MaurerRose,
    Knots3D, // a 3D mesh: refused (only3D)
    Y,
    // JWildfire's symmetry groups and its post rows that copy the flame (variation_symmetry.cpp).
    SymBg1,
    SymBg2,
    SymBg3,
    SymBg4,
    SymBg5,
    SymBg6,
    SymBg7,
    SymNg1,
    SymNg2,
    SymNg3,
    SymNg4,
    SymNg5,
    SymNg6,
    SymNg7,
    SymNg8,
    SymNg9,
    SymNg10,
    SymNg11,
    SymNg12,
    SymNg13,
    SymNg14,
    SymNg15,
    SymNg16,
    SymNg17,
    PostAxisSymmetryWf,
    PostPointSymmetryWf,
    PostMirrorWf,
    // The Apophysis plugins Fractorium's packs use (variation_apophysis2.cpp).
    Gaussian,
    RotateX,
    RotateY,
    Ovoid,
    Gnarly,
    Smartshape,
    Hexes,
    Falloff3,
    // More of JWildfire's long tail (variation_jwildfire9.cpp).
    Circlize2,
    Cpow3,
    Cpow3Wf,
    Minkowskope,
    WoggleJs,
    SattractorJs,
    WallpaperJs,
    HarmonographJs,
    EMotion,
    LazyTravis,
    ButterflyFay,
    Glitchy1,
    CheckerboardWf,
    Rhodonea,
    // JWildfire's line-drawn fractal curves (variation_jwildfire_curves.cpp).
    KochJs,
    HilbertJs,
    HtreeJs,
    RsquaresJs,
    TreeJs,
    // Fractorium's 3D variations that flat flames use (variation_apophysis2.cpp).
    Waves2_3D,
    Cschq,
    Pie3D,
    Foci3D,
    Hypertile1,
    Hypertile3D1,
    Poincare3D,
    Depth, // acts by z alone: refused (only3D)
    Loq,
    Julia3Dz,
    Interference2,
    Falloff,
    // More line-drawn curves (variation_jwildfire_curves.cpp).
    DragonJs,
    GosperislandJs,
    Scrambly, // variation_jwildfire9.cpp
    PixelFlow,
    Xtrb,
    Tqmirror,
    GlynnSim3, // variation_apophysis2.cpp
    Barycentroid,
    JacSn,
    Taurus,
    // Still more of JWildfire's long tail (variation_jwildfire10.cpp).
    PostTrig,
    HamidJs,
    // Jesus Sosa's shaders, each in its dc_ and glsl_ form (variation_shaders_a.cpp).
    DcAcrilic,
    GlslAcrilic,
    DcApollonian,
    GlslApollonian,
    DcCirclesBlue,
    GlslCirclesBlue,
    DcCircuits,
    GlslCircuits,
    DcFractalDots,
    GlslFractalDots,
    DcGrid3D,
    GlslGrid3D,
    DcHoshi,
    GlslHoshi,
    DcHyperbolicTile,
    GlslHyperbolicTile,
    DcKaleidoComplex,
    GlslKaleidoComplex,
    // The ones the field's user packs use most (variation_packs.cpp).
    Hypertile,
    Scry3D,
    Bwraps7,
    Blob3D,
    BiLinear,
    Acosech,
    Acoth,
    Target,
    GlynnSim1,
    GlynnSim2,
    Julian3Dx,
    Kaleidoscope,
    Tancos,
    Petal,
    Secq,
    Tanhq,
    Cardioid,
    LayeredSpiral,
    Mcarpet,
    RotateZ,
    TargetSp,
    Stwin,
    SphericalN,
    Sigmoid,
    HeartWf,
    EScale,
    Cone,
    // variation_shaders_b.cpp
    DcKaleidoscopic,
    GlslKaleidoscopic,
    DcKaliset,
    GlslKaliset,
    DcKaliset2,
    GlslKaliset2,
    DcMandala,
    GlslMandala,
    DcMandelbox2D,
    GlslMandelbox2D,
    DcRandomOctree,
    GlslRandomOctree,
    DcStarsField,
    GlslStarsField,
    DcBooleans,
    DcButterflies,
    DcCairoTiles,
    DcDucks,
    // JWildfire's dc_ shader variations, third family (variation_shaders_c.cpp).
    DcFingerprint,
    DcFractcolor,
    DcGabornoise,
    DcGlypho,
    DcHexagons,
    DcInversion,
    DcLayers,
    DcMandbrot,
    DcMenger,
    DcMoebiuslog,
    DcPentatiles,
    DcPoincaredisc,
    DcQuadtree,
    // JWildfire's colouring variations and shaders, family d (variation_shaders_d.cpp).
    DcLinear,
    DcPerlin,
    Julian2dc,
    DcRotations,
    DcSpacefold,
    DcSunflower,
    DcTesla,
    DcTree,
    DcTriantess,
    DcTruchet,
    DcTurbulence,
    DcVortex,
    DcVoronoise,
    DcWarping,
    DcWorley,
    // JWildfire's squares shader (variation_shaders_squares.cpp).
    DcSquares,
    GlslSquares,
    // JWildfire's plots of a formula and their neighbours (variation_jwildfire_plots.cpp).
    PrePostCirclize,
    Inversion,
    NSudoku,
    PolarPlot2DWf,
    YPlot2DWf,
    Complex,
    // JWildfire's attractor maps that keep an orbit of their own (variation_attractor_orbits.cpp).
    Hopalong,
    Threeply,
    GingerbreadMan,
    Macmillan,
    GumowskiMira,
    // The long tail of JWildfire's user flames (variation_user_tail.cpp).
    BlurSquare,
    BubbleWf,
    Acosh,
    PTransform,
    Joukowski,
    Loonie2,
    Asteria,
    CutTileIllusion,
    Truchet,
    Mandelbrot,
    FractJuliaWf,
    Farblur,
    Murl,
    PreDisc3d,
    Cscq,
    // JWildfire's patterns built once and then drawn from (variation_jwildfire_patterns.cpp).
    Gpattern,
    LsystemJs,
    Mandala,
    // variation_jwildfire_engines.cpp
    DlaWf,
    SnowflakeWf,
    RecurrencePlot,
};

inline constexpr int kMaxVariationParams = 64; // the most parameters any variation has (complex)

struct VariationParam {
    std::string_view name; // as in the file: "julian_power", "curl_c1", ...
    double defaultValue = 0;
    std::string_view alias = {}; // an older name some files use for it ("oscope_damping"), or empty
};

// A parameter that holds text rather than a number (text_wf's text and font name). Files write it as the
// hexadecimal digits of its bytes, as JWildfire does.
struct VariationTextParam {
    std::string_view name; // as in the file: "text_wf_text"
    std::string_view defaultValue;
};

struct VariationInfo {
    VariationId id;
    std::string_view name; // the attribute name flame files use: "linear", "spherical", "pre_blur", ...
    std::span<const VariationParam> params;
    bool isPre = false;  // applied to the point before the other variations (pre_blur, pre_gaussian_blur)
    bool only3D = false; // acts on z alone or needs a 3D camera to mean anything: refused when used
    std::span<const VariationTextParam> textParams = {};
    // Applied in place to the xform's summed point, after the other variations, as JWildfire's own post_
    // variations are (post_mirror_wf): its name carries the prefix, and its value is the moved point.
    bool isPost = false;
    // A row with both isPre and isPost acts twice, as JWildfire's prepost variations do: in the pre stage
    // (its inverse, on the point) and again in the post stage (itself, on the sum), each time in file order
    // among that stage's terms; its formula tells the two apart by VariationArgs::stage.
    // May give its point a direct colour (setsDirectColour): the dc_ and glsl_ shader variations.
    bool directColour = false;
    // Doubles of state the variation keeps from one call to the next (0 to kMaxTermOrbitState): JWildfire's
    // attractor maps step an orbit of their own at each call. A renderer gives each of its orbits its own
    // copy of each such term's state (orbitStateSize, startOrbitState).
    int orbitState = 0;
};

// Every variation, in VariationId order.
std::span<const VariationInfo> variationTable();
const VariationInfo& variationInfo(VariationId id);
// The variation a file names, or nothing. A JWildfire duplicate suffix ("linear#1#") is not part of
// the name: the caller strips it.
const VariationInfo* findVariation(std::string_view name);
// The index in `info.params` of the parameter a file names by `name` or by its alias, or nothing.
std::optional<int> findParam(const VariationInfo& info, std::string_view name);
// The index in `info.textParams` of the text parameter named `name`, or nothing.
std::optional<int> findTextParam(const VariationInfo& info, std::string_view name);

// What a variation builds once from its term's parameters before a render and then only reads, from
// any number of threads at once (text_wf's lit pixels). Each variation that has tables derives its own.
struct VariationTables {
    virtual ~VariationTables() = default;
};

// Where a term acts in its xform's step. Normal terms are summed. A pre term acts on the point after the
// pre-transform, before the sum; a post term on the sum, before the post-transform; each in file order,
// on the point the one before it left. Files name them by a prefix ("pre_julian", "post_curl") and their
// parameters likewise ("pre_julian_power"), as Fractorium writes them for every variation.
enum class VariationStage : std::uint8_t { Normal, Pre, Post };

// One variation of an xform: which, its weight, its parameters in the order of its info's params, and
// its stage. A pre row (pre_blur) or a post row (post_mirror_wf) is a normal term of its own variation:
// it takes no stage, and acts where its row says (actingStage).
struct VariationTerm {
    VariationId id{};
    double weight = 0;
    std::array<double, kMaxVariationParams> params{};
    VariationStage stage = VariationStage::Normal;
    std::vector<std::string> texts; // its text parameters, in the order of its info's textParams
    // Built by prepareTerm from the fields above, for the variations that need tables; not part of the
    // term's value (== ignores it). Stale once a field changes: prepare again before evaluating.
    std::shared_ptr<const VariationTables> tables;
    friend bool operator==(const VariationTerm& l, const VariationTerm& r) {
        return l.id == r.id && l.weight == r.weight && l.params == r.params && l.stage == r.stage &&
               l.texts == r.texts;
    }
};

// Where a term acts: its stage, or for a pre or post row, that row's place (Pre for a row that acts in both:
// see actsBeforeAndAfter).
VariationStage actingStage(const VariationTerm& term);
// Whether the term is of a row that acts in both the pre and the post stage (isPre and isPost).
bool actsBeforeAndAfter(const VariationTerm& term);

// "pre_", "post_", or nothing for a normal term.
std::string_view stagePrefix(VariationStage stage);
// The name a file gives the term: its variation's, after its stage's prefix ("pre_julian").
std::string termName(const VariationTerm& term);

// The variation a file's name means and its stage: a name of the table as it stands ("pre_blur" is
// flam3's own row), else a stage prefix before one ("pre_julian"); nothing when neither. A pre or post
// row takes no prefix ("pre_pre_blur" means nothing). The caller strips a JWildfire duplicate suffix first.
struct StagedVariation {
    const VariationInfo* info = nullptr;
    VariationStage stage = VariationStage::Normal;
};
std::optional<StagedVariation> findStagedVariation(std::string_view name);

// A term of variation `id` with weight `weight` and every parameter at its default.
VariationTerm makeTerm(VariationId id, double weight);

// Why `term` cannot be drawn as its parameters stand, a clause ("its formula ... is not closed"), or empty:
// a polarplot2d_wf whose formula is not one Quillmere reads. A reader refuses such a flame with it.
std::string termProblem(const VariationTerm& term);

// Builds `term`'s tables from its parameters, for the variations that have them (nothing for the
// others). A renderer prepares its copy of each term once, before its threads start; a variation that
// needs tables and finds none gives NaN, a bad point.
void prepareTerm(VariationTerm& term);

// Uniform numbers for the variations that need them.
class VariationRandom {
  public:
    explicit VariationRandom(std::uint64_t seed);
    double unit(); // uniform in [0, 1)
    bool bit();    // a fair coin
    std::uint64_t next();

  private:
    std::uint64_t s_[4];
};

struct Vec2 {
    double x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// What a variation may read besides its own term: the point's precomputed radius and angles, and the
// xform's pre-transform coefficients (waves, popcorn, rings and fan read them, as in flam3).
struct VariationInput {
    Vec2 t;               // the point after the pre-transform (and after any pre variation)
    double r2 = 0, r = 0; // x² + y², its root
    double a = 1, b = 0, c = 0, d = 0, e = 1,
           f = 0; // pre-transform, flam3 order: x' = a·x + b·y + c, y' = d·x + e·y + f
};

// The input for point t under pre-transform coefficients left at the identity: r2 and r filled in.
VariationInput makeInput(Vec2 t);

// A colour a variation gives its point itself, in place of the palette's (JWildfire's direct colour,
// the dc_ and glsl_ variations): red, green and blue from 0 to 1. `set` is false until a variation sets
// it; a step starts each xform with it false, so a point takes the direct colour of the last xform (or
// final xform) whose variations set one, and the palette's colour otherwise.
struct DirectColour {
    bool set = false;
    double red = 0, green = 0, blue = 0;
    // Plot the palette's entry nearest this colour instead (JWildfire's Gradient 1: the least squared
    // distance of whole numbers 0 to 255, the first such entry); the renderer knows the palette.
    bool nearestInPalette = false;
};

// The value of `term` at `in`, its weight applied. A pre or post row returns the moved point itself.
// `colour`, when given, is the point's colour coordinate, which the variations that change it
// (changesColour) read and write in place as JWildfire's do; the others never touch it. `direct`,
// when given, receives the colour of the variations that set one (setsDirectColour).
//
// `state`, when given, is the term's own state on the caller's orbit (orbitStateSize doubles, started by
// startOrbitState), which a variation that keeps one reads and steps in place. Without it such a
// variation steps a copy of its start values: its value is that of an orbit's first call.
Vec2 evaluate(const VariationTerm& term, const VariationInput& in, VariationRandom& random,
              double* colour = nullptr, DirectColour* direct = nullptr, double* state = nullptr);

// Whether the variation sets the point's colour coordinate as well as moving it (JWildfire's
// post_mirror_wf shifts it on each mirrored copy). Only these read `colour` in evaluate; a renderer
// carries the colour through them point by point.
bool changesColour(VariationId id);

// Whether the variation may give its point a direct colour (DirectColour). Each of these also
// changesColour: a renderer carries both through them point by point.
bool setsDirectColour(VariationId id);

// The most doubles of state one term keeps (VariationInfo::orbitState).
inline constexpr int kMaxTermOrbitState = 2;

// The doubles of state a term of `id` keeps from call to call: 0 for the variations that keep none.
int orbitStateSize(VariationId id);

// Writes the state `term` starts an orbit with (orbitStateSize(term.id) doubles) to `state`: the start
// values its parameters give. Writes nothing for a variation that keeps no state.
void startOrbitState(const VariationTerm& term, double* state);

// Whether the variation's value does not depend on the point at all (the blurs: blur, pie, square, ...).
bool ignoresThePoint(VariationId id);

// The point a term that acts in place moves in.t to: a pre or post row's own value, or for a pre or post
// term, as Fractorium applies them, its value w·V(t) in place of the point, or t + w·V(t) when the variation
// ignores the point (a blur moves the point instead of sending it to the origin's neighbourhood).
Vec2 applyInPlace(const VariationTerm& term, const VariationInput& in, VariationRandom& random,
                  double* colour = nullptr, DirectColour* direct = nullptr, double* state = nullptr);

} // namespace qm::flame
