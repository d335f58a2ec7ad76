// The fliers in the enemy fixture's level with fly zones around a floating
// wall: the steering operations and what the graph leaves when it finds no
// cell; the driller's rise near the ground, drill window, hover point and way
// around the wall; the blaster drone's shot and back-off; the dash drone's
// ram and bounce; the follow drone's lock-on and turbo with what ends it, and
// its tutorial arrow; the rocket's flight, its end on a wall and its new start
// after a stun.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/render/RenderDevice.h"
#include "game/enemies/BlasterDroneEnemy.h"
#include "game/enemies/DashDroneEnemy.h"
#include "game/enemies/DrillerEnemy.h"
#include "game/enemies/FollowDroneEnemy.h"
#include "game/enemies/RocketEnemy.h"
#include "game/level/ObjectFactory.h"
#include "game/player/EnemyBullet.h"
#include "game/save/SaveData.h"
#include "game/world/ContactInfo.h"
#include "game/world/NavGraph.h"
#include "game/world/Solid.h"
#include "game/world/Zone.h"
#include "tests/enemies/EnemyFixture.h"

using namespace enemy_test;

namespace {

// A wall floating in the air, and the fly zones around it: left of it, right
// of it and high over its top, so that a flier's body clears the wall on the
// way across (y grows downward).
const Rect kAirWall{200.0f, -250.0f, 40.0f, 350.0f};
const Rect kZoneLeft{-600.0f, -450.0f, 800.0f, 550.0f};
const Rect kZoneRight{240.0f, -450.0f, 360.0f, 550.0f};
const Rect kZoneOver{200.0f, -450.0f, 40.0f, 120.0f};

class FlyingEnemyTest : public EnemyTest {
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        world->addSolid(std::make_unique<SolidBasic>(world.get(), kAirWall, false, false, false, -1, false, false,
                                                     false, false, false, false, ""));
        for (const Rect& z : {kZoneLeft, kZoneRight, kZoneOver})
            world->addSolid(std::make_unique<FlyZone>(world.get(), z));
        world->navGraph().build();
    }

    // An enemy of the kind made by the level factory with its centre at (x, y),
    // activated, with its first choice cleared.
    template <class T>
    T* fly(EntityKind kind, float x, float y, const PropertyMap& extra = {})
    {
        PropertyMap map = extra;
        map.setInt("x", int32_t(x));
        map.setInt("y", int32_t(y));
        Entity* made = createEntity(kind, *world, map);
        T*      e = dynamic_cast<T*>(made);
        EXPECT_TRUE(e) << entityKindName(kind);
        if (!e) {
            delete made;
            return nullptr;
        }
        world->entities().add(e);
        e->onActivated();
        e->clearActions();
        return e;
    }
    TestPlayer* playerAt(float x, float y)
    {
        TestPlayer* p = addPlayer(x, 0.0f);
        p->position = {x, y};
        return p;
    }
    // Lets the enemy's first cooldowns run out while it waits.
    void waitOut(Enemy& e, int frames)
    {
        e.clearActions();
        e.pushNew<EnemyActionIdle>(frames + 1, kEnemyIdle, AnimDef());
        steps(frames);
        e.clearActions();
    }
    // The names of the queue after one choice.
    static std::vector<std::string> choice(Enemy& e)
    {
        e.clearActions();
        e.chooseNextActions();
        std::vector<std::string> names;
        for (const auto& a : e.actions()) names.push_back(a->name());
        return names;
    }
    template <class Scout>
    static Vec2 scoutDirection(const Enemy& e)
    {
        const EnemyAction* a = e.currentAction();
        EXPECT_TRUE(a && isAction(*a, Scout::kName)) << (a ? a->name() : "none");
        return a && isAction(*a, Scout::kName) ? static_cast<const Scout*>(a)->direction : Vec2();
    }
    std::vector<EnemyBullet*> bullets() const
    {
        std::vector<EnemyBullet*> out;
        for (Entity* e : world->entitiesOfKind(kKindBullet))
            if (auto* b = dynamic_cast<EnemyBullet*>(e)) out.push_back(b);
        return out;
    }
};

