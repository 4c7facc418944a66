#pragma once
// A flame: an iterated function system whose maps (xforms) are an affine pre-transform, a weighted
// sum of variations and an optional affine post-transform, with a colour each, an optional final
// xform applied to the plotted points only, per-xform rows of xaos weights, a palette, a camera and
// the settings of the picture its author saw. A sketch of triangles alone is a flame of linear
// xforms; the window edits the pre-transforms as triangles in the camera's view.
//
// Coordinates are the flame's own (y up, as in the file). Affine maps use flam3's order: coefs="a d b
// e c f" in a file mean x' = a·x + b·y + c, y' = d·x + e·y + f.

#include "flame/variations.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::flame {

// x' = a·x + b·y + c,  y' = d·x + e·y + f.
struct Affine {
    double a = 1, b = 0, c = 0;
    double d = 0, e = 1, f = 0;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 0 && e == 1 && f == 0; }
    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    friend bool operator==(const Affine&, const Affine&) = default;
};

struct Xform {
    Affine pre;
    std::vector<VariationTerm> variations; // in file order; empty: the point goes to the origin
    std::optional<Affine> post;            // absent: the identity
    double weight = 1;                     // how often it is chosen, relative to the others (>= 0)
    double color = 0;                      // palette position it moves the colour towards, 0 to 1
    double colorSpeed = 0.5; // c ← s·color + (1 − s)·c   (file: color_speed, or symmetry σ: s = (1 − σ)/2)
    double opacity = 1;       // 0: moves the point but plots nothing
    std::vector<double> xaos; // weights of the next xform after this one; empty: all 1
    friend bool operator==(const Xform&, const Xform&) = default;
};

struct Camera {
    int width = 100, height = 100; // picture size in pixels
    double centerX = 0, centerY = 0;
    double scale = 50; // pixels a unit, before zoom
    double zoom = 0;   // the picture shows 2^zoom times more pixels a unit, and takes 4^zoom the samples
    double rotate = 0; // degrees
    friend bool operator==(const Camera&, const Camera&) = default;
};

struct Rgb {
    double r = 0, g = 0, b = 0; // 0 to 1
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class PaletteMode { Step, Linear };
enum class SpatialFilterShape {
    Gaussian,
    Hermite,
    Box,
    Triangle,
    Bell,
    BSpline,
    Mitchell,
    Blackman,
    Catrom,
    Hanning,
    Hamming,
    Lanczos3,
    Lanczos2,
    Quadratic
};

// How the histogram becomes a picture: flam3's settings with flam3's defaults.
struct Look {
    double quality = 50; // samples an output pixel (times 4^zoom)
    int supersample = 1; // cells a pixel along each axis
    double filter = 0.5; // spatial filter radius
    SpatialFilterShape filterShape = SpatialFilterShape::Gaussian;
    double estimatorRadius = 9, estimatorMinimum = 0,
           estimatorCurve = 0.4; // density estimation; radius 0: off
    double gamma = 4, gammaThreshold = 0.01;
    double brightness = 4, contrast = 1, vibrancy = 1;
    double highlightPower = -1;
    Rgb background{0, 0, 0};
    bool earlyClip = false;
    PaletteMode paletteMode = PaletteMode::Step;
    double hue = 0; // the turn of a standard palette (palette="N"), in turns: applied when it is read, kept
                    // for writing
    friend bool operator==(const Look&, const Look&) = default;
};

struct Flame {
    std::string name;
    Camera camera;
    Look look;
    std::vector<Xform> xforms;
    std::optional<Xform> finalXform;
    std::array<Rgb, 256> palette{};
    friend bool operator==(const Flame&, const Flame&) = default;

    bool hasXaos() const;
    // True when every xform is one linear variation with no post transform and there is no final
    // xform and no xaos: the flame is a set of affine maps.
    bool isAffine() const;
};

} // namespace qm::flame
