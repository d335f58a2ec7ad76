/*
 * Takes damage off an entity's hit points and lets an optional delegate steer each stage. The
 * delegate's default methods accept every hit at full cost and remove the owner on death, which
 * matches having no delegate.
 */
#include "game/world/HitpointsComponent.h"

#include <cstdint>

#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"
#include "game/world/HitImpact.h"

void HitpointsDelegate::onDamaged(Entity*, const DamageInfo&, const DamageResult&, int) {}
void HitpointsDelegate::onDamageRefused(Entity*, const DamageInfo&) {}
bool HitpointsDelegate::canTakeDamage(Entity*, const DamageInfo&, int) { return true; }
bool HitpointsDelegate::damageApplies(Entity*, const DamageInfo&, int) { return true; }
void HitpointsDelegate::onKilled(Entity& owner) { owner.remove(); }

HitpointsComponent::HitpointsComponent(Entity* owner, int32_t hp_, HitpointsDelegate* delegate_)
    : Component(owner), hp(hp_), maxHp(hp_), delegate(delegate_)
{
}

DamageResult HitpointsComponent::applyDamage(Entity* source, const DamageInfo& info, int32_t amount)
{
    if (owner_->isRemoved()) return {};
    if (delegate && !delegate->canTakeDamage(source, info, amount)) {
        delegate->onDamageRefused(source, info);
        return {};
    }
    // The hit still counts as applied, and onDamaged is still called, with amount 0.
    if (delegate && !delegate->damageApplies(source, info, amount)) amount = 0;
    // In 64 bits: a huge amount must not wrap the hit points around.
    const int64_t left = int64_t(hp) - int64_t(amount);
    hp = int32_t(left < INT32_MIN ? INT32_MIN : (left > INT32_MAX ? INT32_MAX : left));
    const DamageResult result{true, hp <= 0, 1};
    // The delegate sees hit points before they are set to 0: 3 less 10 shows as -7.
    if (delegate) delegate->onDamaged(source, info, result, amount);
    // Read again because onDamaged may have changed hp; result keeps the earlier verdict.
    if (hp <= 0) {
        hp = 0;
        if (delegate) {
            delegate->onKilled(*owner_);
        } else {
            owner_->remove();
        }
    }
    return result;
}
