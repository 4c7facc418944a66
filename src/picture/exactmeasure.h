#pragma once
// Density and colour pictures without sampling: the attractor's invariant measure computed.
//
// The measure μ of maps f_1 .. f_n with weights p_1 .. p_n (summing to 1) satisfies
// μ = Σ_i p_i · (f_i)_* μ, so for any complete set of words w = i_1 i_2 .. i_k (compositions
// f_w = f_i1 ∘ .. ∘ f_ik) μ = Σ_w p_w · (f_w)_* μ with p_w the product of the weights: word w puts
// exactly the mass p_w inside f_w(B), for B any box holding the attractor. The words are enumerated
// depth first, cell by cell of the canvas (cell (i, j) covers [i - ½, i + ½) × [j - ½, j + ½), the cells
// the chaos game rounds its points to), and a word stops growing when
//
//   1. its image box lies inside one cell: all its mass belongs to that cell, exactly;
//   2. its image box is smaller than `sizeLimit` cells across but straddles a cell border: its mass is
//      shared among the (at most four) cells the box overlaps, in proportion to the overlap;
//   3. its mass is below `massFloor` times the mean cell's mass (or it is `kMaxDepth` maps deep): its
//      mass follows a coarse estimate of μ (the measure on a 64 × 64 grid over B, computed the same
//      way), pushed through f_w.
//
// Only the mass of stops 2 and 3 can land in a wrong cell, and only in a cell its box touches for stop
// 2, so the cells' masses differ from the true measure's by at most that mass in total; ExactReport
// gives it for every run. Masses are added as integers (2^-52 units), so the canvas is the same for any
// number of threads and any order of the work, and no seed enters.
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
    double sizeLimit = 0.125;   // cells, 0 < s <= 1: where a straddling image stops (rule 2)
    double massFloor = 1e-3;    // of the mean cell's mass: where a light word stops (rule 3)
    std::uint64_t maxWords = 0; // words visited before the run gives up; 0: no limit
    friend bool operator==(const ExactLimits&, const ExactLimits&) = default;
};

// What a run did. The masses are fractions of the measure (1 in all).
struct ExactReport {
    std::uint64_t words = 0;  // words visited (each composed once per band it reaches)
    double exactMass = 0;     // rule 1: in the right cell by construction
    double sharedMass = 0;    // rule 2: shared among the cells its box touches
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

// The picture: the canvas above through the density or colour tone mapping of render/tonemap.h.
// `report`, when given, receives the run's report.
Result<Picture> renderExactPicture(const PictureScene& scene, const PictureSettings& settings,
                                   RenderControl& control, const ExactLimits& limits = {},
                                   const std::function<void(RenderProgress)>& onProgress = {},
                                   ExactReport* report = nullptr);

} // namespace qm
