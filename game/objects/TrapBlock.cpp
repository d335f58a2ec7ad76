/*
 * Gives walls their hitbox, activation and hit points, and ties their being hit to a separate
 * solid that does the blocking. onLevelStart hands that solid to the world and keeps a pointer to
 * it; update then reads its standing flag each step. Before onLevelStart there is no solid, so the
 * wall counts as down and takes no hits.
 */
#include "game/objects/TrapBlock.h"

#include <memory>
#include <string>

#include "game/world/ActivationComponent.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/IWorld.h"

namespace {

constexpr EntityKind kTrapBlockAttackers = kCategoryPlayer | kCategoryProjectile; // 36
constexpr int32_t    kTrapBlockPriority  = 3;
constexpr float      kOuterBodyGrowth    = 1.0f; // world units: the second body box

} // namespace

TrapBlock::TrapBlock(IWorld* world, Vec2 position, float width, float height)
    : Entity(world, position, width, height)
{
    auto hitbox = std::make_unique<HitboxComponent>(this, this, 0, kTrapBlockAttackers, kTrapBlockPriority);
    // The solid fills the collision box, so a body stopped by it would at best touch a box of
    // equal size; the growth lets the two overlap.
    hitbox->boxes.push_back({kBoxBody, Rect::centredOn(vec2Zero, width, height).inflated(kOuterBodyGrowth), 1});
    addComponent(std::move(hitbox));
    addComponent(std::make_unique<ActivationComponent>(this, 3, 2, nullptr));
    addComponent(std::make_unique<HitpointsComponent>(this, 1, this));
}

void TrapBlock::onLevelStart()
{
    // Keeps a repeated call from adding a second solid, which would leave the first one in the
    // world with no wall to switch it.
    if (!world || solid) return;
    auto made = std::make_unique<SolidTrapBlock>(world, collisionBox());
    made->name = "solid_trap_block_" + std::to_string(id());
    solid = static_cast<SolidTrapBlock*>(world->addSolid(std::move(made)));
}

void TrapBlock::update(float dt)
{
    if (HitboxComponent* h = hitbox()) {
        // The mask is set before the scan, so a solid that went down since the last step already
        // lets hits pass in this one.
        h->attackerMask = isStanding() ? kTrapBlockAttackers : 0;
        h->scanHits();
    }
    Entity::update(dt);
}
