// How the player moves: standing and crouching, running, the jump with its
// four sub-states (rise, hover, bounce, fall and the drop through one-way
// platforms), the dash with its one recharging charge, the rail grind, the
// launches of the pads, and the player's answers to the entity move (solid
// mask, gravity, bounds).
//
// Speeds mostly come from one profile, jumpSpeedAt(distance, frames, frame):
// twice the average speed at the start, falling evenly to 0 at the last frame.

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "game/objects/Rail.h"
#include "game/objects/TrapServices.h"
#include "game/player/Bullet.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoves.h"
#include "game/player/StyleBonusDefs.h"
#include "game/tables/AnimDefs.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"
#include "game/world/Solid.h"
#include "game/world/TutorialAbility.h"

using namespace player_moves;

namespace {

// Zero counts as positive, so the result can be stored in facingSign, which must be -1 or 1.
int32_t signOf(float v) { return v < 0.0f ? -1 : 1; }

} // namespace

// ---------------------------------------------------------------- idle and crouch

void Player::updateIdle(const GameInput& input)
{
    // Another state took over, so the crouch is dropped without the stand-up animation, which
    // would replace that state's own.
    if (state != PlayerState::Idle) {
        crouching = false;
        return;
    }
    // An equality test, so the name is replaced at one point of the idle count and not on each
    // later step.
    if (stateFrame == kIdleChainBreakFrame) lastAttackName = "#idle";
    // moveY 1 is down. A sideways direction cancels the crouch, so crouching and running exclude
    // each other.
    const bool crouchWanted = isOnGround() && input.moveY == 1 && input.moveX == 0;
    if (!crouching && crouchWanted) {
        crouching = true;
        if (skeleton) skeleton->playThen(playerAnim(PlayerAnim::Crouch), playerAnim(PlayerAnim::CrouchLoop));
    } else if (crouching && !crouchWanted) {
        crouching = false;
        if (skeleton) skeleton->play(playerAnim(PlayerAnim::CrouchStand));
    }
    ++stateFrame;
}

// ---------------------------------------------------------------- dash

void Player::startDash()
{
    // Ground contact and direction are read before the state changes. The facing is left alone, so
    // a dash against it plays the dodge-back animation while dashDir carries the real direction.
    const bool onGround = isOnGround();
    const bool backward = buffer.dirX != facingSign;
    setState(PlayerState::Dash);
    if (skeleton) {
        const PlayerAnim anim = onGround ? (backward ? PlayerAnim::DodgeBack : PlayerAnim::Dodge)
                                         : (backward ? PlayerAnim::DodgeBackAir : PlayerAnim::DodgeAir);
        skeleton->play(playerAnim(anim));
    }
    playSound(sndPlayerDash);
    dashDir = buffer.dirX;
    // No check here: the caller must have made sure that at least one charge is left.
    --dashCharges;
    framesSinceDash = 0;
    dashHeld = true;
    // 1 means begun on the ground, 0 begun in the air. updateDash moves 1 to 2 once the player
    // leaves the floor, so the switch of animation happens once.
    dashAirPhase = onGround ? 1 : 0;
    // canTakeDamage fills this list and the flame flag during the dash. Emptying both lets a
    // source parried in the last dash be parried again in this one.
    parriedIds.clear();
    flameParried = false;
    // The last argument is true for this first try and false for the repeats in updateDash.
    dashPadActive = world && world->tryDashPad(*this, dashDir, true);
    lastAttackName = "#dash";
    buffer.clear();
}

