#include "engine/core/random.hpp"

#include <utility>

namespace engine {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void Random::seed(uint64_t seed) { engine().seed(seed); }

float Random::value() { return range(0.0f, 1.0f); }

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // Draw on [0, 1) in double and scale, so max itself can come up when the scale rounds.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit(engine()));
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(engine());
}

}  // namespace engine
