#include "engine/assets/SpriteFrames.h"

#include <algorithm>

#include "engine/core/Random.h"

const TextureRegion* SpriteFrames::frameAt(float t) const
{
    if (empty()) return nullptr;
    const int count = int(size());
    // A NaN or negative progress shows the first frame, anything past 1 the last.
    const float index = float(count) * t;
    const int   i = index >= 0.0f ? int(std::min(index, float(count - 1))) : 0;
    return &(*this)[size_t(i)];
}

const TextureRegion* SpriteFrames::randomFrame() const
{
    if (empty()) return nullptr;
    return &(*this)[size_t(randomIndex(int32_t(size())))];
}

const SpriteFrames& noSpriteFrames()
{
    static const SpriteFrames none;
    return none;
}