// Removes enemy bullets in a cone in front of the player. The cone follows the facing, not the
// dash direction, so a backward dash still eats what comes from the side the player looks at.
void Player::eatBulletsAhead()
{
    if (!world) return;
    const Vec2 ahead(float(facingSign), 0.0f);
    int32_t    eaten = 0;
    // Bonus, combo and count are given per bullet, while sound, pause and tip after the loop come
    // once per step, however many bullets were eaten.
    for (Entity* e : world->entities().items()) {
        if (e->isRemoved() || !e->isOfKind(kKindBullet)) continue;
        auto* bullet = static_cast<Bullet*>(e);
        if (bullet->isPlayerOwned() || !bullet->isOrdinary()) continue;
        const Vec2 offset = bullet->position - position;
        if (offset.length() >= kBulletEatReach || Vec2::angleBetween(ahead, offset) > kBulletEatCone) continue;
        bullet->onDestroyed();
        bullet->remove();
        addStyleBonus(kStyleBonusBulletEater);
        combo.onBulletEaten();
        world->countBulletEaten();
        ++eaten;
    }
    if (eaten == 0) return;
    playSound(sndPlayerBulletEater);
    world->requestHitPause({6, 2});
    world->completeTip<kTutorialDashBulletEater>();
}

void Player::updateDash(const GameInput& input, float)
{
    // Handled before the state test, so a dash can start out of another state and make its first
    // step in this same call. A refused press is cleared too, or the refusal sound would repeat on
    // each step the buffer still held it.
    if (buffer.holds(BufferedAction::Dash)) {
        if (canDash() && dashCharges >= 1) {
            startDash();
        } else {
            Audio::play(sndPlayerNope, Vec2());
            buffer.clear();
        }
    }
    if (state != PlayerState::Dash) return;

    // Taken before stateFrame advances and used again at the end, so the slide starts from the
    // speed of the dash's last step.
    const float speed = jumpSpeedAt(kDashDistance, kDashFrames, stateFrame);
    velocity.x += float(dashDir) * speed;
    // Once a try fails the flag stays false, and the pad is not asked again during this dash.
    if (dashPadActive) dashPadActive = world && world->tryDashPad(*this, dashDir, false);
    eatBulletsAhead();
    // One-way: pressing the button again later in the dash does not bring the hold back.
    if (input.dash != buttonPressed && input.dash != buttonHeld) dashHeld = false;
    raiseInvincibility(kDashInvincibleFrames);
    // A ground dash that runs off an edge changes to the air animation. Its track time is set to
    // the time already dashed, so the pose continues instead of starting over.
    if (dashAirPhase == 1 && !isOnGround()) {
        if (skeleton) {
            const bool backward = dashDir != facingSign;
            const AnimDef& air = playerAnim(backward ? PlayerAnim::DodgeBackAir : PlayerAnim::DodgeAir);
            if (skel::TrackEntry* entry = skeleton->setAnimation(air.name, air.loop, 0))
                entry->trackTime = float(stateFrame) / kFramesPerSecond;
        }
        dashAirPhase = 2;
    }
    if (world) {
        world->dashBreakWalls(*this, dashDir);
        world->tryDashPortal(*this, dashDir);
        world->spawnDashTrail(*this, stateFrame);
    }
    ++stateFrame;
    // An early release waits for the minimum length, and holding the button cannot go past the
    // full length.
    if (stateFrame >= kDashFrames || (stateFrame >= kDashMinFrames && !dashHeld)) {
        setState(PlayerState::Idle);
        // The float frames keep gravity off for a moment after the dash, since affectedByGravity
        // tests them before the state.
        raiseFloatFrames(kDashFloatFrames);
        // The slide goes on the way the dash went, also after a backward dash.
        runSpeed = float(dashDir) * speed;
    }
}

// ---------------------------------------------------------------- jump

namespace {

// The parameters of a jump: its air control with and without a direction, its
// fall force and its starting horizontal speed (units per second).
JumpParams jumpParams(float airControl, float airControlIdle, float fallForce, float move)
{
    JumpParams jump;
    jump.airControl = airControl;
    jump.airControlIdle = airControlIdle;
    jump.fallForce = fallForce;
    jump.move = move;
    return jump;
}

} // namespace

