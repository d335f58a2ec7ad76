// The running world: the step and its reduced step under hit-pause, the
// activation pass, retries, and the level states with their stages.

#include <gtest/gtest.h>

#include "game/enemies/Enemy.h"
#include "game/level/Hud.h"
#include "game/player/Player.h"
#include "game/player/PlayerHudState.h"
#include "game/world/ActivationComponent.h"
#include "game/world/ComponentDelegates.h"
#include "game/world/HitImpact.h"
#include "game/world/Zone.h"
#include "tests/levels/LevelFixture.h"

using namespace level_test;

namespace {

// An entity that counts its updates and, with an activation component, its
// activation hooks.
class Counter : public Entity, public ActivationDelegate {
public:
    // Both modes are passed in so that each test picks when the entity is let in and when it is
    // parked.
    Counter(GameWorld* world, Vec2 at, int32_t activateMode, int32_t deactivateMode)
        : Entity(world, at, 20.0f, 20.0f)
    {
        // The entity is passed twice: first as the owner of the component, last as the delegate
        // whose activationRect() is asked for and whose onActivated() is called.
        addComponent(std::make_unique<ActivationComponent>(this, activateMode, deactivateMode, this));
    }
    EntityKind typeId() const override { return kKindTurret; }
    int32_t    renderLayers() const override { return 0; }
    bool       isFrozen() const override { return true; }
    void       update(float dt) override
    {
        // Counted before the base update, so one call from the world adds exactly one whatever the
        // base class does with it.
        ++updates;
        Entity::update(dt);
    }
    void onActivated() override { ++activations; }
    Rect activationRect() override { return collisionBox(); }

    int updates     = 0;
    int activations = 0;
};


// Deals 1000 damage through the normal hit path instead of calling remove(), so the entity first
// goes through dying. The arena test needs that moment, when the enemy is no longer alive but
// still in the world.
void kill(Entity& e)
{
    DamageInfo info;
    applyHitTo(nullptr, e, info, 1000);
}

} // namespace

// Each case follows one request through three stretches: the full steps left of its delay, the
// reduced steps, and the first full step after them. frameCount() tells them apart, because it
// stands still in a reduced step.
TEST(GameWorldStep, HitPauseWindowsMakeExactlyTheReducedSteps)
{
    StoreScope store;
    struct Case {
        std::vector<HitPauseRequest> requests; // made during one full step
        int                          fullFirst; // full steps that still run after it
        int                          paused;    // then this many reduced steps
    };
    // A request made between steps counts as made during the step just run, so a delay of 4 leaves
    // 3 full steps and delays of 0 and 1 both leave none. In the third case the later request for
    // 75 frames without delay changes neither the 120 frames nor the delay of the first.
    const Case cases[] = {
        {{{30, 0}}, 0, 30},
        {{{120, 4}}, 3, 120},
        {{{120, 4}, {75, 0}}, 3, 120}, // a pending pause never shrinks
        {{{1, 1}}, 0, 1},
    };
    for (const Case& c : cases) {
        World w(twoStages("basic", "basic").data, retried());
        // A retry goes from init to Active in its first step; the second is a whole step in
        // Active, so the counts below start from normal running.
        w.steps(2); // Active, full steps
        ASSERT_TRUE(w.world.isActive());
        for (const HitPauseRequest& r : c.requests) w.world.requestHitPause(r);
        const int   frames = w.world.frameCount();
        const float clock  = w.world.clock();
        w.steps(c.fullFirst);
        EXPECT_EQ(w.world.frameCount(), frames + c.fullFirst);
        w.steps(c.paused);
        EXPECT_EQ(w.world.frameCount(), frames + c.fullFirst) << "paused " << c.paused;
        // The counter is held at 0 through the pause and reaches 1 with the first full step after
        // it.
        EXPECT_EQ(w.world.stepsSinceHitPause(), 0);
        w.steps(1);
        EXPECT_EQ(w.world.frameCount(), frames + c.fullFirst + 1);
        EXPECT_EQ(w.world.stepsSinceHitPause(), 1);
        // The clock runs on through the pause while the frame count does not. For a delay of 4 and
        // a pause of 120 it advances by 3 + 120 + 1 = 124 steps, but frameCount() by only 4.
        // seconds() follows the frame count, so it loses the paused time.
        EXPECT_NEAR(w.world.clock(), clock + kStep * float(c.fullFirst + c.paused + 1), 1e-4f);
        EXPECT_NEAR(w.world.seconds(), float(w.world.frameCount()) / 60.0f, 1e-6f);
    }
}

