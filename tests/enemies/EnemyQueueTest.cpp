// The enemy's update: the action queue (same-update starts, removal ending the
// update, empty choices, unknown actions), cooldowns, boxes and their flags,
// the attack alert, activation and the states the world reads.

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/SkeletonAnimation.h"
#include "game/tables/AnimDefs.h"
#include "game/tables/SoundDefs.h"
#include "game/world/HitboxComponent.h"
#include "tests/enemies/EnemyFixture.h"
#include "tests/support/TestSupport.h"

using namespace enemy_test;

namespace {

// An action of the test: done on frame doneAt; each run calls onRun.
class EnemyActionProbe : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionProbe)
    EnemyActionProbe(int32_t doneAt, int32_t state, AnimDef anim = {}, const SoundDef* sound = nullptr)
        : EnemyAction(state, std::move(anim), sound), doneAt(doneAt)
    {
    }
    int32_t                         doneAt;
    std::vector<int32_t>            framesRun;
    std::function<void(int32_t)>    onRun;
};

// A class no handler knows.
class EnemyActionStranger : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionStranger)
};

// An enemy whose choices the test makes; its probes report the frames they ran.
class ScriptedEnemy : public Enemy {
public:
    ScriptedEnemy(GameWorld* world, Vec2 position, EntityKind kind = kKindGrunt)
        : Enemy(world, position, kind, loadEnemyParams(kind))
    {
        setSkeleton("grunt");
        setFacing(1);
    }
    void chooseNextActions() override
    {
        ++choices;
        if (choose) choose(*this);
    }
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override
    {
        if (!isAction(action, EnemyActionProbe::kName)) return Enemy::updateAction(action, frame, dt);
        auto& probe = static_cast<EnemyActionProbe&>(action);
        probe.framesRun.push_back(frame);
        if (probe.onRun) probe.onRun(frame);
        return frame >= probe.doneAt;
    }

    std::function<void(ScriptedEnemy&)> choose;
    int                                 choices = 0;
};

class EnemyQueueTest : public EnemyTest {
protected:
    ScriptedEnemy* scripted(float x = 0.0f, EntityKind kind = kKindGrunt)
    {
        auto* e = new ScriptedEnemy(world.get(), {x, kFloorY - 40.0f - 0.01f}, kind);
        world->entities().add(e);
        return e;
    }
};

} // namespace

TEST_F(EnemyQueueTest, ActionsEndingOnTheirFirstFrameLetTheNextStartInTheSameUpdate)
{
    ScriptedEnemy* e = scripted();
    auto* a = e->pushNew<EnemyActionProbe>(0, kEnemyIdle, enemyAnim(EnemyAnim::Turn), &sndEnemyTwitch);
    auto* b = e->pushNew<EnemyActionProbe>(0, kEnemyIdle, enemyAnim(EnemyAnim::Land), &sndEnemySpawn);
    auto* c = e->pushNew<EnemyActionProbe>(2, kEnemyAttack, enemyAnim(EnemyAnim::Walking), &sndEnemyArmourBreak);
    std::vector<int32_t> ranA, ranB, ranC; // finished actions are deleted: their runs are kept here
    a->onRun = [&](int32_t f) { ranA.push_back(f); };
    b->onRun = [&](int32_t f) { ranB.push_back(f); };
    c->onRun = [&](int32_t f) { ranC.push_back(f); };
    steps(1);
    // a and b began and ended within the update, each on its frame 0 with its
    // sound; c began there too and is the current action, on its frame 1 next.
    EXPECT_EQ(ranA, std::vector<int32_t>{0});
    EXPECT_EQ(ranB, std::vector<int32_t>{0});
    ASSERT_EQ(e->currentAction(), c);
    EXPECT_EQ(ranC, std::vector<int32_t>{0});
    EXPECT_EQ(e->actionFrame(), 1);
    EXPECT_EQ(heardCount("enemy/twitch"), 1);
    EXPECT_EQ(heardCount("enemy/spawn"), 1);
    EXPECT_EQ(heardCount("enemy/armourBreak"), 1);
    EXPECT_EQ(e->skeleton->currentAnimationName(0), "walking");
    EXPECT_EQ(e->choices, 0);
    steps(2);
    EXPECT_EQ(ranC, (std::vector<int32_t>{0, 1, 2}));
    // The queue ran empty on c's last frame: the kind chose in the same update.
    EXPECT_EQ(e->choices, 1);
    EXPECT_EQ(heardCount("enemy/armourBreak"), 1); // a sound plays on frame 0 only
}