// Replaces the whole parameter set, so button counters and the fall-force ramp start afresh. The
// changes of sub-state inside updateJump call setState directly instead, because they must keep
// those values.
void Player::enterJump(JumpState kind, const JumpParams& params)
{
    setState(PlayerState::Jump);
    jumpState = kind;
    jump = params;
}

void Player::startJump()
{
    bool caps[kCapCount];
    readCaps(caps);
    const bool onGround = isOnGround();
    bool       ground = onGround;
    // A jump in progress needs some steps on the floor before it counts as grounded again. From
    // other states there is a grace time after leaving an edge: onFloorFrames is then negative,
    // and with a grace of 5, -4 would still count and -5 would not.
    if (state == PlayerState::Jump) ground = onGround && onFloorFrames >= kRejumpFloorFrames;
    else ground = ground || onFloorFrames > -kCoyoteFrames;
    // The direction stored with the press is used, not the one held now.
    const float steered = float(buffer.moveX) * kRunSpeed;

    // Down is tested first and asks for no ability. From the ground the drop can be steered; in
    // the air its control is 0, so updateJump adds no sideways speed and it goes straight down.
    if (buffer.moveY == 1) {
        // A drop, on the ground (through a one-way platform) or in the air.
        JumpParams drop = onGround ? jumpParams(1.0f, 0.2f, kDropFallForce, steered)
                                   : jumpParams(0.0f, 0.0f, kDropFallForce, 0.0f);
        drop.isFallThru = true;
        enterJump(JumpState::JumpFall, drop);
        lastAttackName = "#jump";
    } else if (ground && caps[kCapGroundJump]) {
        int32_t side = 0;
        // The call fills in side, which sets the starting sideways speed: -1 or 1 throws the
        // player at run speed, 0 sends the jump straight up.
        const bool pad = world && world->tryJumpPad(*this, side);
        enterJump(JumpState::JumpUp, pad ? jumpParams(kJumpPadAirControl, 0.0f, kFallForce, float(side) * kRunSpeed)
                                         : jumpParams(1.0f, 0.2f, kFallForce, steered));
        if (skeleton) skeleton->play(playerAnim(PlayerAnim::Jump));
        playSound(sndPlayerJump);
        lastAttackName = "#jump";
        if (world) {
            world->completeTip<kTutorialJump>();
            world->countJump();
        }
    } else if (!ground && caps[kCapHoverJump] && !airJumpUsed) {
        // One hover per flight unless it is given back: hitWith resets airJumpUsed when an attack
        // lands.
        enterJump(JumpState::JumpHover, jumpParams(1.0f, 0.2f, kFallForce, steered));
        if (skeleton) skeleton->play(playerAnim(PlayerAnim::JumpDouble));
        playSound(sndPlayerHover);
        airJumpUsed = true;
        lastAttackName = "#jump";
        if (world) {
            world->completeTip<kTutorialHoverJump>();
            world->countJump();
        }
    }
    // Cleared even if no branch applied, so a press that could not jump is dropped and not tried
    // again on the next step.
    buffer.clear();
}

// Uses the horizontal part of the direction; the height comes from the bounce profile in
// updateJump. Facing is kept because the player flies back from what was hit while still looking
// at it.
void Player::startBounceJump(Vec2 direction)
{
    JumpParams bounce = jumpParams(0.25f, 0.25f, kFallForce, direction.x * kRunSpeed);
    bounce.keepFacing = true;
    enterJump(JumpState::JumpBounce, bounce);
    if (skeleton) skeleton->play(playerAnim(PlayerAnim::BounceBack));
}

