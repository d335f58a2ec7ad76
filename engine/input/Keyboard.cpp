#include "engine/input/Keyboard.h"

#include <GLFW/glfw3.h>

#include <map>

namespace {

constexpr int32_t kFirstInputStep = 2; // the counter's value before the first step

struct InputState {
    std::map<int32_t, KeyRecord> keys; // an entry only after the key's first event
    std::map<int32_t, KeyRecord> mouseButtons;
    int32_t                      step = kFirstInputStep;
    bool                         catchUp = false; // this step runs on the keys of an earlier step's poll
    GLFWwindow*                  window = nullptr;
};

InputState theInput;

void record(std::map<int32_t, KeyRecord>& map, int key, int action)
{
    KeyRecord& entry = map[key];
    // A release that meets a press no step has read yet would leave only the
    // release: the press keeps its step and the release counts one step later.
    if (action == GLFW_RELEASE && entry.action == GLFW_PRESS && entry.step == theInput.step) {
        entry = KeyRecord{action, theInput.step + 1, theInput.step};
        return;
    }
    entry = KeyRecord{action, theInput.step, -1};
}

} // namespace

void attachInput(GLFWwindow* window)
{
    theInput.window = window;
    if (window) {
        glfwSetKeyCallback(window, keyCallback);
        glfwSetMouseButtonCallback(window, mouseButtonCallback);
    }
}

void detachInput()
{
    if (!theInput.window) return;
    glfwSetKeyCallback(theInput.window, nullptr);
    glfwSetMouseButtonCallback(theInput.window, nullptr);
    theInput.window = nullptr;
    clearKeyState();
}

GLFWwindow* inputWindow() { return theInput.window; }

void keyCallback(GLFWwindow*, int key, int, int action, int)
{
    // Auto-repeat never changes a key's state.
    if (action == GLFW_REPEAT) return;
    record(theInput.keys, key, action);
}

void mouseButtonCallback(GLFWwindow*, int button, int action, int)
{
    record(theInput.mouseButtons, button, action);
}

ButtonState keyState(int32_t keyCode)
{
    const auto it = theInput.keys.find(keyCode);
    if (it == theInput.keys.end()) return buttonUp;
    if (it->second.tapStep == theInput.step) return buttonPressed;
    const bool thisStep = it->second.step == theInput.step;
    switch (it->second.action) {
    case GLFW_PRESS: return thisStep ? buttonPressed : buttonHeld;
    case GLFW_RELEASE: return thisStep ? buttonReleased : buttonUp;
    default: return buttonUp;
    }
}

bool isKeyDown(int32_t keyCode)
{
    const ButtonState state = keyState(keyCode);
    return state == buttonPressed || state == buttonHeld;
}

bool isKeyPressed(int32_t keyCode) { return keyState(keyCode) == buttonPressed; }

void advanceInputStep() { ++theInput.step; }

void setCatchUpStep(bool catchUp) { theInput.catchUp = catchUp; }

bool isCatchUpStep() { return theInput.catchUp; }

int32_t inputStep() { return theInput.step; }

void clearKeyState()
{
    theInput.keys.clear();
    theInput.mouseButtons.clear();
}
