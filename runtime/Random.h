#pragma once
#include <cstdint>
#include <random>

namespace rt {

// Uniform numbers in [0, 1), reproducible for a given seed.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
};

}  // namespace rt
