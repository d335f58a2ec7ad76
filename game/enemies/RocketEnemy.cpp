#include "game/enemies/RocketEnemy.h"

#include "engine/core/MathUtil.h"

namespace {

constexpr float   kRecoilDistance = 20.0f; // units
constexpr int32_t kRecoilFrames = 30;
constexpr float   kCruiseSpeed = 160.0f;   // units per second, for good
constexpr float   kBoostHeight = 160.0f;   // the start's extra, easing to 0 ...
constexpr int32_t kBoostFrames = 120;      // ... over these frames

const AnimDef kChargeAnim("charge", false);
const AnimDef kAttackAnim("attack", true);

} // namespace

EnemyActionRocketCharge::EnemyActionRocketCharge() : EnemyAction(kEnemyIdle, kChargeAnim) {}

EnemyActionRocketDash::EnemyActionRocketDash() : EnemyAction(kEnemyAttack, kAttackAnim) {}

RocketEnemy::RocketEnemy(IWorld* world, Vec2 position, Vec2 direction)
    : Enemy(world, position, kKindRocket, loadEnemyParams(kKindRocket)), direction(direction)
{
    setSkeleton("rocket");
    originCentred = true;
    rotation = direction.angle();
}

void RocketEnemy::chooseNextActions()
{
    pushNew<EnemyActionRocketCharge>();
    pushNew<EnemyActionRocketDash>();
}

bool RocketEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionRocketCharge::kName)) {
        // A touch while recoiling does not count: only the flight ends on one.
        velocity -= direction * jumpSpeedAt(kRecoilDistance, kRecoilFrames, frame);
        return frame >= kRecoilFrames - 1;
    }
    if (isAction(action, EnemyActionRocketDash::kName)) {
        // Only the flight's own moves end it: on its first frame the last move
        // is still the recoil's, and a rocket that backed into a wall flies.
        if (frame > 0 && lastContact.touched) {
            remove();
            return true;
        }
        if (frame < kBoostFrames) velocity += direction * jumpSpeedAt(kBoostHeight, kBoostFrames, frame);
        velocity += direction * kCruiseSpeed;
        return false;
    }
    return Enemy::updateAction(action, frame, dt);
}

Entity* createRocketEnemy(IWorld* world, Vec2 position, Vec2 direction)
{
    return new RocketEnemy(world, position, direction);
}
