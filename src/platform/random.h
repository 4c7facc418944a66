#pragma once
// The program's pseudo-random generator: xoshiro256+ seeded through splitmix64. Fast enough for the
// chaos game's millions of draws a second, and seedable so tests and benchmarks are repeatable.

#include <cstdint>

namespace qm {

// One step of splitmix64: a well-mixed 64-bit value from a counter, used to seed xoshiro states (it
// never yields four zero words in a row, the one state xoshiro256+ cannot leave).
inline std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

class Random {
  public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed);

    std::uint64_t next(); // 64 uniform bits
    // Uniform real in [0, 1), with 53 random bits.
    double real() { return double(next() >> 11) * 0x1.0p-53; }
    // Uniform integer in [0, n); 0 when n is 0. Bias below n / 2^32, far under anything visible.
    std::uint32_t below(std::uint32_t n) { return std::uint32_t(((next() >> 32) * n) >> 32); }

    // The generator the whole program draws from, seeded once at start-up.
    static Random& program();
    // The seed the program starts from: milliseconds since midnight, UTC.
    static std::uint64_t clockSeed();

  private:
    std::uint64_t s_[4];
};

} // namespace qm
