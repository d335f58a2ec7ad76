#pragma once
// Drives the input devices by hand: key events go through the GLFW key
// callback, pads through snapshots, and steps advance the global counter the
// way the frame does (update, advanceInputStep, pad poll).

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <vector>

#include "engine/input/Gamepads.h"
#include "engine/input/Keyboard.h"
#include "game/input/ActivePad.h"
#include "game/input/GameInput.h"

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll()
    {
        clearKeyState();
        clearGamepads();
        resetActivePad();
        setInputSaveData(nullptr);
        setWindowFocusHook(nullptr);
        setOverlayActiveHook(nullptr);
    }

    static void press(int key) { keyCallback(nullptr, key, 0, GLFW_PRESS, 0); }
    static void release(int key) { keyCallback(nullptr, key, 0, GLFW_RELEASE, 0); }
    static void repeat(int key) { keyCallback(nullptr, key, 0, GLFW_REPEAT, 0); }

    // The end of a fixed step: the counter advances, then the pads are polled.
    void endStep()
    {
        advanceInputStep();
        applyGamepadScan(pads);
    }

    GamepadSnapshot& pad(int id)
    {
        for (GamepadSnapshot& s : pads)
            if (s.id == id) return s;
        GamepadSnapshot s;
        s.present = true;
        s.id = id;
        s.name = "Pad " + std::to_string(id);
        s.leftTrigger = s.rightTrigger = -1.0f; // at rest
        pads.push_back(s);
        return pads.back();
    }
    void unplug(int id)
    {
        for (size_t i = 0; i < pads.size(); ++i)
            if (pads[i].id == id) pads.erase(pads.begin() + long(i));
    }

    std::vector<GamepadSnapshot> pads; // what the next poll sees
};
