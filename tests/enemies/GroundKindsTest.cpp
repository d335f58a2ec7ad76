// The ground kinds, one group each, on the enemy fixture's level (floor with
// a wall at its right end, a one-way platform, a solid ledge): what sets each
// kind apart. The charger's close charge without room and its mirrored strike
// boxes; the rolly's least room and its stop at a wall; the pokey's spike in
// place, its spin through walls and its bursting death; the turrethead's aim
// and its burst, burst, blast; the tank's shot at two spikes of room, its
// smash past a ledge and its spikes' live frames; the smasher's turn before
// the smash, its shortest run and its slam's fan.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MathUtil.h"
#include "game/enemies/ChargerEnemy.h"
#include "game/enemies/PokeyEnemy.h"
#include "game/enemies/RollyEnemy.h"
#include "game/enemies/SmasherEnemy.h"
#include "game/enemies/TankEnemy.h"
#include "game/enemies/TankSpike.h"
#include "game/enemies/TurretheadEnemy.h"
#include "game/player/EnemyBullet.h"
#include "tests/enemies/EnemyFixture.h"

using namespace enemy_test;

namespace {

class GroundKindsTest : public EnemyTest {
protected:
    // Lets the enemy's cooldowns run down while it waits, then empties its queue.
    void waitOut(Enemy& e, int frames)
    {
        e.clearActions();
        e.pushNew<EnemyActionIdle>(frames + 1, kEnemyIdle, AnimDef());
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
    std::vector<TankSpike*> spikes() const
    {
        std::vector<TankSpike*> out;
        for (Entity* e : world->entitiesOfKind(kKindTankSpike)) out.push_back(static_cast<TankSpike*>(e));
        return out;
    }
    // The class names of the queue, front first.
    static std::vector<std::string> queue(const Enemy& e)
    {
        std::vector<std::string> names;
        for (const auto& a : e.actions()) names.push_back(a->name());
        return names;
    }
    // A fresh choice from an empty queue.
    static std::vector<std::string> choose(Enemy& e)
    {
        e.clearActions();
        e.chooseNextActions();
        return queue(e);
    }
    static bool has(const std::vector<std::string>& names, const char* name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The boxes that hurt now, as the hit box component holds them.
    static std::vector<Rect> attackBoxes(const Enemy& e)
    {
        std::vector<Rect> out;
        for (const HitBox& b : e.hitbox()->boxes)
            if (b.flags & kBoxAttack) out.push_back(b.rect);
        return out;
    }
};

using Names = std::vector<std::string>;

} // namespace

// ---------------------------------------------------------------------------
// Charger

TEST_F(GroundKindsTest, AChargerChargesAReachablePlayerCloseInFrontAndOnlyNowAndThenOtherwise)
{
    // Fresh chargers (their first cooldown run out) each make one choice.
    struct Case {
        float playerOffset; // ahead of the charger; 0: no player
        float x;            // of the charger, facing right
        int   least, most;  // charges out of 40
    } cases[] = {
        {239.0f, -400.0f, 40, 40}, // close: always
        {240.0f, -400.0f, 1, 16},  // the 10 % chance with room
        {0.0f, kWallX - 32.0f - 90.0f, 0, 0}, // 90 units to the wall: never without a player
    };
    for (const Case& c : cases) {
        TestPlayer* p = c.playerOffset > 0.0f ? addPlayer(c.x + c.playerOffset) : nullptr;
        int         charges = 0;
        for (int trial = 0; trial < 40; ++trial) {
            Enemy* ch = place(kKindCharger, c.x);
            ch->setFacing(1);
            waitOut(*ch, 30);
            while (!ch->cooldownReady("charge")) waitOut(*ch, 10); // it may have charged on activation
            ch->position.x = c.x; // or walked
            if (trial == 0 && p) ASSERT_TRUE(ch->agent().findTarget().reachable);
            if (has(choose(*ch), EnemyActionChargerCharge::kName)) ++charges;
            ch->remove();
            steps(1);
        }
        EXPECT_GE(charges, c.least) << c.playerOffset;
        EXPECT_LE(charges, c.most) << c.playerOffset;
        if (p) p->remove();
        steps(1);
    }
}

TEST_F(GroundKindsTest, AChargeLungesThenStrikesWithMirroredBoxesArmedOnlyFrom60To99)
{
    auto* ch = static_cast<ChargerEnemy*>(place(kKindCharger, 0.0f));
    ch->setFacing(-1);
    ch->clearActions();
    ch->position.x = 0.0f;
    ch->queueCharge();
    EXPECT_GE(ch->cooldown("charge"), 160);
    EXPECT_LE(ch->cooldown("charge"), 239);
    steps(60); // frames 0..59: still
    EXPECT_NEAR(ch->position.x, 0.0f, 0.01f);
    EXPECT_TRUE(attackBoxes(*ch).empty());
    steps(30); // frames 60..89: the lunge, armed, slowing from 480 units a second to 0
    float lunge = 0.0f;
    for (int f = 0; f < 30; ++f) lunge += (480.0f - 960.0f * float(f) / 60.0f) / 60.0f;
    EXPECT_NEAR(ch->position.x, -lunge, 0.01f);
    steps(4); // frames 90..93
    steps(1); // frame 94: the box over the head, mirrored to the left
    std::vector<Rect> strike = attackBoxes(*ch);
    ASSERT_EQ(strike.size(), 2u); // the armed body and the strike
    EXPECT_FLOAT_EQ(strike[0].w, ch->width);
    EXPECT_NEAR(strike[1].centre().x, -36.0f, 0.01f);
    EXPECT_NEAR(strike[1].centre().y, -32.0f, 0.01f);
    EXPECT_FLOAT_EQ(strike[1].w, 64.0f);
    steps(5); // frame 99: still armed
    EXPECT_EQ(attackBoxes(*ch).size(), 2u);
    steps(1); // frame 100: disarmed, the strike gone
    EXPECT_TRUE(attackBoxes(*ch).empty());
    EXPECT_EQ(actionName(*ch), EnemyActionChargerCharge::kName);
    steps(29);
    EXPECT_NE(actionName(*ch), EnemyActionChargerCharge::kName); // 130 frames
}

// ---------------------------------------------------------------------------
// Rolly

TEST_F(GroundKindsTest, ARollyNeedsEightyUnitsOfRoomAndStopsAtAWall)
{
    auto* r = static_cast<RollyEnemy*>(place(kKindRolly, kWallX - 28.0f - 79.0f));
    r->setFacing(1);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(has(choose(*r), EnemyActionRollyRoll::kName));
    r->position.x -= 1.0f; // 80 units: rolls now and then (the 30 % chance without a player)
    bool rolled = false;
    for (int i = 0; i < 100 && !rolled; ++i) rolled = has(choose(*r), EnemyActionRollyRoll::kName);
    EXPECT_TRUE(rolled);

    // A roll longer than the room ends when the wall stops it, well before its distance.
    r->position.x = kWallX - 28.0f - 100.0f;
    r->clearActions();
    r->pushNew<EnemyActionRollyRoll>(480.0f);
    int frames = 0;
    while (actionName(*r) == EnemyActionRollyRoll::kName && frames < 80) {
        steps(1);
        ++frames;
    }
    EXPECT_LT(frames, 30);
    EXPECT_NEAR(r->position.x, kWallX - 28.0f, 1.0f);
    // Its rig looks left: it is flipped when it faces right.
    EXPECT_EQ(r->flipFlags & 1, 1);
    r->setFacing(-1);
    steps(1);
    EXPECT_EQ(r->flipFlags & 1, 0);
}

// ---------------------------------------------------------------------------
// Pokey

TEST_F(GroundKindsTest, APokeySpikesAClosePlayerInPlaceAndSpinsThroughWalls)
{
    auto* pk = static_cast<PokeyEnemy*>(place(kKindPokey, 0.0f));
    pk->setFacing(1);
    pk->position.x = 0.0f;
    addPlayer(100.0f);
    EXPECT_EQ(choose(*pk), Names{EnemyActionPokeySpike::kName});
    EXPECT_GE(pk->cooldown("spin"), 160);
    EXPECT_LE(pk->cooldown("spin"), 199);
    steps(45); // charge frames 0..44
    EXPECT_TRUE(bullets().empty());
    steps(1); // frame 45: the fan of four, all upward
    ASSERT_EQ(bullets().size(), 4u);
    for (EnemyBullet* b : bullets()) EXPECT_LT(b->flightVelocity.y, 0.0f);

    // A spin toward the wall runs its whole distance: 200 units take 55 frames.
    pk->position.x = kWallX - 30.0f - 20.0f;
    pk->clearActions();
    pk->queueSpin(200.0f);
    steps(29); // the wind-up; its last frame starts the spin
    int frames = 0;
    do {
        steps(1);
        ++frames;
    } while (actionName(*pk) == EnemyActionPokeySpin::kName && frames < 100);
    EXPECT_EQ(frames, 55);
    EXPECT_EQ(actionName(*pk), EnemyActionPokeySpike::kName);
    EXPECT_EQ(static_cast<EnemyActionPokeySpike*>(pk->currentAction())->anim.name, "spike_fromspin");
}

TEST_F(GroundKindsTest, AKilledPokeyBurstsThenThrowsItsRingAndGoesOnFrame120)
{
    auto* pk = static_cast<PokeyEnemy*>(place(kKindPokey, 0.0f));
    const int64_t id = pk->id();
    applyHitTo(nullptr, *pk, attack("punch0", impactBasic), 1000);
    ASSERT_TRUE(stepUntil([&] { return actionName(*pk) == EnemyActionPokeyKill::kName; }, 60));
    EXPECT_EQ(pk->renderLayers(), 0x8000);
    const float y = pk->position.y;
    while (pk->actionFrame() <= 79) steps(1); // through frame 79
    EXPECT_TRUE(bullets().empty());
    steps(1); // frame 80: six short bullets in a ring
    EXPECT_EQ(bullets().size(), 6u);
    EXPECT_NEAR(pk->position.y, y, 0.01f); // no gravity while it bursts
    steps(39); // frame 119
    EXPECT_TRUE(world->entities().find(id));
    steps(1); // frame 120
    EXPECT_FALSE(world->entities().find(id));
}

// ---------------------------------------------------------------------------
// Turrethead

TEST_F(GroundKindsTest, ATurretheadAimsThenFiresBurstBurstBlast)
{
    auto* t = static_cast<TurretheadEnemy*>(place(kKindTurrethead, 0.0f));
    t->setFacing(1);
    TestPlayer* p = addPlayer(300.0f);
    // High above and a little in front: the up aim, turned to over 24 frames.
    p->position = t->position + Vec2(200.0f, -220.0f);
    ASSERT_EQ(choose(*t), Names{EnemyActionTurretheadAim::kName});
    steps(23);
    EXPECT_EQ(actionName(*t), EnemyActionTurretheadAim::kName);
    steps(1);
    EXPECT_NEAR(t->aimY, Vec2(1.0f, -0.7f).normalized().y, 1e-4f);

    const Vec2 aim = Vec2(1.0f, t->aimY).normalized();
    for (int attack = 0; attack < 3; ++attack) {
        waitOut(*t, 360);
        const Names q = choose(*t);
        if (attack < 2) {
            ASSERT_EQ(q.size(), 5u) << attack; // charge, three shots, recovery
            EXPECT_EQ(q[0], EnemyActionTurretheadShootCharge::kName);
            const auto* second = static_cast<EnemyActionTurretheadShootAttack*>(t->actions()[2].get());
            const auto* third = static_cast<EnemyActionTurretheadShootAttack*>(t->actions()[3].get());
            EXPECT_NEAR(second->direction.angle(), aim.angle() - toRadians(15.0f), 1e-4f); // 15 degrees up
            EXPECT_NEAR(third->direction.angle(), aim.angle() + toRadians(15.0f), 1e-4f);
        } else {
            EXPECT_EQ(q, (Names{EnemyActionTurretheadBlastCharge::kName, EnemyActionTurretheadBlastAttack::kName}));
        }
    }
    EXPECT_EQ(t->attackCount, 3);
    // The blast: six slow bullets on its frame 6, 18 degrees apart around the aim.
    steps(90 + 5); // the charge; its last frame starts the blast (frame 0), then frames 1..5
    EXPECT_TRUE(bullets().empty());
    steps(1);
    ASSERT_EQ(bullets().size(), 6u);
    for (EnemyBullet* b : bullets()) {
        EXPECT_NEAR(b->flightVelocity.length(), 120.0f, 0.01f);
        EXPECT_LE(std::fabs(b->flightVelocity.angle() - aim.angle()), toRadians(45.0f) + 1e-4f);
    }
}

// ---------------------------------------------------------------------------
// Tank

TEST_F(GroundKindsTest, ATankShootsWithTwoSpikesOfRoomAndSmashesPastALedgeWithThree)
{
    // On the ledge (x -700 .. -500), facing its right end.
    struct Case {
        float room;
        Names queue;
    } cases[] = {{100.0f, {EnemyActionTankCharge::kName, EnemyActionTankShoot::kName}},
                 {120.0f, {EnemyActionIdle::kName, EnemyActionTankSmash::kName}}};
    for (const Case& c : cases) {
        TestPlayer* p = addPlayer(-520.0f, kLedgeY);
        auto*       t = static_cast<TankEnemy*>(place(kKindTank, kLedgeRight - 60.0f - c.room, kLedgeY));
        t->setFacing(1);
        waitOut(*t, 60);
        t->patrolNext = 0;
        ASSERT_NEAR(t->agent().findTarget().roomAhead, c.room, 0.01f);
        ASSERT_TRUE(t->agent().findTarget().reachable);
        EXPECT_EQ(choose(*t), c.queue) << c.room;
        EXPECT_EQ(t->patrolNext, 1);
        if (c.room == 120.0f) {
            const float x = t->position.x;
            steps(40); // the wind-up
            ASSERT_EQ(actionName(*t), EnemyActionTankSmash::kName);
            // A spike every 10 frames (each lives 47): note each as it rises.
            std::vector<Vec2> row;
            for (int f = 0; f < 60; ++f) {
                for (TankSpike* s : spikes())
                    if (s->lifeFrames == 1) row.push_back(s->position);
                steps(1);
            }
            EXPECT_NE(actionName(*t), EnemyActionTankSmash::kName); // 60 frames for a count of 3
            ASSERT_EQ(row.size(), 6u);
            for (size_t i = 0; i < row.size(); ++i) {
                EXPECT_NEAR(row[i].x, x + 40.0f * float(i + 1), 0.5f) << i;
                // On the ledge, resting on it; the two past its end float at the last height.
                EXPECT_NEAR(row[i].y, kLedgeY - 50.0f, 0.01f) << i;
            }
        }
        t->remove();
        p->remove();
        for (TankSpike* s : spikes()) s->remove();
        steps(1);
    }
}

TEST_F(GroundKindsTest, ATankSpikeHurtsLowFirstThenWholeAndGoesAfter47Frames)
{
    auto* s = new TankSpike(world.get(), {0.0f, kFloorY - 50.0f}, 1.0f, 0.9f);
    world->entities().add(s);
    const int64_t id = s->id();
    std::vector<int32_t> lower, whole;
    for (int f = 0; f < 46; ++f) { // the 47th update removes it
        steps(1);
        const auto& b = s->hitbox()->boxes;
        lower.push_back(b[0].flags);
        whole.push_back(b[1].flags);
    }
    EXPECT_TRUE(world->entities().find(id));
    steps(1);
    for (int f = 0; f < 46; ++f) {
        EXPECT_EQ(lower[size_t(f)], f == 6 || f == 7 ? kBoxAttack : 0) << f;
        EXPECT_EQ(whole[size_t(f)], f >= 8 && f <= 35 ? kBoxAttack : 0) << f;
    }
    EXPECT_FALSE(world->entities().find(id));
    // A player inside a live spike takes a launching hit of 2.
    TestPlayer* p = addPlayer(0.0f);
    world->entities().add(new TankSpike(world.get(), {0.0f, kFloorY - 50.0f}, 1.0f, 0.9f));
    steps(10);
    ASSERT_FALSE(p->hits.empty());
    EXPECT_EQ(p->hits[0].amount, 2);
    EXPECT_EQ(p->hits[0].info.hurtKind, 1);
}

// ---------------------------------------------------------------------------
// Smasher

TEST_F(GroundKindsTest, ASmasherTurnsBeforeSmashingAPlayerBehindAndRunsAtLeastElevenFrames)
{
    addPlayer(-80.0f);
    auto* sm = static_cast<SmasherEnemy*>(place(kKindSmasher, 0.0f));
    sm->setFacing(1);
    EXPECT_EQ(choose(*sm), (Names{EnemyActionTurn::kName, EnemyActionSmasherSmash::kName}));

    // No room: a run of 40 units in 11 frames, never armed (it arms from frame 19).
    sm->clearActions();
    sm->queueCharge(0.0f);
    steps(29); // the wind-up; its last frame starts the run
    const float x = sm->position.x;
    int frames = 0;
    do {
        steps(1);
        ++frames;
        if (actionName(*sm) == EnemyActionSmasherChargeRun::kName) EXPECT_TRUE(attackBoxes(*sm).empty()) << frames;
    } while (actionName(*sm) == EnemyActionSmasherChargeRun::kName && frames < 100);
    EXPECT_EQ(frames, 11);
    // 11 frames at 4 units, and the leap's first frame forward (1.2).
    EXPECT_NEAR(sm->position.x - x, 45.2f, 0.1f);
    // The leap hangs until frame 50, then lands; the slam throws six short
    // bullets upward on its frame 6, each started 0.4 of the height lower.
    ASSERT_TRUE(stepUntil([&] { return actionName(*sm) == EnemyActionSmasherChargeSlam::kName; }, 200));
    steps(5); // frames 1 to 5
    EXPECT_TRUE(bullets().empty());
    steps(1);
    ASSERT_EQ(bullets().size(), 6u);
    const float half = std::min(sm->width, sm->height) / 2.0f;
    for (EnemyBullet* b : bullets()) {
        const Vec2 d = b->flightVelocity.normalized();
        EXPECT_LT(d.y, 0.0f);
        EXPECT_NEAR(b->position.y, sm->position.y + d.y * half + 0.4f * sm->height, 3.0f);
    }
}
