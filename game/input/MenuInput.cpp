/*
 * Merges the pad, the arrow keys and the bound direction keys into one menu step. The keyboard is
 * read even while a pad is active, so either can work a menu.
 */
#include "game/input/MenuInput.h"

#include "engine/input/Gamepads.h"
#include "engine/input/Keyboard.h"
#include "game/input/ActivePad.h"
#include "game/input/GameInput.h"

namespace {

bool counts(ButtonState state) { return state == buttonPressed || state == buttonHeld; }

} // namespace

MenuInput pollMenuInput()
{
    MenuInput in;
    const GamepadInputs pad = gamepadState(activePadId());
    const KeyBindings& keys = inputKeyBindings();

    // One direction at most, from the first source that gives any, each in the
    // order up, right, down, left.
    const bool sources[3][4] = {
        {counts(pad.dpadUp), counts(pad.dpadRight), counts(pad.dpadDown), counts(pad.dpadLeft)},
        {isKeyDown(kKeyUp), isKeyDown(kKeyRight), isKeyDown(kKeyDown), isKeyDown(kKeyLeft)},
        {isKeyDown(keys.read(actionUp)), isKeyDown(keys.read(actionRight)), isKeyDown(keys.read(actionDown)),
         isKeyDown(keys.read(actionLeft))},
    };
    bool* directions[4] = {&in.up, &in.right, &in.down, &in.left};
    bool found = false;
    // Earlier rows win, then earlier columns: d-pad right with the up arrow held gives right, and
    // up with left on the d-pad gives up.
    for (const auto& source : sources) {
        for (int d = 0; d < 4 && !found; ++d) {
            if (source[d]) {
                *directions[d] = true;
                found = true;
            }
        }
        if (found) break;
    }

    // Buttons and keys are fixed here, so rebinding the actions cannot take confirm or back away.
    in.confirm = pad.a == buttonPressed || isKeyPressed(kKeyEnter);
    in.back = pad.b == buttonPressed || isKeyPressed(kKeyEscape);
    in.third = pad.y == buttonPressed || isKeyPressed(kKeySpace);
    in.stick = applyRadialDeadZone(pad.leftStick, kMenuStickDeadZone);
    in.fresh = !isCatchUpStep();
    return in;
}
