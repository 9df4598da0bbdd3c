#pragma once
// Deterministic random numbers: the same seed gives the same run on every
// platform (std distributions differ between standard libraries).

#include <cstdint>

namespace engine {

class Rng {
public:
    explicit Rng(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // [0, 1)
    float Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }
    // [min, max) for integers; max <= min gives min.
    int Range(int min, int max);
    // [min, max] for floats.
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

// The process-wide generator, seeded from the command line.
class Random {
public:
    static void InitState(uint64_t seed) { Global().Seed(seed); }
    static float Value() { return Global().Value(); }
    static int Range(int min, int max) { return Global().Range(min, max); }
    static float Range(float min, float max) { return Global().Range(min, max); }
    static Rng& Global();
};

}  // namespace engine
