#pragma once
// One step of xoshiro256+, written once for the program's generator (Random) and for the chaos game's
// batch kernels, which run it on vectors of 64-bit lanes.
//
// Word is std::uint64_t or a vector of unsigned 64-bit lanes (GCC's vector extension), on which +, ^,
// << and >> act lane by lane and the shifts are logical. The step calls no instruction-set intrinsic,
// so it inlines into kernels compiled for any instruction set; there the compiler picks the
// instructions (a rotate instruction where the target has one, two shifts and an or otherwise). Words
// pass by reference only: a function compiled without AVX that took or returned a 256-bit vector by
// value would pass it differently from the AVX kernels that inline it (GCC's -Wpsabi).

#include <cstdint>

namespace qm::xoshiro {

// Sets `draw` to s[0] + s[3] and advances the state s[0..3], every lane on its own. The state must not
// be all zero (it would stay zero).
template <class Word> inline __attribute__((always_inline)) void step(Word (&s)[4], Word& draw) {
    draw = s[0] + s[3];
    const Word t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = (s[3] << 45) | (s[3] >> (64 - 45));
}

} // namespace qm::xoshiro
