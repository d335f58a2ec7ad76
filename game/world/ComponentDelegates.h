#pragma once
// The interfaces through which components call their owner back. An entity
// kind inherits those it needs; a component without a delegate skips the calls
// (and for hit points removes its owner when they run out).

#include <vector>

#include "engine/core/Rect.h"

class Entity;
struct DamageInfo;
struct DamageResult;
struct HitBox;

class ActivationDelegate {
public:
    virtual ~ActivationDelegate() = default;
    // Once, when the world first moves the entity from a dormant list into play.
    virtual void onActivated() = 0;
    // The rect the activation tests look at.
    virtual Rect activationRect() = 0;
};

class HitboxDelegate {
public:
    virtual ~HitboxDelegate() = default;
    // The own attack boxes that touched the target this pass (a box once per
    // overlapping pair, so a box that meets two of its boxes is listed twice).
    virtual void onHit(Entity& target, const std::vector<HitBox>& boxes) = 0;
};

class HitpointsDelegate {
public:
    virtual ~HitpointsDelegate() = default;
    virtual void onDamaged(Entity* source, const DamageInfo& info, const DamageResult& result, int amount);
    virtual void onDamageRefused(Entity* source, const DamageInfo& info);
    virtual bool canTakeDamage(Entity* source, const DamageInfo& info, int amount);
    // False: the hit lands but costs no hit points.
    virtual bool damageApplies(Entity* source, const DamageInfo& info, int amount);
    // At 0 hit points; removes the owner unless overridden.
    virtual void onKilled(Entity& owner);
};

class TargetableDelegate {
public:
    virtual ~TargetableDelegate() = default;
    // True while the entity is a target of the player's aim and lock-on.
    virtual bool targetClass() = 0;
};
