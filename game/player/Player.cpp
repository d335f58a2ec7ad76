#include "game/player/Player.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "game/tables/AnimDefs.h"
#include "game/world/GameWorld.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/RunState.h"

namespace {

constexpr EntityKind kPlayerTargets = kCategoryEnemy | kCategoryHazard;
constexpr EntityKind kPlayerAttackers = kCategoryEnemy | kCategoryHazard | kCategoryProjectile;
constexpr int32_t kPlayerHitPriority = 4;
constexpr float   kPlayerDrawScale = 0.5f;
constexpr float   kRunSpeed = 420.0f;       // units per second
constexpr float   kJumpHeight = 170.0f;     // world units the jump rises, before gravity
constexpr int32_t kJumpFrames = 22;         // steps of the rise
constexpr int32_t kJumpMinFrames = 6;       // a tap still rises this long
constexpr int32_t kHurtInvincibleFrames = 90;
constexpr int32_t kSuperMeterMax = 360;
constexpr int32_t kCelebrationFrames = 9999;

} // namespace

Player::Player(GameWorld* world, Vec2 position) : Entity(world, position, kPlayerWidth, kPlayerHeight)
{
    addComponent(std::make_unique<HitpointsComponent>(this, kPlayerHitPoints, this));
    addComponent(std::make_unique<HitboxComponent>(this, this, kPlayerTargets, kPlayerAttackers, kPlayerHitPriority));
    setSkeleton("dodov");
    drawScale = kPlayerDrawScale;
    if (skeleton) skeleton->play(playerAnim(PlayerAnim::Idle));
    snapToGround();
}

void Player::update(float dt)
{
    const GameInput input = inputLocked_ || !world ? GameInput() : world->sampleInput();
    if (invincibleFrames_ > 0) --invincibleFrames_;
    if (comboHoldFrames_ > 0) --comboHoldFrames_;
    if (messageFrames_ > 0 && --messageFrames_ == 0) message_.clear();

    const bool onGround = isOnGround();
    moveHeld_ = input.moveX != 0;
    if (moveHeld_) facing_ = input.moveX > 0 ? 1 : -1;
    velocity.x += float(input.moveX) * kRunSpeed;

    // Jump, or with down held, drop through the one-way platform underfoot.
    if (onGround && jumpFrame_ < 0 && input.jump == buttonPressed) {
        if (input.moveY > 0 && touchesBlockingSolid()) {
            airborne_ = true;
            if (skeleton) skeleton->play(playerAnim(PlayerAnim::Fall));
        } else {
            jumpFrame_ = 0;
        }
    }
    if (jumpFrame_ >= 0) {
        const bool held = input.jump == buttonPressed || input.jump == buttonHeld;
        const bool bumped = (lastContact.sides & kSideBottom) != 0;
        if (jumpFrame_ < kJumpFrames && (held || jumpFrame_ < kJumpMinFrames) && !bumped) {
            velocity.y -= jumpSpeedAt(kJumpHeight, kJumpFrames, jumpFrame_);
            fallSteps = 0; // the rise keeps gravity at its weakest
            ++jumpFrame_;
        } else {
            jumpFrame_ = -1;
        }
    }
    updateAnimation(onGround && jumpFrame_ < 0);
    flipFlags = facing_ < 0 ? 1 : 0;

    // The body box follows the entity's size.
    if (HitboxComponent* boxes = hitbox()) {
        boxes->boxes.clear();
        boxes->boxes.push_back({kBoxBody, Rect::centredOn(Vec2(), width, height), 0});
    }
    Entity::update(dt);
}

void Player::updateAnimation(bool onGround)
{
    if (!skeleton || inputLocked_) return;
    if (!onGround) {
        airborne_ = true;
        skeleton->play(playerAnim(jumpFrame_ >= 0 ? PlayerAnim::Jump : PlayerAnim::Fall));
        return;
    }
    if (airborne_) {
        airborne_ = false;
        skeleton->play(playerAnim(PlayerAnim::Land));
    }
    // "idle" waits for "land" to finish; "run" cuts it short.
    skeleton->play(playerAnim(moveHeld_ ? PlayerAnim::Run : PlayerAnim::Idle));
}

void Player::updatePaused(float) {}

bool Player::isIdleOnGround() const { return !moveHeld_ && jumpFrame_ < 0 && isOnGround(); }

void Player::onDamaged(Entity*, const DamageInfo&, const DamageResult& result, int)
{
    if (result.applied) invincibleFrames_ = kHurtInvincibleFrames;
}

bool Player::canTakeDamage(Entity*, const DamageInfo&, int) { return invincibleFrames_ == 0; }

void Player::restoreSuperMeter(const RunState& run) { superMeter_ = std::clamp(run.superMeter, 0, kSuperMeterMax); }

void Player::storeSuperMeter(RunState& run) const { run.superMeter = superMeter_; }

void Player::playLevelClear()
{
    inputLocked_ = true;
    if (skeleton) skeleton->playThen(playerAnim(PlayerAnim::LevelClearStart), playerAnim(PlayerAnim::LevelClearLoop));
}

void Player::playBossIntro()
{
    if (skeleton) skeleton->play(playerAnim(PlayerAnim::AreaIntroBoss));
}

void Player::playAreaIntro()
{
    if (skeleton) skeleton->play(playerAnim(PlayerAnim::AreaIntro));
}

void Player::celebrateLevelClear() { invincibleFrames_ = std::max(invincibleFrames_, kCelebrationFrames); }

void Player::showMessage(const std::string& name, int32_t frames)
{
    message_ = name;
    messageFrames_ = frames;
}

void Player::holdCombo(int32_t frames) { comboHoldFrames_ = std::max(comboHoldFrames_, frames); }
