// The generic actions and the patrol planner: spawning (hidden, its sounds,
// entering play on frame 0, the boss's missing delay, the landing event),
// idles, walks (capped, at no speed), turns, jumps and drops ending in a land
// as long as the rig's, and the planner's choices, room and turn cooldown.

#include <gtest/gtest.h>

#include <map>

#include "engine/anim/SkeletonAnimation.h"
#include "tests/enemies/EnemyFixture.h"

using namespace enemy_test;

namespace {

// The grunt's tuning and rig, choosing nothing by itself.
class Walker : public Enemy {
public:
    Walker(GameWorld* world, Vec2 position, EntityKind kind = kKindGrunt)
        : Enemy(world, position, kind, loadEnemyParams(kind))
    {
        setSkeleton(kind == kKindBigGrunt ? "big_grunt" : "grunt");
        setFacing(1);
    }
    void chooseNextActions() override { pushNew<EnemyActionIdle>(1000, kEnemyIdle, AnimDef()); }
};

class EnemyActionsTest : public EnemyTest {
protected:
    Walker* walker(float x, float surfaceY = kFloorY, EntityKind kind = kKindGrunt)
    {
        const EnemyParams p = loadEnemyParams(kind);
        auto* w = new Walker(world.get(), {x, surfaceY - float(p.height) / 2.0f - 0.01f}, kind);
        world->entities().add(w);
        return w;
    }
    // The classes of a queue, front to back.
    static std::vector<std::string> queueOf(const Enemy& e)
    {
        std::vector<std::string> names;
        for (const auto& a : e.actions()) names.push_back(a->name());
        return names;
    }
};

} // namespace

TEST_F(EnemyActionsTest, ASpawnHidesForItsDelayAndExtraThenPlaysAndHasNoBoxesUntilItEnds)
{
    Walker* w = walker(0.0f);
    w->position.y -= 10.0f; // placed above the floor: frame 0 puts it there
    w->startSpawn(10);
    ASSERT_EQ(queueOf(*w), std::vector<std::string>{"EnemyActionSpawn"});
    steps(1);
    EXPECT_NEAR(w->position.y + w->height / 2.0f, kFloorY, 0.05f);
    // Light: 30 frames, extra 20; hidden through frame delay + extra - 1.
    for (int f = 1; f < 30; ++f) {
        EXPECT_EQ(w->drawMode.mode, DrawMode::kHidden) << f;
        EXPECT_TRUE(w->hitbox()->boxes.empty()) << f;
        EXPECT_EQ(heardCount("enemy/spawn"), f > 10 ? 1 : 0) << f;
        steps(1);
    }
    EXPECT_EQ(w->drawMode.mode, DrawMode::kHidden);
    steps(1);
    EXPECT_NE(w->drawMode.mode, DrawMode::kHidden); // frame 30: visible, "spawn" plays
    EXPECT_EQ(w->skeleton->currentAnimationName(0), "spawn");
    EXPECT_EQ(w->currentActionState(), kEnemySpawning);
    EXPECT_FALSE(applyHitTo(nullptr, *w, DamageInfo(0), 1)); // spawning enemies take no damage
    steps(29); // done at frame frames + delay + extra = 60
    EXPECT_EQ(w->currentActionState(), kEnemySpawning);
    EXPECT_TRUE(w->hitbox()->boxes.empty());
    steps(1);
    EXPECT_EQ(w->currentActionState(), kEnemyIdle);
    EXPECT_FALSE(w->hitbox()->boxes.empty());
}

TEST_F(EnemyActionsTest, SpawnLengthsByWeightTheBossWithoutDelayAndTheLandingShake)
{
    struct Case {
        EntityKind kind;
        int32_t    frames, delay; // of the spawn action, given a delay of 12
    } cases[] = {{kKindGrunt, 30, 12}, {kKindBigGrunt, 40, 12}, {kKindTank, 80, 12}, {kKindBoss, 100, 0}};
    for (const Case& c : cases) {
        Enemy* e = make(c.kind, 0.0f);
        e->startSpawn(12);
        const auto* spawn = static_cast<const EnemyActionSpawn*>(e->currentAction());
        EXPECT_EQ(spawn->frames, c.frames) << entityKindName(c.kind);
        EXPECT_EQ(spawn->delay, c.delay) << entityKindName(c.kind);
        e->remove();
        steps(1);
    }
    // The big grunt's rig lands on "enemy_spawn_land": a medium enemy shakes
    // the screen and thumps; a light one lands quietly.
    for (EntityKind kind : {kKindGrunt, kKindBigGrunt}) {
        const float trauma = world->shake().trauma();
        clearHeard();
        Walker* w = walker(0.0f, kFloorY, kind);
        w->startSpawn(0);
        steps(120);
        const bool medium = kind == kKindBigGrunt;
        EXPECT_NEAR(world->shake().trauma() - trauma, medium ? 0.6f : 0.0f, 1e-4f) << entityKindName(kind);
        EXPECT_EQ(heardCount("enemy/spawn_land"), medium ? 1 : 0) << entityKindName(kind);
        w->remove();
    }
}

