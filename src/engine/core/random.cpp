#include "engine/core/random.h"

namespace engine {

Random Random::from_entropy() {
    std::random_device device;
    uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    return Random(seed);
}

int64_t Random::randi_range(int64_t a, int64_t b) {
    ENGINE_ASSERT(a <= b, "randi_range with a > b");
    // n counts b - a + 1 values; computed unsigned so the full range cannot overflow.
    const uint64_t n = static_cast<uint64_t>(b) - static_cast<uint64_t>(a) + 1;
    if (n == 0) {
        // The whole 64-bit range: every output is fair.
        return static_cast<int64_t>(next());
    }
    // 2^64 mod n, computed as (2^64 - n) mod n without 128-bit arithmetic.
    const uint64_t threshold = (0 - n) % n;
    uint64_t x = next();
    while (x < threshold) x = next();
    return static_cast<int64_t>(static_cast<uint64_t>(a) + x % n);
}

double Random::randf() {
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

}  // namespace engine
