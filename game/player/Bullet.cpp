/*
 * Flies a shot one step at a time and settles what its hits do. The scan at the start of update()
 * reports touches to onHit(), which sorts each into guarded, harmless, refused or landed and tells
 * the subclass through onImpact(). A landed hit from a player's shot also spawns an effect and
 * feeds the player's combo tracker.
 */
#include "game/player/Bullet.h"


#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/world/HitboxComponent.h"
#include "game/world/IWorld.h"

namespace {

constexpr EntityKind kPlayerShotTargets = kCategoryEnemy | kCategoryHazard;
constexpr EntityKind kEnemyShotTargets = kCategoryPlayer;
constexpr int32_t    kBulletHitPriority = 1;
constexpr int32_t    kShotImpactEffect = 1; // hit-effect size "dir_sm"

// The scan hands over the bullet's own boxes that touched the target; whether
// one of them met a guard box of the target is tested here.
bool touchesGuard(const Entity& target, const std::vector<HitBox>& ownBoxes, Vec2 ownPosition)
{
    // A target without a hitbox counts as unguarded. Boxes are stored relative to their entity, so
    // both sides are shifted to world positions before they are compared.
    const HitboxComponent* theirs = target.hitbox();
    if (!theirs) return false;
    for (const HitBox& guard : theirs->boxes) {
        if (!HitBox::isGuard(guard)) continue;
        const Rect guardRect = guard.rect.offsetBy(target.position);
        for (const HitBox& own : ownBoxes)
            if (own.rect.offsetBy(ownPosition).intersects(guardRect)) return true;
    }
    return false;
}

} // namespace

Bullet::Bullet(IWorld* world, Vec2 position, Vec2 velocity, int32_t size, float range, int32_t damage,
               bool playerOwned)
    : Entity(world, position, float(size), float(size)),
      flightVelocity(velocity),
      range(range),
      damage(damage),
      playerOwned(playerOwned)
{
    auto boxes = std::make_unique<HitboxComponent>(this, this, playerOwned ? kPlayerShotTargets : kEnemyShotTargets,
                                                   0, kBulletHitPriority);
    // Relies on the component having created its first box already; front() on an empty list is
    // undefined.
    boxes->boxes.front().flags = kBoxAttack | kBoxBody;
    boxes->guardFirst = playerOwned;
    addComponent(std::move(boxes));
}

void Bullet::update(float dt)
{
    if (HitboxComponent* boxes = hitbox()) boxes->scanHits();
    // onHit() may have removed the bullet during the scan; going on could report a second impact
    // for the same shot.
    if (isRemoved()) return;
    // Range is charged before the move: at 200 units per second and dt 0.1, a range of 60 ends on
    // the third step, after two moves.
    range -= flightVelocity.length() * dt;
    // The contact of the last move: a solid, or the left, right or top edge of
    // the stage bounds.
    if (lastContact.touched || range <= 0.0f) {
        onImpact(nullptr);
        remove();
        return;
    }
    velocity += flightVelocity;
    ++frame;
    Entity::update(dt);
}

void Bullet::onImpact(Entity*) {}

DamageInfo Bullet::makeDamage() const
{
    if (!playerOwned) return DamageInfo();
    return DamageInfo::fromSource("shoot", HitImpact(impactBasicAir, kShotImpactEffect, flightVelocity.normalized()));
}

void Bullet::onHit(Entity& target, const std::vector<HitBox>& boxes)
{
    const DamageInfo info = makeDamage();
    const bool guarded = touchesGuard(target, boxes, position);
    // The guard test comes first, so a guarded hit never reaches applyHitTo(). Null tells
    // onImpact() that no target was struck, just as for a wall.
    if (guarded) {
        onImpact(nullptr);
    } else if (damage == 0) {
        onImpact(&target);
    } else if (!applyHitTo(this, target, info, damage)) {
        onImpact(nullptr);
    } else {
        onImpact(&target);
        if (playerOwned && world) {
            world->spawnHitImpactFx(position, flightVelocity.normalized(), info.impact.effect, false);
            Player* player = worldPlayer(*world);
            if (target.countsForCombo() && player) {
                player->recordComboHit(target, kShootComboHit, damage);
                ComboTracker& combo = player->comboTracker();
                combo.refreshHitChain();
                if (!player->isOnGround()) combo.onAirHit(world->frameCount());
                const auto* enemy = dynamic_cast<const Enemy*>(&target);
                // A flying enemy is airborne by nature, so only other enemies off the ground count
                // towards a juggle.
                if (enemy && !enemy->isOnGround() && !enemy->params().flying) combo.onBulletJuggle(world->frameCount());
            }
        }
    }
    // A flame stays alive here, so onImpact() can run several times in its life.
    if (!isFlame()) remove();
}
