/*
 * Gives flying enemies their common start, a heading toward the player, and two helpers: a wander
 * direction that depends on the ground below, and a cached lookup of the bone a kind turns.
 */
#include "game/enemies/FlyingEnemy.h"

#include <set>
#include <string>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"

EnemyActionFlyScout::EnemyActionFlyScout(int32_t frames, Vec2 direction, AnimDef anim)
    : EnemyAction(kEnemyIdle, anim), frames(frames), direction(direction)
{
}

FlyingEnemy::FlyingEnemy(IWorld* world, Vec2 position, EntityKind kind, const char* skeletonName)
    : Enemy(world, position, kind, loadEnemyParams(kind))
{
    setSkeleton(skeletonName);
    originCentred = true;
    flightDirection = directionToPlayer();
}

Vec2 FlyingEnemy::wanderDirection(const Perception& p)
{
    return groundBelow() ? randomFlyDirection() : navDirectionToward(p);
}

skel::Bone* FlyingEnemy::turningBone(const char* name)
{
    // Without a skeleton the lookup is not marked as done, so a later call tries again. Once done,
    // a missing bone is remembered as null and not searched for again.
    if (turningBoneLooked_ || !skeleton) return turningBone_;
    turningBoneLooked_ = true;
    turningBone_ = skeleton->findBone(name);
    // Shared by all fliers, so many enemies of one kind log a missing bone once.
    static std::set<std::pair<EntityKind, std::string>> reported;
    if (!turningBone_ && reported.insert({typeId(), name}).second)
        logError("Enemy \"%s\": the rig has no bone \"%s\": it does not turn", entityKindName(typeId()).c_str(), name);
    return turningBone_;
}
