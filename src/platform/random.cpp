/*
 * Keeps the xoshiro256+ state in s_ and fills it from successive splitmix64 outputs, and holds one
 * program-wide generator.
 */
#include "platform/random.h"

#include "platform/xoshiro.h"

#include <chrono>

namespace qm {

void Random::reseed(std::uint64_t seed) {
    for (auto& word : s_)
        word = splitmix64(seed); // never all zero: splitmix64 is a bijection
}

std::uint64_t Random::next() {
    std::uint64_t draw;
    xoshiro::step(s_, draw);
    return draw;
}

Random& Random::program() {
    // Built on first call with seed 0; any other seed has to come from a later reseed().
    static Random generator;
    return generator;
}

std::uint64_t Random::clockSeed() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    // The remainder keeps the seed within a day of 86,400,000 ms, so it runs from 0 to 86,399,999.
    return std::uint64_t(duration_cast<milliseconds>(now).count() % (24ll * 60 * 60 * 1000));
}

} // namespace qm