void Player::updateJump(const GameInput& input, float dt)
{
    // Tested before the state, so a new jump already makes its first step in this call.
    if (buffer.holds(BufferedAction::Jump) && canJump()) startJump();
    if (state != PlayerState::Jump) return;

    // 1. The button.
    if (jump.buttonPressed) {
        // The first step without the button ends the press for good. Pressing again cannot
        // lengthen the rise, and buttonFrames keeps the length of the hold for riseEnded.
        if (input.jump == buttonPressed || input.jump == buttonHeld) ++jump.buttonFrames;
        else jump.buttonPressed = false;
    }
    if (!jump.buttonPressed) ++jump.buttonReleasedFrames;

    // 2. Air control.
    float horizontal = 0.0f;
    // With no air control horizontal stays 0, whatever jump.move holds.
    if (jump.airControl > 0.001f) {
        const bool  steering = input.moveX != 0;
        const float target = float(input.moveX) * kRunSpeed;
        const float step = (steering ? jump.airControl : jump.airControlIdle) * kAirAcceleration * dt;
        // Moves toward the target by at most one step. With no direction held the limit is 0, so a
        // slow drift stops there and does not swing to the other side.
        if (jump.move > target) jump.move = std::max(jump.move - step, steering ? -kRunSpeed : 0.0f);
        else if (jump.move < target) jump.move = std::min(jump.move + step, steering ? kRunSpeed : 0.0f);
        horizontal = jump.move;
    }
    // 3. Facing.
    if (!jump.keepFacing && std::fabs(jump.move) > 0.1f) facingSign = signOf(jump.move);

    // 4. The sub-state. The rise ends once the button is released: a tap at
    // frame 6, a medium press at 15, a long press at the release.
    auto riseEnded = [this]() {
        // Compares the length of the hold with the steps of the rise: held for 4 steps it ends at
        // frame 6, held for 10 at frame 15, held for 20 at the release.
        if (jump.buttonPressed) return false;
        if (jump.buttonFrames <= 6) return stateFrame >= 6;
        if (jump.buttonFrames <= 15) return stateFrame >= 15;
        return true;
    };
    float vertical = 0.0f;
    switch (jumpState) {
        case JumpState::JumpUp: {
            // Up is negative y, hence the sign.
            vertical = -jumpSpeedAt(kJumpHeight, kJumpFrames, stateFrame);
            const bool ended = riseEnded();
            // Releasing does not cut the upward speed. It turns on the fall force, and through the
            // same flag gravity and the landing check, which together bend the rise down.
            if (ended) jump.applyFallForce = true;
            if (world) world->spawnJumpDust(*this, stateFrame);
            ++stateFrame;
            // Floor contact alone is not enough: in the first steps the player may still touch the
            // floor being left, and the jump would end at once.
            if (ended && isOnGround()) {
                setState(PlayerState::Idle);
            } else if (stateFrame >= kJumpFrames) {
                setState(PlayerState::Jump);
                jumpState = JumpState::JumpFall;
            }
            break;
        }
        case JumpState::JumpHover: {
            // Unlike the ground jump, a hover goes over to the fall as soon as the rise has ended.
            // Its float frames then hold off both gravity and the fall force.
            vertical = -jumpSpeedAt(kHoverHeight, kJumpFrames, stateFrame);
            const bool ended = riseEnded();
            if (world) world->spawnHoverJumpFx(*this, Vec2(horizontal, vertical).normalized(), stateFrame);
            ++stateFrame;
            if (stateFrame >= kJumpFrames || ended) {
                setState(PlayerState::Jump);
                jumpState = JumpState::JumpFall;
                raiseFloatFrames(kHoverFloatFrames);
            }
            break;
        }
        case JumpState::JumpBounce:
            vertical = -jumpSpeedAt(kBounceHeight, kBounceFrames, stateFrame);
            ++stateFrame;
            // Floor contact or the end of the profile ends the bounce; the button plays no part.
            if ((lastContact.sides & kSideBottom) != 0 || stateFrame >= kBounceFrames) {
                setState(PlayerState::Jump);
                jumpState = JumpState::JumpFall;
            }
            break;
        case JumpState::JumpFall: {
            if (skeleton) skeleton->play(playerAnim(PlayerAnim::Fall));
            // Waits until the float frames have run out. Once set, the flag stays on for the rest
            // of this jump.
            if (floatFrames == 0) jump.applyFallForce = true;
            // A drop goes through platforms while the button is held or was released only a few
            // steps ago. After that the player lands on the next one.
            if (jump.isFallThru && (jump.buttonPressed || jump.buttonReleasedFrames < kDropReleaseFrames) &&
                isOnGround()) {
                bool dropped = false;
                // The call stands left of the || so that it runs on every pass; the other way
                // round, the first success would skip it. The try limit ends the loop when the
                // player stays on the ground, as on a solid floor.
                for (int32_t i = 0; i < kDropTries && isOnGround(); ++i) dropped = touchesBlockingSolid() || dropped;
                if (dropped && world) world->completeTip<kTutorialFallThru>();
            }
            ++stateFrame;
            if (isOnGround()) setState(PlayerState::Idle);
            break;
        }
    }

    // 5. The fall force ramps up over 20 steps.
    if (jump.applyFallForce) {
        // The first step adds nothing, step 5 a quarter of the force and step 10 half, so the
        // change from rise to fall has no jerk.
        vertical += inverseLerp(float(jump.applyFallForceFrame), 0.0f, float(kFallForceRampFrames)) * jump.fallForce;
        ++jump.applyFallForceFrame;
    }
    // Added, not assigned: rail, run, recoil and pads put their own shares into the same velocity.
    velocity += Vec2(horizontal, vertical);
}

