/*
 * Builds a shuffled table once from the seed, then hashes the eight corners of the lattice cell
 * around a point through it. Each corner contributes a gradient value, and smoothed weights blend
 * the eight into one. Sampling only reads the table.
 */
#include "engine/core/PerlinNoise.h"

#include <cmath>
#include <random>
#include <utility>

namespace {

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float blend(float t, float a, float b) { return a + t * (b - a); }

float gradient(int32_t hash, float x, float y, float z)
{
    // The low four hash bits choose which two coordinates are summed and with which signs.
    const int32_t h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

// Uniform in [0, bound] by rejection, so every value is equally likely.
uint32_t uniformUpTo(std::mt19937& twister, uint32_t bound)
{
    const uint64_t range = uint64_t(bound) + 1;
    // The largest multiple of range within 2^32. For bound 2 it is 4294967295, so a single draw
    // value is rejected and the remainders 0, 1 and 2 stay even.
    const uint64_t limit = (uint64_t(1) << 32) / range * range; // draws at or above are rejected
    uint64_t draw;
    do {
        draw = twister();
    } while (draw >= limit);
    return static_cast<uint32_t>(draw % range);
}

} // namespace

PerlinNoise::PerlinNoise(int32_t seed)
{
    for (int32_t i = 0; i < 256; ++i) perm_[i] = i;
    std::mt19937 twister(static_cast<uint32_t>(seed));
    // Swapping each entry with one at or below it keeps the table a permutation of 0 to 255.
    for (int32_t i = 1; i < 256; ++i) {
        const uint32_t j = uniformUpTo(twister, static_cast<uint32_t>(i));
        std::swap(perm_[i], perm_[j]);
    }
    // The copy spares wrapping the indices below: a table value plus a cell number plus 1 is at
    // most 511.
    for (int32_t i = 0; i < 256; ++i) perm_[256 + i] = perm_[i];
}

float PerlinNoise::noise(float x, float y, float z) const
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const float fz = std::floor(z);
    // Through int64 so that huge or non-finite inputs cannot overflow the cast.
    auto cell = [](float f) {
        // The mask also wraps negative cells, -1 to 255, so the pattern repeats every 256 units.
        return std::isfinite(f) && std::fabs(f) < 1e18f ? static_cast<int32_t>(static_cast<int64_t>(f) & 255) : 0;
    };
    const int32_t X = cell(fx);
    const int32_t Y = cell(fy);
    const int32_t Z = cell(fz);
    x -= fx;
    y -= fy;
    z -= fz;
    const float u = fade(x);
    const float v = fade(y);
    const float w = fade(z);

    const int32_t A = perm_[X] + Y;
    const int32_t AA = perm_[A] + Z;
    const int32_t AB = perm_[A + 1] + Z;
    const int32_t B = perm_[X + 1] + Y;
    const int32_t BA = perm_[B] + Z;
    const int32_t BB = perm_[B + 1] + Z;

    // Interpolates along x, then y, then z. Subtracting 1 measures the offset from the far corner.
    return blend(w,
                 blend(v, blend(u, gradient(perm_[AA], x, y, z), gradient(perm_[BA], x - 1, y, z)),
                       blend(u, gradient(perm_[AB], x, y - 1, z), gradient(perm_[BB], x - 1, y - 1, z))),
                 blend(v, blend(u, gradient(perm_[AA + 1], x, y, z - 1), gradient(perm_[BA + 1], x - 1, y, z - 1)),
                       blend(u, gradient(perm_[AB + 1], x, y - 1, z - 1),
                             gradient(perm_[BB + 1], x - 1, y - 1, z - 1))));
}
