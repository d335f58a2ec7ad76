#pragma once
// Gamepads through GLFW's gamepad API (joysticks with a mapping in GLFW's
// database). A global list keeps the tracked pads in the order they were first
// seen; once per fixed step a scan of joystick ids 0..15 adds pads that
// connected, drops pads that vanished and turns every button and trigger level
// into the same four-valued ButtonState as the keyboard. Only scanGamepads and
// makeGamepadSnapshot talk to GLFW; tests feed snapshots to applyGamepadScan.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Keyboard.h"

struct GLFWgamepadstate;

// What one scan saw of one pad.
struct GamepadSnapshot {
    bool        present = false;
    int32_t     id = -1; // GLFW joystick id
    std::string name;
    Vec2        leftStick, rightStick;
    bool        leftThumb = false, rightThumb = false;
    float       leftTrigger = 0.0f, rightTrigger = 0.0f; // -1 at rest, 1 fully pulled
    bool        leftBumper = false, rightBumper = false;
    bool        dpadUp = false, dpadRight = false, dpadDown = false, dpadLeft = false;
    bool        a = false, b = false, x = false, y = false;
    bool        start = false, back = false, guide = false;
};

// The inputs of a tracked pad as readers see them.
struct GamepadInputs {
    bool        connected = false;
    Vec2        leftStick, rightStick;
    ButtonState leftThumb = buttonUp, rightThumb = buttonUp;
    float       leftTrigger = 0.0f, rightTrigger = 0.0f; // the axis values
    ButtonState leftTriggerButton = buttonUp, rightTriggerButton = buttonUp;
    ButtonState leftBumper = buttonUp, rightBumper = buttonUp;
    ButtonState dpadUp = buttonUp, dpadRight = buttonUp, dpadDown = buttonUp, dpadLeft = buttonUp;
    ButtonState a = buttonUp, b = buttonUp, x = buttonUp, y = buttonUp;
    ButtonState start = buttonUp, back = buttonUp, guide = buttonUp;

    // The state of a bindable pad input (0 A, 1 B, 2 X, 3 Y, 4 left trigger or
    // bumper, 5 right trigger or bumper; see game/save/Bindings.h); up otherwise.
    ButtonState inputState(int32_t padInput) const;
};

// One tracked pad.
struct GamepadState {
    int32_t       id = -1;
    std::string   name;
    GamepadInputs inputs;
};

inline constexpr int32_t kMaxJoystickId = 15;   // GLFW_JOYSTICK_LAST
inline constexpr float   kTriggerPressLevel = 0.4f;  // axis value a trigger must pass to go down
inline constexpr float   kTriggerHoldLevel = 0.0f;   // axis value a held trigger must stay above

// One snapshot per joystick id 0..15 that GLFW can read as a gamepad.
std::vector<GamepadSnapshot> scanGamepads();
GamepadSnapshot              makeGamepadSnapshot(int32_t id, const GLFWgamepadstate& state);
// The mapping of GLFW's gamepad indices, without asking GLFW for the name
// (empty or null: "Unknown Controller").
GamepadSnapshot gamepadSnapshotFromState(int32_t id, const char* name, const GLFWgamepadstate& state);

void syncGamepads(const std::vector<GamepadSnapshot>& snapshots);
void updateGamepadState(GamepadState& pad, const GamepadSnapshot& snapshot);
// syncGamepads, then updateGamepadState for every tracked pad.
void applyGamepadScan(const std::vector<GamepadSnapshot>& snapshots);

// Once after every fixed step (after advanceInputStep).
void pollGamepads();
// At start-up, once GLFW runs: fills the list without updating states.
void initGamepads();
void clearGamepads();

int32_t       gamepadCount();
// -1 for an index outside the list.
int32_t       gamepadIdAt(int32_t index);
std::string   gamepadName(int32_t id);
// A copy of the pad's inputs; neutral and not connected for an unknown id.
GamepadInputs gamepadState(int32_t id);
bool          gamepadConnected(int32_t id);