// Puts one entity in the running list and one in the dormant list, then spends exactly the ten
// paused steps. Update counts and the state's timer must stand still, while the list change and
// its hook must still happen.
TEST(GameWorldStep, ThePauseHoldsEntitiesAndStateButNotTheActivationPass)
{
    StoreScope store;
    LevelBuilder b = twoStages("basic", "basic");
    World        w(b.data, retried());
    w.steps(2);
    auto* moving = new Counter(&w.world, {300, 400}, 0, 0);
    w.world.entities().add(moving);
    // A dormant entity that the activation pass lets in during the pause.
    auto* waiting = new Counter(&w.world, {400, 400}, 3, 0);
    w.world.dormant().add(waiting);
    // With no delay the very next step is already a reduced one, so all ten steps below belong to
    // the pause.
    w.world.requestHitPause({10, 0});
    // The world is a retry after two steps, so this is the time spent in Active. It is read before
    // the pause and must be unchanged after it, or timed states would run out during a hit-pause.
    const float intro = w.world.stateMachine().timeInState();
    w.steps(10);
    EXPECT_EQ(moving->updates, 0);
    EXPECT_EQ(waiting->activations, 1);
    EXPECT_EQ(w.world.entities().indexOf(waiting) >= 0, true);
    EXPECT_FLOAT_EQ(w.world.stateMachine().timeInState(), intro);
    // The first full step updates both entities once: the one let in during the pause is already
    // in the running list and loses no update against the other.
    w.steps(1);
    EXPECT_EQ(moving->updates, 1);
    EXPECT_EQ(waiting->updates, 1);
}

// Follows one entity from dormant to running, to deactivated and back to running, one step per
// move. The lists hand over the same object, so the pointer kept here finds it in each of them.
TEST(GameWorldStep, ActivationMovesBetweenTheListsAndHooksOnlyTheFirstTime)
{
    StoreScope   store;
    LevelBuilder b = twoStages("basic", "basic");
    World        w(b.data, retried());
    w.steps(1);
    // Mode 2 both ways: active while touching the stage, parked once it is not wholly inside.
    auto* e = new Counter(&w.world, {600, 300}, 2, 2);
    w.world.dormant().add(e);
    w.steps(1);
    EXPECT_GE(w.world.entities().indexOf(e), 0);
    EXPECT_EQ(e->activations, 1);
    // Writing the position is enough to trigger the next move, since activationRect() returns the
    // collision box and the pass looks at it again in each step.
    e->position = {5, 300}; // pokes out of the stage rect
    w.steps(1);
    EXPECT_GE(w.world.deactivated().indexOf(e), 0);
    EXPECT_EQ(static_cast<ActivationComponent*>(e->getComponent(kComponentActivation))->state,
              ActivationComponent::kParked);
    e->position = {600, 300};
    w.steps(1);
    EXPECT_GE(w.world.entities().indexOf(e), 0);
    EXPECT_EQ(e->activations, 1); // no hook on re-activation
    EXPECT_EQ(static_cast<ActivationComponent*>(e->getComponent(kComponentActivation))->state,
              ActivationComponent::kActive);
}

