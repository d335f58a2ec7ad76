// Gamepads fed by snapshots: the tracked list, button and trigger states, and
// the mapping from GLFW's gamepad state.

#include "tests/input/InputFixture.h"

using GamepadsTest = InputTest;

// Checks the list of tracked pads and the button states derived from snapshots. Cases edit the
// fixture's pads, and the edits stay unseen until endStep() advances the counter and applies the
// scan; each sampled level is then set against the one before to give pressed, held, released or
// up. gamepadState() takes a joystick id but gamepadIdAt() a place in the list, and the two can
// differ after an unplugging. Absent pads give neutral values, not errors. The closing cases test
// the GLFW mapping and the shoulder inputs without the list.
TEST_F(GamepadsTest, NoPadAttached)
{
    endStep();
    EXPECT_EQ(gamepadCount(), 0);
    EXPECT_EQ(gamepadIdAt(0), -1);
    EXPECT_EQ(gamepadIdAt(-1), -1);
    EXPECT_FALSE(gamepadConnected(0));
    EXPECT_EQ(gamepadName(0), "");
    const GamepadInputs neutral = gamepadState(3);
    EXPECT_FALSE(neutral.connected);
    EXPECT_EQ(neutral.a, buttonUp);
    EXPECT_EQ(neutral.leftStick, Vec2());
}

TEST_F(GamepadsTest, ButtonHeldAcrossSteps)
{
    pad(0);
    endStep();
    EXPECT_EQ(gamepadState(0).a, buttonUp);
    // This changes the level alone. Pressed and released last for one step each, then become held
    // and up without further edits.
    pad(0).a = true;
    endStep();
    EXPECT_EQ(gamepadState(0).a, buttonPressed);
    endStep();
    EXPECT_EQ(gamepadState(0).a, buttonHeld);
    pad(0).a = false;
    endStep();
    EXPECT_EQ(gamepadState(0).a, buttonReleased);
    endStep();
    EXPECT_EQ(gamepadState(0).a, buttonUp);
}

TEST_F(GamepadsTest, ButtonAlreadyHeldWhenThePadConnectsReadsPressed)
{
    // A new record starts with its buttons up, so a level that is already down in its first scan
    // counts as a press.
    pad(2).start = true;
    endStep();
    EXPECT_TRUE(gamepadConnected(2));
    EXPECT_EQ(gamepadState(2).start, buttonPressed);
}

TEST_F(GamepadsTest, InitListsPadsWithoutStates)
{
    pad(1).b = true;
    // Unlike the scan in endStep(), this lists the pad without taking over its button levels, so B
    // reads up although the snapshot has it down.
    syncGamepads(pads);
    EXPECT_EQ(gamepadCount(), 1);
    EXPECT_EQ(gamepadName(1), "Pad 1");
    EXPECT_EQ(gamepadState(1).b, buttonUp); // every state up in the first step
    EXPECT_TRUE(gamepadState(1).connected);
}

TEST_F(GamepadsTest, TriggerThresholds)
{
    struct Step {
        float       axis;
        ButtonState expected;
    };
    // The rows form one sequence, since a state depends on the row before. Two levels keep a
    // trembling trigger from flickering: after 0.41 presses it, 0.1 still holds, but once 0 has
    // released it, 0.2 is not enough to press again.
    const Step steps[] = {
        {-1.0f, buttonUp},      // at rest
        {0.3f, buttonUp},       // below the press level
        {0.4f, buttonUp},       // exactly at it: not past it
        {0.41f, buttonPressed}, // past it
        {0.1f, buttonHeld},     // held while above 0
        {0.0f, buttonReleased}, // 0 lets go
        {0.2f, buttonUp},       // a new press needs the press level again
        {0.9f, buttonPressed},
    };
    for (const Step& s : steps) {
        pad(0).rightTrigger = s.axis;
        endStep();
        EXPECT_EQ(gamepadState(0).rightTriggerButton, s.expected) << "axis " << s.axis;
        // The raw axis is passed on unchanged, including -1 at rest; the two levels affect just
        // the button state.
        EXPECT_FLOAT_EQ(gamepadState(0).rightTrigger, s.axis);
    }
}

