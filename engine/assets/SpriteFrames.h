#pragma once
// The frames of a region sequence: the regions named base + "0", base + "1" ...
// up to the first missing number, as the AssetStore collects and caches them.
// Animated sprites pick a frame by their progress, scattered ones at random.

#include <vector>

#include "engine/render/RenderTypes.h"

struct SpriteFrames : std::vector<TextureRegion> {
    using std::vector<TextureRegion>::vector;

    // The frame at index trunc(n x t), never past the last; null for no frames.
    const TextureRegion* frameAt(float t) const;
    // The frame at index randomRaw() mod n; null for no frames.
    const TextureRegion* randomFrame() const;
};

// A shared empty list, for sprites that show a single region.
const SpriteFrames& noSpriteFrames();