// Takes no step at all, so what it checks is done while the world is built: the grunt far to the
// right is put in the dormant list, and the player is made at the spawn's x of 200.
TEST(GameWorldStep, LevelEntitiesWithActivationWaitDormantFromTheStart)
{
    StoreScope   store;
    LevelBuilder b = twoStages("basic", "arena");
    b.entity("grunt", {1800, 480}, "far");
    World w(b.data, retried());
    EXPECT_EQ(w.world.dormant().size(), 1u);
    EXPECT_EQ(w.world.entities().size(), 2u); // the spawn and the player
    EXPECT_NE(w.world.player(), nullptr);
    EXPECT_EQ(w.world.player()->position.x, 200.0f);
}

// A retry mixes two sources. Score and stage come from the checkpoint, so points earned since are
// lost, while hits, active frames and script flags come from the run as it stands now.
TEST(GameWorldRetry, RetriesStartFromTheCheckpointWithOneLifeLess)
{
    StoreScope store;
    {
        // A world without a level still has to answer: it gives 5 lives and no continues, but
        // already counts as a later attempt.
        GameWorld empty;
        const RunState retry = empty.retryRunState();
        EXPECT_FALSE(retry.firstAttempt);
        EXPECT_EQ(retry.lives, 5);
        EXPECT_EQ(retry.continues, 0);
    }
    RunState run;
    run.score      = 900;
    run.lives      = 3;
    World w(twoStages("basic", "basic").data, run);
    // The checkpoint is in place once the world is built, so the 5000 written here is dropped and
    // the retry goes back to 900. One life is taken from the 3 at the start, leaving 2, and one
    // continue is counted.
    w.world.runState().score        = 5000; // after the checkpoint
    w.world.runState().hitsTaken    = 4;
    w.world.runState().activeFrames = 77;
    w.world.runState().scriptFlags["seen"] = 1;
    const RunState retry = w.world.retryRunState();
    EXPECT_EQ(retry.stageName, "a");
    EXPECT_EQ(retry.score, 900);
    EXPECT_EQ(retry.lives, 2);
    EXPECT_EQ(retry.continues, 1);
    EXPECT_EQ(retry.hitsTaken, 4);
    EXPECT_EQ(retry.activeFrames, 77);
    EXPECT_EQ(retry.scriptFlags.at("seen"), 1);
    EXPECT_FALSE(retry.firstAttempt);
}

TEST(LevelStates, FirstAttemptPlaysTheIntroUnderTheDarkOverlayAndRetriesSkipIt)
{
    StoreScope store;
    World      first(twoStages("basic", "basic").data, RunState());
    EXPECT_EQ(first.world.state(), kStateInit);
    EXPECT_FLOAT_EQ(first.world.introFade(), 1.0f);
    first.steps(1);
    EXPECT_EQ(first.world.state(), kStateLevelIntro);
    // The flag is cleared on entering the intro, not at its end.
    EXPECT_FALSE(first.world.runState().firstAttempt);
    EXPECT_TRUE(first.world.camera().overrideOn);
    EXPECT_FALSE(first.world.isInputEnabled());
    PlayerHudState hud;
    first.world.fillHudState(hud);
    EXPECT_TRUE(hud.flash);
    EXPECT_EQ(hud.flashColour.a, 255);
    // At 0.4 s the fade is half done: (0.6 - 0.4) / (0.6 - 0.2) = 0.5, which as alpha is about 127
    // of 255. The tolerance of 8 is the same 0.03 carried over to that scale.
    first.steps(24); // 0.4 s: the overlay fades between 0.2 and 0.6 s
    EXPECT_NEAR(first.world.introFade(), 0.5f, 0.03f);
    first.world.fillHudState(hud);
    EXPECT_NEAR(hud.flashColour.a, 127, 8);
    first.steps(6);
    first.steps(136); // 2.77 s into the intro
    EXPECT_EQ(first.world.state(), kStateLevelIntro);
    // These bring the intro to 169 steps, or 2.82 s, so its end is pinned between 2.77 s and
    // there.
    first.steps(3);
    EXPECT_EQ(first.world.state(), kStateActive);
    EXPECT_FLOAT_EQ(first.world.introFade(), 0.0f);

    World again(twoStages("basic", "basic").data, retried());
    EXPECT_FLOAT_EQ(again.world.introFade(), 0.0f);
    again.steps(1);
    EXPECT_EQ(again.world.state(), kStateActive);
    EXPECT_TRUE(again.world.isInputEnabled());

    // A boss stage plays the intro on every attempt, and pauses for no arena intro.
    LevelBuilder boss = twoStages("arena", "basic");
    // The first solid of twoStages() is stage "a", the one the level starts in.
    boss.data.solids[0].setBool("bossStage", true);
    World bossWorld(boss.data, retried());
    bossWorld.steps(1);
    EXPECT_EQ(bossWorld.world.state(), kStateLevelIntro);
    bossWorld.steps(175);
    EXPECT_EQ(bossWorld.world.state(), kStateActive);
    EXPECT_EQ(bossWorld.world.stagePhase(), kPhaseIntro);
    // An ordinary arena stage has a pause of 75 frames pending when it opens; here the level intro
    // has just played, so only the alert is left.
    EXPECT_EQ(bossWorld.world.pendingHitPause().pauseFrames, 0);
    EXPECT_TRUE(bossWorld.world.hud().isAlertShown());
}

