// Dissolving platforms and spikes: the pressure cycle's timings, what the
// extended spikes do to the player and to enemies, and their sprites.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Easing.h"
#include "game/enemies/Enemy.h"
#include "game/world/HitpointsComponent.h"
#include "game/objects/SolidPressureActivated.h"
#include "tests/objects/TrapFixture.h"

namespace trap_test {
namespace {

// These tests step the solids by hand and read state, extension, sounds and hits between runs of
// steps. A run usually stops one step short of a change, so that the next single step pins the
// exact moment.
class PressureSolids : public TrapTest {
protected:
    // Steps of the solids alone: what stands on them stays where the test put it.
    void solidSteps(int n)
    {
        for (int i = 0; i < n; ++i) {
            for (const auto& solid : world.solids()) solid->update(kStep);
            world.setFrameCount(world.frameCount() + 1);
        }
    }
    // A stand-in whose feet are on the solid's top.
    StandIn* onTop(const Solid& s, float x) { return standIn({x, s.rect().y - 36.0f}); }
};

TEST_F(PressureSolids, ADissolvingPlatformVanishes36StepsAfterBeingSteppedOnAndReturns90Later)
{
    auto*    platform = addSolid(new SolidDisolvingPlatform(&world, {0, 0, 120, 20}));
    StandIn* s = onTop(*platform, 60);
    s->lastVelocity.y = -3.0f; // still rising: not stepped on
    solidSteps(1);
    EXPECT_EQ(platform->state, SolidPressureActivated::kIdle);
    // Zero vertical speed counts as standing. A negative y is upward, which is why the step before
    // this one did not trigger.
    s->lastVelocity.y = 0.0f;
    solidSteps(1);
    EXPECT_EQ(platform->state, SolidPressureActivated::kTriggered);
    EXPECT_EQ(newSounds(), std::vector<std::string>{"trap/disolvingPlatform/trigger"});
    s->position.x = 1000; // the player leaves; the timer runs on

    // The triggering step is not counted: 35 more leave the platform in place and the 36th hides
    // it.
    solidSteps(35);
    EXPECT_EQ(platform->state, SolidPressureActivated::kTriggered);
    EXPECT_EQ(platform->collisionLayer(), kLayerOneWay);
    solidSteps(1);
    EXPECT_EQ(platform->state, SolidPressureActivated::kChanged);
    EXPECT_EQ(platform->collisionLayer(), 0) << "hidden: nothing collides with it";
    EXPECT_EQ(newSounds(), std::vector<std::string>{"trap/disolvingPlatform/disappear"});
    s->position.x = 60;
    EXPECT_FALSE(s->isStandingOn(*platform) && platform->collisionLayer() & s->solidMask());

    // The player is above the platform for the whole wait, yet step 90 ends in kIdle: coming back
    // and being triggered again do not share a step.
    solidSteps(89);
    EXPECT_EQ(platform->state, SolidPressureActivated::kChanged);
    solidSteps(1);
    EXPECT_EQ(platform->state, SolidPressureActivated::kIdle);
    EXPECT_EQ(newSounds(), std::vector<std::string>{"trap/disolvingPlatform/reappear"});
    EXPECT_TRUE(platform->isOneWay());
    EXPECT_EQ(platform->blockingSides(), 1);
}

TEST_F(PressureSolids, SpikesExtend60StepsAfterTheStepStay45AndHurtAStandingPlayerEveryStep)
{
    auto* spikes = addSolid(new SolidSpikes(&world, {0, 0, 120, 90}));
    EXPECT_EQ(spikes->rect().h, 40.0f) << "spikes are 40 high whatever the level says";
    StandIn* s = onTop(*spikes, 60);
    solidSteps(1);
    ASSERT_EQ(spikes->state, SolidPressureActivated::kTriggered);
    // After 59 steps of delay the player is still unhurt. The 60th extends the spikes, deals the
    // first hit and moves extension to 1, all in one step.
    solidSteps(59);
    EXPECT_EQ(spikes->state, SolidPressureActivated::kTriggered);
    EXPECT_EQ(s->hits, 0);
    solidSteps(1);
    EXPECT_EQ(spikes->state, SolidPressureActivated::kChanged);
    EXPECT_EQ(s->hits, 1);
    EXPECT_EQ(spikes->extension, 1);
    // Extension grows by one a step, 1 + 11 = 12, and stops there: the later drop to 10 starts
    // from 12.
    solidSteps(11);
    EXPECT_EQ(spikes->extension, 12);
    // 1 + 11 + 33 = 45 hits, so the step that extends the spikes is itself one of the 45.
    solidSteps(33);
    EXPECT_EQ(spikes->state, SolidPressureActivated::kChanged);
    EXPECT_EQ(s->hits, 45) << "one point a step; the player's own invincibility limits it";
    EXPECT_EQ(s->damage, 45);
    // The step that goes idle adds no hit and already retracts, 12 - 2 = 10.
    solidSteps(1);
    EXPECT_EQ(spikes->state, SolidPressureActivated::kIdle);
    EXPECT_EQ(spikes->extension, 10) << "retracting two a step";
    EXPECT_EQ(s->hits, 45);
    // Five steps at two each take 10 to 0. The new trigger falls within them, so retraction
    // carries on while the state is already kTriggered.
    solidSteps(5);
    EXPECT_EQ(spikes->extension, 0);
    // Still standing there: a new cycle starts at once.
    EXPECT_EQ(spikes->state, SolidPressureActivated::kTriggered);
}

TEST_F(PressureSolids, ExtendedSpikesBounceEachEnemyOncePerExtensionWithoutDamage)
{
    auto*    spikes = addSolid(new SolidSpikes(&world, {0, 0, 400, 40}));
    StandIn* s = onTop(*spikes, 40);
    Enemy*   enemy = add(asEnemy(createGruntEnemy(&world, {0, 0})));
    // The position is the enemy's centre, so half its height above the top at y 0 puts its feet on
    // the spikes.
    enemy->position = {300, -enemy->height / 2.0f};
    const int32_t hp = enemy->hitpoints()->hp;

    // One step triggers and 59 run the delay, so the list must still be empty here; step 61 is the
    // first extended one.
    solidSteps(60);
    ASSERT_EQ(spikes->state, SolidPressureActivated::kTriggered);
    EXPECT_TRUE(spikes->hitIds.empty());
    solidSteps(1);
    ASSERT_EQ(spikes->state, SolidPressureActivated::kChanged);
    EXPECT_EQ(spikes->hitIds, std::vector<int64_t>{enemy->id()});
    // These complete the 45 extended steps. The enemy stands there throughout, and its id must not
    // be added a second time.
    solidSteps(44);
    EXPECT_EQ(spikes->hitIds, std::vector<int64_t>{enemy->id()}) << "once per extension";
    EXPECT_EQ(enemy->hitpoints()->hp, hp);

    // Back to idle, triggered again by the player still standing there, and
    // extended: the first step clears the list and bounces the enemy again.
    solidSteps(1 + 1 + 60);
    // Of the 62 steps, 1 goes idle, 1 triggers and 60 end on the first extended step, where frame
    // is 0 again.
    EXPECT_TRUE(spikes->state == SolidPressureActivated::kChanged && spikes->frame == 0);
    EXPECT_EQ(spikes->hitIds, std::vector<int64_t>{enemy->id()});
    enemy->lastVelocity.y = -10.0f; // rising enemies are left alone
    // With the id still listed, an unchanged list would prove nothing. Once emptied, it stays
    // empty only if the rising enemy is passed over.
    spikes->hitIds.clear();
    solidSteps(1);
    EXPECT_TRUE(spikes->hitIds.empty());
    (void)s;
}

TEST_F(PressureSolids, SpikesShowTheirStateInSpriteHeightAndColour)
{
    // frames is the world's frame counter, which times the spikes' warning colour; the dissolving
    // platform blinks by its own frame field instead.
    struct Case {
        int32_t     state, extension, frames;
        const char* sprite;
        float       scale;
    };
    // Expected height while extended: progress out of 12 through an overshooting ease, with a
    // floor of 0.5. Extension 6 feeds the ease 0.5.
    auto grown = [](int32_t e) { return std::max(easeOvershoot(float(e) / 12.0f, 1.2f), 0.5f); };
    // Idle spikes with extension left keep the extended art while they retract. Triggered ones
    // ignore extension and change colour with the counter: red at 5, grey at 0 and 10.
    for (const Case c : {Case{0, 0, 0, "trap_spikes_grey", 1.0f}, Case{0, 6, 0, "trap_spikes_grey_extended", 0.625f},
                         Case{1, 0, 0, "trap_spikes_grey", 1.0f}, Case{1, 0, 5, "trap_spikes_red", 1.0f},
                         Case{1, 4, 10, "trap_spikes_grey", 1.0f}, Case{2, 1, 0, "trap_spikes_red_extended", grown(1)},
                         Case{2, 6, 0, "trap_spikes_red_extended", grown(6)},
                         Case{2, 12, 0, "trap_spikes_red_extended", grown(12)}}) {
        // This solid is never added to the world or stepped, so the fields set below reach the
        // sprite choice unchanged.
        SolidSpikes spikes(&world, {0, 0, 40, 40});
        spikes.state = c.state;
        spikes.extension = c.extension;
        world.setFrameCount(c.frames);
        EXPECT_STREQ(spikes.spikeSprite(), c.sprite) << c.state << "/" << c.extension << "/" << c.frames;
        EXPECT_NEAR(spikes.spikeScale(), c.scale, 1e-5f) << c.state << "/" << c.extension;
        spikes.render(batch(), 4);
        EXPECT_TRUE(drew(c.sprite));
        EXPECT_TRUE(drew("trap_spikes_base_corner")) << "a one-tile row has one corner";
        EXPECT_FALSE(drew("trap_spikes_base_middle"));
        takeVertices();
    }
    // A three-tile row: corners at both ends (the right one mirrored), a middle between.
    SolidSpikes row(&world, {0, 0, 120, 40});
    row.render(batch(), 4);
    EXPECT_TRUE(drew("trap_spikes_base_middle"));
    takeVertices();
}

TEST_F(PressureSolids, DissolvingTilesNameTheirEndsSetAndWorld)
{
    // The index counts from 0 and the names from 1, so index 2 gives _w3.
    world.setWorldIndex(2);
    SolidDisolvingPlatform one(&world, {0, 0, 40, 20});
    // A single tile is both first and last; the left name wins.
    EXPECT_EQ(one.tileName(0, 1), "trap_dissolving_tile_normal_left_w3");
    SolidDisolvingPlatform three(&world, {0, 0, 120, 20});
    EXPECT_EQ(three.tileName(1, 3), "trap_dissolving_tile_normal_middle_w3");
    EXPECT_EQ(three.tileName(2, 3), "trap_dissolving_tile_normal_right_w3");
    three.state = SolidPressureActivated::kTriggered;
    // A blink cycle is 12 frames, lit for the first 6: 0, 5 and 12 (remainder 0) blink, while 6,
    // 11 and 18 (remainder 6) do not.
    for (int32_t frame : {0, 5, 12, 6, 11, 18}) {
        three.frame = frame;
        const bool blink = frame % 12 < 6;
        EXPECT_EQ(three.tileName(0, 3), blink ? "trap_dissolving_tile_blink_left" : "trap_dissolving_tile_normal_left_w3")
            << frame;
    }
    three.state = SolidPressureActivated::kChanged;
    EXPECT_EQ(three.tileName(2, 3), "trap_dissolving_tile_hidden_right");
    one.render(batch(), 4);
    // Six vertices are the two triangles of one quad.
    EXPECT_EQ(takeVertices(), 6) << "a one-tile platform draws one tile";
}

} // namespace
} // namespace trap_test