// ---------------------------------------------------------------- rail

bool Player::isStandingOnRail() const
{
    if (!world) return false;
    for (const auto& solid : world->solids())
        if (solid->typeId() == kSolidRail && isPlayerStandingOn(solid.get(), this)) return true;
    return false;
}

// Tells whether speed from a rail lives on after leaving it. Idle and Dizzy keep it in the air and
// lose it on the floor; states not listed lose it even in the air.
bool Player::keepsRailMomentum() const
{
    switch (state) {
        case PlayerState::Dash:
        case PlayerState::Jump:
        case PlayerState::RailGrind: return true;
        case PlayerState::Idle:
        case PlayerState::Dizzy: return !isOnGround();
        default: return false;
    }
}

void Player::updateRail(const GameInput& input, float dt)
{
    // Getting on the rail and the first grind step happen in the same call.
    if (state != PlayerState::RailGrind && canRideRail() && isStandingOnRail()) setState(PlayerState::RailGrind);
    if (state == PlayerState::RailGrind) {
        if (input.moveX != 0) facingSign = input.moveX;
        // Running into a wall turns the grind around at once.
        if (((lastContact.sides & kSideLeft) != 0 && facingSign == 1) ||
            ((lastContact.sides & kSideRight) != 0 && facingSign == -1))
            facingSign = -facingSign;
        const float target = input.moveX != 0 ? float(input.moveX) * kRailTopSpeed : float(facingSign) * kRailCruiseSpeed;
        // Moving the way the player faces uses the acceleration, moving against it the brake. A
        // velocity of 0 counts as rightward.
        const bool  speedingUp = (railVelocity.x >= 0.0f) == (facingSign >= 0);
        const float step = (speedingUp ? kRailAccel : kRailBrake) * dt;
        if (railVelocity.x < target) railVelocity.x = std::min(railVelocity.x + step, target);
        else railVelocity.x = std::max(railVelocity.x - step, target);
        ++stateFrame;
        // Checked after the speed update, so the step that leaves the rail still carries its
        // speed. From the next step the momentum rule above decides whether it fades or stops.
        if (!isStandingOnRail()) setState(PlayerState::Idle);
    } else if (keepsRailMomentum()) {
        railVelocity *= kRailMomentumDecay;
    } else {
        railVelocity = Vec2();
    }
    // Runs for all three branches: grinding, fading and stopped. A dash takes a share of the rail
    // speed on top of its own.
    velocity += railVelocity * (state == PlayerState::Dash ? kRailDashShare : 1.0f);
}

// ---------------------------------------------------------------- run and animation

