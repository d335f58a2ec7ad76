// The choice of the active device, pad-lost and the automatic pause.

#include "tests/input/InputFixture.h"

namespace {

bool yes() { return true; }
bool no() { return false; }

} // namespace

class ActivePadTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        setWindowFocusHook(yes);
    }
    // One fixed step as the game runs it: views, then the active-pad bookkeeping,
    // then the counter and the pad poll.
    void step()
    {
        updateActivePad(kStep);
        endStep();
    }
    static constexpr float kStep = 1.0f / 60.0f;
};

TEST_F(ActivePadTest, AtStartTheLastListedPadWins)
{
    pad(1);
    pad(0);
    syncGamepads(pads); // start-up scan
    EXPECT_EQ(activePadId(), -1);
    step();
    EXPECT_EQ(activePadId(), 0);
    EXPECT_TRUE(isPadActive());
    EXPECT_FALSE(padLost());
}

TEST_F(ActivePadTest, NoPadsKeepTheKeyboard)
{
    step();
    step();
    EXPECT_EQ(activePadId(), -1);
    EXPECT_FALSE(isPadActive());
    EXPECT_FALSE(shouldAutoPause());
}

TEST_F(ActivePadTest, AButtonOnAnotherPadTakesOver)
{
    pad(0);
    endStep();
    step();
    ASSERT_EQ(activePadId(), 0);
    pad(5).b = true; // plugged in and pressed
    endStep();
    EXPECT_EQ(activePadId(), 0); // takes over at the next bookkeeping
    step();
    EXPECT_EQ(activePadId(), 5);
    EXPECT_FALSE(padLost());
}

TEST_F(ActivePadTest, KeyboardKeysNeverTakeOverOutsidePressStart)
{
    pad(0);
    endStep();
    step();
    press(GLFW_KEY_Z);
    step();
    EXPECT_EQ(activePadId(), 0);
}

TEST_F(ActivePadTest, LosingTheActivePadPausesForOneStep)
{
    pad(0);
    endStep();
    step();
    step();
    ASSERT_TRUE(isPadActive());
    unplug(0);
    endStep(); // the poll after a step drops the pad
    EXPECT_FALSE(shouldAutoPause()); // this step's views do not know yet
    step();                          // the bookkeeping notices
    EXPECT_TRUE(padLost());
    EXPECT_TRUE(shouldAutoPause()); // the next step's views pause
    EXPECT_EQ(activePadId(), -1);
    step();
    EXPECT_FALSE(padLost()); // exactly one step
    EXPECT_FALSE(shouldAutoPause());
}

TEST_F(ActivePadTest, PressStart)
{
    pad(0);
    endStep();
    EXPECT_FALSE(pollPressStart());

    press(GLFW_KEY_ENTER);
    pad(0).x = true;
    endStep();
    press(GLFW_KEY_ENTER); // the key must be pressed in this step
    EXPECT_TRUE(pollPressStart()); // pad and Enter together: the pad wins
    EXPECT_EQ(activePadId(), 0);

    endStep();
    release(GLFW_KEY_ENTER);
    press(GLFW_KEY_SPACE);
    EXPECT_TRUE(pollPressStart()); // pad button now held: Space picks the keyboard
    EXPECT_EQ(activePadId(), -1);
    endStep();
    EXPECT_FALSE(pollPressStart());
    EXPECT_EQ(activePadId(), -1);
}

TEST_F(ActivePadTest, FocusAndOverlay)
{
    EXPECT_TRUE(gameMayRun());
    setWindowFocusHook(no);
    EXPECT_FALSE(gameMayRun());
    EXPECT_TRUE(shouldAutoPause()); // whatever the pads do
    setWindowFocusHook(yes);
    setOverlayActiveHook(yes);
    EXPECT_FALSE(gameMayRun());
    EXPECT_TRUE(shouldAutoPause());
    setOverlayActiveHook(nullptr);
    EXPECT_TRUE(gameMayRun());
    setWindowFocusHook(nullptr); // no window at all: no focus
    EXPECT_FALSE(gameMayRun());
}
