/*
 * Samples one step of player input from the keyboard or the active pad into the same structure, so
 * callers need not ask which device is in use. The overloads that take bindings do the conversion;
 * the others pass them the save data's bindings, or the defaults when no save data is set.
 */
#include "game/input/GameInput.h"

#include <algorithm>
#include <cmath>

#include "game/input/ActivePad.h"
#include "game/save/SaveData.h"

namespace {

constexpr double kVerticalCone = 0.25 * M_PI;   // radians either side of vertical that count as up or down
constexpr double kConeTolerance = 1e-6;         // radians: an exact diagonal lies on the cone's edge
constexpr float  kMoveYLevel = 0.001f;          // smallest vertical component that sets moveY

// Borrowed, not owned: the object must outlive its use here, or be replaced with nullptr first.
const SaveData* theSaveData = nullptr;

bool counts(ButtonState state) { return state == buttonPressed || state == buttonHeld; }

} // namespace

void setInputSaveData(const SaveData* data) { theSaveData = data; }

const KeyBindings& inputKeyBindings()
{
    // Built once and kept, so the returned reference stays valid without save data.
    static const KeyBindings defaults = defaultKeyBindings();
    return theSaveData ? theSaveData->keyBindings() : defaults;
}

const PadBindings& inputPadBindings()
{
    static const PadBindings defaults = defaultPadBindings();
    return theSaveData ? theSaveData->padBindings() : defaults;
}

GameInput pollGameInput()
{
    return isPadActive() ? gameInputFromPad(gamepadState(activePadId())) : gameInputFromKeys();
}

GameInput gameInputFromPad(const GamepadInputs& pad) { return gameInputFromPad(pad, inputPadBindings()); }

GameInput gameInputFromPad(const GamepadInputs& pad, const PadBindings& bindings)
{
    GameInput in;
    Vec2 v = pad.leftStick;
    bool haveDirection = true;
    // Tested per axis, not by length: a stick at (0.39, 0.39) has length 0.55 and still leaves the
    // choice to the d-pad.
    if (std::fabs(v.x) < kStickMoveLevel && std::fabs(v.y) < kStickMoveLevel) {
        // Below the stick's move level the d-pad decides; left and up win ties.
        int x = 0, y = 0;
        if (counts(pad.dpadLeft)) x = -1;
        else if (counts(pad.dpadRight)) x = 1;
        if (counts(pad.dpadUp)) y = -1;
        else if (counts(pad.dpadDown)) y = 1;
        haveDirection = x != 0 || y != 0;
        if (haveDirection) v = Vec2(float(x), float(y)).normalized();
    }
    if (haveDirection) {
        // A d-pad diagonal normalises to about 0.707 per axis, which passes the 0.4 level, so
        // stick and d-pad can share these tests.
        if (v.x >= kStickMoveLevel) in.moveX = 1;
        else if (v.x <= -kStickMoveLevel) in.moveX = -1;
        // Up or down only within 45 degrees of vertical.
        const double angle = std::atan2(std::fabs(double(v.y)), double(v.x));
        // The stick at (0.8, 0.3) has an angle of about 21 degrees, 69 away from vertical, so
        // moveY stays 0.
        if (std::fabs(angle - 0.5 * M_PI) <= kVerticalCone + kConeTolerance) {
            if (v.y <= -kMoveYLevel) in.moveY = -1;
            else if (v.y >= kMoveYLevel) in.moveY = 1;
        }
        in.hasDirection = true;
        // Keeps the exact angle, even where moveX or moveY was left at 0 above.
        in.direction = v.normalized();
    }
    in.jump = pad.inputState(bindings.read(actionJump));
    in.attack = pad.inputState(bindings.read(actionAttack));
    in.special = pad.inputState(bindings.read(actionSpecial));
    in.superbeam = pad.inputState(bindings.read(actionSuperbeam));
    in.shoot = pad.inputState(bindings.read(actionShoot));
    in.dash = pad.inputState(bindings.read(actionDash));
    in.pause = std::max(pad.start, keyState(kKeyEscape));
    return in;
}

GameInput gameInputFromKeys() { return gameInputFromKeys(inputKeyBindings()); }

GameInput gameInputFromKeys(const KeyBindings& bindings)
{
    GameInput in;
    // Right wins over left and down over up.
    if (isKeyDown(bindings.read(actionLeft))) in.moveX = -1;
    if (isKeyDown(bindings.read(actionRight))) in.moveX = 1;
    if (isKeyDown(bindings.read(actionUp))) in.moveY = -1;
    if (isKeyDown(bindings.read(actionDown))) in.moveY = 1;
    if (in.moveX != 0 || in.moveY != 0) {
        in.hasDirection = true;
        // Right and up together give about (0.707, -0.707), so a diagonal is no longer than a
        // straight direction.
        in.direction = Vec2(float(in.moveX), float(in.moveY)).normalized();
    }
    in.dash = keyState(bindings.read(actionDash));
    in.superbeam = keyState(bindings.read(actionSuperbeam));
    in.jump = keyState(bindings.read(actionJump));
    in.attack = keyState(bindings.read(actionAttack));
    in.special = keyState(bindings.read(actionSpecial));
    in.shoot = keyState(bindings.read(actionShoot));
    in.pause = keyState(kKeyEscape);
    return in;
}
