/*
 * Keeps a list of gamepads and turns GLFW's raw readings into button states that tell a new press
 * from a held one. A poll scans the joystick ids into snapshots, brings thePads in line with them,
 * then advances the pads from their snapshots. initGamepads has to run once GLFW does, because the
 * scan asks GLFW nothing before that. The lookups at the end read thePads and give a neutral
 * result for an unknown id.
 */
#include "engine/input/Gamepads.h"

#include <GLFW/glfw3.h>

#include <algorithm>

namespace {

constexpr const char* kUnknownControllerName = "Unknown Controller";

std::vector<GamepadState> thePads;
// GLFW's joystick functions are only asked once GLFW runs.
bool theGlfwReady = false;

// The pointer goes stale as soon as thePads grows or shrinks, so use it at once and do not store
// it.
GamepadState* findPad(int32_t id)
{
    for (GamepadState& pad : thePads)
        if (pad.id == id) return &pad;
    return nullptr;
}

// One step of the button cycle. A tap seen in one update reads pressed, then released, then up; a
// longer one reads held in between. Pressed and released last a single update, so each new reading
// must be applied once.
ButtonState advance(ButtonState state, bool down)
{
    const bool wasDown = state == buttonPressed || state == buttonHeld;
    if (down) return wasDown ? buttonHeld : buttonPressed;
    return wasDown ? buttonReleased : buttonUp;
}

// A press needs the press level; once down, anything above the hold level keeps it.
bool triggerDown(ButtonState state, float axis)
{
    const bool wasDown = state == buttonPressed || state == buttonHeld;
    return axis > (wasDown ? kTriggerHoldLevel : kTriggerPressLevel);
}

} // namespace

ButtonState GamepadInputs::inputState(int32_t padInput) const
{
    switch (padInput) {
    case 0: return a;
    case 1: return b;
    case 2: return x;
    case 3: return y;
    // std::max picks the state that comes later in the ButtonState enum, so the order of that enum
    // decides which of trigger and bumper counts.
    case 4: return std::max(leftTriggerButton, leftBumper);
    case 5: return std::max(rightTriggerButton, rightBumper);
    default: return buttonUp;
    }
}