bool near(Vec2 a, Vec2 b, float tolerance = 0.001f) { return (a - b).length() < tolerance; }

} // namespace

// ---------------------------------------------------------------------------
// Steering

TEST(EnemySteering, TurnsAlongAnArcByTheRateAndLandsOnTheGoal)
{
    // A unit current turns by rate x dt in vector length, straight at the goal.
    const Vec2 turned = Enemy::steerDirection({1, 0}, {0, 1}, 1.5f, 0.1f);
    EXPECT_NEAR((turned - Vec2(1, 0)).length(), 0.15f, 1e-4f);
    EXPECT_NEAR(turned.x, 1.0f - 0.15f / std::sqrt(2.0f), 1e-4f);
    // A step that would pass the goal gives the goal.
    EXPECT_TRUE(near(Enemy::steerDirection({1, 0}, {1.0f, 0.02f}, 2.0f, 1.0f / 60.0f), {1.0f, 0.02f}));
    // A short current bends toward the half-way angle: from (0.5, 0) to (0, 1)
    // the step leans past the straight line's direction (-0.5, 1).
    const Vec2 step = Enemy::steerDirection({0.5f, 0}, {0, 1}, 1.0f, 0.1f) - Vec2(0.5f, 0);
    EXPECT_GT(step.x / step.y, -0.5f);
    EXPECT_NEAR(step.length(), 0.1f, 1e-4f);
}

// Where the graph finds no cell, the drones head for the goal point itself,
// never for the world origin; with no goal they keep their heading.
TEST_F(EnemyTest, WithoutFlyZonesTheFlyingOperationsHeadForTheGoalNotTheOrigin)
{
    ASSERT_TRUE(world->navGraph().empty());
    Enemy* d = asEnemy(createEntity(kKindBlasterDrone, *world, PropertyMap()));
    world->entities().add(d);
    d->position = {500.0f, -300.0f};
    auto* drone = static_cast<FlyingEnemy*>(d);
    drone->flightDirection = {0.0f, 1.0f};
    const Vec2 origin = d->directionTo({0.0f, 0.0f});

    // No player: no goal, so the heading stays.
    EXPECT_TRUE(near(d->navDirectionToward(d->agent().findTarget()), {0, 1}));
    EXPECT_TRUE(near(d->navDirectionTo(nullptr, 150.0f), {0, 1}));
    EXPECT_TRUE(near(d->randomNeighbourDirection(), {0, 1}));
    // A player: straight at it, or straight away from it to the distance.
    TestPlayer* p = addPlayer(500.0f, 0.0f);
    p->position = {500.0f, -200.0f};
    EXPECT_TRUE(near(d->navDirectionToward(d->agent().findTarget()), {0, 1}));
    EXPECT_TRUE(near(d->navDirectionTo(p, 150.0f), {0, -1}));
    p->position = {600.0f, -300.0f};
    EXPECT_TRUE(near(d->navDirectionToward(d->agent().findTarget()), {1, 0}));
    EXPECT_TRUE(near(d->navDirectionTo(p, 150.0f), {-1, 0}));
    // The upward probe: the end of the clear ray itself.
    for (int i = 0; i < 20; ++i) {
        const Vec2 up = d->randomFlyDirection();
        EXPECT_LE(Vec2::angleBetween(up, {0, -1}), kPi / 4.0f + 1e-4f);
        EXPECT_FALSE(near(up, origin, 0.05f));
    }
}

TEST_F(FlyingEnemyTest, TheGraphLeadsAroundTheWallAndAGoalInTheOwnCellIsHeadedForStraight)
{
    TestPlayer* p = playerAt(420.0f, -100.0f); // behind the floating wall
    auto*       d = fly<BlasterDroneEnemy>(kKindBlasterDrone, 110.0f, -100.0f);
    d->position = {110.0f, -100.0f};
    // The way to the player climbs over the wall: up first, not into it.
    const Vec2 way = d->navDirectionToward(d->agent().findTarget());
    EXPECT_LT(way.y, -0.5f) << way.x << " " << way.y;
    // The player in the drone's own cell: straight at the player.
    p->position = d->position + Vec2(10.0f, 5.0f);
    EXPECT_TRUE(near(d->navDirectionToward(d->agent().findTarget()), Vec2(10.0f, 5.0f).normalized()));
    // Upward probes follow the graph: inside the zones they lead up.
    for (int i = 0; i < 10; ++i) EXPECT_LT(d->randomFlyDirection().y, 0.0f);
}