bool Player::landingCheckEnabled() const
{
    // A rising jump is left out until its fall force is on; otherwise leaving the floor and
    // touching it again in the first steps would play a landing. A bounce is left out altogether.
    if (state == PlayerState::Idle || state == PlayerState::Shoot) return true;
    if (state != PlayerState::Jump) return false;
    return jumpState == JumpState::JumpFall ||
           ((jumpState == JumpState::JumpUp || jumpState == JumpState::JumpHover) && jump.applyFallForce);
}

void Player::updateRun(const GameInput& input, float slowdown)
{
    const bool onGround = isOnGround();
    if (state == PlayerState::Idle || state == PlayerState::Shoot) {
        const bool  shooting = state == PlayerState::Shoot;
        // A planted shot gives 0, which holds the player in place even with a direction held.
        const float h = shooting ? (shootPlanted ? 0.0f : kShootWalkFactor) : 1.0f;
        // While shooting the facing is not taken from the movement, so the player can walk away
        // from the aim; the backward pose below covers that case.
        if (!shooting && input.moveX != 0) facingSign = input.moveX;

        const AnimDef& standing = shooting ? playerAnim(PlayerAnim::ShootStandpose)
                                  : crouching ? playerAnim(PlayerAnim::CrouchLoop)
                                              : playerAnim(PlayerAnim::Idle);
        const AnimDef& airborne = playerAnim(shooting ? PlayerAnim::ShootAirpose : PlayerAnim::Fall);
        AnimDef        moving;
        if (shooting) {
            const bool backward = input.moveX != 0 && !sameSign(float(input.moveX), shootDir.x);
            moving = playerAnim(backward ? PlayerAnim::ShootRunposeBackward : PlayerAnim::ShootRunpose);
        } else if (slowdown < kWalkSlowdown) {
            moving = playerAnim(PlayerAnim::Walk);
            moving.speed = slowdown;
        } else {
            moving = playerAnim(PlayerAnim::Run);
        }

        if (input.moveX != 0) {
            runSpeed = float(input.moveX) * kRunSpeed * h;
            if (skeleton) {
                if (onGround) {
                    // Run and walk swap in place, keeping the stride.
                    const std::string current = skeleton->currentAnimationName(0);
                    // Compares animation names as text, so renaming "run" or "walk" in the
                    // animation table would end the smooth swap and restart the stride.
                    const bool swap = (current == "run" && moving.name == "walk") ||
                                      (current == "walk" && moving.name == "run");
                    if (swap) {
                        const float time = skeleton->trackTime(0);
                        if (skel::TrackEntry* entry = skeleton->setAnimation(moving.name, moving.loop, 0, moving.speed))
                            entry->trackTime = time;
                    } else {
                        skeleton->play(moving);
                    }
                } else {
                    skeleton->play(airborne);
                }
            }
        } else {
            // Also fades the slide that updateDash leaves in runSpeed. Multiplying would not reach
            // 0 for a long time, so the test below cuts off the tiny rest.
            runSpeed *= kRunHalving;
            if (skeleton) skeleton->play(onGround ? standing : airborne);
        }
        if (std::fabs(runSpeed) < 0.001f) {
            runSpeed = 0.0f;
        } else {
            velocity.x += runSpeed;
            if (onGround && world) world->completeTip<kTutorialMove>();
        }
    } else {
        // Other states bring their own speed, so none is left over for the return to Idle. The
        // falling flag is cleared as well, or a fall cut short by a dash would later count as a
        // landing; a falling jump keeps it.
        runSpeed = 0.0f;
        if (state != PlayerState::Jump || !landingCheckEnabled()) isFalling = false;
    }

    // Landing.
    if (landingCheckEnabled()) {
        // The flag is set in the air and used up on the floor, so sound and dust come once per
        // fall.
        if (isFalling && onGround) {
            isFalling = false;
            if (skeleton) skeleton->play(playerAnim(PlayerAnim::Land));
            playSound(sndPlayerLand);
            if (world) world->spawnLandDust(*this);
        } else if (!isFalling) {
            isFalling = !onGround;
        }
    }

    // Outside the state branches, so a kick from shooting still fades out after the player has
    // changed state.
    velocity += recoil;
    recoil *= kRecoilDecay;
}