TEST_F(EnemyQueueTest, AnActionThatRemovesTheEnemyEndsTheUpdateThere)
{
    ScriptedEnemy* e = scripted();
    TestPlayer*    p = addPlayer(0.0f);
    p->position = e->position;
    e->pushNew<EnemyActionProbe>(0, kEnemyIdle)->onRun = [e](int32_t) { e->remove(); };
    // Behind it an armed attack that would hit the player on this very update.
    auto* next = e->pushNew<EnemyActionProbe>(10, kEnemyAttack);
    next->attackBoxes = true;
    const Vec2  at = e->position;
    const float age = e->age;
    e->update(kStep); // the enemy itself: the list would delete it after its pass
    EXPECT_TRUE(e->isRemoved());
    EXPECT_TRUE(next->framesRun.empty());
    EXPECT_TRUE(p->hits.empty());
    EXPECT_EQ(e->position, at); // no gravity, no move
    EXPECT_EQ(e->age, age);
    EXPECT_TRUE(e->isDying());
    EXPECT_FALSE(e->isAlive());
    const int64_t id = e->id();
    steps(1);
    EXPECT_EQ(world->entities().find(id), nullptr);
}

TEST_F(EnemyQueueTest, CooldownsCountDownFirstAndAddingToANewNameIgnoresTheCap)
{
    ScriptedEnemy* e = scripted();
    e->choose = [](ScriptedEnemy& s) { s.pushNew<EnemyActionProbe>(1000, kEnemyIdle); };
    EXPECT_TRUE(e->cooldownReady("never"));
    e->setCooldown("shoot", 3);
    EXPECT_FALSE(e->cooldownReady("shoot"));
    steps(2);
    EXPECT_FALSE(e->cooldownReady("shoot"));
    steps(1);
    EXPECT_TRUE(e->cooldownReady("shoot")); // run down to 0: ready like a name never set
    steps(5);
    EXPECT_EQ(e->cooldown("shoot"), 0);

    struct Case {
        int32_t start;  // -1: the name is new
        int32_t add, cap, expected;
    } cases[] = {{-1, 10, 5, 10}, {10, 10, 15, 15}, {10, 10, 0, 20}, {2, 3, 100, 5}};
    for (const Case& c : cases) {
        ScriptedEnemy* f = scripted();
        if (c.start >= 0) f->setCooldown("x", c.start);
        f->addCooldown("x", c.add, c.cap);
        EXPECT_EQ(f->cooldown("x"), c.expected) << c.start << " + " << c.add << " cap " << c.cap;
    }
    e->setCooldown("turn", 50);
    e->setCooldown("turn", 20); // an existing name keeps the larger
    EXPECT_EQ(e->cooldown("turn"), 50);
}

TEST_F(EnemyQueueTest, BoxesFollowTheStateAndActionAppendedOnesLastOneFrame)
{
    ScriptedEnemy* e = scripted();
    e->mirrorBoxes = true;
    e->boxes[0].rect = {10, -20, 30, 40}; // asymmetric: mirrored when facing left
    auto* spawn = e->pushNew<EnemyActionProbe>(0, kEnemySpawning);
    (void)spawn;
    auto* windUp = e->pushNew<EnemyActionProbe>(0, kEnemyAttack);
    auto* dash = e->pushNew<EnemyActionProbe>(1, kEnemyAttack);
    dash->attackBoxes = true;
    dash->onRun = [e](int32_t f) {
        if (f == 0) e->boxes.push_back({{-5, -5, 10, 10}, false, false, true});
    };
    (void)windUp;
    const auto& published = e->hitbox()->boxes;

    e->update(kStep); // spawn, wind-up end at once; the dash runs its frame 0
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].flags, kBoxAttack | kBoxBody);
    EXPECT_EQ(published[1].flags, kBoxGuard);
    EXPECT_EQ(published[0].rect, Rect(10, -20, 30, 40));
    EXPECT_EQ(e->boxes.size(), 1u); // the appended box is gone after its frame

    e->setFacing(-1);
    e->pushNew<EnemyActionProbe>(5, kEnemyIdle);
    e->update(kStep); // the dash's last frame, then the idle starts
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].flags, kBoxBody); // boxes armed only in Attack with attackBoxes
    EXPECT_EQ(published[0].rect, Rect(-40, -20, 30, 40));

    for (int32_t state : {kEnemySpawning, kEnemyDying}) {
        e->clearActions();
        e->pushNew<EnemyActionProbe>(5, state);
        e->update(kStep);
        EXPECT_TRUE(published.empty()) << enemyActionStateName(state);
    }
    e->clearActions();
    e->choose = [](ScriptedEnemy& s) { s.pushNew<EnemyActionProbe>(5, kEnemyStunned); };
    e->update(kStep);
    EXPECT_EQ(published.size(), 1u);
}