// ---------------------------------------------------------------------------
// The driller

TEST_F(FlyingEnemyTest, TheDrillerOnlyRisesWithTheGroundCloseBelow)
{
    playerAt(-300.0f, 380.0f); // right below, in its window
    auto* d = fly<DrillerEnemy>(kKindDriller, -300.0f, 320.0f);
    ASSERT_TRUE(d->groundBelow());
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(choice(*d), std::vector<std::string>{"EnemyActionDrillerScout"});
        EXPECT_LT(scoutDirection<EnemyActionDrillerScout>(*d).y, 0.0f);
    }
}

TEST_F(FlyingEnemyTest, TheDrillerDrillsOnlyInItsWindowAndRerollsAfterward)
{
    TestPlayer* p = playerAt(0.0f, 0.0f);
    DrillerEnemy* d = nullptr;
    struct Case {
        float dx, dy;
        bool  drills;
    } cases[] = {{0, 79, false}, {0, 80, true}, {0, 239, true}, {0, 240, false}, {59, 150, true}, {-60, 150, false}};
    for (const Case& c : cases) {
        if (d) d->remove();
        p->position = {500.0f, -300.0f}; // out of reach while it activates
        d = fly<DrillerEnemy>(kKindDriller, -300.0f, -250.0f); // the drill ready
        d->position = {-300.0f, -250.0f};
        d->drillReach = 60.0f;
        p->position = d->position + Vec2(c.dx, c.dy);
        const std::vector<std::string> names = choice(*d);
        if (c.drills) {
            EXPECT_EQ(names, (std::vector<std::string>{"EnemyActionDrillerCharge", "EnemyActionDrillerDrill",
                                                       "EnemyActionDrillerImpact"}))
                << c.dx << " " << c.dy;
            EXPECT_GE(d->cooldown("drill"), 120);
            EXPECT_LE(d->cooldown("drill"), 359);
            EXPECT_NE(d->drillReach, 60.0f); // drawn anew
            EXPECT_GE(d->hoverHeight, 120.0f);
            EXPECT_LE(d->hoverHeight, 240.0f);
        } else {
            // Toward the hover point instead: up, the player being too close below.
            EXPECT_EQ(names, std::vector<std::string>{"EnemyActionDrillerScout"}) << c.dx << " " << c.dy;
        }
    }
    // A running cooldown: no drill.
    p->position = d->position + Vec2(0.0f, 150.0f);
    d->setCooldown("drill", 10);
    EXPECT_EQ(choice(*d), std::vector<std::string>{"EnemyActionDrillerScout"});
}

TEST_F(FlyingEnemyTest, TheHoverPointStaysEightyBelowTheStageTopAndIsFlownAtInTheOwnCell)
{
    TestPlayer* p = playerAt(0.0f, -300.0f);
    auto*       d = fly<DrillerEnemy>(kKindDriller, -300.0f, -250.0f);
    d->hoverHeight = 200.0f;
    EXPECT_TRUE(near(d->hoverPoint(*p), {0.0f, -500.0f}));
    p->position.y = -450.0f;
    EXPECT_TRUE(near(d->hoverPoint(*p), {0.0f, world->stageRect().y + 80.0f}));
    // A hover point in the driller's own cell: the graph has no next cell, so
    // straight at the point.
    d->position = {-285.0f, -250.0f};
    d->drillReach = 5.0f;
    p->position = d->position + Vec2(10.0f, 200.0f);
    ASSERT_EQ(choice(*d), std::vector<std::string>{"EnemyActionDrillerScout"});
    EXPECT_TRUE(near(scoutDirection<EnemyActionDrillerScout>(*d), {1, 0}));
}

