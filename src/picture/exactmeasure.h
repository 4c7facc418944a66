#pragma once
// Density and colour pictures without sampling: the attractor's invariant measure computed.
//
// The measure μ of maps f_1 .. f_n with weights p_1 .. p_n (summing to 1) satisfies
// μ = Σ_i p_i · (f_i)_* μ, so for any complete set of words w = i_1 i_2 .. i_k (compositions
// f_w = f_i1 ∘ .. ∘ f_ik) μ = Σ_w p_w · (f_w)_* μ with p_w the product of the weights: word w puts
// exactly the mass p_w inside f_w(A), A the attractor. A is held by a convex polygon (from a disc
// every map keeps inside itself, then the hull of its images, repeatedly), and f_w(A) by the bounding
// box of the image under f_w of that polygon's axis-aligned circumscribed rectangle.
// The words are enumerated depth first, band of rows by band (cell (i, j) covers
// [i - ½, i + ½) × [j - ½, j + ½), the cells the chaos game rounds its points to), and a word stops
// growing when
//
//   1. its image box lies inside one cell: all its mass belongs to that cell, exactly;
//   2. its image box is under `sizeLimit` cells across and crosses one cell border (or two, when the
//      measure's share on one side of one of them is 0 or 1): its mass is shared between the two
//      cells as μ shares itself between the two sides of the border's preimage under f_w, a
//      half-plane; μ of half-planes is tabulated once (projections of μ on 64 directions, from the
//      measure on a 128 × 128 grid over A, linear in between, and exactly 0 or 1 beyond A's convex
//      hull), so the share is right to about 1/128 of the word's image;
//   2'. its image box crosses a corner of four cells and is under `spreadResolution` cells across, or
//      under a cell across and lighter than `cornerMassFloor` times the mean cell's mass: the two
//      borders' shares are taken as in rule 2, and how the four cells split them follows 16 to 4096
//      points of the grid's measure pushed through f_w (right to a few percent of the word's mass);
//   3. its mass is below `massFloor` times the mean cell's mass (`overlapMassFloor` for maps that all
//      shrink and whose images overlap), or it is kMaxDepth maps deep: its mass follows the same
//      points, at half a cell apart or closer.
//
// A map that does not shrink but is a turn or reflection T of finite order is folded away first, for
// density: μ is also the measure of the maps T^r ∘ f_i with weights p_i · p_T^r / (1 − p_T^k), which all
// shrink (exactmeasure.cpp, foldIsometry).
//
// Only the mass of stops 2, 2' and 3 can land in a wrong cell, and for stops 2 and 2' only in a cell
// its box touches, so the cells' masses differ from the true measure's by at most that mass in total
// (ExactReport::misplacedBound, for every run); in practice by far less, since a share is misplaced
// only by the table's error. No mass is ever shared beyond the attractor's convex hull. Masses are
// added as integers (2^-52 units), so the canvas is the same for any number of threads and any order of
// the work, and no seed enters.
//
// Colour: a point's colour coordinate c moves halfway towards the colour of each map applied
// (c = (c + colour[m]) >> 1, in 16-bit integers), and the palette entry is c >> 8. For a word applied
// to a point whose own history gave c0, c = (c0 + S_w) >> k with S_w from the word's colours, so the
// word's colour sums are the palette averaged over the stationary distribution of c0 (a small
// computation on 65 536 values), exact up to the location of c0 inside the word's sub-pixel image.

#include "picture/picture.h"
#include "picture/picturerenderer.h"
#include "picture/picturesettings.h"
#include "platform/error.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qm {

struct ExactLimits {
    double sizeLimit = 1.0;        // cells, 0 < s <= 1: where an image crossing one border stops (rule 2)
    double spreadResolution = 0.1; // cells: where an image crossing a corner stops (rule 2')
    double massFloor = 1e-3;       // of the mean cell's mass: where a light word stops (rule 3)
    // Of the mean cell's mass: where a word crossing a corner stops however large (rule 2'). Its four
    // cells' shares are right to a few percent of its mass, so a light one need not be taken further.
    double cornerMassFloor = 0.1;
    // The same for maps that all shrink and whose images overlap (their determinants add up to more
    // than 1.05): there are far more words of a cell's size than cells, and the measure, spread over
    // areas, is placed well enough by the light words' points.
    double overlapMassFloor = 4;
    // The same for maps that overlap once an isometry has been folded away (see exactmeasure.cpp): their
    // images are copies of each other turned, whose measure the coarse estimate places less well.
    double foldedOverlapMassFloor = 0.05;
    std::uint64_t maxSteps = 0; // words visited plus points placed before the run gives up; 0: none
    // The share of the measure that may be placed through the coarse estimate (rule 3) before the run
    // gives up: that mass has no bound on its error but the estimate's resolution.
    double maxEstimatedMass = 1;
    friend bool operator==(const ExactLimits&, const ExactLimits&) = default;
};

