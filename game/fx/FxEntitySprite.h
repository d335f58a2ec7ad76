#pragma once
// An afterimage: a frozen copy of an entity's skeleton in the pose it had when
// the particle was made, drawn like the entity draws itself (graded, masked)
// at the "position" track. It owns its copy, so it outlives the entity.

#include <memory>

#include "game/fx/FxParticle.h"
#include "game/world/Entity.h"

namespace skel {
class Skeleton;
}

class FxEntitySprite : public FxParticle {
public:
    // Copies the entity's pose and drawing state; an entity without a
    // skeleton gives a particle that draws nothing (hasPose is false).
    FxEntitySprite(const Entity& entity, const DrawMode& drawMode, float delay, float life);
    ~FxEntitySprite() override;

    // The mask colour runs from one colour to the other over the life.
    void setColours(Colour from, Colour to);
    bool hasPose() const { return pose != nullptr; }

    void draw(SpriteBatch& batch, const FxValues& values, float t) override;

    std::unique_ptr<skel::Skeleton> pose;
    bool                            centred = false;
    DrawMode                        drawMode;
    int32_t                         flip = 0;
    float                           rotation = 0.0f;
    Vec2                            scale{1.0f, 1.0f};
    float                           height = 0.0f;
    int32_t                         worldIndex = 0;
    bool                            lerpColour = false;
    Colour                          colourFrom, colourTo;
};