TEST_F(EnemyActionsTest, IdlesWalksAndTurns)
{
    Walker* w = walker(0.0f);
    // An idle of n frames lasts n updates; 1 ends on its first.
    w->pushNew<EnemyActionIdle>(1, kEnemyIdle, AnimDef());
    w->pushNew<EnemyActionIdle>(3, kEnemyIdle, AnimDef());
    steps(1);
    ASSERT_EQ(w->actions().size(), 1u);
    steps(1);
    EXPECT_EQ(static_cast<const EnemyActionIdle*>(w->currentAction())->frames, 3);
    steps(1);
    EXPECT_EQ(static_cast<const EnemyActionIdle*>(w->currentAction())->frames, 1000); // its own choice

    struct Walk {
        float distance, speed;
        int   updates; // until it is done
    } walks[] = {{30.0f, 60.0f, 30}, {0.0f, 60.0f, 1}, {40.0f, 0.0f, 1}, {40.0f, -5.0f, 1}};
    for (const Walk& c : walks) {
        w->clearActions();
        w->pushNew<EnemyActionWalk>(c.distance, c.speed);
        const float x = w->position.x;
        int         updates = 0;
        while (actionName(*w) == "EnemyActionWalk" && updates < 200) {
            steps(1);
            ++updates;
        }
        EXPECT_EQ(updates, c.updates) << c.distance << " at " << c.speed;
        if (c.speed > 0) {
            EXPECT_NEAR(w->position.x - x, std::max(c.distance, c.speed / 60.0f), 1.0f);
        }
    }
    w->clearActions();
    w->pushNew<EnemyActionWalkBack>(20.0f, 60.0f);
    const float x = w->position.x;
    steps(20);
    EXPECT_NEAR(x - w->position.x, 20.0f, 0.5f); // backwards: against facing

    // A light enemy turns in 40 frames, flipping on the last; a medium one in 50.
    for (auto [kind, frames] : {std::pair{kKindGrunt, 40}, {kKindBigGrunt, 50}}) {
        Walker* t = walker(-400.0f, kFloorY, kind);
        t->pushNew<EnemyActionTurn>();
        clearHeard();
        steps(frames - 1);
        EXPECT_EQ(t->facing(), 1) << entityKindName(kind);
        steps(1);
        EXPECT_EQ(t->facing(), -1) << entityKindName(kind);
        EXPECT_EQ(heardCount("enemy/" + entityKindName(kind) + "/turn"), 1);
        t->remove();
    }
}

TEST_F(EnemyActionsTest, AJumpRisesWithoutGravityThenLandsForTheRigsLandLength)
{
    Walker* w = walker(-50.0f); // under the one-way platform
    const auto& p = w->params();
    w->pushJump();
    EXPECT_FLOAT_EQ(static_cast<const EnemyActionJump*>(w->currentAction())->height, p.jumpHeight + 20.0f);
    w->clearActions();
    // A jump high enough for the platform, 150 above.
    w->pushNew<EnemyActionJump>(170.0f, p.startupFrames, p.jumpFrames);
    const float   feet = w->position.y + w->height / 2.0f;
    const int32_t total = p.startupFrames + p.jumpFrames;
    float         highest = feet;
    for (int f = 0; f < total; ++f) {
        steps(1);
        EXPECT_EQ(actionName(*w), "EnemyActionJump") << f;
        EXPECT_FALSE(w->affectedByGravity()) << f;
        highest = std::min(highest, w->position.y + w->height / 2.0f);
        if (f < p.startupFrames) {
            EXPECT_FLOAT_EQ(w->position.y + w->height / 2.0f, feet) << f;
        }
    }
    // Up through the one-way platform and onto it.
    EXPECT_LT(highest, kOneWayY);
    ASSERT_TRUE(stepUntil([&] { return actionName(*w) == "EnemyActionLand"; }, 120));
    EXPECT_NEAR(w->position.y + w->height / 2.0f, kOneWayY, 0.05f);
    EXPECT_EQ(heardCount("enemy/grunt/jump"), 1);
    EXPECT_EQ(heardCount("enemy/grunt/land"), 1);
    // The land began on the landing update: it lasts the rig's "land" (+1 frame).
    const int landFrames = int(w->skeleton->animationDuration("land") * 60.0f) + 1;
    ASSERT_GT(landFrames, 2);
    steps(landFrames - 2);
    EXPECT_EQ(actionName(*w), "EnemyActionLand");
    steps(1);
    EXPECT_NE(actionName(*w), "EnemyActionLand");

    // Back down through the platform.
    w->clearActions();
    w->pushNew<EnemyActionFallThru>();
    ASSERT_TRUE(stepUntil([&] { return actionName(*w) == "EnemyActionLand"; }, 120));
    EXPECT_NEAR(w->position.y + w->height / 2.0f, kFloorY, 0.05f);
    EXPECT_EQ(heardCount("enemy/grunt/fallthru"), 1);
}

