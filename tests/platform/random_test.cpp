#include "platform/random.h"

#include "platform/xoshiro.h"

#include <gtest/gtest.h>

#include <array>

namespace qm {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) {
        const auto v = a.next();
        EXPECT_EQ(v, b.next());
        EXPECT_NE(v, c.next());
    }
}

// The generator's output is part of what a seed means (pictures, benchmark map sets): these values were
// drawn from the generator as first written, before its step was shared with the batch kernels.
TEST(Random, DrawsTheSameNumbersAsEverForASeed) {
    Random r(42);
    EXPECT_EQ(r.next(), 0x15F414253E365229ull);
    EXPECT_EQ(r.next(), 0x4F771F08F4211387ull);
    EXPECT_EQ(r.next(), 0x100492BD8828891Eull);
    Random zero(0);
    for (int i = 0; i < 1000; ++i)
        zero.next();
    EXPECT_EQ(zero.next(), 0xD22BC3F1EBA9C4F5ull);
}

// The step on a vector of 64-bit lanes runs each lane as its own generator: lanes seeded like separate
// Randoms draw what those Randoms draw. Half the state words have their top bit set, which catches a
// right shift that is arithmetic; 100 draws carry every bit through the rotate and back.
TEST(Xoshiro, VectorLanesDrawWhatSeparateGeneratorsDraw) {
    using Lanes [[gnu::vector_size(16)]] = std::uint64_t; // SSE2 width: in every x86-64 build
    const std::uint64_t seeds[2] = {1, 0xFFFFFFFFFFFFFFFFull};
    Lanes s[4];
    Random r[2];
    for (int lane = 0; lane < 2; ++lane) {
        r[lane].reseed(seeds[lane]);
        std::uint64_t seed = seeds[lane];
        for (auto& word : s)
            word[lane] = splitmix64(seed);
    }
    for (int i = 0; i < 100; ++i) {
        Lanes draw;
        xoshiro::step(s, draw);
        for (int lane = 0; lane < 2; ++lane)
            ASSERT_EQ(draw[lane], r[lane].next()) << "draw " << i << ", lane " << lane;
    }
}

TEST(Random, RealStaysInTheUnitInterval) {
    Random r(7);
    double lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const double v = r.real();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
}

TEST(Random, BelowIsUniformOverItsRange) {
    Random r(9);
    std::array<int, 7> seen{};
    constexpr int kDraws = 70000;
    for (int i = 0; i < kDraws; ++i) {
        const auto v = r.below(7);
        ASSERT_LT(v, 7u);
        ++seen[v];
    }
    for (int n : seen)
        EXPECT_NEAR(n, kDraws / 7, 400); // about 5 standard deviations
    EXPECT_EQ(r.below(0), 0u);
    EXPECT_EQ(r.below(1), 0u);
}

TEST(Random, ClockSeedIsMillisecondsSinceMidnight) {
    EXPECT_LT(Random::clockSeed(), 24ull * 60 * 60 * 1000);
}

} // namespace
} // namespace qm
