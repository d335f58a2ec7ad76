/*
 * Answers what an impact kind does by looking it up in one constant table, and delivers blows to
 * entities. Lookups by kind go through impactInfo, which gives null outside the table, and each
 * caller then supplies its own fallback. For a blow, DamageInfo::fromSource packs the impact and
 * applyHitTo hands it to the victim's hit points, while applyImpactForce pushes entities around a
 * point without touching hit points. Nothing here keeps changing state, so a lookup never depends
 * on earlier calls.
 */
#include "game/world/HitImpact.h"

#include <iterator>
#include <vector>

#include "game/world/Entity.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/IWorld.h"

namespace {

// Everything the game knows of one impact kind, by kind.
struct ImpactKindInfo {
    const char*     name;
    HitPauseRequest hitPause;
    float           shakeAmount;  // trauma, strength 1
    bool            knockback;    // throws the victim
    int32_t         chain;        // passed on by a thrown enemy; 0 none
    float           pushOffset;   // units along the impact's direction
    int32_t         reduced;      // what a heavy enemy takes of a class-5 hit
};

// The row number is the kind's value, so the rows must stay in the order of ImpactKind. Following
// the chain column from forward gives launcher, hop, basicAir and then none, so a passed-on impact
// weakens until it ends.
constexpr ImpactKindInfo kImpactKinds[] = {
    {"none", {0, 0}, 0.0f, false, impactNone, 0.0f, impactNone},
    {"launcher", {3, 0}, 0.4f, true, impactHop, 24.0f, impactBasic},
    {"slam", {3, 0}, 0.4f, true, impactHop, 0.0f, impactBasic},
    {"wallBounce", {0, 0}, 0.2f, true, impactHop, 0.0f, impactBasic},
    {"floorBounce", {0, 0}, 0.2f, true, impactHop, 0.0f, impactBasic},
    {"forward", {6, 0}, 0.8f, true, impactLauncher, 48.0f, impactBasic},
    {"blast", {6, 0}, 0.8f, true, impactLauncher, 24.0f, impactBasic},
    {"hop", {0, 0}, 0.2f, false, impactBasicAir, 24.0f, impactBasic},
    {"hopBack", {0, 0}, 0.2f, false, impactBasicAir, -24.0f, impactBasicBack},
    {"hop2", {0, 0}, 0.4f, true, impactBasicAir, 24.0f, impactBasic},
    {"basic", {0, 0}, 0.1f, false, impactNone, 0.0f, impactBasic},
    {"basicBack", {0, 0}, 0.1f, false, impactNone, 0.0f, impactBasicBack},
    {"basicAir", {0, 0}, 0.1f, false, impactNone, 0.0f, impactBasic},
};
// This checks only the number of rows; two swapped rows would still compile.
static_assert(std::size(kImpactKinds) == size_t(impactKindCount), "one row per impact kind");

// Kinds outside the table fall into the default row: no pause, no shake, no push.
const ImpactKindInfo* impactInfo(int32_t kind)
{
    // A kind is a plain int32_t and can hold any value, so it is checked before it indexes the
    // table.
    if (kind < 0 || kind >= impactKindCount) return nullptr;
    return &kImpactKinds[kind];
}

} // namespace

HitImpact::HitImpact(int32_t kind_, int32_t effect_, Vec2 push_)
    : kind(kind_), effect(effect_), sign(push_.x >= 0.0f ? 1 : -1), push(push_)
{
}

HitImpact HitImpact::withSign(int32_t kind, int32_t effect, int32_t sign)
{
    return withSignAndPush(kind, effect, sign, Vec2(float(sign), 0.0f));
}

HitImpact HitImpact::withSignAndPush(int32_t kind, int32_t effect, int32_t sign, Vec2 push)
{
    // Starting from the default impact leaves flag false. The sign is stored as given and not
    // compared with push.x.
    HitImpact impact;
    impact.kind = kind;
    impact.effect = effect;
    impact.sign = sign;
    impact.push = push;
    return impact;
}