TEST_F(FlyingEnemyTest, TheDrillerFollowsTheGraphAroundTheWallToThePlayer)
{
    playerAt(420.0f, 0.0f);
    auto* d = fly<DrillerEnemy>(kKindDriller, 100.0f, 0.0f);
    // No clear line: along the graph, which climbs over the wall.
    ASSERT_EQ(choice(*d), std::vector<std::string>{"EnemyActionDrillerScout"});
    EXPECT_LT(scoutDirection<EnemyActionDrillerScout>(*d).y, -0.5f);
    d->clearActions();
    EXPECT_TRUE(stepUntil([&] { return d->position.x > kAirWall.right(); }, 1500)) << d->position.x;
}

TEST_F(FlyingEnemyTest, ADrillChargesDivesToTheGroundArmedAndRebounds)
{
    // Over the one-way platform, which the flying mask lets through.
    playerAt(-50.0f, 360.0f);
    auto* d = fly<DrillerEnemy>(kKindDriller, -50.0f, 100.0f);
    const float y = d->position.y;
    d->pushNew<EnemyActionDrillerCharge>();
    d->pushNew<EnemyActionDrillerDrill>();
    d->pushNew<EnemyActionDrillerImpact>();
    steps(29);
    EXPECT_EQ(d->position.y, y); // the charge holds still
    EXPECT_EQ(actionName(*d), "EnemyActionDrillerCharge");
    steps(1);
    EXPECT_EQ(actionName(*d), "EnemyActionDrillerDrill");
    EXPECT_TRUE(d->hitbox()->boxes[0].flags & kBoxAttack);
    ASSERT_TRUE(stepUntil([&] { return actionName(*d) == "EnemyActionDrillerImpact"; }, 60));
    EXPECT_NEAR(d->position.y + d->height / 2.0f, kFloorY, 0.5f); // down on the floor, not the platform
    EXPECT_TRUE(d->hitbox()->boxes[0].flags & kBoxAttack);
    // The drill's sound is a loop: it stops with the dive.
    EXPECT_EQ(heardCount("enemy/driller/drill"), 1);
    for (const SoundInstance& i : Audio::instances()) {
        if (i.eventPath != "enemy/driller/drill") continue;
        PlaybackState state = PlaybackState::Playing;
        i.eventInstance.getPlaybackState(&state);
        EXPECT_TRUE(state == PlaybackState::Stopping || state == PlaybackState::Stopped);
    }
    steps(14);
    EXPECT_TRUE(d->hitbox()->boxes[0].flags & kBoxAttack);
    steps(1);
    EXPECT_FALSE(d->hitbox()->boxes[0].flags & kBoxAttack);
    EXPECT_EQ(d->currentActionState(), kEnemyIdle);
    steps(29);
    EXPECT_NEAR(kFloorY - (d->position.y + d->height / 2.0f), 40.0f, 3.0f); // the rebound
}

// ---------------------------------------------------------------------------
// The blaster drone

TEST_F(FlyingEnemyTest, TheBlasterDroneShootsASeenPlayerEvenCloseAndOtherwiseBacksOff)
{
    TestPlayer* p = playerAt(-200.0f, -100.0f);
    auto*       d = fly<BlasterDroneEnemy>(kKindBlasterDrone, -300.0f, -100.0f);
    waitOut(*d, 120);
    ASSERT_TRUE(d->cooldownReady("shoot"));
    EXPECT_EQ(choice(*d),
              (std::vector<std::string>{"EnemyActionBlasterDroneCharge", "EnemyActionBlasterDroneShoot"}));
    const Vec2 at = d->position;
    clearHeard();
    steps(44);
    EXPECT_TRUE(bullets().empty());
    steps(1);
    ASSERT_EQ(bullets().size(), 1u);
    EXPECT_EQ(heardCount("enemy/blaster_drone/attack"), 1);
    EXPECT_TRUE(near(d->flightDirection, (p->position - at).normalized()));
    EXPECT_TRUE(near(d->position, at)); // still while it aims and shoots

    // The shot not ready and the player within 120: off to a cell about 150
    // of path from the player's.
    d->clearActions();
    ASSERT_FALSE(d->cooldownReady("shoot"));
    const std::vector<std::string> names = choice(*d);
    ASSERT_EQ(names, std::vector<std::string>{"EnemyActionBlasterDroneScout"});
    const Vec2 away = scoutDirection<EnemyActionBlasterDroneScout>(*d);
    NavGraph&  graph = world->navGraph();
    graph.shortestPaths(graph.nodeNear(Rect::centredSquare(p->position, 8.0f)));
    const NavNode* target = nullptr;
    for (const NavNode& n : graph.nodes())
        if (near(d->directionTo(n.rect.centre()), away, 1e-4f)) target = &n;
    ASSERT_TRUE(target);
    EXPECT_NEAR(target->distance, 150.0f, 30.0f);
}

