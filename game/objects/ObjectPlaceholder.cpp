/*
 * Builds one generic entity for eight kinds of level object. Each create function chooses a kind
 * and a box size and hands them to make; the kind then decides what typeId answers, the outline's
 * colour and the label. Paths, directions and option flags are accepted but not used, apart from
 * the ball's big flag.
 */
#include "game/objects/ObjectPlaceholder.h"

#include <iterator>

#include "engine/core/Colour.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"

namespace {

constexpr float   kLabelSize      = 12.0f; // world units: the label scales with the camera
constexpr int     kLabelFontSlot  = 0;
constexpr float   kBallSize       = 40.0f;
constexpr float   kBigBallSize    = 80.0f;
constexpr float   kGadgetSize     = 40.0f;
constexpr float   kCheckpointW    = 40.0f;
constexpr float   kCheckpointH    = 120.0f;


// Hazards red, gadgets and props amber: traps read apart from the enemies'
// and pickups' own shapes.
Colour outlineColour(EntityKind kind)
{
    // A kind carries its category as bits, so this is a mask test and not a comparison with one
    // kind.
    if (kind & kCategoryHazard) return Colour{235, 70, 60, 255};
    return Colour{240, 180, 40, 255};
}

Entity* make(GameWorld* world, Vec2 position, EntityKind kind, float w, float h)
{
    // The entity comes from a plain new and no pointer to it is kept here, so it is the caller's
    // to own.
    return new ObjectPlaceholder(world, position, kind, w, h);
}

} // namespace

ObjectPlaceholder::ObjectPlaceholder(GameWorld* world, Vec2 position, EntityKind kind, float width, float height)
    : Entity(world, position, width, height), kind_(kind)
{
}

void ObjectPlaceholder::render(SpriteBatch& batch)
{
    // Outline, diagonal and label all use the collision box, so what is seen is the area that
    // collides.
    const Rect   box    = collisionBox();
    const Colour colour = outlineColour(kind_);
    batch.drawRectOutline(box, colour);
    batch.drawLine(box.topLeft(), box.bottomRight(), colour);
    drawText(&batch, entityKindName(kind_), box.centre(), kLabelFontSlot, kLabelSize, kTextCentre | kTextMiddle, colour);
}

Entity* Checkpoint::create(GameWorld* world, Vec2 position)
{
    return make(world, position, kKindCheckpoint, kCheckpointW, kCheckpointH);
}

Entity* SpikeBall::create(GameWorld* world, Vec2 position, const std::string&, bool big, bool, bool)
{
    // A big ball gets an 80 by 80 box, any other 40 by 40.
    const float size = big ? kBigBallSize : kBallSize;
    return make(world, position, kKindSpikeball, size, size);
}

Entity* Turret::create(GameWorld* world, Vec2 position, Vec2)
{
    return make(world, position, kKindTurret, kGadgetSize, kGadgetSize);
}

Entity* HomingTurret::create(GameWorld* world, Vec2 position, Vec2)
{
    return make(world, position, kKindHomingTurret, kGadgetSize, kGadgetSize);
}

Entity* WallBeam::create(GameWorld* world, Vec2 position, const std::string&, Vec2, bool)
{
    return make(world, position, kKindWallbeam, kGadgetSize, kGadgetSize);
}

// Walls take their size from the caller, unlike the gadgets with their fixed 40 by 40.
Entity* DestroyWall::create(GameWorld* world, Vec2 position, float width, float height, bool)
{
    return make(world, position, kKindDestroyWall, width, height);
}

Entity* DashWall::create(GameWorld* world, Vec2 position, float width, float height)
{
    return make(world, position, kKindDashWall, width, height);
}

Entity* Hookshot::create(GameWorld* world, Vec2 position, bool)
{
    return make(world, position, kKindHookshot, kGadgetSize, kGadgetSize);
}

