#pragma once
// Internal to the picture renderer: the chaos game's hot loop, written once and compiled for each
// instruction set (see picturewalk.cpp), feeding its plotted points to a sink.
//
// The arithmetic is the window's batch, step for step (render/batchkernels.h): a chain is one
// xoshiro256+ generator; a batch starts at (u·W, u'·H), then takes 1001 steps, the first 51 unplotted;
// a step picks a map from the next draw and applies it with two fused multiply-adds each coordinate;
// a point is plotted at its coordinates converted to int32 with rounding to nearest. With equal weights
// the map picked is ((draw >> 32) · n) >> 32, as in the window, so equal weights give the window's
// pixels for the window's streams.
//
// Weights use an alias table on the same 32 bits: bucket = ((draw >> 32) · n) >> 32 as above, and the
// low 32 bits of that product choose between the bucket's map and its alias. A bucket whose map has its
// full share keeps a threshold of 2^32 and never takes its alias.
//
// A point also carries a colour coordinate, 0..65535, that moves halfway towards the colour of each
// map applied: c = (c + colour[m]) / 2, in integers.

#include "geometry/affinemap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qm::picture {

inline constexpr int kSteps = 1001;
inline constexpr int kWarmup = 51;
inline constexpr int kChains = 4; // chains stepped side by side in one walk

struct WalkMaps {
    std::uint32_t n = 0;
    std::vector<double> a, b, e, c, d, f; // n each
    std::vector<std::uint64_t> keep;      // per bucket: the bucket's own map when low bits < keep
    std::vector<std::uint32_t> alias;     // per bucket: the map taken otherwise
    std::vector<std::uint32_t> colour;    // per map: its colour coordinate, 0..65535
    bool weighted = false;                // false: every keep is 2^32 and the alias table unused
};

// `weights` empty, or one per map, each finite and >= 0 with a positive sum (the caller sees to it).
WalkMaps makeWalkMaps(std::span<const AffineMap> maps, std::span<const double> weights);

struct Chain {
    std::uint64_t s[4];       // xoshiro256+ state, never all zero
    std::uint32_t colour = 0; // 0..65535
};

// The canvas points are plotted on: cells of width × height, row-major.
struct CanvasSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

class BitSink;
class CountSink;
class ColourSink;

// Runs `batches` batches on each of the kChains chains, side by side, plotting into `sink`.
void walk(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size, BitSink& sink);
void walk(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size, CountSink& sink);
void walk(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size, ColourSink& sink);
// One batch on one chain.
void walkOne(const WalkMaps& maps, Chain& chain, CanvasSize size, BitSink& sink);
void walkOne(const WalkMaps& maps, Chain& chain, CanvasSize size, CountSink& sink);
void walkOne(const WalkMaps& maps, Chain& chain, CanvasSize size, ColourSink& sink);

// Tests set this to compare the vector walk with the scalar one; false otherwise.
extern bool forceScalarWalk;

// The instruction set the walks run on, chosen once: "avx2+fma" or "baseline".
const char* walkPathName();

} // namespace qm::picture