// Plays one arena stage from its alert to its open exit. The pause on clearing depends on what the
// stage was worth: 120 frames with a bonus, 90 without, 180 for the last stage, each after a delay
// of 4.
TEST(LevelStates, ArenaStagesOpenWithAnAlertAndClearWithAPauseByTheirPlace)
{
    StoreScope store;
    struct Case {
        bool            last;
        bool            noBonus; // hurt, and a combo banked: the stage earns no bonus
        HitPauseRequest clearPause;
    };
    for (const Case c : {Case{false, false, {120, 4}}, Case{false, true, {90, 4}}, Case{true, false, {180, 4}}}) {
        LevelBuilder b;
        b.level().setString("firstStage", "a");
        b.stage("a", {0, 0, 1200, 600}, "arena", c.last ? "" : "b");
        b.stage("b", {1200, 0, 1200, 600}, "basic");
        b.solid("basic", "floor", {-200, 520, 3000, 80});
        b.entity("player_spawn", {200, 480});
        b.entity("grunt", {700, 470}, "foe");
        World w(b.data, retried());
        w.steps(1);
        ASSERT_EQ(w.world.stagePhase(), kPhaseIntro);
        EXPECT_TRUE(w.world.hud().isAlertShown());
        EXPECT_EQ(w.world.pendingHitPause().pauseFrames, 75);
        // The 75 paused steps do not move the phase on, so the 12 full steps after them are what
        // takes it from intro to fighting.
        w.steps(75 + 12);
        EXPECT_EQ(w.world.stagePhase(), kPhaseFighting);
        EXPECT_FALSE(w.world.isStageClear(false));

        // The flags have to be set before the kill, because the clear in the very next step reads
        // them to choose its pause.
        if (c.noBonus) {
            w.world.comboFlags().hurt = true;
            w.world.comboFlags().markHitLanded();
            w.world.comboFlags().markBanked();
        }
        Entity* grunt = w.world.findEntityByName("foe");
        ASSERT_NE(grunt, nullptr);
        kill(*grunt);
        w.steps(1);
        // Dying is not alive: the first clear passes, the second waits for removal.
        EXPECT_TRUE(w.world.isStageClear(false));
        EXPECT_FALSE(w.world.isStageClear(true));
        EXPECT_EQ(w.world.pendingHitPause().pauseFrames, c.clearPause.pauseFrames);
        EXPECT_EQ(w.world.pendingHitPause().delayFrames, c.clearPause.delayFrames);
        // The stage's combo flags are recorded at the moment of clearing, while the phase stays at
        // fighting until the pause is over.
        EXPECT_EQ(w.world.runState().stageFlags.size(), 1u);
        EXPECT_EQ(w.world.stagePhase(), kPhaseFighting);
        // One count serves all cases. The longest pause takes 3 full and 180 reduced steps, which
        // leaves 57 full steps of the 240 for the exit to open.
        w.steps(60 + 180);
        EXPECT_EQ(w.world.stagePhase(), kPhaseLeaving) << "cleared: the exit opens, the last stage's too";
        if (c.last) {
            w.steps(2);
            EXPECT_EQ(w.world.state(), kStateGameWin);
        } else {
            // The exit opens 80 units past the right edge toward the separate stage.
            EXPECT_FLOAT_EQ(w.world.stageRect().w, 1280.0f);
            EXPECT_FLOAT_EQ(w.world.stageFullRect().w, 1280.0f);
        }
    }
}

