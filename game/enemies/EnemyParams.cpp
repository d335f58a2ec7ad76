/*
 * Turns one kind's column of the enemy table into an EnemyParams record. The loader that takes
 * only a kind picks the store's table, or an empty one, and hands over to the other, which starts
 * from the record's defaults and returns them untouched if no header row names the kind. Otherwise
 * it reads cell by cell, passing words through small parsers with a fallback value and scaling
 * tile distances to world units. An unusable size or idle pair is logged and replaced; other
 * numbers are taken as the table gives them.
 */
#include "game/enemies/EnemyParams.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/core/DataTable.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

namespace {

const char* const kEnemyInfo = "EnemyInfo";
const char* const kAgentInfo = "AgentInfo";
const char* const kWalkingInfo = "WalkingInfo";
const char* const kJumpInfo = "JumpInfo";
const char* const kHeaderMark = "##";

// A broken idle pair is repaired to a wait as long as the short idle's.
constexpr int32_t kRepairedIdleMin = 5;   // frames
constexpr int32_t kRepairedIdleSpan = 15; // frames: max = min + span, exclusive

// The table's own path names it (a missing table has no columns at all).
void logMissingKindOnce(const DataTable& table, const std::string& name)
{
    // Keyed by table and name together, so a kind absent from two tables is reported for each.
    static std::set<std::pair<std::string, std::string>> reported;
    if (reported.insert({table.source(), name}).second) {
        logError("Enemy table %s: no column \"%s\": using a small light enemy", table.source().c_str(), name.c_str());
    }
}

// A number cell truncated to an int, saturating instead of overflowing.
int32_t truncatedCell(const DataTable& t, const std::string& column, const char* section, const char* key)
{
    // Casting a float outside the int32_t range is undefined, so the limits are tested first.
    // 2147483520 is the largest float below 2 to the power 31. The first test is negated so that
    // NaN, which fails every comparison, lands in it too. In range the fraction is dropped: 39.9
    // becomes 39.
    const float v = t.floatCell(column, section, key);
    if (!(v > -2147483520.0f)) return v != v ? 0 : INT32_MIN; // NaN reads as 0
    if (v >= 2147483520.0f) return INT32_MAX;
    return int32_t(v);
}

} // namespace

// Looks through every header row, as each section may have its own, and starts at column 1 because
// column 0 holds the mark. The match is exact, including case.
bool enemyTableHasColumn(const DataTable& table, const std::string& column)
{
    for (int32_t row = 0; row < table.rowCount(); ++row) {
        if (table.cellAt(0, row) != kHeaderMark) continue;
        for (int32_t c = 1; c < table.maxColumns(); ++c) {
            if (table.cellAt(c, row) == column) return true;
        }
    }
    return false;
}

// The comparison is case-sensitive, so "Major" counts as an unknown word and gives 0, and
// Enemy::onHit then deals no touch damage at all.
int32_t dmgOnTouchFromName(const std::string& word)
{
    if (word == "flying") return kTouchDamageFlying;
    if (word == "default") return kTouchDamageDefault;
    if (word == "major") return kTouchDamageMajor;
    return kTouchDamageNone;
}

// These numbers also index kWeightLooks in EnemyDrawing.cpp and select the case in threatOfWeight,
// so a new class has to be added in all three places.
int32_t weightFromName(const std::string& word)
{
    if (word == "medium") return 1;
    if (word == "heavy") return 2;
    if (word == "boss") return 3;
    return 0;
}

int32_t viewTypeFromName(const std::string& word)
{
    if (word == "omni") return kViewOmni;
    if (word == "cone") return kViewCone;
    return kViewBounds;
}

float threatOfWeight(int32_t weight)
{
    switch (weight) {
        case 1: return 1.25f;
        case 2: return 3.0f;
        case 3: return 8.0f;
        default: return 1.0f;
    }
}

EnemyParams loadEnemyParams(EntityKind kind)
{
    // Without an asset store this table has no header row to find, so the other overload logs once
    // and answers with the defaults.
    static const DataTable empty;
    return loadEnemyParams(theAssetStore ? theAssetStore->enemyTable() : empty, kind);
}