TEST_F(EnemyActionsTest, ThePatrolPlannerChoosesByRoomTargetAndCooldown)
{
    Walker* w = walker(0.0f);
    const EnemyParams& params = w->params();
    // Counts the planner's choices (the first class queued) over many plans.
    auto plan = [&](const Perception& p, int n) {
        std::map<std::string, int> chosen;
        for (int i = 0; i < n; ++i) {
            w->clearActions();
            w->planPatrol(p);
            ++chosen[w->currentAction()->name()];
            if (actionName(*w) == "EnemyActionTurn") {
                const auto q = queueOf(*w);
                const bool followed = q.size() == 2;
                EXPECT_EQ(followed, p.roomBehind > 40.0f) << "room behind " << p.roomBehind;
                if (followed) {
                    const auto* walk = static_cast<const EnemyActionWalk*>(w->actions()[1].get());
                    EXPECT_LE(walk->distance, p.roomBehind);
                }
            }
            if (actionName(*w) == "EnemyActionWalk") {
                const auto* walk = static_cast<const EnemyActionWalk*>(w->currentAction());
                EXPECT_LE(walk->distance, p.roomAhead);
                EXPECT_GE(walk->distance, std::min(params.moveDistanceMin, p.roomAhead));
                EXPECT_FLOAT_EQ(walk->speed, params.moveSpeed);
            }
            if (actionName(*w) == "EnemyActionIdle") {
                const int32_t frames = static_cast<const EnemyActionIdle*>(w->currentAction())->frames;
                EXPECT_GE(frames, params.idleFramesMin);
                EXPECT_LT(frames, params.idleFramesMax);
            }
        }
        return chosen;
    };

    // Without a target: walks most, never a walk without room.
    Perception roomy;
    roomy.roomAhead = 300.0f;
    roomy.roomBehind = 30.0f;
    w->setCooldown("turn", 100000); // no turns for now
    auto chosen = plan(roomy, 300);
    EXPECT_EQ(chosen["EnemyActionTurn"], 0);
    EXPECT_GT(chosen["EnemyActionWalk"], 200);
    Perception cramped = roomy;
    cramped.roomAhead = params.moveDistanceMin - 1.0f;
    chosen = plan(cramped, 100);
    EXPECT_EQ(chosen["EnemyActionWalk"], 0);

    // A reachable target far ahead: walking on toward it is the strong choice.
    TestPlayer* player = addPlayer(250.0f);
    Perception  ahead = roomy;
    ahead.target = ahead.seen = ahead.reachable = player;
    ahead.facingTarget = true;
    ahead.toTarget = player->position - w->position;
    chosen = plan(ahead, 300);
    EXPECT_GT(chosen["EnemyActionWalk"], 220);

    // A patrol turn with no room behind is a turn alone, with room it is
    // followed by a walk the new way; either blocks the next patrol turn for
    // 60 to 179 frames.
    for (float behind : {30.0f, 300.0f}) {
        Walker* t = walker(-400.0f);
        Perception p = cramped;
        p.roomBehind = behind;
        int tries = 0;
        while (actionName(*t) != "EnemyActionTurn" && tries++ < 200) {
            t->clearActions();
            t->planPatrol(p);
        }
        ASSERT_EQ(actionName(*t), "EnemyActionTurn");
        EXPECT_EQ(queueOf(*t).size(), behind > 40.0f ? 2u : 1u);
        EXPECT_GE(t->cooldown("turn"), 60);
        EXPECT_LE(t->cooldown("turn"), 179);
        for (int i = 0; i < 200; ++i) {
            t->clearActions();
            t->planPatrol(p);
            ASSERT_NE(actionName(*t), "EnemyActionTurn");
        }
        // Turns that the kinds push themselves leave the cooldown alone.
        const int32_t left = t->cooldown("turn");
        t->clearActions();
        t->pushNew<EnemyActionTurn>();
        steps(1);
        EXPECT_EQ(t->cooldown("turn"), left - 1);
    }
}