TEST_F(FlyingEnemyTest, TheBlasterDronesHeadLagsBehindItsFlight)
{
    auto* d = fly<BlasterDroneEnemy>(kKindBlasterDrone, -300.0f, -100.0f);
    d->flightDirection = {1, 0};
    d->displayDirection = {1, 0};
    d->pushNew<EnemyActionBlasterDroneCharge>(Vec2(0, 1));
    steps(2);
    EXPECT_TRUE(near(d->flightDirection, {0, 1}));
    EXPECT_NEAR(d->displayDirection.length(), 1.0f, 1e-4f);
    EXPECT_NEAR(d->displayDirection.y, 0.092f, 0.01f); // about 8.5 % of the way a frame
    steps(40);
    EXPECT_GT(d->displayDirection.y, 0.95f);
}

// ---------------------------------------------------------------------------
// The dash drone

TEST_F(FlyingEnemyTest, TheDashDroneBrakesTurnsAndRamsThePlayerArmed)
{
    TestPlayer* p = playerAt(-200.0f, -100.0f);
    auto*       d = fly<DashDroneEnemy>(kKindDashDrone, -350.0f, -100.0f);
    waitOut(*d, 60);
    d->flightDirection = Vec2::unitFromAngle(-kPi / 3.0f); // the player inside its cone
    d->speedFactor = 1.0f;
    EXPECT_EQ(choice(*d), (std::vector<std::string>{"EnemyActionDashDroneCharge", "EnemyActionDashDroneAttack",
                                                    "EnemyActionIdle"}));
    EXPECT_GE(d->cooldown("dash"), 60);
    steps(5);
    EXPECT_NEAR(d->speedFactor, 0.2f, 1e-5f); // braking by 0.2 a frame
    steps(39);
    EXPECT_FLOAT_EQ(d->speedFactor, 0.0f);
    EXPECT_GT(d->flightDirection.x, 0.9f); // turned to the aim
    EXPECT_EQ(actionName(*d), "EnemyActionDashDroneCharge");
    const float x = d->position.x;
    steps(1);
    EXPECT_EQ(actionName(*d), "EnemyActionDashDroneAttack");
    EXPECT_TRUE(d->hitbox()->boxes[0].flags & kBoxAttack);
    steps(19);
    EXPECT_NEAR(d->position.x - x, 160.0f, 10.0f); // the ram's 160 in 20 steps of its falling speed
    EXPECT_FALSE(p->hits.empty()); // rammed
    EXPECT_EQ(d->currentActionState(), kEnemyIdle); // recovering
}

