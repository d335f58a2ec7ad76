#pragma once
// The named tricks the combo pays for: kills by weight class, kill streaks,
// bullets eaten, long hit chains, air time, multi-hit attacks, juggles and
// parries. Each bonus is one constant handed by reference to
// ComboTracker::addBonus or Player::addStyleBonus.
//
// A bonus given again within one combo is worth its repeat factor for that
// award (the last factor repeats); a factor below 1 scales points and style
// down, each to at least 1. The four enemy kill bonuses share one key, so they
// count together and share one line of the combo's bonus list.

#include <cstdint>
#include <string>
#include <vector>

struct StyleBonusDef {
    std::string        key;
    int64_t            points = 0;
    int32_t            style = 0;
    int32_t            hold = 0;      // steps the bonus keeps the combo from timing out
    std::vector<float> repeatFactors; // value of the 1st, 2nd ... award in one combo; the last repeats
};

// Repeat factors.
inline const std::vector<float> kFalloffGradual = {1.0f, 0.75f, 0.75f, 0.75f, 0.75f, 0.5f, 0.5f, 0.25f, 0.1f};
inline const std::vector<float> kFalloffNone = {1.0f};
inline const std::vector<float> kFalloffSteep = {1.0f, 0.75f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.1f, 0.0f};

// The killing blow on an enemy, by weight class.
inline const StyleBonusDef kStyleBonusKillLight{"enemy_kill", 25, 4, 10, kFalloffNone};
inline const StyleBonusDef kStyleBonusKillMedium{"enemy_kill", 50, 12, 15, kFalloffNone};
inline const StyleBonusDef kStyleBonusKillHeavy{"enemy_kill", 100, 24, 20, kFalloffNone};
inline const StyleBonusDef kStyleBonusKillBoss{"enemy_kill", 400, 40, 30, kFalloffNone};

// Kills in one combo.
inline const StyleBonusDef kStyleBonusKillStreak5{"kill_streak_5", 100, 20, 0, kFalloffNone};
inline const StyleBonusDef kStyleBonusKillStreak10{"kill_streak_10", 400, 40, 0, kFalloffNone};
inline const StyleBonusDef kStyleBonusKillStreak20{"kill_streak_20", 1000, 80, 0, kFalloffNone};
inline const StyleBonusDef kStyleBonusKillStreak50{"kill_streak_50", 3000, 150, 0, kFalloffNone};

// Every enemy bullet a dash eats, and bullets eaten in one combo.
inline const StyleBonusDef kStyleBonusBulletEater{"bullet_eater", 10, 5, 0, kFalloffSteep};
inline const StyleBonusDef kStyleBonusBulletEater5{"bullet_eater_5", 75, 10, 0, kFalloffNone};
inline const StyleBonusDef kStyleBonusBulletEater10{"bullet_eater_10", 150, 15, 0, kFalloffNone};
inline const StyleBonusDef kStyleBonusBulletEater20{"bullet_eater_20", 300, 20, 0, kFalloffNone};

// A dash that evades an enemy's attack.
inline const StyleBonusDef kStyleBonusParry{"parry", 15, 10, 0, kFalloffSteep};

// A hit chain closing with 5, 10, 20, 40 or 50 hits or more (paid as a score
// popup, not listed).
inline const StyleBonusDef kStyleBonusHitCounter5{"hitCounter_5", 50, 5, 0, kFalloffGradual};
inline const StyleBonusDef kStyleBonusHitCounter10{"hitCounter_10", 100, 15, 0, kFalloffGradual};
inline const StyleBonusDef kStyleBonusHitCounter20{"hitCounter_20", 250, 40, 0, kFalloffNone};
inline const StyleBonusDef kStyleBonusHitCounter40{"hitCounter_40", 500, 80, 0, kFalloffNone};
inline const StyleBonusDef kStyleBonusHitCounter50{"hitCounter_50", 1000, 150, 0, kFalloffNone};

// Air hits spanning 150 and 300 steps of one air time.
inline const StyleBonusDef kStyleBonusAirTime1{"air_attack_time_1", 200, 40, 0, kFalloffGradual};
inline const StyleBonusDef kStyleBonusAirTime2{"air_attack_time_2", 300, 50, 0, kFalloffGradual};
// The first hit of the third aerial dash of one air time.
inline const StyleBonusDef kStyleBonusAerialDashMax{"aerial_dash_max", 200, 40, 0, kFalloffGradual};

// One attack reaching its n-th enemy (ComboTracker::onAttackHitEnemy).
inline const StyleBonusDef kStyleBonusPunch3{"attackBonus_punch3", 200, 40, 0, kFalloffGradual};
inline const StyleBonusDef kStyleBonusSlam{"attackBonus_slam", 150, 30, 0, kFalloffGradual};
inline const StyleBonusDef kStyleBonusLauncher{"attackBonus_launcher", 150, 30, 0, kFalloffGradual};
inline const StyleBonusDef kStyleBonusDrill{"attackBonus_drill", 200, 40, 0, kFalloffGradual};
inline const StyleBonusDef kStyleBonusSpin{"attackBonus_spin", 200, 40, 0, kFalloffGradual};
inline const StyleBonusDef kStyleBonusCrush{"attackBonus_crush", 300, 50, 0, kFalloffGradual};
inline const StyleBonusDef kStyleBonusSuper{"attackBonus_super", 150, 30, 0, kFalloffGradual};

// Player bullets juggling an airborne enemy for 80 steps.
inline const StyleBonusDef kStyleBonusBulletJuggle{"bulletJuggle", 50, 10, 0, kFalloffGradual};

// The enemy kill bonus of a weight class (light for a class outside 0..3).
const StyleBonusDef& enemyKillBonus(int32_t weight);

// The current language's caption of a bonus key or of an attack name the
// combo's hit list carries ("punch0" ... "shoot"); "" for any other key.
std::string styleBonusCaption(const std::string& key);
