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
#include "game/enemies/DasherEnemy.h"
#include "game/enemies/FlamethrowerEnemy.h"
#include "game/enemies/HBeamEnemy.h"
#include "game/enemies/MoonwalkerEnemy.h"
#include "game/enemies/PokeyEnemy.h"
#include "game/enemies/RollyEnemy.h"
#include "game/enemies/SmasherEnemy.h"
#include "game/enemies/TankEnemy.h"
#include "game/enemies/TankSpike.h"
#include "game/enemies/TurretheadEnemy.h"
#include "game/player/EnemyBullet.h"
#include "game/player/Laserbeam.h"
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
            if (trial == 0 && p) {
                ASSERT_TRUE(ch->agent().findTarget().reachable);
            }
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
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(has(choose(*r), EnemyActionRollyRoll::kName));
    }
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
    for (EnemyBullet* b : bullets()) {
        EXPECT_LT(b->flightVelocity.y, 0.0f);
    }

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
        if (actionName(*sm) == EnemyActionSmasherChargeRun::kName) {
            EXPECT_TRUE(attackBoxes(*sm).empty()) << frames;
        }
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

// ---------------------------------------------------------------------------
// Dasher

TEST_F(GroundKindsTest, ADasherDashesDiagonallyThroughPlatformsFlipsAtWallsAndFloatsWhenAirborne)
{
    auto* d = static_cast<DasherEnemy*>(place(kKindDasher, 400.0f));
    // A body that never hurts and a smaller attack box.
    ASSERT_EQ(d->boxes.size(), 2u);
    EXPECT_TRUE(d->boxes[0].body && !d->boxes[0].attack);
    EXPECT_TRUE(d->boxes[1].attack && !d->boxes[1].body);
    EXPECT_FLOAT_EQ(d->boxes[1].rect.w, d->width * 0.8f);

    // Up and forward: one-way platforms are passed in the first 8 frames only,
    // and the dash ends in the air, so a float follows before the recovery.
    d->setFacing(1);
    d->clearActions();
    d->queueDash(Vec2(1.0f, -1.0f).normalized(), false);
    steps(44); // the charge's frames 0..43
    EXPECT_EQ(d->solidMask(), 11);
    for (int f = 0; f < 40; ++f) {
        steps(1);
        if (f < 39) {
            EXPECT_EQ(d->solidMask(), f < 8 ? 9 : 11) << f;
        }
    }
    ASSERT_EQ(queue(*d), (Names{EnemyActionDasherFloat::kName, EnemyActionIdle::kName}));
    EXPECT_EQ(d->currentActionState(), kEnemyIdle); // floating is harmless
    EXPECT_TRUE(stepUntil([&] { return actionName(*d) != EnemyActionDasherFloat::kName; }, 300));
    EXPECT_TRUE(d->isOnGround());

    // Along the ground into the wall: the facing flips and the dash comes back.
    d->position = {kWallX - 24.0f - 100.0f, kFloorY - 40.01f};
    d->clearActions();
    d->queueDash({1.0f, 0.0f}, true);
    steps(44);
    int flippedAt = -1;
    for (int f = 0; f < 40 && flippedAt < 0; ++f) {
        steps(1);
        if (d->facing() == -1) flippedAt = f;
    }
    ASSERT_GE(flippedAt, 0);
    const float atWall = d->position.x;
    steps(5);
    EXPECT_LT(d->position.x, atWall);
}

// ---------------------------------------------------------------------------
// HBeam

