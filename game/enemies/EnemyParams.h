#pragma once
// The tuning record of one enemy kind: its column of the enemy table
// ("/enemy.dat"), read section by section ("EnemyInfo", "AgentInfo",
// "WalkingInfo", "JumpInfo") by row key. Distances of the walking and jump
// sections are written in tiles of 40 units; view distances and speeds as is.
// A kind without a column in the table gets a small light fallback (logged
// once per kind) rather than a box of no size; idle frames outside 1 <= min <
// max become a wait of at least 5 frames (logged), since a patrol's idle of no
// frames would never end and one of a single frame ends as it starts.

#include <cstdint>
#include <string>

#include "game/world/EntityKind.h"

class DataTable;

// Touch damage, in hit points.
inline constexpr int32_t kTouchDamageNone = 0;
inline constexpr int32_t kTouchDamageFlying = 1;
inline constexpr int32_t kTouchDamageDefault = 2;
inline constexpr int32_t kTouchDamageMajor = 4;

// View types of the enemy's perception.
inline constexpr int32_t kViewBounds = 0;
inline constexpr int32_t kViewOmni = 1;
inline constexpr int32_t kViewCone = 2;

inline constexpr float kEnemyTile = 40.0f; // world units per tile of the table

struct EnemyParams {
    int32_t width = 40;   // world units
    int32_t height = 40;
    bool    flying = false;
    int32_t hp = 1;
    int32_t dmgOnTouch = kTouchDamageNone;
    int32_t weight = 0;   // 0 light, 1 medium, 2 heavy, 3 boss
    int32_t viewType = kViewBounds;
    float   viewDistance = 0.0f;
    float   viewNearRadius = 0.0f;
    float   viewConeSpan = 0.0f; // radians
    int32_t groundMask = 11;
    int32_t sightMask = 9;
    int32_t idleFramesMin = 30;
    int32_t idleFramesMax = 60;
    float   moveSpeed = 60.0f;   // units per second
    float   moveBackSpeed = 60.0f;
    float   moveDistanceMin = 40.0f; // world units
    float   moveDistanceMax = 80.0f;
    float   minTargetDistance = 0.0f;
    float   jumpHeight = 0.0f;
    int32_t startupFrames = 0;
    int32_t jumpFrames = 1;
    float   fallDistance = 0.0f;
};

// The kind's column of the store's enemy table.
EnemyParams loadEnemyParams(EntityKind kind);
// The same from a given table (tests).
EnemyParams loadEnemyParams(const DataTable& table, EntityKind kind);
// True when a "##" row of the table names the column.
bool        enemyTableHasColumn(const DataTable& table, const std::string& column);

// Whole-cell word parsers; any other word gives the value after the arrow.
int32_t dmgOnTouchFromName(const std::string& word); // "none" 0, "flying" 1, "default" 2, "major" 4 -> 0
int32_t weightFromName(const std::string& word);     // "light" 0, "medium" 1, "heavy" 2, "boss" 3 -> 0
int32_t viewTypeFromName(const std::string& word);   // "bounds" 0, "omni" 1, "cone" 2 -> 0

// An enemy's threat by its weight class: 1, 1.25, 3, 8; 1 for any other value.
float threatOfWeight(int32_t weight);
