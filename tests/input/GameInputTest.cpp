// Game and menu input from the keyboard and the active pad, through the
// bindings of the save data.

#include "game/input/MenuInput.h"
#include "game/save/SaveData.h"
#include "tests/input/InputFixture.h"

namespace {

// Checks how key and pad states become a GameInput for play and a MenuInput for menus. Fixture
// calls set the raw state, endStep() advances the counter and takes in the pads, updateActivePad()
// chooses a pad, and the poll functions then read the chosen device through the bindings given to
// setInputSaveData(). Some cases skip that path and hand a built record straight to
// gameInputFromPad(). Expected directions are rounded, so they are compared within this tolerance.
constexpr float kTolerance = 1e-4f;

// Builds a connected pad record without a scan or an active pad; buttons keep their defaults until
// a case sets them.
GamepadInputs padWithStick(float x, float y)
{
    GamepadInputs in;
    in.connected = true;
    in.leftStick = {x, y};
    return in;
}

} // namespace

using GameInputTest = InputTest;
using MenuInputTest = InputTest;

TEST_F(GameInputTest, KeyboardDirections)
{
    struct Case {
        std::vector<int> keys;
        int              moveX, moveY;
        float            dx, dy;
    };
    // One over the square root of two: a diagonal keeps length 1, so it is no faster than a
    // straight move.
    const float d = 0.70710678f;
    // Y grows downwards, so up is -1. Opposite keys do not cancel; one wins, and it is the other
    // one than on the d-pad, where left and up win.
    const Case cases[] = {
        {{}, 0, 0, 0, 0},
        {{GLFW_KEY_LEFT, GLFW_KEY_RIGHT}, 1, 0, 1, 0}, // right wins
        {{GLFW_KEY_UP, GLFW_KEY_DOWN}, 0, 1, 0, 1},    // down wins
        {{GLFW_KEY_LEFT, GLFW_KEY_UP}, -1, -1, -d, -d},
    };
    for (const Case& c : cases) {
        // Without this, keys from the previous row would still be down.
        clearKeyState();
        for (int key : c.keys) press(key);
        endStep(); // held, not just pressed, still counts
        const GameInput in = gameInputFromKeys();
        EXPECT_EQ(in.moveX, c.moveX);
        EXPECT_EQ(in.moveY, c.moveY);
        EXPECT_EQ(in.hasDirection, !c.keys.empty());
        EXPECT_NEAR(in.direction.x, c.dx, kTolerance);
        EXPECT_NEAR(in.direction.y, c.dy, kTolerance);
    }
}

TEST_F(GameInputTest, KeyboardActionsFollowTheSavedBindings)
{
    SaveData settings;
    KeyBindings keys = defaultKeyBindings();
    keys[actionJump] = GLFW_KEY_W;
    keys[actionLeft] = GLFW_KEY_A;
    settings.setKeyBindings(keys);
    setInputSaveData(&settings);

    press(GLFW_KEY_W);
    press(GLFW_KEY_A);
    press(GLFW_KEY_SPACE); // no longer bound to anything
    press(GLFW_KEY_ESCAPE);
    GameInput in = pollGameInput();
    EXPECT_EQ(in.jump, buttonPressed);
    EXPECT_EQ(in.moveX, -1);
    // Escape is not among the bindable actions, so pause works without an entry in the table.
    EXPECT_EQ(in.pause, buttonPressed);
    EXPECT_EQ(in.attack, buttonUp);
    endStep();
    // The press was already read in the step before, so the release shows at once, while Escape,
    // still down, has moved on to held.
    release(GLFW_KEY_W);
    in = pollGameInput();
    EXPECT_EQ(in.jump, buttonReleased);
    EXPECT_EQ(in.pause, buttonHeld);
}

