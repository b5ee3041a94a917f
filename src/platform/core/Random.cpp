#include "platform/core/Random.h"

namespace ph {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(0x5eedULL);
    return e;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(engine());
}

float Random::range(float a, float b) {
    if (b < a) std::swap(a, b);
    // Draw on the closed interval [a, b]: both ends can come up.
    const uint64_t bits = engine()() >> 11;  // 53 random bits
    const double unit = static_cast<double>(bits) / static_cast<double>((1ULL << 53) - 1);
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

}  // namespace ph