// What a run did. The masses are fractions of the measure (1 in all).
struct ExactReport {
    std::uint64_t words = 0;  // words visited (each composed once per band it reaches)
    std::uint64_t steps = 0;  // words visited plus points placed by rules 2 and 3
    double exactMass = 0;     // rule 1: in the right cell by construction
    double sharedMass = 0;    // rules 2 and 2': shared among the cells its box touches
    double estimatedMass = 0; // rule 3: placed through the coarse estimate
    double outsideMass = 0;   // beyond the canvas, dropped as the chaos game drops it
    // An upper bound on Σ over cells |computed mass - true mass| / 2: the mass that can be misplaced.
    double misplacedBound() const { return sharedMass + estimatedMass; }
};

// Why the exact method cannot draw `scene`: no weights it can use, or no box that the maps keep inside
// itself (maps that do not shrink on average), or nothing.
std::optional<Error> refuseExact(const PictureScene& scene);

// The canvas the tone mapping reads, computed: `wordsPerCell` uint32 a cell (1 for density; 4 for
// colour: hits, then the red, green and blue sums of the hits' palette colours), row-major, as if
// `batches` batches of the chaos game had been played without noise.
struct ExactCanvas {
    std::uint32_t width = 0, height = 0; // cells: the picture's size times the supersampling
    int wordsPerCell = 1;
    std::vector<std::uint32_t> words;
    std::uint64_t batches = 0; // for the tone map's hits per pixel
    ExactReport report;
};

// The canvas for `settings` (mode Density or Colour; its batches and seed are not used). Cancelling
// through `control` (or a run beyond limits.maxWords) stops between bands of rows and returns an error.
Result<ExactCanvas> computeExactCanvas(const PictureScene& scene, const PictureSettings& settings,
                                       RenderControl& control, const ExactLimits& limits = {},
                                       const std::function<void(RenderProgress)>& onProgress = {});

// The picture: the canvas above through the tone mapping of picture/tonemap.h, the sampled pictures' own.
// `report`, when given, receives the run's report.
Result<Picture> renderExactPicture(const PictureScene& scene, const PictureSettings& settings,
                                   RenderControl& control, const ExactLimits& limits = {},
                                   const std::function<void(RenderProgress)>& onProgress = {},
                                   ExactReport* report = nullptr);

enum class PictureMethod {
    Sampled, // the chaos game (renderPicture)
    Exact,   // renderExactPicture
    Auto,    // exact for density and colour when it finishes within exactStepBudget and places at most
             // kAutoEstimatedMass of the measure through its coarse estimate, else sampled
};

// The steps of the exact method (words composed, shares looked up, points placed) that cost about as
// much as the chaos game of `settings` (its batches' hits): measured on the classic sketches at 321 ×
// 320 on one thread, a step costs about as much as kHitsPerExactStep hits (bench/exact-figures.md).
inline constexpr double kHitsPerExactStep = 48;
std::uint64_t exactStepBudget(const PictureSettings& settings);

// Maps whose images overlap many times over stop their words by mass and place nearly all the measure
// through the coarse estimate: their pictures miss the chaos game's at quality 2000 (Fractint's td081,
// a quarter turn with Sierpinski's maps) or only just meet it, at many times its cost (30 random maps).
// Auto plays the chaos game for them.
inline constexpr double kAutoEstimatedMass = 0.01;

// What renderPictureBy did: the method it used (Sampled or Exact) and, for Exact, the run's report.
struct MethodUsed {
    PictureMethod method = PictureMethod::Sampled;
    ExactReport exact;
};

// The picture by `method`. Auto tries the exact method with a budget of exactStepBudget(settings)
// steps and plays the chaos game when it does not apply (dots, maps that do not shrink on average), would
// take longer, or would place more than kAutoEstimatedMass through its coarse estimate; the choice depends
// only on the scene and the settings, never on timing, so it is the same on every machine and thread count.
// The exact picture's error stays below the chaos game's at quality 2000 on the classic sketches, so wherever
// auto chooses it, it is both sooner and closer.
Result<Picture> renderPictureBy(PictureMethod method, const PictureScene& scene,
                                const PictureSettings& settings, RenderControl& control,
                                const std::function<void(RenderProgress)>& onProgress = {},
                                MethodUsed* used = nullptr);

} // namespace qm