HitPauseRequest HitImpact::feedbackPreset() const
{
    const ImpactKindInfo* info = impactInfo(kind);
    return info ? info->hitPause : HitPauseRequest{};
}

ShakeAmount HitImpact::launchVelocity() const
{
    const ImpactKindInfo* info = impactInfo(kind);
    return {info ? info->shakeAmount : 0.0f, 1.0f};
}

DamageInfo::DamageInfo(int32_t hurtKind_) : hurtKind(hurtKind_) {}

DamageInfo DamageInfo::fromSource(const std::string& source, const HitImpact& impact)
{
    DamageInfo info;
    info.fromAttack = true;
    info.source = source;
    // The sign is handed over explicitly, since deriving it from the push could turn an impact
    // whose sign and push differ.
    info.impact = HitImpact::withSignAndPush(impact.kind, impact.effect, impact.sign, impact.push);
    return info;
}

int32_t impactKindFromName(const std::string& name)
{
    // The match is exact and starts at 0, so "none" gives impactNone, while an empty or misspelt
    // name falls through to impactBasic.
    for (int32_t k = 0; k < impactKindCount; ++k) {
        if (name == kImpactKinds[k].name) return k;
    }
    return impactBasic;
}

std::string impactKindName(int32_t kind)
{
    const ImpactKindInfo* info = impactInfo(kind);
    return info ? info->name : "";
}

bool isKnockbackImpact(const HitImpact& impact)
{
    const ImpactKindInfo* info = impactInfo(impact.kind);
    return info && info->knockback;
}

int32_t chainImpactKind(int32_t kind)
{
    const ImpactKindInfo* info = impactInfo(kind);
    return info ? info->chain : impactNone;
}

// Unlike chainImpactKind, a kind outside the table becomes impactBasic here, not impactNone.
int32_t reducedImpactKind(int32_t kind)
{
    if (kind == impactNone) return impactNone;
    const ImpactKindInfo* info = impactInfo(kind);
    return info ? info->reduced : impactBasic;
}

Vec2 impactPushOffset(const HitImpact& impact)
{
    const ImpactKindInfo* info = impactInfo(impact.kind);
    // The sign mirrors the offset: hopBack with sign 1 gives -24, with sign -1 it gives 24. Unlike
    // the push, this depends on the kind and sign alone.
    return {info ? info->pushOffset * float(impact.sign) : 0.0f, 0.0f};
}

float weightKnockbackFactor(int32_t weight)
{
    switch (weight) {
        case kWeightMedium: return 0.8f;
        case kWeightHeavy: return 0.6f;
        case kWeightBoss: return 0.2f;
        default: return 1.0f;
    }
}

bool applyHitTo(Entity* source, Entity& target, const DamageInfo& info, int32_t amount)
{
    HitpointsComponent* hp = target.hitpoints();
    if (!hp) return false;
    // True also when the delegate let the hit land without cost, so it does not prove that hit
    // points fell.
    return hp->applyDamage(source, info, amount).applied;
}

bool applyImpactForce(IWorld& world, const Entity* source, Vec2 centre, float radius, float strength,
                      EntityKind mask)
{
    // A copy: a push-back never changes the list, but the caller may be iterating it.
    const std::vector<Entity*> entities = world.entities().items();
    for (Entity* e : entities) {
        if (e == source || e->isFrozen()) continue;
        // A mask of 0 switches this filter off.
        if (mask != 0 && !e->isOfKind(mask)) continue;
        if (e->isOfKind(kCategoryEnemy) && !e->pushedByImpacts()) continue;
        if (e->isOfKind(kKindBullet)) continue;
        const Vec2 d = centre - e->position;
        if (d.lengthSquared() > radius * radius) continue;
        // d points from the entity to the centre, so it is negated. With centre (100, 50), an
        // entity at (130, 90), radius 50 and strength 10, d is (-30, -40), just within reach, and
        // the push is (6, 8), or (6, 0) on the ground.
        Vec2 push = -d.normalized() * strength;
        if (e->isOnGround()) push.y = 0.0f;
        e->addPushBack(push);
    }
    return false;
}
