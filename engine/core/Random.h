#pragma once
// Random numbers for gameplay, all drawn from the C library generator, seeded
// once at start-up with the time. Every draw goes through randomRaw(), the one
// 15-bit draw of the project: glibc's rand() reaches 2^31 - 1, and the game's
// arithmetic (r / 32767, r mod n) expects values 0 to 32767. Draws advance one
// global sequence, so no part may rely on a repeatable sequence.

#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"

inline constexpr int32_t kRandomMax = 0x7FFF; // largest value of randomRaw()

// rand() & 0x7FFF: 0 to 32767.
int32_t randomRaw();
// Seeds the generator with the current time in seconds.
void    seedRandom();
// For tests: seeds the generator with a fixed value.
void    seedRandomWith(uint32_t seed);

// r / 32767: in [0, 1], both ends possible.
float   random01();
float   randomRange(float min, float max);
// min + r mod (max - min): in [min, max). Gives min when max <= min.
int32_t randomInt(int32_t min, int32_t max);
// r mod n, in [0, n). Gives 0 when n <= 0.
int32_t randomIndex(int32_t n);
bool    randomBool();
// +1 or -1.
int32_t randomSign();
// In [0, 2π].
float   randomAngle();
// In [-x/2, x/2].
float   randomCentred(float x);
Vec2    randomDirection();
// An index whose chance follows its weight; weights of 0 (or less) are never
// chosen, except that count - 1 is the fallback when nothing was chosen. Gives
// 0 for an empty list.
int32_t weightedRandomIndex(const float* weights, int32_t count);
int32_t weightedRandomIndex(const std::vector<float>& weights);