TEST_F(GroundKindsTest, AnHBeamReusesItsBeamAndJumpsOnlyToAPlayerMoreThan100Above)
{
    auto* h = static_cast<HBeamEnemy*>(place(kKindHBeam, 400.0f));
    h->setFacing(1);
    h->position.x = 400.0f;
    TestPlayer* p = addPlayer(0.0f);
    // 550 units away in the air, faced, the shot ready: a beam.
    p->position = h->position + Vec2(330.0f, -440.0f);
    waitOut(*h, 60);
    EXPECT_EQ(choose(*h), (Names{EnemyActionHBeamCharge::kName, EnemyActionHBeamAttack::kName,
                                 EnemyActionIdle::kName}));
    steps(1);
    Laserbeam* first = &h->getBeam();
    EXPECT_EQ(first->getState(), LaserbeamState::Alert);
    steps(119); // the charge's last frame starts the attack
    EXPECT_EQ(first->getState(), LaserbeamState::Attack);
    EXPECT_NEAR(first->offset.y, h->height * 0.5f - 40.0f, 0.01f); // 40 above the feet
    steps(150);
    const int64_t beamId = first->id();
    h->clearActions();
    h->queueBeam();
    steps(2);
    EXPECT_EQ(h->getBeam().id(), beamId); // the same beam, alerting again
    EXPECT_EQ(h->getBeam().getState(), LaserbeamState::Alert);

    // The shot on cooldown: 150 units above, a jump and a short idle; 80 above, none.
    struct Case {
        float above;
        bool  jumps;
    } cases[] = {{150.0f, true}, {80.0f, false}};
    for (const Case& c : cases) {
        h->clearActions();
        h->setCooldown("shoot", 1000);
        waitOut(*h, 200); // any jump_fall cooldown runs out
        p->position = h->position + Vec2(40.0f, -c.above);
        const Names q = choose(*h);
        EXPECT_EQ(has(q, EnemyActionJump::kName), c.jumps) << c.above;
        if (c.jumps) {
            ASSERT_EQ(q.size(), 2u);
            const int32_t idle = static_cast<EnemyActionIdle*>(h->actions()[1].get())->frames;
            EXPECT_TRUE(idle == 5 || idle == 10 || idle == 20 || idle == 40) << idle;
            EXPECT_GE(h->cooldown("jump_fall"), 90);
            EXPECT_LE(h->cooldown("jump_fall"), 179);
        }
    }
}

// ---------------------------------------------------------------------------
// Flamethrower

TEST_F(GroundKindsTest, AFlamethrowerPicksTheNearestOfUpDownAndLevelAndItsFlameGrowsAndDies)
{
    auto* ft = static_cast<FlamethrowerEnemy*>(place(kKindFlamethrower, 400.0f));
    ft->setFacing(1);
    TestPlayer* p = addPlayer(0.0f);
    struct Case {
        Vec2        offset;
        float       degrees; // of the flame: 45 up, level, 45 down
        const char* charge;
        const char* attack;
    } cases[] = {{{200.0f, -200.0f}, -45.0f, "charge_up", "attack_up"},
                 {{200.0f, 0.0f}, 0.0f, "charge_down", "attack_down"}, // level plays the "down" pair
                 {{200.0f, 60.0f}, 0.0f, "charge_down", "attack_down"},
                 {{200.0f, 180.0f}, 45.0f, "charge_down", "attack_down"}};
    for (const Case& c : cases) {
        p->position = ft->position + c.offset;
        ft->clearActions();
        ft->queueFlame(*p);
        ASSERT_EQ(ft->actions().size(), 3u);
        EXPECT_EQ(ft->actions()[0]->anim.name, c.charge);
        EXPECT_EQ(ft->actions()[1]->anim.name, c.attack);
        const Vec2 dir = static_cast<EnemyActionFlamethrowerShoot*>(ft->actions()[1].get())->direction;
        EXPECT_NEAR(dir.angle(), toRadians(c.degrees), 1e-4f) << c.offset.y;
    }
    // The flame's reach (times 200 units) over its 120 frames.
    EXPECT_NEAR(flameShapeAt(0, 1).length * 200.0f, 0.0f, 0.01f);
    for (int f : {20, 25, 30}) {
        EXPECT_NEAR(flameShapeAt(f, 1).length * 200.0f, 80.0f, 0.5f) << f;
    }
    EXPECT_NEAR(flameShapeAt(90, 1).length * 200.0f, 200.0f, 0.5f);
    EXPECT_GT(flameShapeAt(110, 1).length, flameShapeAt(119, 1).length);
    EXPECT_NEAR(flameShapeAt(119, 1).length * 200.0f, 35.0f, 5.0f);
    // The sweep starts upward whichever way it faces.
    EXPECT_LT(flameShapeAt(70, 1).extraAngle, 0.0f);
    EXPECT_GT(flameShapeAt(70, -1).extraAngle, 0.0f);
}

