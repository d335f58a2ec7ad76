/*
 * Derives every random value from one masked draw of the C library generator, scaled to a float or
 * reduced by a remainder. The generator's hidden state is shared, so adding or reordering draws
 * changes what later callers get.
 */
#include "engine/core/Random.h"

#include <cstdlib>
#include <ctime>

#include "engine/core/MathUtil.h"
#include "engine/core/Rect.h"

int32_t randomRaw() { return std::rand() & kRandomMax; }

void seedRandom() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

void seedRandomWith(uint32_t seed) { std::srand(seed); }

float random01() { return static_cast<float>(randomRaw()) / static_cast<float>(kRandomMax); }

float randomRange(float min, float max) { return random01() * (max - min) + min; }

int32_t randomInt(int32_t min, int32_t max)
{
    if (max <= min) return min;
    // 64-bit span: max - min may not fit in 32 bits.
    const int64_t span = static_cast<int64_t>(max) - min;
    // For min -5 and max 5 the span is 10, and a draw of 23 gives -5 + 3 = -2.
    return static_cast<int32_t>(min + randomRaw() % span);
}

int32_t randomIndex(int32_t n)
{
    if (n <= 0) return 0;
    return randomRaw() % n;
}

bool randomBool() { return randomRaw() % 2 == 0; }

int32_t randomSign() { return randomRaw() % 2 == 1 ? 1 : -1; }

float randomAngle() { return random01() * kTwoPi; }

float randomCentred(float x) { return random01() * x - x / 2.0f; }

Vec2 randomDirection() { return Vec2::unitFromAngle(random01() * kTwoPi); }

Vec2 Rect::randomPoint(const Rect& r)
{
    // The first draw places y, the second x.
    const float v = random01();
    const float u = random01();
    return {r.x + u * r.w, r.y + v * r.h};
}

int32_t weightedRandomIndex(const float* weights, int32_t count)
{
    if (!weights || count <= 0) return 0;
    float sum = 0.0f;
    for (int32_t j = 0; j < count; ++j) sum += weights[j];
    const float pick = static_cast<float>(randomRaw()) / static_cast<float>(kRandomMax) * sum;
    float running = 0.0f;
    for (int32_t j = 0; j < count; ++j) {
        // Without this skip, a pick of exactly 0 would choose a leading entry of weight 0. With
        // weights 1, 0, 3, a pick of 2 passes index 0 and lands on 2.
        if (weights[j] <= 0.0f) continue;
        running += weights[j];
        if (pick <= running) return j;
    }
    // Reached when all weights are 0, for instance.
    return count - 1;
}

int32_t weightedRandomIndex(const std::vector<float>& weights)
{
    return weightedRandomIndex(weights.data(), static_cast<int32_t>(weights.size()));
}
