#pragma once
// The player never acts on a button press directly. Each step the pressed keys
// become at most one pending action (the buffer) with the direction held, the
// aim and the lock-on target of that moment; the movement and attack steps
// start it as soon as the player's state allows and clear it. An action that
// cannot start within half a second is dropped. The aim follows the stick,
// else the locked target, and outlives the stick by 0.1 s; a lock candidate
// that is not found again is kept for a third of a second.
//
// Player::sampleInputBuffer runs these steps in order: updateAim,
// updateLockTarget (after the shot search), expireBuffer, pressedAction and
// fillBuffer. During hit-pause it runs them with a step length of 0, so new
// presses are kept and nothing ages.

#include <cstdint>

#include "engine/core/Vec2.h"
#include "game/input/GameInput.h"
#include "game/world/EntityList.h"

inline constexpr float kAimLingerSeconds = 0.1f;         // aim kept after the stick is let go
inline constexpr float kLockLingerSeconds = 1.0f / 3.0f; // lock kept while the target is not found
inline constexpr float kBufferExpirySeconds = 0.5f;      // a pending action is dropped at this age

enum class BufferedAction : int32_t { None, Jump, Dash, Attack, Special, Super };

struct InputBuffer {
    int32_t   action = 0;    // a BufferedAction
    bool      aimed = false; // aim holds a direction
    Vec2      aim;           // unit: the stick, or towards the target
    int32_t   moveX = 0;     // horizontal input when buffered
    int32_t   dirX = 0;      // moveX, or the facing when moveX was 0
    int32_t   moveY = 0;     // -1 up, 0, +1 down
    EntityRef target;        // the lock-on target when buffered
    float     age = 0.0f;    // seconds since buffered

    bool holds(BufferedAction a) const { return action == int32_t(a); }
    void clear() { *this = InputBuffer(); }
};

// The player's current aim and lock-on candidate.
struct AimState {
    bool      active = false;
    Vec2      dir;                // unit, or (0, 0) when not active
    float     releaseTime = 0.0f; // seconds without stick or lock
    EntityRef lockTarget;
    float     lockLostTime = 0.0f; // seconds the candidate has not been found
};

// Whether the attack buttons may be buffered in the player's current state
// (jump and dash always may; their own tests run when they start).
struct BufferGates {
    bool attack = true;
    bool special = true;
    bool super = true;
};

// The stick's direction; else, with a locked target, the way to it (offset from
// the player, non-null only while the target is valid); else the old aim for
// kAimLingerSeconds more.
void updateAim(AimState& aim, const GameInput& input, const Vec2* offsetToLocked, float dt);

// found: this step's lock candidate (or null); lockedValid: the old candidate
// still resolved and was valid at the start of the step.
void updateLockTarget(AimState& aim, const Entity* found, bool lockedValid, float dt);

// Ages a pending action; drops it at kBufferExpirySeconds.
void expireBuffer(InputBuffer& buffer, float dt);

// The action of the keys pressed on this very step, first match: jump, dash,
// attack, special, superbeam (the last three only through their gates).
BufferedAction pressedAction(const GameInput& input, const BufferGates& gates);

// Replaces whatever was pending with the action and this step's input, aim and
// target; offsetToTarget (from the player, null when the target is gone) turns
// the aim towards the target.
void fillBuffer(InputBuffer& buffer, BufferedAction action, const GameInput& input, int32_t facing,
                const AimState& aim, const Vec2* offsetToTarget);
