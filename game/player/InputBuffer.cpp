/*
 * Turns one step's input into a pending action together with the aim and lock target it will use.
 * The functions keep no state of their own; what must last between steps lives in the AimState and
 * InputBuffer passed in. fillBuffer copies the aim and lock as it finds them, so those have to be
 * updated first.
 */
#include "game/player/InputBuffer.h"

void updateAim(AimState& aim, const GameInput& input, const Vec2* offsetToLocked, float dt)
{
    if (input.hasDirection) {
        aim.active = true;
        aim.dir = input.direction;
        aim.releaseTime = 0.0f;
    } else if (offsetToLocked) {
        aim.active = true;
        aim.dir = offsetToLocked->normalized();
        aim.releaseTime = 0.0f;
    } else {
        aim.releaseTime += dt;
        if (aim.releaseTime >= kAimLingerSeconds) {
            aim.active = false;
            aim.dir = Vec2();
        }
    }
}

void updateLockTarget(AimState& aim, const Entity* found, bool lockedValid, float dt)
{
    if (found) {
        aim.lockTarget = EntityRef::to(found);
        aim.lockLostTime = 0.0f;
        return;
    }
    aim.lockLostTime += dt;
    // The linger covers a candidate that is still valid but was not found; an invalid one is
    // dropped at once.
    if (aim.lockLostTime >= kLockLingerSeconds || !lockedValid) aim.lockTarget.reset();
}

void expireBuffer(InputBuffer& buffer, float dt)
{
    if (buffer.holds(BufferedAction::None)) return;
    buffer.age += dt;
    if (buffer.age >= kBufferExpirySeconds) buffer.clear();
}

BufferedAction pressedAction(const GameInput& input, const BufferGates& gates)
{
    if (input.jump == buttonPressed) return BufferedAction::Jump;
    if (input.dash == buttonPressed) return BufferedAction::Dash;
    // A press behind a closed gate falls through, so it does not hide a special pressed on the
    // same step.
    if (input.attack == buttonPressed && gates.attack) return BufferedAction::Attack;
    if (input.special == buttonPressed && gates.special) return BufferedAction::Special;
    if (input.superbeam == buttonPressed && gates.super) return BufferedAction::Super;
    return BufferedAction::None;
}

void fillBuffer(InputBuffer& buffer, BufferedAction action, const GameInput& input, int32_t facing,
                const AimState& aim, const Vec2* offsetToTarget)
{
    // Clearing also puts age back to 0, giving the new action its full waiting time.
    buffer.clear();
    buffer.action = int32_t(action);
    buffer.moveX = input.moveX;
    buffer.dirX = input.moveX != 0 ? input.moveX : facing;
    buffer.moveY = input.moveY;
    buffer.aimed = aim.active;
    buffer.aim = aim.dir;
    buffer.target = aim.lockTarget;
    if (offsetToTarget) {
        buffer.aimed = true;
        buffer.aim = offsetToTarget->normalized();
    }
}
