#include "platform/random.h"

#include <chrono>

namespace qm {
namespace {

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

void Random::reseed(std::uint64_t seed) {
    for (auto& word : s_)
        word = splitmix64(seed); // never all zero: splitmix64 is a bijection
}

std::uint64_t Random::next() {
    const std::uint64_t result = s_[0] + s_[3];
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

Random& Random::program() {
    static Random generator;
    return generator;
}

std::uint64_t Random::clockSeed() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    return std::uint64_t(duration_cast<milliseconds>(now).count() % (24ll * 60 * 60 * 1000));
}

} // namespace qm