TEST_F(FlyingEnemyTest, TheDashDroneBouncesOffAWallOncePerSixtyFramesKeepingItsHeading)
{
    auto* d = fly<DashDroneEnemy>(kKindDashDrone, kAirWall.x - 30.0f, -100.0f);
    d->flightDirection = {1, 0};
    d->pushNew<EnemyActionDashDroneAttack>(Vec2(1, 0)); // a ram into the wall
    ASSERT_TRUE(stepUntil([&] { return actionName(*d) == "EnemyActionDashDroneBounce"; }, 20));
    EXPECT_EQ(d->actions().size(), 1u); // the ram is over
    const auto* bounce = static_cast<const EnemyActionDashDroneBounce*>(d->currentAction());
    EXPECT_TRUE(near(bounce->direction, {-1, 0}));
    EXPECT_TRUE(near(d->flightDirection, {1, 0})); // the old heading
    EXPECT_EQ(d->cooldown("bounce"), 59); // set, then counted down in the same update
    const float wallGap = kAirWall.x - (d->position.x + d->width / 2.0f);
    steps(19);
    EXPECT_GT(kAirWall.x - (d->position.x + d->width / 2.0f), wallGap + 20.0f); // pushed off
    // Cruising against the wall again: the next bounce 60 frames after the first.
    d->position.x = kAirWall.x - d->width / 2.0f - 0.5f;
    d->clearActions();
    d->pushNew<EnemyActionDashDroneScout>(1000, Vec2(1, 0));
    int bounces = 0;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        bounces += actionName(*d) == "EnemyActionDashDroneBounce";
    }
    EXPECT_EQ(bounces, 0);
    steps(1);
    EXPECT_EQ(actionName(*d), "EnemyActionDashDroneBounce");
}

// ---------------------------------------------------------------------------
// The follow drone

TEST_F(FlyingEnemyTest, TheFollowDroneLocksOnThenTurbosFromFourTimesItsCruiseDownToOnce)
{
    playerAt(100.0f, -100.0f);
    auto* d = fly<FollowDroneEnemy>(kKindFollowDrone, -350.0f, -100.0f);
    EXPECT_FLOAT_EQ(d->drawScale, 1.15f);
    waitOut(*d, 60);
    // Half the choices lock on; the others fly straight at the player.
    int lockOns = 0, chases = 0;
    for (int i = 0; i < 40; ++i) {
        const std::vector<std::string> names = choice(*d);
        lockOns += names == std::vector<std::string>{"EnemyActionFollowDroneTurbo"};
        if (names == std::vector<std::string>{"EnemyActionFollowDroneScout"}) {
            ++chases;
            EXPECT_TRUE(near(scoutDirection<EnemyActionFollowDroneScout>(*d), {1, 0}));
        }
        if (lockOns == 1) break;
    }
    ASSERT_EQ(lockOns, 1);
    EXPECT_GE(d->cooldown("turbo"), 270);
    EXPECT_LE(d->cooldown("turbo"), 359);
    // Hanging still in the alert.
    const Vec2 at = d->position;
    steps(44);
    EXPECT_TRUE(near(d->position, at));
    steps(1);
    EXPECT_EQ(d->turboFrames, 180);
    for (int i = 0; i < 10; ++i) // no lock-on in a turbo
        EXPECT_EQ(choice(*d), std::vector<std::string>{"EnemyActionFollowDroneScout"});
    const float x0 = d->position.x;
    steps(1);
    EXPECT_EQ(d->turboFrames, 179);
    EXPECT_NEAR(d->position.x - x0, d->flySpeed * (179.0f / 180.0f * 3.0f + 1.0f) / 60.0f, 0.01f);
    EXPECT_EQ(d->currentActionState(), kEnemyAttack);
    EXPECT_TRUE(d->hitbox()->boxes[0].flags & kBoxAttack);
    d->turboFrames = 2;
    steps(2);
    const float x = d->position.x;
    steps(1);
    EXPECT_NEAR(d->position.x - x, d->flySpeed / 60.0f, 0.01f); // back to the cruise
    EXPECT_EQ(d->currentActionState(), kEnemyIdle);
}

