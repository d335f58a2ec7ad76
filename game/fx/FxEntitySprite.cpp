/*
 * Copies everything it needs from the entity on construction and never looks at it again, so later
 * turns or resizes of the entity do not show. Each draw then combines that snapshot with the
 * position from the tracks and, after setColours, a colour taken from t.
 */
#include "game/fx/FxEntitySprite.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/world/EntityDrawing.h"
#include "game/world/IWorld.h"
#include "platform/skeleton/Skeleton.h"

FxEntitySprite::FxEntitySprite(const Entity& entity, const DrawMode& drawMode_, float delay, float life)
    : FxParticle(delay, life), centred(entity.originCentred), drawMode(drawMode_), flip(entity.flipFlags),
      rotation(entity.rotation), scale(entity.axisScale * entity.drawScale), height(entity.height),
      worldIndex(entity.world ? entity.world->worldIndex() : 0)
{
    if (entity.skeleton) pose = cloneSkeletonPose(entity.skeleton->skeleton(), entity.skeleton->state());
}

// Defined here because the header only declares skel::Skeleton, and destroying the unique_ptr
// needs the full type.
FxEntitySprite::~FxEntitySprite() = default;

void FxEntitySprite::setColours(Colour from, Colour to)
{
    lerpColour = true;
    colourFrom = from;
    colourTo = to;
}

void FxEntitySprite::draw(SpriteBatch& batch, const FxValues& values, float t)
{
    if (!pose) return;
    // Overwrites only the colour; the rest of the draw mode stays as it was given.
    if (lerpColour) drawMode.colour = Colour::lerp(colourFrom, colourTo, t);
    drawSkeletonGraded(batch, *pose, values[FxTrackName::Position].asVec2(), height, worldIndex, true, centred,
                       drawMode, flip, rotation, scale);
}
