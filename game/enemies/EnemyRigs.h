#pragma once
// The names every enemy rig must have: the animations of the generic actions,
// the alert icons' bone and the spawn's landing event, and per rig the
// animations of the kind's own actions. tools/skelgen builds the sample rigs
// from these lists and a test names whatever a rig in the data lacks; kinds
// add their rows as they arrive. Header-only constants (the generator links
// none of the game).

#include <cstddef>
#include <iterator>

// The generic actions' animations, as the shared animation table names them.
inline constexpr const char* kEnemyGenericAnims[] = {
    "fallthru", "idle", "jump", "death0", "death1", "land",
    "spawn", "stun_basic", "stun_float", "turn", "walking", "walking_back",
};
inline constexpr const char* kEnemyWarningBone = "VFX_warning";
// Raised on the landing frame of "spawn".
inline constexpr const char* kEnemySpawnLandEvent = "enemy_spawn_land";

inline constexpr const char* kGruntOwnAnims[] = {"charge", "attack", "recovery"};
inline constexpr const char* kBlasterOwnAnims[] = {"charge", "attack"};
inline constexpr const char* kChargerOwnAnims[] = {"charge"};
inline constexpr const char* kRollyOwnAnims[] = {"charge", "attack", "recovery"};
inline constexpr const char* kPokeyOwnAnims[] = {"spin", "spike", "spike_fromspin", "kill", "charge"};
// The aims only turn the head: they play on a track over the actions'.
inline constexpr const char* kTurretheadOwnAnims[] = {"aim_up",       "aim_forward",    "aim_down",
                                                      "shoot_charge", "shoot_attack",   "shoot_recovery",
                                                      "blast_charge", "blast_attack"};
inline constexpr const char* kTankOwnAnims[] = {"shoot_charge", "shoot_attack", "smash_charge", "smash_attack"};
inline constexpr const char* kSmasherOwnAnims[] = {"smash", "charge_startup", "charge_run", "charge_jump",
                                                   "charge_slam"};
inline constexpr const char* kDasherOwnAnims[] = {"charge", "attack", "float", "recovery"};
inline constexpr const char* kFlamethrowerOwnAnims[] = {"charge_up", "charge_down", "attack_up", "attack_down",
                                                        "recovery"};
// The pendulum only swings the arms: it plays on a track over the actions'.
inline constexpr const char* kMoonwalkerOwnAnims[] = {"charge", "shoot_charge", "shoot_attack", "pendulum"};
inline constexpr const char* kHBeamOwnAnims[] = {"charge", "attack", "recovery"};

// Bones a kind reads besides the warning bone.
inline constexpr const char* kHeadBone[] = {"Head"};
inline constexpr const char* kKillCentreBone[] = {"kill_center"};

// A list of names: a constant array and its length.
struct EnemyNameList {
    const char* const* names = nullptr;
    size_t             count = 0;

    constexpr EnemyNameList() = default;
    template <size_t N>
    constexpr EnemyNameList(const char* const (&list)[N]) : names(list), count(N)
    {
    }
    constexpr const char* const* begin() const { return names; }
    constexpr const char* const* end() const { return names + count; }
};

// The fliers. The driller's head and the blaster drone's gun turn by a bone;
// the driller's strike raises its event (the screen shakes).
inline constexpr const char* kDrillerOwnAnims[] = {"charge", "drill", "impact"};
inline constexpr const char* kDrillerBones[] = {"LookDir"};
inline constexpr const char* kBlasterDroneOwnAnims[] = {"charge", "attack"};
inline constexpr const char* kBlasterDroneBones[] = {"Head"};
inline constexpr const char* kDashDroneOwnAnims[] = {"charge", "attack", "bounce", "recovery"};
inline constexpr const char* kFollowDroneOwnAnims[] = {"follow", "alert"};
inline constexpr const char* kRocketOwnAnims[] = {"charge", "attack"};

struct EnemyRigNames {
    const char*   skeleton;
    EnemyNameList ownAnims;
    EnemyNameList bones{};            // besides kEnemyWarningBone
    const char*   attackEvent = nullptr; // raised by attackEventAnim (it shakes the screen)
    const char*   attackEventAnim = nullptr;
};

inline constexpr EnemyRigNames kEnemyRigs[] = {
    {"grunt", kGruntOwnAnims},
    {"big_grunt", kGruntOwnAnims},
    {"blaster", kBlasterOwnAnims},
    {"charger", kChargerOwnAnims},
    {"rolly", kRollyOwnAnims},
    {"pokey", kPokeyOwnAnims, kKillCentreBone},
    {"turrethead", kTurretheadOwnAnims},
    {"tank", kTankOwnAnims, {}, "tank_attack", "smash_attack"},
    {"smasher", kSmasherOwnAnims, kHeadBone, "smasher_attack", "smash"},
    {"driller", kDrillerOwnAnims, kDrillerBones, "driller_attack", "impact"},
    {"blasterdrone", kBlasterDroneOwnAnims, kBlasterDroneBones},
    {"dashdrone", kDashDroneOwnAnims},
    {"follow_drone", kFollowDroneOwnAnims},
    {"rocket", kRocketOwnAnims},
    {"dasher", kDasherOwnAnims},
    {"flamethrower", kFlamethrowerOwnAnims, kHeadBone},
    {"moonwalker", kMoonwalkerOwnAnims},
    {"hbeam", kHBeamOwnAnims, kHeadBone},
};

// The tank's spike, a hazard rather than an enemy: one animation, and four
// drawings of which each spike shows one.
inline constexpr const char* kTankSpikeRig = "tankspike";
inline constexpr const char* kTankSpikeAnim = "attack";
inline constexpr const char* kTankSpikeSlots[] = {"spike0", "spike1", "spike2", "spike3"};
