// The HUD's step: banners, the energy meter's trail, the hit counter, the
// kept combo, the super-ready sparkles, the vignette and off-screen enemies.
// A world without a player: the snapshot keeps what a test writes into it,
// except the hit points, which the world sets to 0.

#include <gtest/gtest.h>

#include <functional>

#include "game/fx/FxPool.h"
#include "game/level/GameWorld.h"
#include "game/level/Hud.h"
#include "game/world/Entity.h"
#include "tests/fx/FxTestAssets.h"

namespace {

// Steps the HUD of a world that has no player and reads its public fields after a counted number
// of frames. A test writes the snapshot in hud.state or calls a show method, then runs steps(),
// which turns frame counts into exact times: 64 steps are one second. The snapshot stays as
// written between steps, so a test changes a value once and watches how the HUD reacts over time.
constexpr float kStep = 1.0f / 64.0f; // exact in binary: timers land on their limits

// An entity whose off-screen answer is fixed by the test and does not depend on its position.
class Lurker : public Entity {
public:
    Lurker(GameWorld* world, Vec2 p, bool away) : Entity(world, p, 20, 20), away_(away) {}
    EntityKind typeId() const override { return kKindGrunt; }
    int32_t    renderLayers() const override { return 0; }
    bool       isOffscreen() const override { return away_; }

private:
    bool away_;
};

class HudTest : public FxTestAssets {
protected:
    // Updates the HUD alone and not the world, so nothing else moves on between checks.
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) hud.update(kStep);
    }

    // Must be declared before hud, which is a reference into it.
    GameWorld world;
    Hud&      hud = world.hud();
};

} // namespace

TEST_F(HudTest, BannersShowTheirLengthAndRestartWhenShownAgain)
{
    hud.showCheckpointBanner();
    steps(128); // 2.0 s
    EXPECT_TRUE(hud.isCheckpointShown());
    hud.showCheckpointBanner();
    // Had the second show not restarted the timer, the banner would hide after 32 more steps.
    // Instead it lasts 159 and goes on the 160th, which is 2.5 s.
    steps(159);
    EXPECT_TRUE(hud.isCheckpointShown());
    steps(1); // 2.5 s after the second show
    EXPECT_FALSE(hud.isCheckpointShown());
    EXPECT_EQ(hud.checkpointTimer, 0.0f);

    struct Case {
        const char*           what;
        std::function<void()> show;
        std::function<bool()> shown;
        int                   steps; // until it hides
    };
    // 128 steps are 2.0 s and 224 are 3.5 s. Each banner is checked one step before its limit and
    // on it.
    for (const Case& c : {Case{"alert", [&] { hud.showAlertBanner(true); }, [&] { return hud.isAlertShown(); }, 128},
                          Case{"stage clear", [&] { hud.showStageClear({{"x", 5, "hud_icon"}}); },
                               [&] { return hud.isStageClearShown(); }, 224}}) {
        c.show();
        steps(c.steps - 1);
        EXPECT_TRUE(c.shown()) << c.what;
        steps(1);
        EXPECT_FALSE(c.shown()) << c.what;
    }
    // What the show calls passed in is still there after the banners have hidden.
    EXPECT_TRUE(hud.alertFinal);
    ASSERT_EQ(hud.stageClearLines.size(), 1u);
    EXPECT_EQ(hud.stageClearLines[0].points, 5);
}

TEST_F(HudTest, EnergyDropShowsAsPendingLossAndARiseToTheMaximumCutsIt)
{
    hud.state.special = 300;
    // Takes the meter's current value as its starting point, so the first 300 is not seen as a
    // change.
    hud.start();
    EXPECT_EQ(hud.energyTrail.value, 300.0f);
    EXPECT_EQ(hud.energyTrail.pending, 0.0f) << "the meter starts without a trail";
    hud.state.special = 250;
    steps(1);
    EXPECT_EQ(hud.energyTrail.value, 250.0f);
    EXPECT_EQ(hud.energyTrail.pending, 50.0f);
    hud.state.special = 400;
    steps(1);
    EXPECT_EQ(hud.energyTrail.value, 400.0f);
    // At the maximum there is no room left, so the pending 50 must be gone.
    EXPECT_NEAR(hud.energyTrail.value + hud.energyTrail.pending + hud.energyTrail.trail, 400.0f, 1e-3f);
}