TEST_F(EnemyQueueTest, TheAlertStartsOnlyOnEnteringAttackAndFadesTenFramesAfter)
{
    ScriptedEnemy* e = scripted();
    e->pushNew<EnemyActionProbe>(2, kEnemyIdle);
    e->pushNew<EnemyActionProbe>(29, kEnemyAttack);
    e->pushNew<EnemyActionProbe>(29, kEnemyAttack);
    e->choose = [](ScriptedEnemy& s) { s.pushNew<EnemyActionProbe>(1000, kEnemyIdle); };
    steps(3);
    EXPECT_TRUE(e->alertActive);
    EXPECT_EQ(heardCount("enemy/alert"), 1);
    steps(58); // two Attack actions back to back: one alert
    EXPECT_TRUE(e->alertActive);
    EXPECT_EQ(heardCount("enemy/alert"), 1);
    EXPECT_EQ(e->currentActionState(), kEnemyIdle);
    EXPECT_EQ(e->alertTailFrames, 1);
    steps(8);
    EXPECT_TRUE(e->alertActive);
    steps(1);
    EXPECT_FALSE(e->alertActive);
    EXPECT_EQ(e->alertFrames, 0);
}

TEST_F(EnemyQueueTest, AChoiceOfNothingWaitsAShortIdleAndIsLoggedOncePerKind)
{
    testing::internal::CaptureStderr();
    // A kind of its own: the line is logged once per kind over the whole run.
    ScriptedEnemy* a = scripted(-100, kKindPokey);
    ScriptedEnemy* b = scripted(100, kKindPokey);
    steps(1);
    for (ScriptedEnemy* e : {a, b}) {
        ASSERT_EQ(actionName(*e), "EnemyActionIdle");
        const int32_t frames = static_cast<EnemyActionIdle*>(e->currentAction())->frames;
        EXPECT_GE(frames, 5);
        EXPECT_LE(frames, 19);
    }
    steps(100);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_GT(a->choices, 3);
    EXPECT_EQ(testing_support::occurrences(log, "queued nothing"), 1u) << log;
}

// A kind whose every choice ends on its first frame (an idle of one frame, a
// walk with no room) would choose for ever inside one update: the queue stops
// after a bounded number of them, waits, and says so once per kind.
TEST_F(EnemyQueueTest, ChoicesThatAllEndAtOnceCannotHoldTheStep)
{
    const auto endAtOnce = [](ScriptedEnemy& e) { e.pushNew<EnemyActionProbe>(0, kEnemyIdle); };
    // First in a child: a queue that never ends its update fails the test
    // instead of hanging it.
    const int code = testing_support::exitCodeInChild(
        [&] {
            ScriptedEnemy* e = scripted();
            e->choose = endAtOnce;
            steps(3);
            return 0;
        },
        30);
    ASSERT_EQ(code, 0) << "an update never ended";

    testing::internal::CaptureStderr();
    ScriptedEnemy* e = scripted();
    e->choose = endAtOnce;
    steps(1);
    const int firstUpdate = e->choices;
    EXPECT_GT(firstUpdate, 1); // instant actions still follow each other within the update
    EXPECT_LE(firstUpdate, 64);
    EXPECT_EQ(actionName(*e), "EnemyActionIdle"); // the rest waits a short idle
    EXPECT_EQ(e->currentActionState(), kEnemyIdle);
    steps(40);
    EXPECT_GT(e->choices, firstUpdate); // and chooses again after it
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing_support::occurrences(log, "actions ended within one update"), 1u) << log;
}

