#pragma once
// How a blow lands. The attacker describes it with a HitImpact (a kind, the
// size of its hit effect, a direction and a push) inside a DamageInfo and hands
// that, with an amount, to the victim's hit points (applyHitTo). The tables
// here say what each impact kind asks of the world (hit-pause, screen shake),
// how far it shoves, what a thrown enemy passes on, and how an enemy's weight
// and current action reduce it (Enemy::filterImpact). The reactions themselves
// belong to the player, the enemies and the effects.

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"
#include "game/world/EntityKind.h"
#include "game/world/ScreenShake.h"

class Entity;
class IWorld;

// Impact kinds.
enum ImpactKind : int32_t {
    impactNone = 0,
    impactLauncher = 1,
    impactSlam = 2,
    impactWallBounce = 3,
    impactFloorBounce = 4,
    impactForward = 5,
    impactBlast = 6,
    impactHop = 7,
    impactHopBack = 8,
    impactHop2 = 9,
    impactBasic = 10,
    impactBasicBack = 11,
    impactBasicAir = 12,
    impactKindCount = 13,
};

// Enemy weight classes and action states, as the impact rules read them.
inline constexpr int32_t kWeightLight = 0;
inline constexpr int32_t kWeightMedium = 1;
inline constexpr int32_t kWeightHeavy = 2;
inline constexpr int32_t kWeightBoss = 3;

// A hit-pause request: pause this many steps after waiting delay steps.
struct HitPauseRequest {
    int32_t pauseFrames = 0;
    int32_t delayFrames = 0;
};

struct HitImpact {
    int32_t kind = impactNone;
    int32_t effect = 0; // hit-effect size 0..6 ("none", "dir_sm", ... "omni")
    int32_t sign = 0;   // +1 or -1
    Vec2    push;
    bool    flag = false;

    HitImpact() = default;
    // The sign follows the push: +1 when push.x >= 0.
    HitImpact(int32_t kind, int32_t effect, Vec2 push);
    static HitImpact withSign(int32_t kind, int32_t effect, int32_t sign);
    static HitImpact withSignAndPush(int32_t kind, int32_t effect, int32_t sign, Vec2 push);
    static HitImpact none() { return HitImpact(); }

    // The hit-pause the kind asks for.
    HitPauseRequest feedbackPreset() const;
    // The screen shake the kind asks for.
    ShakeAmount    launchVelocity() const;
};

struct DamageInfo {
    bool        fromAttack = false;
    std::string source;   // attack or damage-source name ("punch0", "shoot", ...)
    HitImpact   impact;
    int32_t     hurtKind = 0; // 0 normal, 1 launching hit; the damage is the separate amount

    DamageInfo() = default;
    // No source, no impact, the value as the hurt kind.
    explicit DamageInfo(int32_t hurtKind);
    // From an attack: the source and the impact (its flag is not copied), hurt kind 0.
    static DamageInfo fromSource(const std::string& source, const HitImpact& impact);
};

// The value of a kind name ("launcher" ...); 10 ("basic") for any other text.
int32_t     impactKindFromName(const std::string& name);
// The name of a kind; "" outside 0..12.
std::string impactKindName(int32_t kind);
// The kinds that throw the victim (1 to 6 and 9).
bool        isKnockbackImpact(const HitImpact& impact);
// What a thrown enemy passes on when it crashes into another (0: nothing).
int32_t     chainImpactKind(int32_t kind);
// What a heavy enemy takes of a class-5 hit.
int32_t     reducedImpactKind(int32_t kind);
// How far the impact shoves the victim sideways, signed by its direction.
Vec2        impactPushOffset(const HitImpact& impact);
// How much of a knock-back an enemy of the weight class takes.
float       weightKnockbackFactor(int32_t weight);

// The applied flag of the target's hit points' applyDamage; false without hit points.
bool applyHitTo(Entity* source, Entity& target, const DamageInfo& info, int32_t amount);
// Pushes every active entity within radius of centre (inclusive) away from it;
// grounded ones only sideways. Skips the source, frozen entities, bullets,
// enemies not in an active state and, with a mask, entities not of it.
bool applyImpactForce(IWorld& world, const Entity* source, Vec2 centre, float radius, float strength,
                      EntityKind mask);

// Attack source names.
inline constexpr const char* kAttackPunch0 = "punch0";
inline constexpr const char* kAttackPunch1 = "punch1";
inline constexpr const char* kAttackPunch2 = "punch2";
inline constexpr const char* kAttackPunch3 = "punch3";
inline constexpr const char* kAttackAirPunch0 = "airpunch0";
inline constexpr const char* kAttackAirPunch1 = "airpunch1";
inline constexpr const char* kAttackAirPunch2 = "airpunch2";
inline constexpr const char* kAttackLauncher = "launcher";
inline constexpr const char* kAttackTrap = "trap";

// Screen-shake presets (strength 1), from small to huge.
inline constexpr ShakeAmount kShake01{0.1f, 1.0f};
inline constexpr ShakeAmount kShake02{0.2f, 1.0f};
inline constexpr ShakeAmount kShake04{0.4f, 1.0f};
inline constexpr ShakeAmount kShake05{0.5f, 1.0f};
inline constexpr ShakeAmount kShake06{0.6f, 1.0f};
inline constexpr ShakeAmount kShake07{0.7f, 1.0f};
inline constexpr ShakeAmount kShake08{0.8f, 1.0f};
inline constexpr ShakeAmount kShake12{1.2f, 1.0f};
inline constexpr ShakeAmount kShake15{1.5f, 1.0f};
inline constexpr ShakeAmount kShake16{1.6f, 1.0f};
inline constexpr ShakeAmount kShake20{2.0f, 1.0f};

inline constexpr Vec2  kImpactOffsetUp{0.0f, -10.0f};
inline constexpr Vec2  kImpactOffsetDown{0.0f, 10.0f};
inline constexpr float kAngle30 = 0.5235988f; // radians
inline constexpr float kAngle60 = 1.0471976f;
inline constexpr float kAngle90 = 1.5707964f;
