/*
 * Produces the game's random numbers from a 64-bit Mersenne Twister, seeded from a clock reading
 * mixed with a count of reseeds. Both constructors end in Reseed, so the engine is seeded before
 * the first draw.
 */
#include "Random.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <utility>

namespace kelvadro {

namespace {

std::uint64_t SplitMix64(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27U)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31U);
}

template <typename Clock>
std::uint64_t Nanoseconds() {
    const auto sinceEpoch = Clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

// The steady clock is fine-grained but starts near boot, so the wall clock keeps two runs at the
// same uptime apart.
std::uint64_t ClockReading() {
    return Nanoseconds<std::chrono::steady_clock>() ^
           SplitMix64(Nanoseconds<std::chrono::system_clock>());
}

constexpr int kRandomBits = 24;
constexpr int kEngineBits = 64;

}  // namespace

Random::Random() : Random(ClockReading) {}

Random::Random(Clock clock) : clock_(std::move(clock)) { Reseed(); }

float Random::Next() {
    // Keeps the top 24 bits, as many as a float holds exactly, so the conversion cannot round the
    // result up to 1.
    const std::uint64_t bits = engine_() >> static_cast<unsigned>(kEngineBits - kRandomBits);
    return std::ldexp(static_cast<float>(bits), -kRandomBits);
}

int Random::NextBelow(int n) {
    assert(n > 0);
    return static_cast<int>(std::floor(static_cast<double>(Next()) * n));
}

void Random::Reseed() {
    ++reseeds_;
    // The count is hashed before the XOR, so small steps in the clock and in the count do not
    // simply cancel.
    engine_.seed(SplitMix64(clock_() ^ SplitMix64(reseeds_)));
}

}  // namespace kelvadro
