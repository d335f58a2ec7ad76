/*
 * Counts the steps a broken wall has been down and stands it up again once mayReform finds room.
 * The solid's standing flag is the state all of this turns on; update sets it before the base
 * update, which therefore sees the wall standing in the same step.
 */
#include "game/objects/DashWall.h"

#include "engine/render/SpriteBatch.h"
#include "game/world/EntityList.h"
#include "game/world/IWorld.h"

namespace {

constexpr Colour  kDashWallColour{0, 0, 128, 255};
constexpr uint8_t kStandingAlpha = 192;
constexpr uint8_t kDownAlpha     = 64;
constexpr uint8_t kOutlineAlpha  = 128;
constexpr float   kClearance     = 8.0f; // world units nothing movable may come near when it re-forms

} // namespace

DashWall::DashWall(IWorld* world, Vec2 position, float width, float height)
    : TrapBlock(world, position, width, height)
{
    colour = kDashWallColour;
}

DashWall* DashWall::create(IWorld* world, Vec2 position, float width, float height)
{
    return new DashWall(world, position, width, height);
}

bool DashWall::mayReform() const
{
    if (!world) return true;
    // The wall's box shrinks by 1 and the entity's grows by 8, so a gap under 7 units blocks: an
    // entity 6 away does, one 7.5 away does not.
    const Rect probe = collisionBox().inflated(-1.0f);
    for (const Entity* e : world->entities().items()) {
        if (e == this || e->isRemoved() || e->isFrozen()) continue;
        if (e->collisionBox().inflated(kClearance).intersects(probe)) return false;
    }
    return true;
}

void DashWall::update(float dt)
{
    if (isStanding()) {
        brokenFrames = 0;
    } else if (solid) {
        ++brokenFrames;
        // While something blocks, the count keeps rising past 120, so the test repeats at each
        // step and the wall stands on the first clear one.
        if (brokenFrames >= kReformFrames && mayReform()) {
            solid->standing = true;
            brokenFrames = 0; // broken again before its next step, it waits the full time
        }
    }
    TrapBlock::update(dt);
}

void DashWall::render(SpriteBatch& batch)
{
    const Rect box = collisionBox();
    batch.fillRect(box, Colour::withAlpha(colour, isStanding() ? kStandingAlpha : kDownAlpha));
    batch.drawRectOutline(box, Colour::withAlpha(colourWhite, kOutlineAlpha));
    Entity::render(batch);
}
