#include "game/objects/Brush.h"

#include <set>
#include <utility>

#include "engine/assets/AssetNames.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteBatch.h"
#include "game/world/IWorld.h"
#include "game/world/Solid.h"

namespace {

constexpr float kTintProbeInset = 2.0f; // world units: a brush must reach further into a solid to take its colour

// A missing image is reported once per region name, naming the first brush that asked.
void reportMissing(const Brush& brush)
{
    static std::set<std::string> reported;
    if (reported.insert(brush.brushId).second)
        logError("Brush \"%s\" (layer %s): no region \"%s\", the brush is not drawn", brush.name.c_str(),
                 brush.layer.c_str(), brush.brushId.c_str());
}

} // namespace

int32_t brushLayerIndex(const std::string& layer)
{
    for (int32_t i = 0; i < kBrushLayerCount; ++i)
        if (layer == kBrushLayers[i]) return i;
    return -1;
}

Brush::Brush(IWorld& world_, Vec2 position_, std::string name_, std::string layer_, std::string brushId_,
             bool hflip_, bool vflip_)
    : world(&world_), position(position_), name(std::move(name_)), layer(std::move(layer_)),
      brushId(std::move(brushId_)), hflip(hflip_), vflip(vflip_), layerIndex(brushLayerIndex(layer))
{
    loadTexture();
}

void Brush::loadTexture()
{
    region = theAssetStore ? theAssetStore->region(brushId) : nullptr;
    // Measured when the region's atlas loaded, which asking for it does.
    const RegionCoverage* coverage = region ? theAssetStore->coverage(brushId) : nullptr;
    solidArt = coverage && coverage->solid;
    tint = colourWhite;
    flipFlags = (hflip ? kFlipHorizontal : 0) | (vflip ? kFlipVertical : 0);
    if (!region) {
        rect = Rect(position.x, position.y, 0.0f, 0.0f);
        reportMissing(*this);
        return;
    }
    rect = Rect(position.x, position.y, region->width / kBrushTexelsPerUnit, region->height / kBrushTexelsPerUnit);
    if (layer != kTextureBrushLayer || !world) return;

    // Texture brushes take the colour of the ground they cover: the first plain
    // solid (in world order) that reaches more than the inset into the brush.
    const Rect probe = rect.inflated(-kTintProbeInset);
    for (const auto& solid : world->solids()) {
        if (solid->typeId() != kSolidBasic || solid->isOneWay()) continue;
        if (solid->paletteIndex() == -1 || !overlapsStrictly(probe, solid->rect())) continue;
        tint = theAssetStore->worldPalette(world->worldIndex()).colour(assetName(AssetName::texture), solid->paletteIndex());
        return;
    }
}

bool Brush::opaque() const { return solidArt && region && region->textureId != 0 && tint.a == 255; }

void Brush::draw(SpriteBatch& batch, const Rect& cull) const
{
    if (!region || !rect.intersects(cull)) return;
    batch.drawRegion(*region, rect, tint, flipFlags);
}
