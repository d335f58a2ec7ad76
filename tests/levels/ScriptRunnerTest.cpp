// The level script's interpreter: blocks start with their stages and by
// "run", run line after line until a wait holds, exclusive runners take turns,
// random blocks shuffle their groups, tutorial tips and views, and the broken
// scripts that would start nothing, hold for ever or start runners without end.

#include <gtest/gtest.h>

#include <set>

#include "engine/app/ViewStack.h"
#include "engine/input/Keyboard.h"
#include "engine/render/SpriteBatch.h"
#include "game/enemies/Enemy.h"
#include "game/input/GameInput.h"
#include "game/level/WaveState.h"
#include "game/morvikApp.h"
#include "game/player/AbilityPickup.h"
#include "game/screens/TutorialInfoView.h"
#include "game/world/Entity.h"
#include "game/world/TutorialAbility.h"
#include "tests/levels/LevelFixture.h"
#include "tests/support/QuietServices.h"

using namespace level_test;

namespace {

// One basic stage "a" (the last) with a floor, a spawn zone "sp" and the
// player's spawn; the script is the test's.
LevelBuilder scriptLevel(const std::string& script)
{
    LevelBuilder b = lastStage("basic");
    b.solid("spawn_zone", "sp", {1000, 200, 800, 330});
    b.script(script);
    return b;
}

// Steps until the world's threat ceiling (set by a marker line "max_weight n")
// reads the value; the number of steps taken, or -1 after limit steps.
int stepsUntilMarker(World& w, float marker, int limit)
{
    for (int i = 1; i <= limit; ++i) {
        w.steps(1);
        if (w.world.maxWeight() == marker) return i;
    }
    return -1;
}

} // namespace

TEST(ScriptRunner, WaitTimeCountsSecondsAndStepsOnlyWithExactlyFourItems)
{
    StoreScope store;
    // The timer counts the step in which the line is reached, so a wait of t
    // seconds passes in step 60 t (within one step of float rounding).
    struct Case {
        const char* wait;
        int         steps;
    };
    for (const Case& c : {Case{"wait time 1 30", 90}, Case{"wait time 2 30 9", 120}, Case{"wait time 1.5", 60},
                          Case{"wait time 0", 1}}) {
        SCOPED_TRACE(c.wait);
        LevelBuilder b = scriptLevel(std::string("script a\n") + c.wait + "\nmax_weight 7\nwait time 100\nend\n");
        World        w(b.data);
        const int    passed = stepsUntilMarker(w, 7.0f, 400);
        EXPECT_GE(passed, c.steps);
        EXPECT_LE(passed, c.steps + 1);
    }
}

TEST(ScriptRunner, LinesRunInOneStepUpToTheFirstHoldingWait)
{
    StoreScope   store;
    LevelBuilder b = scriptLevel("script a\nmax_weight 3\nspeed instant\nadd [ 1 grunt ] at sp\n"
                                 "add [ 1 grunt ] at sp\nwait wave 100\nmax_weight 9\nend\n");
    World        w(b.data);
    w.steps(1);
    EXPECT_EQ(w.world.maxWeight(), 3.0f);
    ASSERT_EQ(w.world.waves().size(), 1u);
    EXPECT_EQ(w.world.waves()[0]->name(), "awave");
    EXPECT_EQ(w.world.waves()[0]->groups().size(), 2u); // both added in the step the block started
    EXPECT_EQ(w.world.waves()[0]->groupSpeeds(), (std::vector<int32_t>{kSpeedInstant, kSpeedInstant}));
    ASSERT_EQ(w.world.scriptRunners().size(), 1u);
    EXPECT_EQ(w.world.scriptRunners()[0].line, 5); // on the wait
}

TEST(ScriptRunner, ExclusiveRunnersTakeTurnsAndRunStartsRunInTheSamePass)
{
    StoreScope store;
    // The stage's "_init" block runs first; its main block starts in the step
    // after the init block's last step.
    LevelBuilder b = scriptLevel("script a_init\nmax_weight 1\nwait time 0 30\nend\n"
                                 "script a\nmax_weight 3\nwait time 100\nend\n");
    World        w(b.data);
    int          initEnded = -1;
    int          mainRan   = -1;
    for (int i = 1; i <= 100 && mainRan < 0; ++i) {
        w.steps(1);
        if (initEnded < 0 && !w.world.isScriptRunning("a_init")) initEnded = i;
        if (w.world.maxWeight() == 3.0f) mainRan = i;
        if (initEnded < 0) {
            EXPECT_EQ(w.world.maxWeight(), 1.0f);
        }
    }
    ASSERT_GT(initEnded, 0);
    EXPECT_EQ(mainRan, initEnded + 1);

    // "run" starts a plain runner that runs in the same step, after the
    // runner that started it: b's ceiling is the one left.
    LevelBuilder r = scriptLevel("script a\nrun b\nmax_weight 2\nwait script b\nmax_weight 5\nwait time 100\nend\n"
                                 "script b\nmax_weight 4\nwait time 0 10\nend\n");
    World        rw(r.data);
    rw.steps(1);
    EXPECT_EQ(rw.world.maxWeight(), 4.0f);
    EXPECT_TRUE(rw.world.isScriptRunning("b"));
    EXPECT_NE(rw.world.waveNamed("b_wave"), nullptr);
    // "wait script b" holds while b runs: b ends in its 10th step (or 11th,
    // by float rounding of the timer), and a, which runs before b, sees it a
    // step later.
    const int waited = stepsUntilMarker(rw, 5.0f, 30);
    EXPECT_GE(waited, 10);
    EXPECT_LE(waited, 11);
}

