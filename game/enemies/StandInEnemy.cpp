#include "game/enemies/StandInEnemy.h"

namespace {

// The sample grunt's height at its read scale, in world units: a stand-in
// scales it to its box's height.
constexpr float kSkeletonHeight = 190.0f;

Entity* standIn(GameWorld* world, Vec2 position, EntityKind kind) { return new StandInEnemy(world, position, kind); }

} // namespace

StandInEnemy::StandInEnemy(GameWorld* world, Vec2 position, EntityKind kind)
    : Enemy(world, position, kind, loadEnemyParams(kind))
{
    setSkeleton("grunt");
    applyWorldSkin();
    drawScale = height / kSkeletonHeight;
    setFacing(sideOfPlayer());
}

Entity* createBossEnemy(GameWorld* world, Vec2 position, int32_t) { return standIn(world, position, kKindBoss); }
