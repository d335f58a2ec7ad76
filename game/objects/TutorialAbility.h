#pragma once
// The abilities the tutorial teaches, by id. The world keeps one tutorial
// record per id; the player marks an ability performed when it does it
// (GameWorld::setStatFlag), and tutorial cues and prompts name them.

#include <cstdint>
#include <iterator>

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
