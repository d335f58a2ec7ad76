#include "game/objects/TrapServices.h"

#include "game/world/Entity.h"
#include "game/world/GameWorld.h"
#include "game/world/Solid.h"

namespace {

constexpr float kNotRising = -0.001f; // vertical speed, units per second

} // namespace

bool isPlayerStandingOn(const Solid* solid, const Entity* entity)
{
    return solid && entity && entity->world && entity->world->isActive() && entity->isStandingOn(*solid) &&
           entity->lastVelocity.y >= kNotRising;
}

bool tryDashPad(GameWorld&, Player&, int32_t, bool) { return false; }

bool tryJumpPad(GameWorld&, Player&, int32_t& side)
{
    side = 0;
    return false;
}

bool tryDashPortal(GameWorld&, Entity&, int32_t) { return false; }

bool dashBreakWalls(GameWorld&, Entity&, int32_t) { return false; }
