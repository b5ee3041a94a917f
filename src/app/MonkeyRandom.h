#pragma once
#include <cstdint>
#include <random>

namespace app {

/// The monkey's own draws, apart from the game's: the same seed gives the same events whatever
/// the game draws. Only the raw 64-bit generator is used, so the stream is the same everywhere.
class MonkeyRandom {
public:
    explicit MonkeyRandom(uint64_t seed) : engine_(seed) {}

    /// An integer from 0 to n - 1 (0 when n <= 0).
    [[nodiscard]] int below(int n) { return n <= 0 ? 0 : static_cast<int>(engine_() % static_cast<uint64_t>(n)); }
    /// An integer from a to b, both included.
    [[nodiscard]] int between(int a, int b) { return a + below(b - a + 1); }
    /// A float in [0, 1).
    [[nodiscard]] float unit() { return static_cast<float>(static_cast<double>(engine_() >> 11) * 0x1.0p-53); }
    /// A float in [a, b).
    [[nodiscard]] float range(float a, float b) { return a + (b - a) * unit(); }
    /// True `percent` times in a hundred.
    [[nodiscard]] bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937_64 engine_;
};

}  // namespace app
