/*
 * Takes a prop's size from its atlas region once, at construction, and draws that region displaced
 * from its level position by a factor chosen from foreground and layer. The stored position stays
 * untouched: the displacement is worked out from the camera at each draw.
 */
#include "game/objects/SceneProp.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteBatch.h"
#include "game/objects/Brush.h"
#include "game/world/IWorld.h"

namespace {

constexpr float kInitialSize = 40.0f; // world units, until the sprite's size is known
// Parallax factors by [foreground][layer].
constexpr float kScenePropParallax[2][2] = {{0.9f, 0.8f}, {1.3f, 1.15f}};

} // namespace

SceneProp::SceneProp(IWorld* world, Vec2 position, const std::string& propName_, bool foreground_, int32_t layer_,
                     bool hflip_)
    : Entity(world, position, kInitialSize, kInitialSize), propName(propName_), foreground(foreground_),
      layer(std::clamp(layer_, 0, 1)), hflip(hflip_)
{
    const RegionEntry entry = theAssetStore ? theAssetStore->regionEntry(propName) : RegionEntry();
    width = entry.width / kBrushTexelsPerUnit;
    height = entry.height / kBrushTexelsPerUnit;
    if (theAssetStore && !theAssetStore->hasRegion(propName))
        logError("Scene prop at (%g, %g): no region \"%s\", the prop is not drawn", double(position.x),
                 double(position.y), propName.c_str());
}

// The layer is used as an array index without a check; the constructor's clamp to 0..1 keeps it in
// range, and later writes to the field must do the same.
float SceneProp::parallaxFactor() const { return kScenePropParallax[foreground ? 1 : 0][layer]; }

Vec2 SceneProp::drawnPosition(Vec2 cameraCentre) const
{
    // With the camera at x 100 and the prop at 200, factor 1.3 draws it at 230 and factor 0.9 at
    // 190.
    return cameraCentre + (position - cameraCentre) * parallaxFactor();
}

void SceneProp::render(SpriteBatch& batch)
{
    if (!world || width <= 0.0f || height <= 0.0f) return;
    const TextureRegion* region = theAssetStore ? theAssetStore->region(propName) : nullptr;
    if (!region) return;
    const float scale = 1.0f / kBrushTexelsPerUnit;
    batch.drawRegionCentred(*region, drawnPosition(world->camera().viewCentre()), 0.0f, Vec2(scale, scale),
                            colourWhite, hflip ? kFlipHorizontal : 0);
}
