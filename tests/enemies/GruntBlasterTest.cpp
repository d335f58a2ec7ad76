// The grunt and the big grunt (the room a dash needs, its clamp and speed,
// boxes armed only while dashing, the cooldown) and the blaster (turning to the
// player, the charge and the spread shot, spacing, no shot after a stun,
// alternating choices without a player).

#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/BlasterEnemy.h"
#include "game/enemies/GruntEnemy.h"
#include "game/player/EnemyBullet.h"
#include "game/world/Solid.h"
#include "tests/enemies/EnemyFixture.h"

using namespace enemy_test;

namespace {

class GruntBlasterTest : public EnemyTest {
protected:
    // Lets the enemy's first cooldowns run out while it waits.
    void waitOut(Enemy& e, int frames)
    {
        e.clearActions();
        e.pushNew<EnemyActionIdle>(frames + 1, kEnemyIdle, AnimDef()); // not over: no choice made yet
        steps(frames);
        e.clearActions();
    }
    std::vector<EnemyBullet*> bullets() const
    {
        std::vector<EnemyBullet*> out;
        for (Entity* e : world->entitiesOfKind(kKindBullet))
            if (auto* b = dynamic_cast<EnemyBullet*>(e)) out.push_back(b);
        return out;
    }
};

} // namespace

TEST_F(GruntBlasterTest, AGruntDashesOnlyWithRoomForItsShortestDash)
{
    // A platform up in the air ending at x 400; each grunt faces its end.
    world->addSolid(std::make_unique<SolidBasic>(world.get(), Rect(-200, -200, 600, 20), false, false, false, -1,
                                                 false, false, false, false, false, false, ""));
    struct Case {
        EntityKind kind;
        float      room;
        bool       dashes;
    } cases[] = {{kKindGrunt, 63.0f, false}, {kKindGrunt, 64.0f, true}, {kKindBigGrunt, 95.0f, false},
                 {kKindBigGrunt, 96.0f, true}};
    for (const Case& c : cases) {
        auto* g = static_cast<GruntEnemy*>(place(c.kind, 0.0f, -200.0f));
        g->position.x = 400.0f - g->width / 2.0f - c.room;
        g->setFacing(1);
        waitOut(*g, 30);
        ASSERT_NEAR(g->agent().findTarget().roomAhead, c.room, 0.01f);
        bool dashed = false;
        for (int i = 0; i < 300 && !dashed; ++i) {
            g->clearActions();
            g->chooseNextActions(); // no player: the idle chance of 0.1 (0.2)
            for (const auto& a : g->actions()) dashed |= isAction(*a, EnemyActionGruntDash::kName);
        }
        EXPECT_EQ(dashed, c.dashes) << entityKindName(c.kind) << " with " << c.room;
        g->remove();
        steps(1);
    }
}

TEST_F(GruntBlasterTest, ADashWindsUpCrossesTheClampedDistanceArmedAndRecovers)
{
    struct Case {
        EntityKind kind;
        float      room;
        float      distance;
        int32_t    charge, dash, cooldownMin, cooldownMax;
    } cases[] = {{kKindGrunt, 1000.0f, 160.0f, 60, 20, 100, 149},
                 {kKindGrunt, 100.0f, 100.0f, 60, 20, 100, 149},
                 {kKindBigGrunt, 1000.0f, 240.0f, 80, 24, 90, 119}};
    for (const Case& c : cases) {
        auto* g = static_cast<GruntEnemy*>(place(c.kind, -700.0f));
        g->setFacing(1);
        Perception p;
        p.roomAhead = c.room;
        g->clearActions();
        g->pushNew<EnemyActionIdle>(1, kEnemyIdle, AnimDef()); // as if chosen in the update
        g->queueDash(p);
        ASSERT_EQ(g->actions().size(), 4u);
        EXPECT_GE(g->cooldown("dash"), c.cooldownMin);
        EXPECT_LE(g->cooldown("dash"), c.cooldownMax);
        clearHeard();
        // The wind-up begins on the first update: Attack, alert, boxes off.
        steps(c.charge - 1);
        EXPECT_EQ(g->currentActionState(), kEnemyAttack);
        EXPECT_EQ(actionName(*g), "EnemyActionIdle");
        EXPECT_TRUE(g->alertActive);
        EXPECT_FALSE(g->hitbox()->boxes[0].flags & kBoxAttack);
        EXPECT_EQ(heardCount("enemy/alert"), 1);
        EXPECT_EQ(heardCount("enemy/" + entityKindName(c.kind) + "/charge"), 1);
        const float x = g->position.x;
        steps(c.dash + 1);
        EXPECT_NEAR(g->position.x - x, c.distance, 0.5f) << entityKindName(c.kind); // in the dash's frames
        EXPECT_EQ(g->currentActionState(), kEnemyIdle); // the recovery
        EXPECT_EQ(heardCount("enemy/" + entityKindName(c.kind) + "/attack"), 1);
        g->remove();
        steps(1);
    }
    Enemy* big = asEnemy(createBigGruntEnemy(world.get(), {0, 0}));
    EXPECT_FLOAT_EQ(big->drawScale, 1.15f);
    EXPECT_EQ(big->typeId(), kKindBigGrunt);
    delete big;
}