TEST_F(FlyingEnemyTest, AWallTheStageTopOrAHitEndsTheTurbo)
{
    TestPlayer* p = playerAt(-500.0f, 300.0f);
    auto*       d = fly<FollowDroneEnemy>(kKindFollowDrone, kAirWall.x - 40.0f, -100.0f);
    // Into the wall: turned along its normal, the turbo over, the body disarmed.
    d->flightDirection = {1, 0};
    d->turboFrames = 100;
    d->pushNew<EnemyActionFollowDroneScout>(1000, Vec2(1, 0));
    ASSERT_TRUE(stepUntil([&] { return d->turboFrames == 0; }, 30));
    EXPECT_TRUE(near(d->flightDirection, {-1, 0}, 0.05f)); // the steering has begun
    steps(1);
    EXPECT_FALSE(d->hitbox()->boxes[0].flags & kBoxAttack);

    // Flying up near the stage's top with the player below.
    const float top = world->stageRect().y;
    d->position = {-300.0f, top + 60.0f};
    d->flightDirection = {0, -1};
    d->turboFrames = 100;
    d->lastContact = ContactInfo();
    d->clearActions();
    d->pushNew<EnemyActionFollowDroneScout>(1000, Vec2(0, -1));
    ASSERT_TRUE(stepUntil([&] { return d->turboFrames == 0; }, 30));
    EXPECT_LT(d->position.y - top, 40.0f);
    EXPECT_GT(d->position.y - top, 20.0f);
    // The player above: the turbo goes on.
    p->position = {-300.0f, top + 10.0f};
    d->position = {-300.0f, top + 35.0f};
    d->turboFrames = 100;
    EXPECT_FALSE(d->turboBlockedAtTop());

    // A hit: the turbo ends and no lock-on for 30 frames.
    d->position = {-300.0f, -100.0f};
    d->turboFrames = 100;
    applyHitTo(nullptr, *d, attack("punch0", impactBasic), 0);
    EXPECT_EQ(d->turboFrames, 0);
    EXPECT_GE(d->cooldown("turbo"), 30);
}

TEST_F(FlyingEnemyTest, TheTutorialArrowShowsOnlyWithTipsOnAndInPlayAndNoBarEver)
{
    world->camera() = Camera(&world->shake(), {0.0f, 0.0f, 1920.0f, 1080.0f}, Rect());
    world->camera().reset({0.0f, 0.0f}, {}, 1.0f);
    PropertyMap tutorial;
    tutorial.setBool("tutorial", true);
    auto* t = fly<FollowDroneEnemy>(kKindFollowDrone, -100.0f, -100.0f, tutorial);
    auto* plain = fly<FollowDroneEnemy>(kKindFollowDrone, 100.0f, -100.0f);
    ASSERT_TRUE(t->tutorial);
    ASSERT_FALSE(plain->tutorial);
    auto drawsOf = [&](Enemy& e) {
        sample().device().clear();
        e.drawHudOverlay(batch());
        batch().flushPending();
        size_t n = 0;
        for (const auto& d : sample().device().draws) n += d.vertices.size();
        sample().device().clear();
        return n;
    };
    const bool tips = currentSaveData().showTips();
    currentSaveData().setShowTips(true);
    for (Enemy* e : {t, plain}) {
        e->pushNew<EnemyActionIdle>(1000, kEnemyIdle, AnimDef());
        e->showHpBar(60); // as after a hit
    }
    EXPECT_GT(drawsOf(*t), 0u);
    EXPECT_EQ(drawsOf(*plain), 0u); // not even a health bar
    for (int32_t state : {kEnemySpawning, kEnemyDying}) {
        t->clearActions();
        t->pushNew<EnemyActionIdle>(1000, state, AnimDef());
        EXPECT_EQ(drawsOf(*t), 0u) << state;
    }
    for (int32_t state : {kEnemyAttack, kEnemyStunned}) {
        t->clearActions();
        t->pushNew<EnemyActionIdle>(1000, state, AnimDef());
        EXPECT_GT(drawsOf(*t), 0u) << state;
    }
    currentSaveData().setShowTips(false);
    EXPECT_EQ(drawsOf(*t), 0u);
    currentSaveData().setShowTips(tips);
}

// ---------------------------------------------------------------------------
// The rocket

