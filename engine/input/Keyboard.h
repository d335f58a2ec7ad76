#pragma once
// Keyboard and mouse state per fixed step. GLFW delivers key events once per
// frame, during the event poll; each event is stamped with the global step
// counter, which advances after every fixed update step, so one press reads as
// pressed in exactly one step and as held afterwards. Auto-repeat events are
// ignored. A tap whose press and release arrive before any step has read the
// press (one poll, or two polls of frames without a step) still counts: pressed
// in the step it was stamped with, released in the next, so no menu or move
// loses a quick key. Everything above (bindings, game and menu input,
// rebinding) asks for keys by GLFW key code through keyState and friends.

#include <cstdint>

struct GLFWwindow;

// The state of a key or pad input within one fixed step. The numeric order
// matters: two inputs combine by taking the larger value.
enum ButtonState : int32_t {
    buttonUp = 0,
    buttonPressed = 1,  // went down in this step
    buttonHeld = 2,     // down, and already down before this step
    buttonReleased = 3, // went up in this step
};

// The last event seen for one key or mouse button.
struct KeyRecord {
    int32_t action = 0;     // GLFW action: 1 press, 0 release
    int32_t step = 0;       // the step the event counts in: inputStep when it arrived (a tap's release: the next)
    int32_t tapStep = -1;   // a tap: the step its press reads pressed in; -1 for none
};

// Installs the key and mouse-button callbacks on the window (the application
// attaches each window it opens; not owned).
void        attachInput(GLFWwindow* window);
// Removes the callbacks and forgets every key; nothing when none is attached.
void        detachInput();
GLFWwindow* inputWindow();

// GLFW callbacks; tests call keyCallback directly (the window is not used).
void keyCallback(GLFWwindow* window, int key, int scanCode, int action, int mods);
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);

ButtonState keyState(int32_t keyCode);
bool        isKeyDown(int32_t keyCode);    // pressed or held
bool        isKeyPressed(int32_t keyCode); // pressed in this step

// After every fixed update step, before the gamepads are polled.
void    advanceInputStep();
// The steps after the first of one frame catch up on time the frame took: they
// all see the keys of one event poll, so a key held in them may have been let
// go long before. The application marks them; what repeats a held key waits
// for a step that read the keys anew.
void    setCatchUpStep(bool catchUp);
bool    isCatchUpStep();
int32_t inputStep();
// Forgets every key and mouse button (the step counter never goes back).
void    clearKeyState();