TEST(ScriptRunner, ConditionsHoldWhileTheirStateLasts)
{
    StoreScope store;
    TipsSetting tips(true);

    // player_enter with a list: the first step the player touches either door.
    LevelBuilder doors = scriptLevel("script a\nwait player_enter [ door_a door_b ]\nmax_weight 6\nwait time 100\nend\n");
    doors.solid("zone", "door_a", {1500, 0, 40, 520});
    doors.solid("zone", "door_b", {800, 0, 40, 520});
    World dw(doors.data);
    dw.steps(5);
    EXPECT_EQ(dw.world.maxWeight(), 0.0f);
    getPlayer(dw.world)->position.x = 790; // the box (36 wide) reaches door_b
    dw.steps(1);
    EXPECT_EQ(dw.world.maxWeight(), 6.0f);

    // No player at all: the wait holds.
    LevelBuilder nobody = scriptLevel("script a\nwait player_enter door\nmax_weight 6\nend\n");
    nobody.data.entities.clear();
    World nw(nobody.data);
    nw.steps(1);
    EXPECT_TRUE(nw.world.isScriptRunning("a"));
    EXPECT_EQ(nw.world.maxWeight(), 0.0f);

    // no_enemies counts enemies in play only.
    LevelBuilder enemies = scriptLevel("script a\nwait no_enemies\nmax_weight 6\nwait time 100\nend\n");
    World ew(enemies.data);
    ew.world.spawnEnemy(kKindGrunt, {1200, 480}, 0, 0);
    ew.steps(3);
    EXPECT_EQ(ew.world.maxWeight(), 0.0f);
    for (Entity* e : ew.world.entitiesOfKind(kCategoryEnemy)) e->remove();
    ew.steps(2);
    EXPECT_EQ(ew.world.maxWeight(), 6.0f);

    // freeze_frame holds while a hit-pause is pending or running.
    LevelBuilder freeze = scriptLevel("script a\nwait freeze_frame\nmax_weight 6\nwait time 100\nend\n");
    World fw(freeze.data);
    fw.world.requestHitPause({10, 5});
    fw.steps(4);
    EXPECT_EQ(fw.world.maxWeight(), 0.0f);
    fw.steps(12);
    EXPECT_EQ(fw.world.maxWeight(), 6.0f);

    // ability_pickup holds while the stage's pickup can still be taken.
    LevelBuilder pickup = scriptLevel("script a\nwait ability_pickup\nmax_weight 6\nwait time 100\nend\n");
    pickup.entity("ability_pickup", {600, 460}, "gift").setString("ability", "drill");
    World pw(pickup.data);
    pw.steps(3);
    EXPECT_EQ(pw.world.maxWeight(), 0.0f);
    auto* gift = static_cast<AbilityPickup*>(pw.world.findEntityByName("gift"));
    ASSERT_NE(gift, nullptr);
    gift->state = 0;
    pw.steps(1);
    EXPECT_EQ(pw.world.maxWeight(), 6.0f);
}

TEST(ScriptRunner, TutorialWaitsPassOnceTheTipIsDoneOrAtOnceWithTipsOff)
{
    StoreScope   store;
    LevelBuilder b = scriptLevel("script a\ntutorial_show jump\nwait tutorial jump\nmax_weight 6\n"
                                 "tutorial_hide\nwait time 100\nend\n");
    {
        TipsSetting on(true);
        World       w(b.data);
        w.steps(5);
        EXPECT_TRUE(w.world.tip(kTutorialJump).shown);
        EXPECT_EQ(w.world.maxWeight(), 0.0f);
        w.world.setStatFlag(kTutorialJump);
        w.steps(1);
        EXPECT_EQ(w.world.maxWeight(), 6.0f);
        EXPECT_TRUE(w.world.tip(kTutorialJump).hidden);
    }
    {
        // The tip never shows, so it could never be done: the wait passes.
        TipsSetting off(false);
        World       w(b.data);
        w.steps(1);
        EXPECT_FALSE(w.world.tip(kTutorialJump).shown);
        EXPECT_EQ(w.world.maxWeight(), 6.0f);
    }
    EXPECT_EQ(abilityIdFromName("hover_jump"), 8);
    EXPECT_EQ(abilityIdFromName("Jump"), kTutorialPunchCombo);
    EXPECT_EQ(abilityIdFromName(""), kTutorialPunchCombo);
}

