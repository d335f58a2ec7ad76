#pragma once
// The names the boss asks of its rig "boss": the skins of the four bosses, the
// bones its boxes and effects follow, its own animations besides the generic
// enemy set, and its attack event. tools/skelgen builds the sample rig from
// these lists and a test names whatever the rig in the data lacks.
// Header-only constants (the generator links none of the game).

inline constexpr const char* kBossRigName = "boss";
inline constexpr const char* kBossSkins[] = {"boss1", "boss2", "boss3", "boss4"};
inline constexpr const char* kBossBones[] = {"Head",   "L_Arm_Lower", "R_Arm_Lower", "L_Hand",
                                             "R_Hand", "Spine1",      "VFX_origin",  "VFX_warning"};
// The stomp and the smash raise it on their impact frames (a screen shake).
inline constexpr const char* kBossAttackEvent = "boss_attack";
// The flamethrower's arm overlay, on track 1: it keys only the arms.
inline constexpr const char* kBossArmOverlays[] = {"flamethrower_loop", "flamethrower_loop_idle"};
inline constexpr const char* kBossOwnAnims[] = {
    "turn_air",         "flamethrower_charge",   "flamethrower_loop",     "flamethrower_loop_idle",
    "flamethrower_recovery", "bullethell_attack_360", "bullethell_attack_360_air", "bullethell_attack",
    "bullethell_attack_air", "bullethell_charge", "bullethell_charge_air", "bullethell_recovery",
    "bullethell_recovery_air", "bulletrain_attack", "bulletrain_charge", "bulletrain_recovery",
    "dash_attack",      "dash_charge",           "dash_recovery",         "dash_recovery_quick",
    "fly",              "hover",                 "hover_back",            "kill",
    "laserbeam_attack", "laserbeam_charge",      "laserbeam_recovery",    "liftoff",
    "liftoff_startup",  "roar",                  "smash_attack",          "smash_attack_quick",
    "smash_charge",     "stomp_attack",          "stomp_charge",          "stomp_recovery",
    "stomp_recovery_quick", "summon",
};