TEST_F(EnemyQueueTest, AnActionNoHandlerKnowsNeverEnds)
{
    ScriptedEnemy* e = scripted();
    auto* stranger = e->pushNew<EnemyActionStranger>();
    steps(300);
    EXPECT_EQ(e->currentAction(), stranger);
    EXPECT_EQ(e->actionFrame(), 300);
    EXPECT_EQ(e->choices, 0);
}

TEST_F(EnemyQueueTest, AnEmptyQueueIsInactiveAndClearingStopsTheQueuedSounds)
{
    ScriptedEnemy* e = scripted();
    EXPECT_EQ(e->currentActionState(), kEnemyInactive);
    EXPECT_FALSE(e->isActiveState());
    EXPECT_TRUE(e->isAlive());
    EXPECT_EQ(e->currentAction(), nullptr);
    e->pushNew<EnemyActionProbe>(100, kEnemyAttack, AnimDef(), &sndEnemyLaserbeamCharge);
    steps(1);
    const int64_t id = e->currentAction()->soundInstance;
    ASSERT_NE(id, 0);
    auto playing = [id] {
        const SoundInstance* sound = Audio::findById(id);
        PlaybackState        state = PlaybackState::Stopped;
        if (sound) sound->eventInstance.getPlaybackState(&state);
        return state == PlaybackState::Playing || state == PlaybackState::Starting;
    };
    ASSERT_TRUE(playing());
    e->clearActions();
    Audio::update();
    EXPECT_FALSE(playing());
    EXPECT_EQ(e->actionFrame(), 0);
    // insertActionAfterCurrent goes behind the front, or into an empty queue.
    auto* first = e->pushNew<EnemyActionProbe>(5, kEnemyIdle);
    auto* last = e->pushNew<EnemyActionProbe>(5, kEnemyIdle);
    auto  middle = std::make_unique<EnemyActionProbe>(5, kEnemyStunned);
    EnemyAction* m = middle.get();
    e->insertActionAfterCurrent(std::move(middle));
    ASSERT_EQ(e->actions().size(), 3u);
    EXPECT_EQ(e->actions()[0].get(), first);
    EXPECT_EQ(e->actions()[1].get(), m);
    EXPECT_EQ(e->actions()[2].get(), last);
}

// The world activates a placed enemy once: it enters play (onto the ground,
// special armour when asked) or spawns, then runs one update at once.
TEST_F(EnemyQueueTest, ActivationEntersPlayOrSpawnsThenUpdatesOnce)
{
    Enemy* placed = make(kKindGrunt, -300.0f);
    const float airborne = placed->position.y;
    placed->onActivated();
    EXPECT_NEAR(placed->position.y + placed->height / 2.0f, kFloorY, 0.05f);
    EXPECT_LT(airborne, placed->position.y);
    EXPECT_EQ(placed->currentActionState(), kEnemyIdle);
    EXPECT_EQ(placed->actionFrame(), 1);
    EXPECT_EQ(placed->armourMode, kArmourNone);

    PropertyMap settings;
    settings.setBool("activateWithSpawnAction", true);
    settings.setBool("addArmourSpecial", true);
    settings.setString("enemyset", "left");
    Enemy* spawner = place(kKindGrunt, 300.0f, kFloorY, settings);
    EXPECT_EQ(spawner->enemySet, "left");
    EXPECT_EQ(actionName(*spawner), "EnemyActionSpawn");
    EXPECT_EQ(spawner->actionFrame(), 1);
    EXPECT_EQ(spawner->drawMode.mode, DrawMode::kHidden);
    const int32_t delay = static_cast<EnemyActionSpawn*>(spawner->currentAction())->delay;
    EXPECT_GE(delay, 9); // the world's spawn stagger
    EXPECT_LE(delay, 17);
    EXPECT_EQ(spawner->armourMode, kArmourSpecial); // the spawn's frame 0 entered play
    EXPECT_NEAR(spawner->position.y + spawner->height / 2.0f, kFloorY, 0.05f);
}