TEST(ScriptRunner, RandomBlocksAddEveryRepeatAsASingleGroupInADrawnOrder)
{
    StoreScope store;
    std::set<std::vector<std::string>> orders;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        seedRandomWith(seed);
        LevelBuilder b = scriptLevel("script a\nbegin_rnd\nadd_set a\nnot a group\nadd_set b repeat: 2\nend_rnd\n"
                                     "max_weight 6\nwait time 100\nend\n");
        World w(b.data);
        w.steps(1);
        EXPECT_EQ(w.world.maxWeight(), 6.0f); // the runner went on past "end_rnd"
        const WaveState* wave = w.world.waveNamed("awave");
        ASSERT_NE(wave, nullptr);
        std::vector<std::string> order;
        for (const auto& group : wave->groups()) {
            EXPECT_EQ(group->repeat, 1);
            order.push_back(static_cast<const WaveGroupSet&>(*group).setName());
        }
        std::vector<std::string> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "b"}));
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);

    // Without "end_rnd" the block takes the rest of the script.
    LevelBuilder open = scriptLevel("script a\nbegin_rnd\nadd_set a repeat: 3\nwait time 100\n");
    World        ow(open.data);
    ow.steps(1);
    EXPECT_EQ(ow.world.waveNamed("awave")->groups().size(), 3u);
    EXPECT_FALSE(ow.world.isScriptRunning("a"));
}

TEST(ScriptRunner, BrokenScriptsAreLoggedAndNeitherHangNorReplay)
{
    StoreScope store;
    {
        // An undeclared block starts nothing (as written it would replay the
        // first block from line 0).
        LevelBuilder b = scriptLevel("script a\nmax_weight 2\nrun missing\nwait time 100\nend\n");
        World        w(b.data);
        testing::internal::CaptureStderr();
        w.steps(1);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("\"missing\""), std::string::npos);
        EXPECT_EQ(w.world.scriptRunners().size(), 1u);
        EXPECT_EQ(w.world.waves().size(), 1u);
    }
    {
        // A block that runs itself: the starts of one step are capped.
        LevelBuilder b = scriptLevel("script a\nrun a\nend\n");
        World        w(b.data);
        testing::internal::CaptureStderr();
        w.steps(2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("lead back to themselves"), std::string::npos);
        EXPECT_TRUE(w.world.scriptRunners().empty());
        EXPECT_LE(w.world.waves().size(), 130u);
    }
    {
        // A wait on no condition holds for good, keeps the stage open, and is
        // said once.
        LevelBuilder b = scriptLevel("script a\nwait forever\nend\n");
        World        w(b.data);
        testing::internal::CaptureStderr();
        w.steps(200);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("script line 2: \"wait forever\""), std::string::npos) << err;
        EXPECT_EQ(err.find("wait forever"), err.rfind("wait forever"));
        EXPECT_TRUE(w.world.isScriptRunning("a"));
        EXPECT_FALSE(w.world.isStageClear(true));
        EXPECT_EQ(w.world.stagePhase(), kPhaseFighting);
    }
}

TEST(ScriptRunner, TutorialViewsShowWhenUnseenOrAlreadyShownThisRun)
{
    StoreScope   store;
    LevelBuilder b = scriptLevel("script a\ntutorial_info punch\nwait time 100\nend\n");
    {
        // Headless, with no application running: logged, not shown.
        World w(b.data);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        w.steps(1);
        const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("tutorial view \"punch\""), std::string::npos) << said;
    }

    morvikApp   app(std::make_unique<testing_support::QuietServices>());
    SpriteBatch batch(600);
    app.startGame(batch);
    struct Case {
        bool seen;
        int  flag;
        bool shown;
    };
    for (const Case& c : {Case{false, 0, true}, Case{true, 0, false}, Case{true, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "seen " << c.seen << " flag " << c.flag);
        currentSaveData().setTutorialViewSeen("punch", c.seen);
        RunState run = retried();
        if (c.flag) run.scriptFlags["punch"] = uint8_t(c.flag);
        World w(b.data, run);
        w.steps(1);
        const AppView* top = app.viewStack()->top();
        EXPECT_EQ(top->id() == TutorialInfoView::kId, c.shown);
        EXPECT_EQ(w.world.runState().scriptFlags.count("punch") != 0, c.shown || c.flag);
        if (!c.shown) continue;
        EXPECT_EQ(static_cast<const TutorialInfoView*>(top)->name(), "punch");
        // Confirm on the page, once it is in, closes the view and marks the tutorial seen.
        currentSaveData().setTutorialViewSeen("punch", false);
        for (int i = 0; i < 60; ++i) app.viewStack()->update(kStep);
        keyCallback(nullptr, kKeyEnter, 0, 1, 0); // pressed
        app.viewStack()->update(kStep);
        keyCallback(nullptr, kKeyEnter, 0, 0, 0); // released
        advanceInputStep();
        EXPECT_EQ(app.viewStack()->top()->id(), "v_first");
        EXPECT_TRUE(currentSaveData().hasSeenTutorialView("punch"));
    }
    app.stopGame();
}