// A second stage at x 1200 is separate from the first, one at 900 overlaps it. Both become the
// current stage as soon as the player stands in them, but only the separate one sets the
// transition flag and asks for 30 paused frames.
TEST(LevelStates, WalkingIntoTheNextStageChangesStageWithAPauseOnlyWhenSeparate)
{
    StoreScope store;
    struct Case {
        float secondX;
        bool  separate;
    };
    for (const Case c : {Case{1200.0f, true}, Case{900.0f, false}}) {
        LevelBuilder b = twoStages("basic", "basic", c.secondX);
        World        w(b.data, retried());
        // A basic stage without enemies has nothing to clear, so two steps are enough to open its
        // exit.
        w.steps(2);
        ASSERT_EQ(w.world.stagePhase(), kPhaseLeaving);
        EXPECT_EQ(w.world.nextStageOverlaps(), !c.separate);
        Entity* player = getPlayer(w.world);
        player->position.x = c.secondX + 300.0f;
        w.steps(1);
        EXPECT_EQ(w.world.currentStage()->name, "b");
        EXPECT_EQ(w.world.runState().stageName, "b");
        EXPECT_EQ(w.world.stageTransition(), c.separate);
        EXPECT_EQ(w.world.pendingHitPause().pauseFrames, c.separate ? 30 : 0);
        EXPECT_FLOAT_EQ(w.world.stageRect().x, c.secondX);
    }
}

TEST(LevelStates, LostLevelsReportEveryStepFromTwoSecondsAndWinsOnce)
{
    StoreScope store;
    World      lost(twoStages("basic", "basic").data, retried());
    lost.steps(1);
    getPlayer(lost.world)->remove();
    lost.steps(2);
    EXPECT_EQ(lost.world.state(), kStateGameOver);
    // 118 steps are 1.97 s, just short of the limit. Of the next three, the second and third lie
    // at 2 s or later, which gives the two reports.
    lost.steps(118);
    EXPECT_EQ(lost.reports.lost, 0);
    lost.steps(3);
    EXPECT_EQ(lost.reports.lost, 2); // one per step from 2 s on
    EXPECT_FALSE(lost.world.isInputEnabled());

    LevelBuilder b = twoStages("basic", "basic");
    b.data.solids[0].setString("nextStage", ""); // "a" is the last stage
    World won(b.data, retried());
    won.steps(3);
    ASSERT_EQ(won.world.state(), kStateGameWin);
    // int(0.9333 * 60) is 55, so this stops at 53 steps without a report, and the four steps after
    // it reach 57, past the timer.
    won.steps(int(0.9333f * 60.0f) - 2);
    EXPECT_EQ(won.reports.won, 0);
    won.steps(4);
    EXPECT_EQ(won.reports.won, 1);
    // Another second in the same state adds nothing, unlike the lost state, which reports again in
    // each step.
    won.steps(60);
    EXPECT_EQ(won.reports.won, 1);

    // A player gone once the level is won leaves no pose to wait for: the win
    // still comes after its timer, once.
    World gone(b.data, retried());
    gone.steps(3);
    ASSERT_EQ(gone.world.state(), kStateGameWin);
    getPlayer(gone.world)->remove();
    gone.steps(int(0.9333f * 60.0f) + 2);
    EXPECT_EQ(gone.world.state(), kStateGameWin);
    EXPECT_EQ(gone.reports.won, 1);
}

