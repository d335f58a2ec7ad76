#pragma once
// The shared animation definitions: the generic enemy animations (used by the
// enemy base class, the generic actions and the boss) and the player's. Enemy
// kinds add their own in their own files. Each table is one array tied to its
// enum; runs of consecutive entries (enemy deaths, player ground and air
// attacks) are indexed from their first entry.

#include <cstddef>

#include "engine/anim/AnimDef.h"

enum class EnemyAnim : int {
    Fallthru,
    Idle,
    Jump,
    Death0,
    Death1,
    Land,
    Spawn,
    StunBasic,
    StunFloat,
    Turn,
    Walking,
    WalkingBack,
    Count
};

enum class PlayerAnim : int {
    AbilityPickup,
    SpecialAirDown,
    SpecialAirUp,
    Air0,
    Air1,
    Air2,
    Crouch,
    CrouchLoop,
    CrouchStand,
    SpecialCrush,
    Dodge,
    DodgeBack,
    DodgeBackAir,
    DodgeAir,
    Death,
    DeathAir,
    HitstunAir,
    HitstunLauncher,
    Hitstun,
    SpecialDrill,
    Fall,
    JumpDouble,
    Idle,
    Jump,
    BounceBack,
    Land,
    GroundLaunch,
    LevelClearStart,
    LevelClearLoop,
    AreaIntro,
    AreaIntroBoss,
    Ground0,
    Ground1,
    Ground2,
    Ground3,
    Run,
    ShootFire,
    ShootStandpose,
    ShootAirpose,
    ShootRunpose,
    ShootRunposeBackward,
    SpecialUppercut,
    Super,
    SuperAir,
    Walk,
    Count
};

inline constexpr int kEnemyDeathAnimCount = 2;
inline constexpr int kPlayerGroundAttackAnimCount = 4;
inline constexpr int kPlayerAirAttackAnimCount = 3;

extern const AnimDef kEnemyAnimDefs[]; // EnemyAnim::Count entries
extern const AnimDef kPlayerAnimDefs[]; // PlayerAnim::Count entries

inline const AnimDef& enemyAnim(EnemyAnim a) { return kEnemyAnimDefs[size_t(a)]; }
inline const AnimDef& playerAnim(PlayerAnim a) { return kPlayerAnimDefs[size_t(a)]; }

// index 0 .. kEnemyDeathAnimCount - 1
inline const AnimDef& enemyDeathAnim(int index) { return kEnemyAnimDefs[size_t(EnemyAnim::Death0) + size_t(index)]; }
// index 0 .. kPlayerGroundAttackAnimCount - 1
inline const AnimDef& playerGroundAttackAnim(int index)
{
    return kPlayerAnimDefs[size_t(PlayerAnim::Ground0) + size_t(index)];
}
// index 0 .. kPlayerAirAttackAnimCount - 1
inline const AnimDef& playerAirAttackAnim(int index) { return kPlayerAnimDefs[size_t(PlayerAnim::Air0) + size_t(index)]; }
