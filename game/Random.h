#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace kelvadro {

// The game's random numbers: r in [0, 1), reseeded from a fine clock at every deal attempt and
// every refill step. The clock is injectable so a test can fix the whole game.
class Random {
  public:
    using Clock = std::function<std::uint64_t()>;

    Random();  // reseeds from the system's high-resolution clock
    explicit Random(Clock clock);

    // r = (24 random bits) x 2^-24. In float arithmetic r * 4 + 2 rounds up to 6 for the largest
    // r, so pick whole numbers with NextBelow.
    float Next();
    // floor(r * n) for a fresh r, computed exactly, so it is always below n.
    int NextBelow(int n);
    // Seeds from the clock's reading mixed with a count of reseeds, so two reseeds at the same
    // reading still start different streams.
    void Reseed();

  private:
    Clock clock_;
    std::uint64_t reseeds_ = 0;
    std::mt19937_64 engine_;
};

}  // namespace kelvadro
