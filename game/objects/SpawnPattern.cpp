#include "game/objects/SpawnPattern.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/SpawnDelay.h"
#include "game/world/IWorld.h"

namespace {

constexpr float   kMarkerSize     = 32.0f;
constexpr int32_t kMaxPatternSize = 64; // points; a larger count in a level file is cut

} // namespace

SpawnPattern::SpawnPattern(IWorld* world, Vec2 position, int32_t count)
    : Entity(world, position, kMarkerSize, kMarkerSize), count_(std::clamp(count, 0, kMaxPatternSize))
{
    if (count != count_) logError("Spawn pattern at (%g, %g): %d points cut to %d", position.x, position.y, count, count_);
}

void SpawnPattern::spawnWave(EntityKind kind, int32_t groupId)
{
    if (!world) return;
    bool reported = false;
    for (const Point& point : points()) {
        Entity* made = world->createObject(kind, position + point.offset, point.direction);
        if (!made || !made->isOfKind(kCategoryEnemy)) {
            if (!reported)
                logError("Spawn pattern \"%s\": kind \"%s\" (%#llx) makes no enemy; its points are skipped",
                         name.c_str(), entityKindName(kind).c_str(), static_cast<unsigned long long>(kind));
            reported = true;
            delete made;
            continue;
        }
        auto* enemy    = static_cast<Enemy*>(made);
        enemy->groupId = groupId;
        enemy->startSpawn(randomSpawnDelay());
        world->entities().add(enemy);
    }
}

SpawnPatternLine::SpawnPatternLine(IWorld* world, Vec2 position, int32_t count, float length, Vec2 direction)
    : SpawnPattern(world, position, count)
{
    // The points spread evenly over a line of the given length through the
    // position, laid across the direction. A single point would divide 0 by
    // 0: it stands at the position itself.
    const float half  = length * 0.5f;
    const float angle = direction.angle();
    const Vec2  p0    = Vec2::unitFromAngle(angle - kHalfPi) * half;
    const Vec2  p1    = Vec2::unitFromAngle(angle + kHalfPi) * half;
    if (count_ == 1) {
        points_.push_back({vec2Zero, direction});
        return;
    }
    for (int32_t i = 0; i < count_; ++i) points_.push_back({p0 + (p1 - p0) * (float(i) / float(count_ - 1)), direction});
}
