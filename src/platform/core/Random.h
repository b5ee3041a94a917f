#pragma once
#include <cstdint>
#include <random>

namespace ph {

/// The game's random draws, seedable with --seed so runs repeat.
class Random {
public:
    static void seed(uint64_t s) { engine().seed(s); }
    /// An integer from a to b - 1 (a when b <= a).
    static int range(int a, int b);
    /// A float in [a, b].
    static float range(float a, float b);
    /// A float in [0, 1].
    static float value() { return range(0.0f, 1.0f); }

private:
    static std::mt19937_64& engine();
};

}  // namespace ph
