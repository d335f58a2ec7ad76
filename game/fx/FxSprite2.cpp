/*
 * Draws one textured quad per call, taking place, angle, scale and tint from the evaluated tracks.
 * Both constructors fill in the defaults, then the sequence one switches to animation; later
 * setters overwrite single values. While following, each draw refreshes the stored entity
 * position, and that position remains once the handle stops resolving.
 */
#include "game/fx/FxSprite2.h"

#include <algorithm>

#include "engine/render/SpriteBatch.h"
#include "game/world/Entity.h"

namespace {

// What a sequence particle holds as its region: no texture, the whole uv square.
const TextureRegion& noRegion()
{
    static const TextureRegion none;
    return none;
}

} // namespace

FxSprite2::FxSprite2(const SpriteFrames& frames_, float delay, float life)
    : FxParticle(delay, life), region(&noRegion()), frames(&frames_)
{
    initDefaults();
    // Must follow initDefaults, which clears this flag and pins the animate value at 0; the
    // default track then runs it linearly from 0 to 1.
    animated = true;
    setFloatTrack(FxTrackName::Animate, 0.0f, 1.0f, FxTrack());
}

FxSprite2::FxSprite2(const TextureRegion& region_, float delay, float life)
    : FxParticle(delay, life), region(&region_), frames(&noSpriteFrames())
{
    initDefaults();
}

std::unique_ptr<FxSprite2> FxSprite2::fromFrame(const TextureRegion& region, float delay, float life)
{
    return std::unique_ptr<FxSprite2>(new FxSprite2(region, delay, life));
}

void FxSprite2::initDefaults()
{
    origin = {0.5f, 0.5f};
    flip = 0;
    animated = false;
    follow = false;
    setVec2(FxTrackName::Position, {0.0f, 0.0f});
    setFloat(FxTrackName::Angle, 0.0f);
    setVec2(FxTrackName::Scale, {1.0f, 1.0f});
    setColour(FxTrackName::Colour, colourWhite);
    setFloat(FxTrackName::Alpha, 1.0f);
    setFloat(FxTrackName::Animate, 0.0f);
}

void FxSprite2::followEntity(const Entity& entity)
{
    follow = true;
    target = EntityRef::to(&entity);
    followPosition = entity.position;
}

void FxSprite2::draw(SpriteBatch& batch, const FxValues& values, float)
{
    if (follow) {
        if (const Entity* entity = target.get())
            followPosition = entity->position;
        else
            follow = false; // it left its list: finish at its last place
    }
    const Vec2 position = followPosition + values[FxTrackName::Position].asVec2();
    const float angle = values[FxTrackName::Angle].asFloat();
    Vec2 scale = values[FxTrackName::Scale].asVec2();
    // An absent track reads as zero and would flatten the sprite, so the per-axis factors apply
    // only when present.
    if (values.has(FxTrackName::ScaleX)) scale.x *= values[FxTrackName::ScaleX].asFloat();
    if (values.has(FxTrackName::ScaleY)) scale.y *= values[FxTrackName::ScaleY].asFloat();
    Colour colour = values[FxTrackName::Colour].asColour();
    // Alpha scales the colour's own: 0.5 on 200 gives 100. The clamp comes before the cast because
    // converting an out-of-range float to a byte is undefined.
    colour.a = uint8_t(std::clamp(values[FxTrackName::Alpha].asFloat() * float(colour.a), 0.0f, 255.0f));

    const TextureRegion* frame = animated ? frames->frameAt(values[FxTrackName::Animate].asFloat()) : region;
    if (!frame || frame->textureId == 0) return;
    batch.drawRegionTransformed(*frame, position, angle, origin, scale * kFxSpriteDrawScale, colour, flip);
}
