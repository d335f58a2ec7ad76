#include "game/objects/Background.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Palette.h"
#include "engine/core/Rect.h"
#include "engine/render/SpriteBatch.h"
#include "game/world/GameWorld.h"

namespace {

constexpr float  kScreenWidth  = 1920.0f;
constexpr float  kScreenHeight = 1080.0f;
constexpr Colour kSkyFallback{40, 48, 72, 255}; // without an asset store (tests)

} // namespace

Background::Background(GameWorld& world, const LevelData& level) : world_(world) { (void)level; }

void Background::update(float dt) { clock_ += dt; }

void Background::draw(SpriteBatch& batch) const
{
    const Colour sky = theAssetStore ? theAssetStore->worldPalette(world_.worldIndex()).colour("sky") : kSkyFallback;
    batch.fillRect(Rect(0.0f, 0.0f, kScreenWidth, kScreenHeight), sky);
}