TEST(LevelFaults, BrokenStageNamesAreLoggedAndNeverRead)
{
    StoreScope store;
    struct Case {
        const char* firstStage;
        bool        hasStage;
        bool        hasSpawn;
        bool        playable;
    };
    // The rows differ in what is left to fall back on. A wrong first stage is survivable while a
    // stage zone exists; without one the floor is the only solid, and without a spawn there is no
    // player, so both end as a lost level.
    const Case cases[] = {
        {"a", true, true, true},
        {"missing", true, true, true}, // falls back to the first stage zone
        {"floor", true, true, true},   // a solid of another kind
        {"a", false, true, false},     // no stage zone at all
        {"a", true, false, false},     // no player spawn
    };
    for (const Case& c : cases) {
        LevelBuilder b;
        b.level().setString("firstStage", c.firstStage);
        if (c.hasStage) b.stage("a", {0, 0, 1200, 600}, "basic", "nowhere");
        b.solid("basic", "floor", {-200, 520, 3000, 80});
        if (c.hasSpawn) b.entity("player_spawn", {200, 480});
        // Capturing starts before the world is built, so messages from building and from stepping
        // both land in the log. It has to end within the same pass of the loop, as gtest allows
        // one stderr capture at a time.
        testing::internal::CaptureStderr();
        World w(b.data, retried());
        // 200 steps are 3.3 s, enough for a lost level to get past its 2 s wait and report.
        w.steps(200);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(w.world.player() != nullptr, c.playable) << c.firstStage;
        EXPECT_EQ(w.world.state(), c.playable ? kStateActive : kStateGameOver) << c.firstStage;
        if (!c.playable) {
            EXPECT_GT(w.reports.lost, 0);
        }
        if (std::string(c.firstStage) != "a" || !c.playable) {
            EXPECT_NE(log.find("Level test"), std::string::npos) << log;
        }
        // A next stage that names nothing keeps the cleared stage open.
        if (c.playable) {
            EXPECT_EQ(w.world.stagePhase(), kPhaseLeaving);
        }
    }
}

TEST(LevelFaults, AMissingLevelFileIsALoggedLostLevel)
{
    StoreScope store;
    testing::internal::CaptureStderr();
    World w(loadLevelData(levelFilePath("no_such_level")), RunState());
    // 300 steps have to cover about 169 of intro and 120 of waiting, which leaves roughly ten in
    // which the loss is reported.
    w.steps(60 * 5); // the first attempt's intro, then 2 s of the lost state
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no_such_level.xml"), std::string::npos) << log;
    EXPECT_EQ(w.world.state(), kStateGameOver);
    EXPECT_GT(w.reports.lost, 0);
}

TEST(GameWorldAchievements, TheRunChecksReadThePlayersChainAndTheRunsCounts)
{
    StoreScope   store;
    LevelBuilder b = twoStages("basic", "arena");
    // The name is set before the world is built from the data, and comes back as the level id of
    // the facts.
    b.data.name = "1_2";
    World w(b.data, retried());
    ASSERT_NE(w.world.player(), nullptr);
    w.world.player()->comboTracker().hitCount = 20;
    RunState& run = w.world.runState();
    run.bulletsEaten = 15;
    run.jumps = 3;
    run.attacks = 7;
    // One entry per finished stage, in order: untouched flags count as a perfect stage, the second
    // entry does not, hence {true, false} below.
    run.stageFlags = {ComboFlags{}, ComboFlags{false, true, true}};
    const RunFacts facts = w.world.runFacts();
    EXPECT_EQ(facts.levelId, "1_2");
    EXPECT_TRUE(facts.hasPlayer);
    EXPECT_EQ(facts.hitChain, 20);
    EXPECT_EQ(facts.bulletsEaten, 15);
    EXPECT_EQ(facts.jumps, 3);
    EXPECT_EQ(facts.attacks, 7);
    EXPECT_EQ(facts.perfectStages, (std::vector<bool>{true, false})) << "a combo banked in a stage breaks it";
}