TEST_F(GameInputTest, PadSticksAndDpad)
{
    struct Case {
        const char* what;
        float       sx, sy;
        bool        up, right, down, left;
        int         moveX, moveY;
        bool        hasDirection;
        float       dx, dy;
    };
    const float d = 0.70710678f;
    // The stick's direction is scaled to length 1: (0.3, 0.5) has length 0.583, giving 0.5145 and
    // 0.8575. The move axes are coarser: 31 degrees off vertical sets moveY alone, while a 45
    // degree diagonal sets both. A stick at (0.3, 0.3), length 0.424, is too short to count, so
    // the d-pad decides there; a long stick overrides it.
    const Case cases[] = {
        {"stick mode", 0.3f, 0.5f, false, false, false, false, 0, 1, true, 0.5145f, 0.8575f},
        {"30 degrees above horizontal", 0.87f, -0.5f, false, false, false, false, 1, 0, true, 0.8670f, -0.4983f},
        {"small stick, no d-pad", 0.3f, 0.3f, false, false, false, false, 0, 0, false, 0, 0},
        {"d-pad diagonal on the cone's edge", 0.3f, 0.3f, true, true, false, false, 1, -1, true, d, -d},
        {"d-pad left wins over right", 0.0f, 0.0f, false, true, false, true, -1, 0, true, -1, 0},
        {"d-pad up wins over down", 0.0f, 0.0f, true, false, true, false, 0, -1, true, 0, -1},
        {"stick beats d-pad", -0.9f, 0.0f, false, true, false, false, -1, 0, true, -1, 0},
    };
    for (const Case& c : cases) {
        GamepadInputs pad = padWithStick(c.sx, c.sy);
        // Pressed and held both count as down. Left idles at released instead of up, which shows
        // that a button just let go no longer steers.
        pad.dpadUp = c.up ? buttonPressed : buttonUp;
        pad.dpadRight = c.right ? buttonHeld : buttonUp;
        pad.dpadDown = c.down ? buttonHeld : buttonUp;
        pad.dpadLeft = c.left ? buttonHeld : buttonReleased;
        const GameInput in = gameInputFromPad(pad);
        EXPECT_EQ(in.moveX, c.moveX) << c.what;
        EXPECT_EQ(in.moveY, c.moveY) << c.what;
        EXPECT_EQ(in.hasDirection, c.hasDirection) << c.what;
        EXPECT_NEAR(in.direction.x, c.dx, kTolerance) << c.what;
        EXPECT_NEAR(in.direction.y, c.dy, kTolerance) << c.what;
    }
}

TEST_F(GameInputTest, PadActionsFollowTheSavedBindings)
{
    SaveData settings;
    PadBindings bindings = defaultPadBindings();
    // Dash has L by default too, so two actions now share one input and both must report its
    // state.
    bindings[actionJump] = padInputL;
    bindings.erase(actionShoot); // a missing action reads as bound to A
    settings.setPadBindings(bindings);
    setInputSaveData(&settings);

    GamepadInputs pad = padWithStick(0, 0);
    pad.leftTriggerButton = buttonHeld;
    pad.leftBumper = buttonReleased;
    pad.a = buttonPressed;
    pad.x = buttonHeld;
    pad.start = buttonPressed;
    const GameInput in = gameInputFromPad(pad);
    EXPECT_EQ(in.jump, buttonReleased); // the larger of held trigger and released bumper
    EXPECT_EQ(in.shoot, buttonPressed);
    EXPECT_EQ(in.attack, buttonHeld);
    EXPECT_EQ(in.dash, buttonReleased); // still bound to "l"
    EXPECT_EQ(in.special, buttonUp);
    EXPECT_EQ(in.pause, buttonPressed);

    // Start is up in the record passed below, so the pause can come from nowhere but the key.
    press(GLFW_KEY_ESCAPE);
    endStep();
    EXPECT_EQ(gameInputFromPad(padWithStick(0, 0)).pause, buttonHeld); // Escape pauses on a pad too
}

