#pragma once
// The abilities the tutorial teaches, by id. The world keeps one tutorial
// record per id; the player marks an ability performed when it does it
// (IWorld::completeTip), and tutorial cues and prompts name them.

#include <cstdint>
#include <iterator>
#include <string>

enum TutorialAbility : int32_t {
    kTutorialMove = 0,
    kTutorialPunch = 1,
    kTutorialPunchCombo = 2,
    kTutorialLauncher = 3,
    kTutorialShoot = 4,
    kTutorialShootLockon = 5,
    kTutorialJump = 6,
    kTutorialFallThru = 7,
    kTutorialHoverJump = 8,
    kTutorialDashEnemies = 9,
    kTutorialDashExtended = 10,
    kTutorialDashBulletEater = 11,
    kTutorialSpecialDrill = 12,
    kTutorialSpecialSpin = 13,
    kTutorialSpecialDash = 14,
    kTutorialSpecialCrush = 15,
    kTutorialSuper = 16,
    kTutorialAbilityCount = 17,
};

inline constexpr const char* kTutorialAbilityNames[] = {
    "move",         "punch",         "punch_combo",  "launcher",          "shoot",         "shoot_lockon",
    "jump",         "fall_thru",     "hover_jump",   "dash_enemies",      "dash_extended", "dash_bullet_eater",
    "special_drill", "special_spin", "special_dash", "special_crush",     "super",
};
static_assert(std::size(kTutorialAbilityNames) == size_t(kTutorialAbilityCount), "one name per tutorial ability");

// The tips the game completes: the player's own moves mark these done, through
// IWorld::completeTip, which takes no other. A "wait tutorial" on any other
// tip would hold for ever while tips are on (the level checker refuses one).
inline constexpr TutorialAbility kCompletableTips[] = {
    kTutorialMove,       kTutorialJump,        kTutorialFallThru,
    kTutorialHoverJump,  kTutorialDashEnemies, kTutorialDashBulletEater,
};

constexpr bool isCompletableTip(int32_t id)
{
    for (TutorialAbility tip : kCompletableTips)
        if (tip == id) return true;
    return false;
}

// The id of an ability name (exact, case-sensitive); "punch_combo" (2), with a
// log line naming it, for a name that is none of them.
int32_t     abilityIdFromName(const std::string& name);
// The name of an id; empty outside 0..16.
std::string abilityName(int32_t id);
// The name is one of the seventeen (the level checker refuses others).
bool        isAbilityName(const std::string& name);