GamepadSnapshot gamepadSnapshotFromState(int32_t id, const char* name, const GLFWgamepadstate& state)
{
    GamepadSnapshot s;
    s.present = true;
    s.id = id;
    s.name = name && name[0] ? name : kUnknownControllerName;
    s.leftStick = {state.axes[GLFW_GAMEPAD_AXIS_LEFT_X], state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]};
    s.rightStick = {state.axes[GLFW_GAMEPAD_AXIS_RIGHT_X], state.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]};
    // GLFW reports triggers from -1 at rest to 1 fully pressed.
    s.leftTrigger = state.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER];
    s.rightTrigger = state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER];
    auto down = [&](int button) { return state.buttons[button] != GLFW_RELEASE; };
    s.a = down(GLFW_GAMEPAD_BUTTON_A);
    s.b = down(GLFW_GAMEPAD_BUTTON_B);
    s.x = down(GLFW_GAMEPAD_BUTTON_X);
    s.y = down(GLFW_GAMEPAD_BUTTON_Y);
    s.back = down(GLFW_GAMEPAD_BUTTON_BACK);
    s.guide = down(GLFW_GAMEPAD_BUTTON_GUIDE);
    s.start = down(GLFW_GAMEPAD_BUTTON_START);
    s.leftThumb = down(GLFW_GAMEPAD_BUTTON_LEFT_THUMB);
    s.rightThumb = down(GLFW_GAMEPAD_BUTTON_RIGHT_THUMB);
    s.leftBumper = down(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER);
    s.rightBumper = down(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER);
    s.dpadUp = down(GLFW_GAMEPAD_BUTTON_DPAD_UP);
    s.dpadDown = down(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    s.dpadLeft = down(GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
    s.dpadRight = down(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT);
    return s;
}

GamepadSnapshot makeGamepadSnapshot(int32_t id, const GLFWgamepadstate& state)
{
    return gamepadSnapshotFromState(id, glfwGetGamepadName(id), state);
}

std::vector<GamepadSnapshot> scanGamepads()
{
    std::vector<GamepadSnapshot> snapshots;
    if (!theGlfwReady) return snapshots;
    for (int32_t id = 0; id <= kMaxJoystickId; ++id) {
        GLFWgamepadstate state;
        // GLFW answers true just for a present joystick with a gamepad mapping; others are left
        // out.
        if (glfwGetGamepadState(id, &state) == GLFW_TRUE) snapshots.push_back(makeGamepadSnapshot(id, state));
    }
    return snapshots;
}

void syncGamepads(const std::vector<GamepadSnapshot>& snapshots)
{
    for (const GamepadSnapshot& snapshot : snapshots) {
        // Checking the list grown so far also stops an id that appears twice in the scan from
        // being added twice.
        if (snapshot.id < 0 || snapshot.id > kMaxJoystickId || findPad(snapshot.id)) continue;
        GamepadState pad;
        pad.id = snapshot.id;
        pad.name = snapshot.name;
        pad.inputs.connected = true;
        thePads.push_back(pad);
    }
    auto inScan = [&](const GamepadState& pad) {
        return std::any_of(snapshots.begin(), snapshots.end(),
                           [&](const GamepadSnapshot& s) { return s.id == pad.id; });
    };
    // Pads missing from the scan lose their state; one plugged in again starts fresh at the end of
    // the list.
    thePads.erase(std::remove_if(thePads.begin(), thePads.end(), [&](const GamepadState& p) { return !inScan(p); }),
                  thePads.end());
}

void updateGamepadState(GamepadState& pad, const GamepadSnapshot& snapshot)
{
    GamepadInputs& in = pad.inputs;
    in.connected = snapshot.present;
    // A pad that is listed but not present keeps its last sticks and buttons.
    if (!snapshot.present) return;
    in.leftStick = snapshot.leftStick;
    in.rightStick = snapshot.rightStick;
    in.leftTrigger = snapshot.leftTrigger;
    in.rightTrigger = snapshot.rightTrigger;
    // triggerDown has to see the state from before this update, since that picks the level to
    // compare with.
    in.leftTriggerButton = advance(in.leftTriggerButton, triggerDown(in.leftTriggerButton, snapshot.leftTrigger));
    in.rightTriggerButton = advance(in.rightTriggerButton, triggerDown(in.rightTriggerButton, snapshot.rightTrigger));
    in.leftThumb = advance(in.leftThumb, snapshot.leftThumb);
    in.rightThumb = advance(in.rightThumb, snapshot.rightThumb);
    in.leftBumper = advance(in.leftBumper, snapshot.leftBumper);
    in.rightBumper = advance(in.rightBumper, snapshot.rightBumper);
    in.dpadUp = advance(in.dpadUp, snapshot.dpadUp);
    in.dpadRight = advance(in.dpadRight, snapshot.dpadRight);
    in.dpadDown = advance(in.dpadDown, snapshot.dpadDown);
    in.dpadLeft = advance(in.dpadLeft, snapshot.dpadLeft);
    in.a = advance(in.a, snapshot.a);
    in.b = advance(in.b, snapshot.b);
    in.x = advance(in.x, snapshot.x);
    in.y = advance(in.y, snapshot.y);
    in.start = advance(in.start, snapshot.start);
    in.back = advance(in.back, snapshot.back);
    in.guide = advance(in.guide, snapshot.guide);
}

void applyGamepadScan(const std::vector<GamepadSnapshot>& snapshots)
{
    // Syncing first lets a pad new in this scan get its first readings in the same call.
    syncGamepads(snapshots);
    for (GamepadState& pad : thePads)
        for (const GamepadSnapshot& snapshot : snapshots)
            if (snapshot.id == pad.id) updateGamepadState(pad, snapshot);
}

void pollGamepads()
{
    if (theGlfwReady) applyGamepadScan(scanGamepads());
}

void initGamepads()
{
    theGlfwReady = true;
    // Fills the list right away; buttons and sticks wait for the first poll.
    syncGamepads(scanGamepads());
}

void clearGamepads()
{
    thePads.clear();
    // Stops polling from calling GLFW until initGamepads runs again.
    theGlfwReady = false;
}

int32_t gamepadCount() { return int32_t(thePads.size()); }

int32_t gamepadIdAt(int32_t index)
{
    if (index < 0 || index >= gamepadCount()) return -1;
    // The index is a place in the list, not an id: with pads 0 and 2, index 1 gives 2, and once
    // pad 0 leaves, index 0 does.
    return thePads[size_t(index)].id;
}

std::string gamepadName(int32_t id)
{
    const GamepadState* pad = findPad(id);
    return pad ? pad->name : std::string();
}

// Returns a copy, which later polls do not change.
GamepadInputs gamepadState(int32_t id)
{
    const GamepadState* pad = findPad(id);
    return pad ? pad->inputs : GamepadInputs();
}

bool gamepadConnected(int32_t id)
{
    const GamepadState* pad = findPad(id);
    return pad && pad->inputs.connected;
}
