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

// The fliers. The driller's head and the blaster drone's gun turn by a bone;
// the driller's strike raises its event (the screen shakes).
inline constexpr const char* kDrillerOwnAnims[] = {"charge", "drill", "impact"};
inline constexpr const char* kDrillerBones[] = {"LookDir"};
inline constexpr const char* kDrillerEvents[] = {"driller_attack"};
inline constexpr const char* kBlasterDroneOwnAnims[] = {"charge", "attack"};
inline constexpr const char* kBlasterDroneBones[] = {"Head"};
inline constexpr const char* kDashDroneOwnAnims[] = {"charge", "attack", "bounce", "recovery"};
inline constexpr const char* kFollowDroneOwnAnims[] = {"follow", "alert"};
inline constexpr const char* kRocketOwnAnims[] = {"charge", "attack"};

struct EnemyRigNames {
    const char*        skeleton;
    const char* const* ownAnims;
    size_t             ownAnimCount;
    // Bones the kind turns or reads, and events its animations raise.
    const char* const* ownBones = nullptr;
    size_t             ownBoneCount = 0;
    const char* const* ownEvents = nullptr;
    size_t             ownEventCount = 0;
};

inline constexpr EnemyRigNames kEnemyRigs[] = {
    {"grunt", kGruntOwnAnims, std::size(kGruntOwnAnims)},
    {"big_grunt", kGruntOwnAnims, std::size(kGruntOwnAnims)},
    {"blaster", kBlasterOwnAnims, std::size(kBlasterOwnAnims)},
    {"driller", kDrillerOwnAnims, std::size(kDrillerOwnAnims), kDrillerBones, std::size(kDrillerBones),
     kDrillerEvents, std::size(kDrillerEvents)},
    {"blasterdrone", kBlasterDroneOwnAnims, std::size(kBlasterDroneOwnAnims), kBlasterDroneBones,
     std::size(kBlasterDroneBones)},
    {"dashdrone", kDashDroneOwnAnims, std::size(kDashDroneOwnAnims)},
    {"follow_drone", kFollowDroneOwnAnims, std::size(kFollowDroneOwnAnims)},
    {"rocket", kRocketOwnAnims, std::size(kRocketOwnAnims)},
};
