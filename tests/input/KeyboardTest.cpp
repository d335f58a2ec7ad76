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

// A tap shorter than a frame is never lost: its press reads pressed in the
// step it was stamped with and its release in the next, whether both came in
// one poll or in two polls with no step between them.
TEST_F(KeyboardTest, ATapBetweenTwoStepsReadsPressedThenReleased)
{
    press(GLFW_KEY_X);
    release(GLFW_KEY_X);
    EXPECT_EQ(keyState(GLFW_KEY_X), buttonPressed);
    EXPECT_TRUE(isKeyPressed(GLFW_KEY_X));
    endStep();
    EXPECT_EQ(keyState(GLFW_KEY_X), buttonReleased);
    EXPECT_FALSE(isKeyDown(GLFW_KEY_X));
    endStep();
    EXPECT_EQ(keyState(GLFW_KEY_X), buttonUp);

    // Tapped again after a long hold: the new press is not swallowed either.
    press(GLFW_KEY_Z);
    endStep();
    endStep();
    release(GLFW_KEY_Z);
    press(GLFW_KEY_Z);
    release(GLFW_KEY_Z);
    EXPECT_EQ(keyState(GLFW_KEY_Z), buttonPressed);
    endStep();
    EXPECT_EQ(keyState(GLFW_KEY_Z), buttonReleased);

    // A release of a press that a step has already read is an ordinary release.
    press(GLFW_KEY_C);
    endStep();
    release(GLFW_KEY_C);
    EXPECT_EQ(keyState(GLFW_KEY_C), buttonReleased);
    endStep();
    EXPECT_EQ(keyState(GLFW_KEY_C), buttonUp);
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