TEST_F(FlyingEnemyTest, ARocketRecoilsThenFliesRightWithoutDirAndAlongDir)
{
    auto* r = fly<RocketEnemy>(kKindRocket, -300.0f, -200.0f);
    EXPECT_TRUE(near(r->direction, {1, 0}));
    PropertyMap up;
    up.setFloat("dir", -0.5f);
    auto* u = fly<RocketEnemy>(kKindRocket, 0.0f, -100.0f, up);
    EXPECT_TRUE(near(u->direction, {0, -1}));
    const Vec2 r0 = r->position, u0 = u->position;
    steps(29); // the recoil: 20 back along its direction
    EXPECT_NEAR(r->position.x - r0.x, -20.0f, 1.0f);
    EXPECT_NEAR(r->position.y, r0.y, 1e-4f);
    EXPECT_NEAR(u->position.y - u0.y, 20.0f, 1.0f);
    EXPECT_EQ(actionName(*r), "EnemyActionRocketCharge");
    float x = r->position.x;
    steps(1); // the recoil's last frame and the flight's first, at 320
    EXPECT_EQ(actionName(*r), "EnemyActionRocketDash");
    EXPECT_NEAR(r->position.x - x, 320.0f / 60.0f, 0.1f);
    EXPECT_NEAR(r->rotation, 0.0f, 1e-4f);
    EXPECT_NEAR(u->rotation, -kPi / 2.0f, 1e-4f);
    steps(120);
    x = r->position.x;
    steps(1);
    EXPECT_NEAR(r->position.x - x, 160.0f / 60.0f, 0.01f); // settled
}

TEST_F(FlyingEnemyTest, ARocketVanishesOnAWallWithoutAKillAndChargesAgainAfterAStun)
{
    addPlayer(-700.0f);
    auto*         r = fly<RocketEnemy>(kKindRocket, kAirWall.x - 120.0f, -100.0f);
    const int64_t id = r->id();
    clearHeard();
    bool died = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            Entity* e = world->entities().find(id);
            died |= e && actionName(*asEnemy(e)) == "EnemyActionKill";
            return !e;
        },
        120));
    EXPECT_FALSE(died);
    EXPECT_EQ(heardCount("explode"), 0);

    auto* s = fly<RocketEnemy>(kKindRocket, -300.0f, -200.0f);
    steps(40);
    applyHitTo(nullptr, *s, attack("punch0", impactBasic), 0);
    ASSERT_EQ(s->currentActionState(), kEnemyStunned);
    ASSERT_TRUE(stepUntil([&] { return s->currentActionState() != kEnemyStunned; }, 200));
    EXPECT_EQ(actionName(*s), "EnemyActionRocketCharge");
    EXPECT_TRUE(near(s->direction, {1, 0}));
}

TEST_F(FlyingEnemyTest, ARocketThatBacksIntoAWallWhileChargingStillFlies)
{
    // Its back 5 units from the air wall's right face: the recoil touches the
    // wall to its last frame, which the flight's first frame still sees.
    auto*         r = fly<RocketEnemy>(kKindRocket, kAirWall.x + kAirWall.w + 24.0f + 5.0f, -100.0f);
    const int64_t id = r->id();
    steps(29);
    ASSERT_EQ(actionName(*r), "EnemyActionRocketCharge");
    ASSERT_TRUE(r->lastContact.touched);
    const float x = r->position.x;
    steps(21);
    ASSERT_TRUE(world->entities().find(id));
    EXPECT_EQ(actionName(*r), "EnemyActionRocketDash");
    EXPECT_GT(r->position.x, x + 60.0f);
}

// Each kind wears its own rig, drawn on its box's centre.
TEST_F(FlyingEnemyTest, EachFlierWearsItsRigOnItsCentre)
{
    for (EntityKind kind : {kKindDriller, kKindBlasterDrone, kKindDashDrone, kKindFollowDrone, kKindRocket}) {
        Enemy* e = fly<Enemy>(kind, 0.0f, -200.0f);
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->skeleton) << entityKindName(kind);
        EXPECT_TRUE(e->originCentred) << entityKindName(kind);
        EXPECT_FALSE(e->affectedByGravity()) << entityKindName(kind);
        EXPECT_EQ(e->solidMask(), 9) << entityKindName(kind);
    }
}