TEST_F(GameInputTest, OnlyTheActiveDeviceDrivesTheGame)
{
    pad(0);
    // The scan has to list the pad before updateActivePad() can choose it.
    endStep();
    updateActivePad(1.0f / 60.0f); // the first step makes the only pad active
    ASSERT_EQ(activePadId(), 0);

    press(GLFW_KEY_Z); // attack on the keyboard
    press(GLFW_KEY_RIGHT);
    // The stick points left while the keyboard says right, so the sign of moveX tells which device
    // was read.
    pad(0).leftStick = {-1.0f, 0.0f};
    endStep();
    GameInput in = pollGameInput();
    EXPECT_EQ(in.attack, buttonUp);
    EXPECT_EQ(in.moveX, -1);

    unplug(0);
    // updateActivePad() is not called after the unplugging, so the poll itself has to notice that
    // the active pad is gone.
    endStep();
    in = pollGameInput(); // the pad is gone: the keyboard drives at once
    EXPECT_EQ(in.attack, buttonHeld);
    EXPECT_EQ(in.moveX, 1);
}

TEST_F(MenuInputTest, NoPad)
{
    press(GLFW_KEY_ENTER);
    press(GLFW_KEY_ESCAPE);
    press(GLFW_KEY_SPACE);
    // The three keys went down in the same step, and none of them masks another.
    MenuInput in = pollMenuInput();
    EXPECT_TRUE(in.confirm && in.back && in.third);
    EXPECT_EQ(in.stick, Vec2());
    EXPECT_EQ(in.pointer, Vec2());
    EXPECT_FALSE(in.pointerClick || in.pointerAltClick);
    endStep(); // edges only
    in = pollMenuInput();
    EXPECT_FALSE(in.confirm || in.back || in.third);
}

TEST_F(MenuInputTest, DirectionsFromTheFirstSourceThatGivesAny)
{
    SaveData settings;
    KeyBindings keys = defaultKeyBindings();
    keys[actionLeft] = GLFW_KEY_A;
    settings.setKeyBindings(keys);
    setInputSaveData(&settings);

    press(GLFW_KEY_A);
    // No arrow key is down, so the direction comes from the rebound key.
    MenuInput in = pollMenuInput();
    EXPECT_TRUE(in.left);
    EXPECT_FALSE(in.up || in.right || in.down);

    // A is still down and would give left, but the arrows answer first. A menu takes one direction
    // at a time, so down is dropped as well, whereas play would combine the two into a diagonal.
    press(GLFW_KEY_DOWN); // the arrow keys come before the bound keys
    press(GLFW_KEY_RIGHT);
    in = pollMenuInput();
    EXPECT_TRUE(in.right); // right before down
    EXPECT_FALSE(in.up || in.down || in.left);

    pad(0).dpadDown = true;
    endStep();
    updateActivePad(1.0f / 60.0f);
    // Pressed after endStep(), this is a fresh press in the step being polled, so the keyboard has
    // a direction of its own to offer when the pad's is taken.
    press(GLFW_KEY_UP);
    in = pollMenuInput();
    EXPECT_TRUE(in.down); // the pad is asked first
    EXPECT_FALSE(in.up || in.right || in.left);
}

TEST_F(MenuInputTest, PadButtonsAndStick)
{
    pad(3).leftStick = {0.2f, 0.1f};
    endStep();
    updateActivePad(1.0f / 60.0f);
    ASSERT_EQ(activePadId(), 3);
    // The stick's length is about 0.22, which counts as no movement.
    EXPECT_EQ(pollMenuInput().stick, Vec2()); // inside the dead zone

    pad(3).a = true;
    pad(3).y = true;
    pad(3).leftStick = {1.0f, 0.0f};
    // The new levels reach the pad state through this scan; the pad stays active without another
    // updateActivePad().
    endStep();
    const MenuInput in = pollMenuInput();
    EXPECT_TRUE(in.confirm);
    EXPECT_TRUE(in.third);
    EXPECT_FALSE(in.back);
    EXPECT_NEAR(in.stick.x, 1.0f, kTolerance);
    // A and Y are still down, but the step has turned their presses into holds, which do not
    // confirm again.
    endStep();
    EXPECT_FALSE(pollMenuInput().confirm);
}
