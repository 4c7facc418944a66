#include "platform/random.h"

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
