// Keyboard state per fixed step, driven through the GLFW key callback.

#include "tests/input/InputFixture.h"

using KeyboardTest = InputTest;

TEST_F(KeyboardTest, UntouchedKeyReadsUp)
{
    EXPECT_EQ(keyState(GLFW_KEY_Z), buttonUp);
    EXPECT_FALSE(isKeyDown(GLFW_KEY_Z));
    EXPECT_FALSE(isKeyPressed(GLFW_KEY_Z));
}

TEST_F(KeyboardTest, PressHoldRelease)
{
    press(GLFW_KEY_Z); // delivered by the poll at the end of a frame
    EXPECT_EQ(keyState(GLFW_KEY_Z), buttonPressed);
    EXPECT_TRUE(isKeyPressed(GLFW_KEY_Z));
    endStep();
    EXPECT_EQ(keyState(GLFW_KEY_Z), buttonHeld);
    EXPECT_TRUE(isKeyDown(GLFW_KEY_Z));
    EXPECT_FALSE(isKeyPressed(GLFW_KEY_Z));
    endStep();
    EXPECT_EQ(keyState(GLFW_KEY_Z), buttonHeld);
    release(GLFW_KEY_Z);
    EXPECT_EQ(keyState(GLFW_KEY_Z), buttonReleased);
    EXPECT_FALSE(isKeyDown(GLFW_KEY_Z));
    endStep();
    EXPECT_EQ(keyState(GLFW_KEY_Z), buttonUp);
}

TEST_F(KeyboardTest, PressAndReleaseInOnePollLeaveOnlyTheRelease)
{
    press(GLFW_KEY_X);
    release(GLFW_KEY_X);
    EXPECT_EQ(keyState(GLFW_KEY_X), buttonReleased);
    endStep();
    EXPECT_EQ(keyState(GLFW_KEY_X), buttonUp);
}

TEST_F(KeyboardTest, ReleaseAndNewPressInOnePollReadPressed)
{
    press(GLFW_KEY_X);
    endStep();
    endStep();
    release(GLFW_KEY_X);
    press(GLFW_KEY_X);
    EXPECT_EQ(keyState(GLFW_KEY_X), buttonPressed);
}

TEST_F(KeyboardTest, RepeatsNeverPressAgain)
{
    press(GLFW_KEY_SPACE);
    repeat(GLFW_KEY_SPACE);
    EXPECT_EQ(keyState(GLFW_KEY_SPACE), buttonPressed);
    for (int i = 0; i < 5; ++i) {
        endStep();
        repeat(GLFW_KEY_SPACE);
        EXPECT_EQ(keyState(GLFW_KEY_SPACE), buttonHeld) << "step " << i;
    }
    repeat(GLFW_KEY_UNKNOWN); // a repeat alone creates no entry either
    EXPECT_EQ(keyState(GLFW_KEY_UNKNOWN), buttonUp);
}

TEST_F(KeyboardTest, TwoStepsInOneFrame)
{
    press(GLFW_KEY_C);
    // A frame that runs two update steps reads pressed, then held.
    EXPECT_EQ(keyState(GLFW_KEY_C), buttonPressed);
    endStep();
    EXPECT_EQ(keyState(GLFW_KEY_C), buttonHeld);
    endStep();
    EXPECT_EQ(keyState(GLFW_KEY_C), buttonHeld);
}

TEST_F(KeyboardTest, UnknownKeyCodeIsAKeyLikeAnyOther)
{
    press(GLFW_KEY_UNKNOWN);
    EXPECT_EQ(keyState(GLFW_KEY_UNKNOWN), buttonPressed);
    endStep();
    EXPECT_EQ(keyState(GLFW_KEY_UNKNOWN), buttonHeld);
    EXPECT_EQ(keyState(GLFW_KEY_A), buttonUp);
}

TEST_F(KeyboardTest, ClearingForgetsHeldKeys)
{
    press(GLFW_KEY_Z);
    endStep();
    const int32_t step = inputStep();
    clearKeyState();
    EXPECT_EQ(keyState(GLFW_KEY_Z), buttonUp);
    EXPECT_EQ(inputStep(), step); // the counter never goes back
    detachInput();                // nothing attached: nothing happens
    EXPECT_EQ(inputWindow(), nullptr);
}