// ---------------------------------------------------------------------------
// Moonwalker

TEST_F(GroundKindsTest, AMoonwalkerRefusesShotsPunchesStepsBackAndKeepsOneOrbAtATime)
{
    auto* m = static_cast<MoonwalkerEnemy*>(place(kKindMoonwalker, 0.0f));
    m->setFacing(1);
    m->position.x = 0.0f;
    steps(1);
    DamageInfo shot = DamageInfo::fromSource("shoot", HitImpact::withSign(impactBasic, 1, 1));
    EXPECT_FALSE(applyHitTo(nullptr, *m, shot, 1));
    EXPECT_TRUE(m->hitbox()->boxes.size() >= 3u); // the body and the cross of guard boxes

    TestPlayer* p = addPlayer(150.0f);
    waitOut(*m, 10);
    EXPECT_EQ(choose(*m), Names{EnemyActionMoonwalkerCharge::kName});
    EXPECT_EQ(m->cooldown("charge"), 180);
    // The punch pushes what is near on frame 60 only.
    p->position.x = 50.0f;
    steps(60);
    const Vec2 before = p->pushBack;
    steps(1);
    EXPECT_GT(p->pushBack.x, before.x);

    // 100 away with the punch cooling down: a step back when there is room, else a shot.
    p->position.x = m->position.x + 100.0f;
    EXPECT_EQ(choose(*m), Names{EnemyActionWalkBack::kName});
    m->position.x = kFloorLeft + 26.0f + 30.0f; // 30 units behind
    p->position.x = m->position.x + 100.0f;
    EXPECT_EQ(choose(*m),
              (Names{EnemyActionMoonwalkerShootCharge::kName, EnemyActionMoonwalkerShootAttack::kName}));
    steps(61);
    EnemyBullet* orb = dynamic_cast<EnemyBullet*>(m->lastShot.get());
    ASSERT_TRUE(orb);
    // While the orb flies no second shot is ready, however long it takes.
    for (int f = 0; f < 300 && m->lastShot.get(); ++f) {
        EXPECT_FALSE(m->cooldownReady("shoot")) << f;
        steps(1);
    }
}

TEST_F(GroundKindsTest, AMoonwalkerWithNothingToDoWalksOverToAnotherGroundEnemy)
{
    auto* m = static_cast<MoonwalkerEnemy*>(place(kKindMoonwalker, 0.0f));
    m->setFacing(1);
    m->position.x = 0.0f;
    TestPlayer* p = addPlayer(300.0f, kLedgeY); // faced, not on its ground
    p->position.x = 300.0f;
    m->setCooldown("shoot", 1000);
    IdleEnemy* other = idler(kKindGrunt, 200.0f);
    for (int i = 0; i < 20; ++i) {
        const Names q = choose(*m);
        ASSERT_FALSE(q.empty());
        ASSERT_EQ(q[0], EnemyActionWalk::kName) << i;
        const float distance = static_cast<EnemyActionWalk*>(m->actions()[0].get())->distance;
        EXPECT_GE(distance, 100.0f - 0.01f);
        EXPECT_LE(distance, 200.0f + 0.01f);
    }
    other->position.x = 30.0f; // nearer than 40: never walked to
    for (int i = 0; i < 20; ++i) {
        const Names q = choose(*m);
        const bool  escort = q.size() <= 2 && q[0] == EnemyActionWalk::kName &&
                            static_cast<EnemyActionWalk*>(m->actions()[0].get())->distance <= 30.0f;
        EXPECT_FALSE(escort) << i;
    }
}
