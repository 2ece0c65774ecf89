#pragma once
// The one global pseudo-random generator. The game never seeds it; only tests do.
#include <cstdint>

namespace pictavo {

class Random {
public:
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static void Seed(uint32_t seed);
};

} // namespace pictavo
