#pragma once
// A seedable uniform random source, shared by the whole process.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void seed(uint64_t seed);              // restart the sequence from a seed
    static float value();                         // uniform in [0, 1]
    static float range(float min, float max);     // uniform in [min, max]
    static int range(int min, int maxExclusive);  // uniform in [min, maxExclusive), min when empty

private:
    static std::mt19937_64& engine();
};

}  // namespace engine
