#pragma once
// Improved gradient noise (Perlin 2002) over a permutation shuffled from a
// seed. The screen shake seeds one from the global generator and samples it
// along time, so a fixed seed gives a fixed sequence but nothing relies on one.

#include <cstdint>

class PerlinNoise {
public:
    explicit PerlinNoise(int32_t seed);

    // Smooth noise in about [-1, 1]; 0 at every integer lattice point.
    float noise(float x, float y, float z) const;
    float noise2(float x, float y) const { return noise(x, y, 0.0f); }

private:
    int32_t perm_[512]; // 0 to 255 shuffled, then the same again
};
