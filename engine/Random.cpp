#include "engine/Random.h"

#include <random>

namespace pictavo {
namespace {
std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}
} // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Scale a 32-bit draw onto the closed interval so both bounds can come out.
    const uint32_t raw = Generator()();
    const double t = double(raw) / double(UINT32_MAX);
    return float(minInclusive + (maxInclusive - minInclusive) * t);
}

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

} // namespace pictavo
