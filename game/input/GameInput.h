#pragma once
// One step of game input, built from the active device through the bindings of
// the save data: the keyboard's bound keys, or the active pad's stick or d-pad
// and bound buttons. Game code never reads keys or pads directly. The active
// pad is chosen in game/input/ActivePad.h.

#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Keyboard.h"
#include "game/save/Bindings.h"

class SaveData;

inline constexpr float kStickMoveLevel = 0.4f; // stick deflection that counts as a move
inline constexpr int32_t kKeyEscape = 256;     // GLFW_KEY_ESCAPE: pause on every device
inline constexpr int32_t kKeyEnter = 257;      // GLFW_KEY_ENTER
inline constexpr int32_t kKeySpace = 32;       // GLFW_KEY_SPACE
inline constexpr int32_t kKeyRight = 262;      // GLFW_KEY_RIGHT
inline constexpr int32_t kKeyLeft = 263;       // GLFW_KEY_LEFT
inline constexpr int32_t kKeyDown = 264;       // GLFW_KEY_DOWN
inline constexpr int32_t kKeyUp = 265;         // GLFW_KEY_UP

struct GameInput {
    int32_t     moveX = 0; // -1 left, 1 right
    int32_t     moveY = 0; // -1 up, 1 down (screen y grows downward)
    ButtonState dash = buttonUp;
    ButtonState jump = buttonUp;
    ButtonState attack = buttonUp;
    ButtonState special = buttonUp;
    ButtonState shoot = buttonUp;
    ButtonState superbeam = buttonUp;
    ButtonState pause = buttonUp;
    bool        hasDirection = false; // a direction is held
    Vec2        direction;            // unit vector, (0, 0) when none

    GameInput() = default;
};

// The active pad's input while a pad is active, else the keyboard's.
GameInput pollGameInput();
GameInput gameInputFromPad(const GamepadInputs& pad);
GameInput gameInputFromPad(const GamepadInputs& pad, const PadBindings& bindings);
GameInput gameInputFromKeys();
GameInput gameInputFromKeys(const KeyBindings& bindings);

// Where the sampling finds the bindings: the application's save data. With
// none set, the default bindings apply.
void               setInputSaveData(const SaveData* data);
const KeyBindings& inputKeyBindings();
const PadBindings& inputPadBindings();
