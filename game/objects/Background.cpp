#include "game/objects/Background.h"

#include <cmath>

#include "engine/assets/AssetNames.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Palette.h"
#include "engine/core/Constants.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Rect.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/world/GameWorld.h"

namespace {

constexpr float kSkyAngle = 110.0f;     // degrees: the gradient runs down and a little left
constexpr float kSkyBandEnd = 400.0f;   // units along the tilt: sky0 to sky1
constexpr float kSkyGroundEnd = 800.0f; // sky1 to sky2; sky2 below
constexpr float kMinAlpha = 0.001f;
// Layers 4 to 6 sit a little lower than their layouts say.
constexpr float kLayerDrop[kParallaxLayerCount] = {0.0f, 0.0f, 0.0f, 0.0f, 20.0f, 40.0f, 20.0f};
// The clouds' drift: units per second sideways, and a slow bob.
constexpr float kCloud0Speed = 4.0f, kCloud0Bob = 12.0f, kCloud0BobRate = 0.5f;
constexpr float kCloud1Speed = 8.0f, kCloud1Bob = -8.0f, kCloud1BobRate = 0.6f;
constexpr int32_t kCloudLayer0 = 1, kCloudLayer1 = 2;

const Rect kScreen(0.0f, 0.0f, kVirtualWidth, kVirtualHeight);

Colour skyColour(int32_t worldIndex, int index)
{
    return theAssetStore ? theAssetStore->worldPalette(worldIndex).colour(assetName(AssetName::sky), index) : Palette::kMissingColour;
}

} // namespace

std::string Background::layoutName(int32_t worldIndex, int32_t layer)
{
    return "World_" + std::to_string(worldIndex + 1) + "_Parallax_" + kParallaxSuffixes[layer];
}

Background::Background(GameWorld& world, const LevelData& level) : world_(world)
{
    (void)level; // the world has read its world index from it
    for (int32_t i = 0; i < kParallaxLayerCount; ++i) {
        if (theAssetStore) {
            const BackgroundLayout layout = theAssetStore->backgroundLayout(layoutName(world_.worldIndex(), i));
            layers_[size_t(i)].offset = layout.offset;
            layers_[size_t(i)].regions = layout.regions;
        }
        layers_[size_t(i)].offset.y += kLayerDrop[i];
    }
}

void Background::update(float dt)
{
    clock_ += dt;
    // Set, not added: the layouts' own offsets of these layers give way at once.
    layers_[kCloudLayer0].offset = Vec2(kCloud0Speed * clock_, kCloud0Bob * std::sin(kCloud0BobRate * clock_));
    layers_[kCloudLayer1].offset = Vec2(kCloud1Speed * clock_, kCloud1Bob * std::sin(kCloud1BobRate * clock_));
}

void Background::draw(SpriteBatch& batch) const
{
    drawSky(batch);
    for (int32_t i = 0; i < kParallaxLayerCount; ++i) drawLayer(batch, i);
}

void Background::drawSky(SpriteBatch& batch) const
{
    const int32_t w = world_.worldIndex();
    const Colour  sky0 = skyColour(w, 0), sky1 = skyColour(w, 1), sky2 = skyColour(w, 2);
    batch.fillRect(kScreen, sky2);
    const float angle = toRadians(kSkyAngle);
    drawSkyBand(batch, angle, sky0, 0.0f, sky1, kSkyBandEnd);
    drawSkyBand(batch, angle, sky1, kSkyBandEnd, sky2, kSkyGroundEnd);
}

void drawSkyBand(SpriteBatch& batch, float angle, Colour top, float start, Colour bottom, float end)
{
    batch.pushTransform();
    batch.transform(Vec2(kVirtualWidth, 0.0f) + Vec2(std::cos(angle), std::sin(angle)) * start, angle - kPi / 2.0f,
                    Vec2(1.0f, 1.0f));
    const float left = -kVirtualWidth, right = kVirtualWidth * 2.0f, height = end - start;
    const Vec2  topLeft(left, 0.0f), topRight(right, 0.0f), bottomLeft(left, height), bottomRight(right, height);
    batch.fillTriangleGradient(topLeft, top, topRight, top, bottomRight, bottom);
    batch.fillTriangleGradient(topLeft, top, bottomLeft, bottom, bottomRight, bottom);
    batch.popTransform();
}

Vec2 Background::layerScroll(int32_t i) const
{
    const Vec2             c = world_.camera().viewCentre();
    const BackgroundLayer& layer = layers_[size_t(i)];
    const float x = wrapValue(c.x * kParallaxFactorX[i] + world_.parallaxOriginX() + layer.offset.x, kParallaxWidths[i]);
    const float y = (c.y - world_.parallaxBaselineY()) * kParallaxFactorY[i] + layer.offset.y;
    return Vec2(-x, y);
}

void Background::drawLayer(SpriteBatch& batch, int32_t i) const
{
    const BackgroundLayer& layer = layers_[size_t(i)];
    if (layer.regions.empty()) return;
    const Vec2  scroll = layerScroll(i);
    const float wrap = kParallaxWidths[i];
    for (const BackgroundRegion& region : layer.regions) {
        if (region.alpha < kMinAlpha) continue;
        Rect rect = Rect::centredOn(region.centre + scroll, region.width, region.height);
        // At its place, or one wrap width to the right: never twice.
        if (!rect.intersects(kScreen)) {
            rect.x += wrap;
            if (!rect.intersects(kScreen)) continue;
        }
        const TextureRegion* image = sprite::region(region.name);
        if (!image) continue;
        batch.drawRegion(*image, rect, Colour{255, 255, 255, uint8_t(clamp(region.alpha, 0.0f, 1.0f) * 255.0f)});
    }
}
