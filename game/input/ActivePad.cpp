/*
 * Tracks which device plays, a gamepad id or the keyboard's -1, in one shared state. The update
 * first compares the active pad's presence with the previous update to set the lost flag, then
 * chooses the device to go on with. A pad's button press takes over the role, and pollPressStart
 * also lets Enter or Space hand it to the keyboard. The pause queries combine the lost flag with
 * two replaceable hooks for focus and overlay.
 */
#include "game/input/ActivePad.h"

#include <GLFW/glfw3.h>

#include "engine/app/FenwoldApp.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Keyboard.h"
#include "game/input/GameInput.h"

namespace {

constexpr int32_t kKeyboardDevice = -1;

struct ActivePadState {
    int32_t id = kKeyboardDevice;
    bool    firstStep = true;
    bool    padActive = false; // the active pad was present at the last update
    bool    padLost = false;   // true for one step after the active pad went away
};

ActivePadState theActive;

bool windowHasFocus()
{
    const FenwoldApp* app = FenwoldApp::instance();
    GLFWwindow* window = app ? app->window() : nullptr;
    return window && glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE;
}

bool noOverlay() { return false; }

InputFlagHook theFocusHook = windowHasFocus;
InputFlagHook theOverlayHook = noOverlay;

bool startButtonPressed(const GamepadInputs& pad)
{
    for (ButtonState state : {pad.a, pad.b, pad.x, pad.y, pad.start})
        if (state == buttonPressed) return true;
    return false;
}

} // namespace

bool pollPressStart()
{
    const int32_t pad = firstPadWithButtonPressed();
    if (pad != kKeyboardDevice) {
        theActive.id = pad;
        return gamepadConnected(pad);
    }
    if (isKeyPressed(kKeyEnter) || isKeyPressed(kKeySpace)) {
        theActive.id = kKeyboardDevice;
        return true;
    }
    return false;
}

int32_t activePadId() { return theActive.id; }

bool isPadActive() { return theActive.id != kKeyboardDevice && gamepadConnected(theActive.id); }

int32_t firstPadWithButtonPressed()
{
    for (int32_t i = 0; i < gamepadCount(); ++i) {
        const int32_t id = gamepadIdAt(i);
        if (startButtonPressed(gamepadState(id))) return id;
    }
    return kKeyboardDevice;
}

void updateActivePad(float)
{
    const bool wasActive = theActive.padActive;
    if (isPadActive()) {
        theActive.padActive = true;
        theActive.padLost = false;
    } else {
        theActive.padActive = false;
        // A pad present in update 1 and unplugged by update 2 gives true; in update 3 wasActive is
        // false, so the flag clears.
        theActive.padLost = wasActive;
    }
    // Runs after the check, since a press on another pad would replace the vanished id and hide
    // the loss.
    chooseActivePad();
}

void chooseActivePad()
{
    if (theActive.firstStep) {
        // At start the pad listed last wins; with none the keyboard stays.
        theActive.firstStep = false;
        for (int32_t i = 0; i < gamepadCount(); ++i)
            if (gamepadConnected(gamepadIdAt(i))) theActive.id = gamepadIdAt(i);
    }
    if (theActive.id != kKeyboardDevice && !gamepadConnected(theActive.id)) theActive.id = kKeyboardDevice;
    // Runs after the fallback to the keyboard, so a fresh press overrides it; with two pads
    // pressed at once the one listed first wins.
    const int32_t pressed = firstPadWithButtonPressed();
    if (pressed != kKeyboardDevice) theActive.id = pressed;
}

bool padLost() { return theActive.padLost; }

bool gameMayRun() { return theFocusHook() && !theOverlayHook(); }

bool shouldAutoPause() { return !gameMayRun() || theActive.padLost; }

void setWindowFocusHook(InputFlagHook hook) { theFocusHook = hook ? hook : windowHasFocus; }

void setOverlayActiveHook(InputFlagHook hook) { theOverlayHook = hook ? hook : noOverlay; }

// Also restores firstStep, so the next choice scans the connected pads again; the hooks stay as
// set.
void resetActivePad() { theActive = ActivePadState(); }
