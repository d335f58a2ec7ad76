// IWorld: the trap solids' services for the player's movement. A dash on a
// dash pad becomes a forced move along the pad's surface; a jump from a jump
// pad a launch away from it; a dash into a portal a jump through the wall;
// a dash into dash walls breaks them.

#include "game/objects/TrapServices.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/MathUtil.h"
#include "game/objects/DashPortal.h"
#include "game/objects/TrapBlock.h"
#include "game/player/Player.h"
#include "game/tables/SoundDefs.h"
#include "game/world/Entity.h"
#include "game/world/IWorld.h"
#include "game/world/Solid.h"

namespace {

constexpr float   kNotRising         = -0.001f; // vertical speed, units per second
constexpr int32_t kForcedMoveJump    = 1;
constexpr int32_t kForcedMoveDash    = 2;
constexpr float   kPortalProbeX      = 2.0f;   // world units the probe reaches past the box's sides
constexpr float   kPortalProbeY      = 8.0f;   // and falls short of its top and bottom
constexpr float   kPadColourProbe    = 20.0f;  // below the pad's bottom
constexpr float   kWallBreakReach    = 8.0f;
const Vec2        kFlatNormal(0.0f, -1.0f);

// The pad's upward normal: the slope's, else straight up.
Vec2 padNormal(const Solid& pad) { return pad.isSloped() ? pad.surfaceNormal() : kFlatNormal; }

// The first pad of the kind the player stands on, not rising.
Solid* padUnder(const IWorld& world, SolidKind kind, const Entity& player)
{
    for (const auto& solid : world.solids())
        if (solid->typeId() == kind && isPlayerStandingOn(solid.get(), &player)) return solid.get();
    return nullptr;
}

} // namespace

bool isPlayerStandingOn(const Solid* solid, const Entity* entity)
{
    return solid && entity && entity->world && entity->world->isActive() && entity->isStandingOn(*solid) &&
           entity->lastVelocity.y >= kNotRising;
}

bool IWorld::tryDashPad(Player& player, int32_t dashDir, bool starting)
{
    const Solid* pad = padUnder(*this, kSolidDashpad, player);
    if (!pad) return false;
    const Vec2 n = padNormal(*pad);
    const Vec2 along(-n.y, n.x);
    Vec2       push = along * (kDashPadSpeed * float(dashDir));
    push.y = std::min(push.y, 0.0f); // never down the slope
    player.startForcedMove(kForcedMoveDash, push, kDashPadFrames);
    if (starting) Audio::play(sndDashpadDash, Audio::positionFromWorld(this, player.position));
    return true;
}

bool IWorld::tryJumpPad(Player& player, int32_t& side)
{
    side = 0;
    const Solid* pad = padUnder(*this, kSolidJumppad, player);
    if (!pad) return false;
    Vec2 launch = padNormal(*pad) * kJumpPadSpeed;
    launch.x *= kJumpPadStretchX;
    player.startForcedMove(kForcedMoveJump, launch, kJumpPadFrames);
    if (pad->isSloped()) side = pad->slopeKind() == kSlopeDown ? 1 : -1;
    Audio::play(sndJumppadJump, Audio::positionFromWorld(this, player.position));
    return true;
}

bool IWorld::tryDashPortal(Entity& entity, int32_t dashDir)
{
    const Rect box = entity.collisionBox();
    const Rect probe(box.x - kPortalProbeX, box.y + kPortalProbeY, box.w + 2.0f * kPortalProbeX,
                     box.h - 2.0f * kPortalProbeY);
    for (const auto& solid : solids()) {
        if (solid->typeId() != kSolidDashportal) continue;
        const Rect& r = solid->rect();
        if (!r.intersects(probe) || !sameSign(r.centre().x - entity.position.x, float(dashDir))) continue;

        // Fit the box into the portal's height first; a ceiling or floor that
        // stops the move keeps the entity on this side.
        auto fits = [&] {
            const Rect b = entity.collisionBox();
            return b.y >= r.y && b.bottom() <= r.bottom();
        };
        if (!fits()) {
            const Rect b = entity.collisionBox();
            if (r.y > b.y) entity.move({0.0f, r.y - b.y + 1.0f});
            else if (b.bottom() >= r.bottom()) entity.move({0.0f, -(b.bottom() - r.bottom() + 0.01f)});
            if (!fits()) return false;
        }
        entity.position.x += (entity.width * 0.5f + r.w + kPortalClearance) * float(dashDir);
        static_cast<DashPortal*>(solid.get())->activate();
        return true;
    }
    return false;
}

bool IWorld::dashBreakWalls(Entity& entity, int32_t dashDir)
{
    const Rect probe = entity.collisionBox().inflated(kWallBreakReach);
    bool       broke = false;
    for (Entity* e : entities().items()) {
        if (e->isRemoved() || !e->isOfKind(kKindDashWall)) continue;
        auto* wall = static_cast<TrapBlock*>(e);
        if (!wall->collisionBox().intersects(probe) || !sameSign(entity.offsetTo(*wall).x, float(dashDir))) continue;
        if (!wall->solid || !wall->solid->standing) continue;
        wall->solid->standing = false;
        broke = true;
    }
    return broke;
}

int32_t IWorld::padColourIndexBelow(const Solid& pad) const
{
    const Vec2 probe(pad.rect().centre().x, pad.rect().bottom() + kPadColourProbe);
    for (const auto& solid : solids()) {
        if (solid->typeId() != kSolidBasic || solid->isOneWay() || solid->paletteIndex() == -1) continue;
        if (solid->rect().containsPoint(probe)) return solid->paletteIndex();
    }
    return -1;
}
