#pragma once
// A textured particle: one region, or a sequence played over its life. Drawn
// at a quarter of the region's pixel size times its "scale", turned by "angle"
// about its origin, tinted by "colour" and "alpha". A following particle's
// "position" is relative to its entity, looked up by handle at every draw;
// once the entity is gone it stays at the entity's last place.

#include <memory>

#include "engine/assets/SpriteFrames.h"
#include "game/fx/FxParticle.h"
#include "game/world/EntityList.h"

class FxSprite2 : public FxParticle {
public:
    // An animated particle: the sequence plays once over the life ("animate"
    // from 0 to 1). The frames must outlive the particle (the store's cache).
    FxSprite2(const SpriteFrames& frames, float delay, float life);
    // A particle that shows one region (which must outlive it).
    static std::unique_ptr<FxSprite2> fromFrame(const TextureRegion& region, float delay, float life);

    void draw(SpriteBatch& batch, const FxValues& values, float t) override;
    // Moves with the entity from now on (its position at this moment counts
    // until the first draw).
    void followEntity(const Entity& entity);

    const TextureRegion* region;   // the frame of a single-frame particle
    const SpriteFrames*  frames;   // the sequence of an animated one
    bool                 animated = false;
    Vec2                 origin;   // pivot as a fraction of the frame's size
    int32_t              flip = 0; // bit 0 mirrors u, bit 1 v
    bool                 follow = false;
    Vec2                 followPosition; // the followed entity's last known position
    EntityRef            target;         // its handle

private:
    FxSprite2(const TextureRegion& region, float delay, float life);
    void initDefaults();
};

// Every effect sprite is drawn at this fraction of its region's pixel size.
inline constexpr float kFxSpriteDrawScale = 0.25f;