TEST_F(HudTest, HitCounterFollowsTheChainAndLingersOnceItEnds)
{
    for (int hits : {1, 2, 3}) {
        hud.state.hitCounter = hits;
        steps(1);
        EXPECT_EQ(hud.shownHits, hits);
        EXPECT_EQ(hud.hitsAge, 0.0f) << "the age restarts at each rise";
    }
    hud.showComboBonus(500);
    hud.state.hitCounter = 0;
    // 51 steps are just under 0.8 s, so the ended chain's count and bonus still show.
    steps(51);
    EXPECT_EQ(hud.shownHits, 3);
    EXPECT_EQ(hud.chainBonus, 500);
    // A new chain of fewer hits waits for the shown one to go.
    hud.state.hitCounter = 2;
    steps(1); // past 0.8 s of drop
    EXPECT_EQ(hud.shownHits, 0);
    EXPECT_EQ(hud.chainBonus, 0);
    // Clearing the old count and taking up the new one need two separate steps.
    steps(1);
    EXPECT_EQ(hud.shownHits, 2);
}

TEST_F(HudTest, ComboIsKeptAsACopyAndAgesOnceItStops)
{
    hud.state.combo.points = 120;
    hud.state.comboTimer = 90;
    steps(1);
    EXPECT_EQ(hud.keptCombo.points, 120);
    EXPECT_FLOAT_EQ(hud.keptTimerFraction, 0.5f);
    EXPECT_EQ(hud.comboEndTime, 0.0f) << "without a player the stage is not clear";
    // An empty combo in the snapshot must not wipe the kept one; it starts the age instead, and 32
    // steps make 0.5 s.
    hud.state.combo = ComboTracker();
    steps(32);
    EXPECT_EQ(hud.keptCombo.points, 120);
    EXPECT_EQ(hud.comboEndTime, 0.5f);
}

TEST_F(HudTest, SuperReadySparklesOnlyAtTheFullMeter)
{
    FxPool& pool = world.fxPool(int32_t(FxLayer::Hud));
    hud.state.superMeter = 359;
    // The meter is one short of full, so frames count up without sparkles or ready time.
    steps(12);
    EXPECT_EQ(hud.superReadyTime, 0.0f);
    EXPECT_EQ(pool.size(), 0);
    hud.state.superMeter = 360;
    // Emission follows the running frame number and not the moment the meter fills, hence the wait
    // until frame 18.
    steps(5); // frames 13 .. 17
    EXPECT_EQ(pool.size(), 0);
    steps(1); // frame 18
    EXPECT_GT(pool.size(), 0);
    EXPECT_NEAR(hud.superReadyTime, 6 * kStep, 1e-5f);
}

TEST_F(HudTest, VignetteFadesOutWithoutAPlayerAndOffscreenEnemiesAreListed)
{
    hud.vignetteAlpha = 1.0f;
    // The fade from 1 to 0 takes 32 steps, or half a second, so one step earlier a little must
    // remain.
    steps(31);
    EXPECT_GT(hud.vignetteAlpha, 0.0f);
    steps(1);
    EXPECT_FALSE(hud.lowHealth);
    EXPECT_EQ(hud.vignetteAlpha, 0.0f);

    world.entities().add(new Lurker(&world, {3000, 50}, true));
    world.entities().add(new Lurker(&world, {100, 50}, false));
    steps(1);
    ASSERT_EQ(hud.offscreenEnemies.size(), 1u);
    EXPECT_EQ(hud.offscreenEnemies[0], Vec2(3000, 50));
}