EnemyParams loadEnemyParams(const DataTable& t, EntityKind kind)
{
    EnemyParams       p;
    const std::string c = entityKindName(kind);
    if (c.empty() || !enemyTableHasColumn(t, c)) {
        logMissingKindOnce(t, c.empty() ? "(no kind)" : c);
        return p;
    }
    p.width = truncatedCell(t, c, kEnemyInfo, "width");
    p.height = truncatedCell(t, c, kEnemyInfo, "height");
    // One bad side replaces both: 60 by 0 becomes 40 by 40, not 60 by 40.
    if (p.width <= 0 || p.height <= 0) {
        // A box of no size can neither collide nor be hit: keep the fallback's.
        logError("Enemy table %s: \"%s\" width %d height %d: using %d x %d", t.source().c_str(), c.c_str(), p.width, p.height,
                 EnemyParams().width, EnemyParams().height);
        // Assigned after the log, which reports the table's own values.
        p.width = EnemyParams().width;
        p.height = EnemyParams().height;
    }
    // Only exactly 1 means flying; any other number leaves the enemy on the ground.
    p.flying = t.intCell(c, kEnemyInfo, "flying") == 1;
    p.hp = t.intCell(c, kEnemyInfo, "hp");
    p.dmgOnTouch = dmgOnTouchFromName(t.cell(c, kEnemyInfo, "dmgOnTouch"));
    p.weight = weightFromName(t.cell(c, kEnemyInfo, "weight"));

    p.viewType = viewTypeFromName(t.cell(c, kAgentInfo, "viewType"));
    p.viewDistance = t.floatCell(c, kAgentInfo, "viewDistance");
    p.viewNearRadius = t.floatCell(c, kAgentInfo, "viewNearRadius");
    // The table writes the span as a fraction of pi: 0.5 becomes a quarter turn, about 1.57
    // radians.
    p.viewConeSpan = t.floatCell(c, kAgentInfo, "viewConeSpan") * kPi;
    p.groundMask = 11;
    // Depends on viewType, so it must follow that read.
    p.sightMask = p.viewType == kViewOmni ? 0 : 9;

    p.idleFramesMin = t.intCell(c, kWalkingInfo, "idleFramesMin");
    p.idleFramesMax = t.intCell(c, kWalkingInfo, "idleFramesMax");
    if (p.idleFramesMin < 1 || p.idleFramesMax <= p.idleFramesMin) {
        // An idle of no frames never ends, one of a single frame ends as it
        // starts, and the draw needs max above min: a broken pair becomes a
        // wait that lasts, at least the short idle's.
        const int32_t min = std::clamp(p.idleFramesMin, kRepairedIdleMin, INT32_MAX - 1);
        // A maximum still above the repaired minimum is kept: 0 and 30 become 5 and 30, while 50
        // and 50 become 50 and 65. The sum is made in 64 bits because the minimum may lie near
        // INT32_MAX, and its clamp to one below that leaves room for a larger maximum.
        const int32_t max = p.idleFramesMax > min ? p.idleFramesMax
                                                  : int32_t(std::min<int64_t>(int64_t(min) + kRepairedIdleSpan, INT32_MAX));
        logError("Enemy table %s: \"%s\" idleFramesMin %d idleFramesMax %d: using %d and %d", t.source().c_str(), c.c_str(),
                 p.idleFramesMin, p.idleFramesMax, min, max);
        p.idleFramesMin = min;
        p.idleFramesMax = max;
    }
    p.moveSpeed = t.floatCell(c, kWalkingInfo, "moveSpeed");
    p.moveBackSpeed = t.floatCell(c, kWalkingInfo, "moveBackSpeed");
    // Tiles to world units: 1.5 becomes 60. The two speeds above are not scaled.
    p.moveDistanceMin = t.floatCell(c, kWalkingInfo, "moveDistanceMin") * kEnemyTile;
    p.moveDistanceMax = t.floatCell(c, kWalkingInfo, "moveDistanceMax") * kEnemyTile;
    p.minTargetDistance = t.floatCell(c, kWalkingInfo, "minTargetDistance") * kEnemyTile;

    p.jumpHeight = t.floatCell(c, kJumpInfo, "jumpHeight") * kEnemyTile;
    p.startupFrames = t.intCell(c, kJumpInfo, "startupFrames");
    p.jumpFrames = t.intCell(c, kJumpInfo, "jumpFrames");
    p.fallDistance = t.floatCell(c, kJumpInfo, "fallDistance") * kEnemyTile;
    // The record holds plain values and no link to the table, so a later change to the table does
    // not reach enemies already loaded.
    return p;
}