TEST_F(GamepadsTest, UnpluggingTheMiddleOfThreePads)
{
    pad(0);
    pad(1).x = true;
    pad(2);
    endStep();
    ASSERT_EQ(gamepadCount(), 3);
    unplug(1);
    // The list closes the gap and keeps its order, so id 2 moves from place 2 to place 1.
    endStep();
    ASSERT_EQ(gamepadCount(), 2);
    EXPECT_EQ(gamepadIdAt(0), 0);
    EXPECT_EQ(gamepadIdAt(1), 2);
    EXPECT_FALSE(gamepadConnected(1));
    EXPECT_EQ(gamepadState(1).x, buttonUp);

    // X was down before the unplugging too. It reads pressed and not held because the old record,
    // with its last level, is gone.
    pad(1).x = true; // back in: a fresh record at the end
    endStep();
    ASSERT_EQ(gamepadCount(), 3);
    EXPECT_EQ(gamepadIdAt(2), 1);
    EXPECT_EQ(gamepadState(1).x, buttonPressed);
}

TEST_F(GamepadsTest, PressAndReleaseBetweenPollsIsNeverSeen)
{
    pad(0);
    endStep();
    pad(0).y = true;
    pad(0).y = false; // levels are sampled, not events
    endStep();
    EXPECT_EQ(gamepadState(0).y, buttonUp);
}

TEST_F(GamepadsTest, IdsOutsideTheJoystickRangeAreIgnored)
{
    // GLFW joystick ids run from 0 to 15, so these two lie just outside either end.
    pad(16);
    pad(-1);
    endStep();
    EXPECT_EQ(gamepadCount(), 0);
}

TEST_F(GamepadsTest, SnapshotFromGlfwState)
{
    // Starts zeroed, so the buttons not set below are released.
    GLFWgamepadstate state{};
    state.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.5f;
    // The sign must survive: Y is not flipped between GLFW and the snapshot.
    state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -0.25f;
    state.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = -1.0f;
    state.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = 1.0f;
    state.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
    state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 0.75f;
    for (int button : {GLFW_GAMEPAD_BUTTON_B, GLFW_GAMEPAD_BUTTON_GUIDE, GLFW_GAMEPAD_BUTTON_RIGHT_THUMB,
                       GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT})
        state.buttons[button] = GLFW_PRESS;

    // The null name stands for a pad GLFW cannot name and gets a fixed placeholder; the last check
    // passes a real name through.
    const GamepadSnapshot s = gamepadSnapshotFromState(4, nullptr, state);
    EXPECT_TRUE(s.present);
    EXPECT_EQ(s.id, 4);
    EXPECT_EQ(s.name, "Unknown Controller");
    EXPECT_EQ(s.leftStick, Vec2(0.5f, -0.25f));
    EXPECT_EQ(s.rightStick, Vec2(-1.0f, 1.0f));
    EXPECT_FLOAT_EQ(s.leftTrigger, -1.0f);
    EXPECT_FLOAT_EQ(s.rightTrigger, 0.75f);
    EXPECT_TRUE(s.b && s.guide && s.rightThumb && s.leftBumper && s.dpadRight);
    EXPECT_FALSE(s.a || s.x || s.y || s.start || s.back || s.leftThumb || s.rightBumper || s.dpadUp || s.dpadDown ||
                 s.dpadLeft);
    EXPECT_EQ(gamepadSnapshotFromState(4, "Pad Pro", state).name, "Pad Pro");
}

TEST_F(GamepadsTest, ShoulderInputsTakeTheLargerState)
{
    // Inputs 4 and 5 each join a trigger and a bumper. Released ranks above held, so letting go of
    // the bumper reads as a release even while the trigger stays down.
    GamepadInputs in;
    in.leftTriggerButton = buttonHeld;
    in.leftBumper = buttonReleased;
    EXPECT_EQ(in.inputState(4), buttonReleased);
    in.rightTriggerButton = buttonPressed;
    EXPECT_EQ(in.inputState(5), buttonPressed);
    in.x = buttonHeld;
    EXPECT_EQ(in.inputState(2), buttonHeld);
    // Numbers outside 0 to 5 read as up, so a bad binding acts like a button nobody touches.
    EXPECT_EQ(in.inputState(6), buttonUp);
    EXPECT_EQ(in.inputState(-1), buttonUp);
}