// ---------------------------------------------------------------- pads

void Player::startForcedMove(int32_t mode, Vec2 distance, int32_t frames)
{
    // Replaces a move still running; the two do not add up.
    forcedMoveMode = mode;
    forcedMoveDistance = distance;
    forcedMoveFrames = frames;
    forcedMoveFrame = 0;
}

bool Player::forcedMoveContinues() const
{
    // Mode 1 goes with a jump's rise and fall, so a hover or bounce ends it. Mode 2 also lasts
    // through running and dashing. Any other mode gives false.
    if (forcedMoveMode == 1)
        return state == PlayerState::Jump && (jumpState == JumpState::JumpUp || jumpState == JumpState::JumpFall);
    if (forcedMoveMode == 2)
        return state == PlayerState::Idle || state == PlayerState::Dash || state == PlayerState::Jump;
    return false;
}

void Player::updateForcedMove()
{
    if (forcedMoveMode == 0) return;
    // Asked before the push, so the step on which the player attacks or is hurt gets none of it.
    if (!forcedMoveContinues()) {
        forcedMoveMode = 0;
        return;
    }
    if (world) {
        if (forcedMoveMode == 1) world->spawnJumppadBoostFx(*this, forcedMoveFrame);
        else world->spawnDashpadBoostFx(*this, forcedMoveFrame);
    }
    // Both axes share one length and fade together, on top of what the jump or dash has already
    // added.
    velocity.x += jumpSpeedAt(forcedMoveDistance.x, forcedMoveFrames, forcedMoveFrame);
    velocity.y += jumpSpeedAt(forcedMoveDistance.y, forcedMoveFrames, forcedMoveFrame);
    if (++forcedMoveFrame >= forcedMoveFrames) forcedMoveMode = 0;
}

// ---------------------------------------------------------------- the entity move's questions

int32_t Player::solidMask() const
{
    int32_t mask = kDefaultSolidMask;
    // Until it connects, an aerial dash collides with these two layers only. hitWith sets the flag
    // on the first new target, and the default mask returns.
    if (state == PlayerState::Attack && currentAttack.kind == int32_t(AttackKind::AerialDash) && !aerialDashConnected)
        mask = kLayerSolid | kLayerTrapBlock;
    // Added last, so the aerial dash mask cannot wipe it out. The grind is named on its own
    // because the rail must stay solid under a rider even when canRideRail says no.
    if (state == PlayerState::RailGrind || canRideRail()) mask |= kLayerRail;
    return mask;
}

bool Player::affectedByGravity() const
{
    // Float frames win over every state, including a fall.
    if (floatFrames > 0) return false;
    switch (state) {
        // During the hurt updateDizzy drives the rise itself; gravity takes over from the step at
        // which that rise stops.
        case PlayerState::Dizzy: return stateFrame >= hurtFrames;
        case PlayerState::Dash: return false;
        case PlayerState::Jump:
            if (jumpState == JumpState::JumpFall) return true;
            if (jumpState == JumpState::JumpBounce) return false;
            return jump.applyFallForce;
        case PlayerState::Attack: return !inFrameWindow(currentAttack.floating, stateFrame);
        default: return true;
    }
}

Rect Player::boundsRect() const
{
    Rect bounds = Entity::boundsRect();
    // In a scrolling stage the camera's view replaces the left and right limits, so the player
    // stays on screen as it moves. Top and height stay those of the entity.
    if (world && world->isScrollingStage()) {
        const Rect view = world->camera().viewRect();
        bounds.x = view.x;
        bounds.w = view.w;
    }
    return bounds;
}
