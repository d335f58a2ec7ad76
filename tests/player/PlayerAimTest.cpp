// The input buffer, the aim and the lock-on reticle: which press is kept, how
// long an action waits, how long the aim and a lock outlive what made them,
// and how the reticle fades, glides and draws.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/player/InputBuffer.h"
#include "tests/player/PlayerFixture.h"

namespace player_test {
namespace {

// Checks the input buffer first through plain calls, where pressedAction picks an action from one
// input and fillBuffer stores it, and then through a spawned player stepped with held or released
// keys. The player tests read the buffer, aim, lock and reticle fields after a known number of
// steps, so each duration is a count of sixtieths of a second. The last test calls the drawing
// function directly and reads positions from the batch's vertices.
TEST(InputBuffer, OnlyFreshPressesBufferFirstMatchFirst)
{
    struct Case {
        const char*    name;
        GameInput      input;
        BufferGates    gates;
        BufferedAction expected;
    };
    // Sets one button to the given state; the optional second button is set to pressed, which
    // makes the cases where two presses compete.
    auto with = [](ButtonState GameInput::*key, ButtonState state, ButtonState GameInput::*other = nullptr) {
        GameInput in;
        in.*key = state;
        if (other) in.*other = buttonPressed;
        return in;
    };
    const BufferGates open;
    // Shut gates stop the attack but not the dash. The mixed case shuts only the attack's gate, so
    // the special pressed with it gets through.
    const BufferGates shut{false, false, false};
    const Case cases[] = {
        {"jump", with(&GameInput::jump, buttonPressed), open, BufferedAction::Jump},
        {"jump held", with(&GameInput::jump, buttonHeld), open, BufferedAction::None},
        {"jump released", with(&GameInput::jump, buttonReleased), open, BufferedAction::None},
        {"jump and attack", with(&GameInput::attack, buttonPressed, &GameInput::jump), open, BufferedAction::Jump},
        {"dash and attack", with(&GameInput::attack, buttonPressed, &GameInput::dash), open, BufferedAction::Dash},
        {"attack", with(&GameInput::attack, buttonPressed), open, BufferedAction::Attack},
        {"attack shut", with(&GameInput::attack, buttonPressed), shut, BufferedAction::None},
        {"attack shut, special", with(&GameInput::special, buttonPressed, &GameInput::attack), {false, true, true},
         BufferedAction::Special},
        {"superbeam", with(&GameInput::superbeam, buttonPressed), open, BufferedAction::Super},
        {"dash shut gates", with(&GameInput::dash, buttonPressed), shut, BufferedAction::Dash},
        {"shoot", with(&GameInput::shoot, buttonPressed), open, BufferedAction::None},
    };
    for (const Case& c : cases) EXPECT_EQ(pressedAction(c.input, c.gates), c.expected) << c.name;
}

TEST(InputBuffer, FillKeepsTheDirectionAndTurnsTheAimToTheTarget)
{
    GameInput in;
    in.moveY = 1;
    AimState aim;
    aim.active = true;
    aim.dir = Vec2(0.0f, 1.0f);
    InputBuffer buffer;
    buffer.age = 0.3f;
    // The facing of -1 stands in for the missing horizontal input. Without a target the stick's
    // aim is stored as it is, and the old age of 0.3 is cleared.
    fillBuffer(buffer, BufferedAction::Dash, in, -1, aim, nullptr);
    EXPECT_TRUE(buffer.holds(BufferedAction::Dash));
    EXPECT_EQ(buffer.dirX, -1) << "no horizontal input: the facing";
    EXPECT_EQ(buffer.moveY, 1);
    EXPECT_EQ(buffer.age, 0.0f);
    EXPECT_EQ(buffer.aim, Vec2(0.0f, 1.0f));

    // The offset is 50 long, so it is stored as the unit vector (0.6, -0.8).
    const Vec2 toTarget(30.0f, -40.0f);
    fillBuffer(buffer, BufferedAction::Special, GameInput(), 1, AimState(), &toTarget);
    EXPECT_TRUE(buffer.aimed) << "a target aims the action even without a stick";
    EXPECT_NEAR(buffer.aim.x, 0.6f, 1e-6f);
    EXPECT_NEAR(buffer.aim.y, -0.8f, 1e-6f);
}

using PlayerAim = PlayerTest;

TEST_F(PlayerAim, AJumpWaitsOutTheDashUntilItsTenthFrame)
{
    spawnPlayer();
    Keys dash;
    dash.dash = true;
    steps(3, dash);
    Keys jumpToo = dash;
    jumpToo.jump = true;
    step(jumpToo);
    EXPECT_TRUE(player->buffer.holds(BufferedAction::Jump));
    // The jump key is already up while the dash is held, so only the buffered press can start the
    // jump.
    const int waited = stepUntil(20, dash, [&]() { return player->state == PlayerState::Jump; });
    EXPECT_EQ(waited, 6) << "the dash's frame 10 is its 11th step";
    EXPECT_TRUE(player->buffer.holds(BufferedAction::None));
}

TEST_F(PlayerAim, APendingActionIsDroppedAfterHalfASecond)
{
    spawnPlayer();
    player->setState(PlayerState::Cutscene);
    // Keeps the player in a state that does not take the jump, so the press can leave the buffer
    // only by growing too old.
    player->cutsceneLoops = true;
    Keys jump;
    jump.jump = true;
    step(jump);
    // The key stays down, but a held button is no fresh press and does not renew the buffer. After
    // 28 more steps the action is just under half a second old; three more carry it past 30 steps.
    steps(28, jump);
    EXPECT_TRUE(player->buffer.holds(BufferedAction::Jump));
    steps(3, jump);
    EXPECT_TRUE(player->buffer.holds(BufferedAction::None));
}

TEST_F(PlayerAim, ANewerPressReplacesThePendingOne)
{
    spawnPlayer();
    player->setState(PlayerState::Dizzy); // buffering is open, starting is not
    // Both counters outlast the 12 steps of this test, so the player does not recover and use up
    // the jump.
    player->hurtFrames = 30;
    player->recoverFrames = 30;
    Keys jump;
    jump.jump = true;
    step(jump);
    ASSERT_TRUE(player->buffer.holds(BufferedAction::Jump));
    // Ten steps age the press by about 0.167 seconds, so the age of 0 below can only come from the
    // new press.
    steps(10);
    EXPECT_GT(player->buffer.age, 0.15f);
    Keys superbeam;
    superbeam.superbeam = true;
    step(superbeam);
    EXPECT_TRUE(player->buffer.holds(BufferedAction::Super));
    EXPECT_EQ(player->buffer.age, 0.0f);
}

TEST_F(PlayerAim, TheAimOutlivesTheStickByATenthOfASecond)
{
    spawnPlayer();
    Keys up;
    up.up = true;
    step(up);
    EXPECT_TRUE(player->aim.active);
    EXPECT_EQ(player->aim.dir, Vec2(0.0f, -1.0f));
    // Five steps are 0.083 seconds, inside the tenth; seven are 0.117 and past it, and then the
    // direction is cleared too.
    steps(5);
    EXPECT_TRUE(player->aim.active);
    steps(2);
    EXPECT_FALSE(player->aim.active);
    EXPECT_EQ(player->aim.dir, Vec2());
}

TEST_F(PlayerAim, ALockOutlivesNotBeingFoundForAThirdOfASecond)
{
    spawnPlayer();
    Dummy* target = dummy(Vec2(300.0f, -36.0f)); // on the floor ahead: the floor probe finds it
    step();
    ASSERT_EQ(player->aim.lockTarget.get(), target);
    target->position.y = -600.0f; // out of every band, still a target
    // A third of a second is 20 steps; one step either way is allowed for rounding in the summed
    // time.
    const int kept = stepUntil(40, Keys(), [&]() { return !player->aim.lockTarget.set; });
    EXPECT_GE(kept, 19);
    EXPECT_LE(kept, 21);

    // Back on the floor the target is locked again within one step, which gives the second half a
    // fresh lock to drop.
    target->position.y = -36.0f;
    step();
    ASSERT_EQ(player->aim.lockTarget.get(), target);
    target->targetable = false;
    step();
    EXPECT_FALSE(player->aim.lockTarget.set) << "no longer a target: dropped at once";
}

TEST_F(PlayerAim, TheReticleFadesInGlidesToANewTargetAndFadesOut)
{
    spawnPlayer();
    Dummy* first = dummy(Vec2(300.0f, -36.0f), 40.0f);
    step();
    // One step adds 8/60, so the fade is full after eight steps and is held at 1 for the rest of
    // the ten.
    EXPECT_NEAR(player->lockFade, 8.0f / 60.0f, 1e-5f);
    EXPECT_EQ(player->reticlePos, first->position) << "appears on the target";
    EXPECT_EQ(player->reticleSize, 40.0f);
    steps(10);
    EXPECT_EQ(player->lockFade, 1.0f);

    Dummy* nearer = dummy(Vec2(200.0f, -36.0f), 20.0f);
    // The nearer target takes the lock at once, though the first is still there. The reticle does
    // not jump but starts from the old position.
    step();
    ASSERT_EQ(player->lockedId, nearer->id());
    // The share of the distance covered in one step when 0.0015 of it would be left after a
    // second: about 0.103, which moves the reticle from 300 to about 289.7. The trail's 0.006
    // gives about 0.082 and 291.8.
    const float glide = 1.0f - std::pow(0.0015f, kStep);
    EXPECT_NEAR(player->reticlePos.x, 300.0f + (200.0f - 300.0f) * glide, 0.01f);
    const float trail = 1.0f - std::pow(0.006f, kStep);
    EXPECT_NEAR(player->reticleTrail.x, 300.0f + (200.0f - 300.0f) * trail, 0.01f);
    EXPECT_LT(player->reticleTrail.x - 200.0f, 100.0f);
    EXPECT_GT(player->reticleTrail.x, player->reticlePos.x) << "the trail lags behind";

    // Both have to go, or the lock would pass to the one that is left and the reticle would not
    // fade.
    first->remove();
    nearer->remove();
    const int gone = stepUntil(30, Keys(), [&]() { return player->lockFade < 1e-4f; });
    EXPECT_EQ(gone, 15) << "a quarter of a second";
}

TEST_F(PlayerAim, ReticleCornerSitsOnItsRingAndStretchesTowardsTheTrail)
{
    RecordingRenderDevice device;
    // The device is a local object, so it is unset before it goes out of scope. The inner block
    // ends the batch's life before that.
    setRenderDevice(&device);
    {
        SpriteBatch batch(2000);
        spawnPlayer();
        // No store in this test: the corners' regions are missing and nothing
        // draws, so the corners are counted through a region of our own.
        const TextureRegion& white = batch.whiteTexture();
        int drawn = 0;
        for (int i = 0; i < 4; ++i) drawReticleCorner(batch, Vec2(100, 100), 40.0f, Vec2(100, 100), 30.0f, 0.0f, &white,
                                                      Colour::white());
        drawn = int(batch.vertexCount());
        EXPECT_GT(drawn, 0);
        drawReticleCorner(batch, Vec2(100, 100), 40.0f, Vec2(100, 100), 30.0f, 0.0f, nullptr, Colour::white());
        EXPECT_EQ(int(batch.vertexCount()), drawn) << "a missing region draws nothing";

        // Placed on the outer ring when the trail is on the target...
        batch.flushPending();
        drawReticleCorner(batch, Vec2(100, 100), 40.0f, Vec2(100, 100), 30.0f, 0.0f, &white, Colour::white());
        float cx = 0.0f;
        for (int i = 0; i < int(batch.vertexCount()); ++i) cx += batch.vertexAt(i)->x;
        // The mean of the vertices is the corner's centre. At angle 0 it lies half the outer size
        // to the right: 100 + 20 = 120.
        EXPECT_NEAR(cx / float(batch.vertexCount()), 120.0f, 0.01f);
        batch.flushPending();
        // ... and pulled to the inner one around the trail on the side it lags.
        drawReticleCorner(batch, Vec2(100, 100), 40.0f, Vec2(36, 100), 30.0f, kPi, &white, Colour::white());
        cx = 0.0f;
        for (int i = 0; i < int(batch.vertexCount()); ++i) cx += batch.vertexAt(i)->x;
        EXPECT_NEAR(cx / float(batch.vertexCount()), 36.0f - 15.0f, 0.01f);
        batch.flushPending();
    }
    setRenderDevice(nullptr);
}

} // namespace
} // namespace player_test