TEST_F(GruntBlasterTest, OnlyTheDashItselfHurtsThePlayer)
{
    TestPlayer* p = addPlayer(-560.0f);
    auto*       g = static_cast<GruntEnemy*>(place(kKindGrunt, -700.0f));
    g->setFacing(1);
    Perception room;
    room.roomAhead = 1000.0f;
    g->clearActions();
    g->queueDash(room);
    p->position.x = g->position.x + 30.0f; // touching during the wind-up
    steps(59);
    EXPECT_EQ(actionName(*g), "EnemyActionIdle");
    EXPECT_TRUE(p->hits.empty());
    steps(1); // the wind-up's last frame, and the dash's first
    EXPECT_EQ(actionName(*g), "EnemyActionGruntDash");
    const auto& boxes = g->hitbox()->boxes;
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes[0].flags & kBoxAttack); // armed for the dash
    ASSERT_EQ(p->hits.size(), 1u);
    EXPECT_EQ(p->hits[0].amount, 2);
    steps(20);
    EXPECT_EQ(g->currentActionState(), kEnemyIdle); // recovering: touching, harmless
    EXPECT_FALSE(g->hitbox()->boxes[0].flags & kBoxAttack);
}

TEST_F(GruntBlasterTest, TheBlasterTurnsToThePlayerChargesAndShootsWithinItsSpread)
{
    TestPlayer* player = addPlayer(-500.0f); // behind it
    auto*       b = static_cast<BlasterEnemy*>(place(kKindBlaster, 0.0f));
    b->setFacing(1);
    b->clearActions();
    b->patrolNext = 0;
    steps(1);
    ASSERT_EQ(actionName(*b), "EnemyActionTurn");
    steps(39); // a light enemy turns in 40 frames
    ASSERT_EQ(b->facing(), -1);
    ASSERT_TRUE(stepUntil([&] { return actionName(*b) == "EnemyActionBlasterCharge"; }, 60));
    EXPECT_TRUE(b->alertActive);
    const Vec2 aim = (player->position - b->position).normalized();
    player->position.y -= 200.0f; // moving now changes nothing: the aim is fixed
    int frames = 0;
    while (bullets().empty() && frames < 100) {
        steps(1);
        ++frames;
    }
    EXPECT_EQ(frames, 59); // the charge's frame 0 ran with the choice: fired as its 60th frame ends
    ASSERT_EQ(bullets().size(), 1u);
    EXPECT_EQ(actionName(*b), "EnemyActionBlasterShoot");
    const Vec2 flight = bullets()[0]->flightVelocity.normalized();
    EXPECT_LE(std::acos(std::clamp(flight.x * aim.x + flight.y * aim.y, -1.0f, 1.0f)), toRadians(10.0f) + 1e-4f);
    EXPECT_NEAR(bullets()[0]->flightVelocity.length(), 200.0f, 0.01f);
    EXPECT_EQ(heardCount("enemy/blaster/charge"), 1);
    EXPECT_EQ(heardCount("enemy/blaster/shoot"), 1);
    steps(43);
    EXPECT_EQ(actionName(*b), "EnemyActionBlasterShoot");
    steps(1);
    EXPECT_NE(actionName(*b), "EnemyActionBlasterShoot"); // 45 frames, then a patrol step
}

TEST_F(GruntBlasterTest, ShotsAreSpacedAndAStunnedChargeNeverFires)
{
    addPlayer(-300.0f);
    auto* b = static_cast<BlasterEnemy*>(place(kKindBlaster, 0.0f));
    b->setFacing(-1);
    // Shots over a long stretch: never closer than 120 frames.
    std::vector<int> shotAt;
    size_t           seen = 0;
    for (int f = 0; f < 1200; ++f) {
        steps(1);
        const size_t n = bullets().size();
        if (n > seen) shotAt.push_back(f);
        seen = n;
        for (EnemyBullet* bullet : bullets()) bullet->remove(); // keep only new ones in view
        seen = 0;
    }
    ASSERT_GE(shotAt.size(), 3u);
    for (size_t i = 1; i < shotAt.size(); ++i) EXPECT_GE(shotAt[i] - shotAt[i - 1], 120) << i;

    // A hit during the charge clears it and the shot behind it.
    ASSERT_TRUE(stepUntil([&] { return actionName(*b) == "EnemyActionBlasterCharge"; }, 400));
    steps(30);
    applyHitTo(nullptr, *b, attack("punch0", impactBasic), 1);
    EXPECT_EQ(b->currentActionState(), kEnemyStunned);
    for (int f = 0; f < 60; ++f) {
        steps(1);
        EXPECT_TRUE(bullets().empty()) << f;
        EXPECT_NE(actionName(*b), "EnemyActionBlasterShoot");
    }
}

TEST_F(GruntBlasterTest, WithoutAPlayerTheBlasterAlternatesShortIdlesAndPatrolSteps)
{
    auto* b = static_cast<BlasterEnemy*>(place(kKindBlaster, 0.0f));
    for (int i = 0; i < 6; ++i) {
        b->clearActions();
        const int32_t before = b->patrolNext;
        b->chooseNextActions();
        if (before == 0) {
            ASSERT_EQ(actionName(*b), "EnemyActionIdle") << i;
            const int32_t frames = static_cast<const EnemyActionIdle*>(b->currentAction())->frames;
            EXPECT_GE(frames, 5);
            EXPECT_LE(frames, 19);
        }
        EXPECT_EQ(b->patrolNext, 1 - before) << i;
    }
}
