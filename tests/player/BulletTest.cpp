// Bullets of both sides and laser beams: how a hit ends a bullet (damage 0,
// a refused hit, a guard box, flames that go through), what solids and the
// stage bounds do to each side's shots, firing from a shooter's edge, the big
// shot's homing, and the beam's boxes, states, owner and damage.

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "game/player/EnemyBullet.h"
#include "game/player/Laserbeam.h"
#include "game/player/PlayerBullet.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "tests/player/PlayerFixture.h"

namespace player_test {
namespace {

// A bullet that remembers how it ended.
class TracedBullet : public Bullet {
public:
    using Bullet::Bullet;
    void onImpact(Entity* other) override
    {
        ++impacts;
        target = other;
    }
    bool isFlame() const override { return flame; }

    int     impacts = 0;
    Entity* target = nullptr;
    bool    flame = false;
};

class Bullets : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        world.setStageRect(kStage2);
    }
    // A shot fired from x towards +x along y -60 (above the scrolling floor).
    TracedBullet* shot(float x, bool playerOwned, int32_t damage = 1, float speed = 600.0f)
    {
        auto* b = new TracedBullet(&world, Vec2(x, -60.0f), Vec2(speed, 0.0f), 16, 1000.0f, damage, playerOwned);
        world.entities().add(b);
        ids.push_back(b->id());
        return b;
    }
    bool alive(const Entity* e) const { return world.entities().find(e->id()) != nullptr; }

    std::vector<int64_t> ids;
};

// Every hit ends an ordinary bullet; the impact names the target only when
// the hit landed (damage 0 lands without harm). The scan runs by hand so the
// record is read before the list deletes the bullet.
TEST_F(Bullets, AHitEndsTheBulletAndNamesTheTargetOnlyWhenItLanded)
{
    struct Case {
        const char* name;
        int32_t     damage;
        bool        accepts;
        bool        guarded;
        bool        hasHitPoints;
        bool        withTarget;
        int32_t     hpLost;
    };
    const Case cases[] = {
        {"damage", 1, true, false, true, true, 1},
        {"no damage", 0, true, false, true, true, 0},
        {"refused", 1, false, false, true, false, 0},
        {"guard box", 1, true, true, true, false, 0},
        {"no hit points", 1, true, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* target = new Dummy(&world, Vec2(3040.0f, -60.0f), 40.0f, kKindGrunt, c.hasHitPoints ? 10 : 0);
        world.entities().add(target);
        target->acceptsDamage = c.accepts;
        // A guard box beside the body: both are touched, the guard decides.
        if (c.guarded) target->hitbox()->boxes.push_back({kBoxGuard, Rect::centredOn(Vec2(), 40.0f, 40.0f), 1});
        auto* b = new TracedBullet(&world, Vec2(3030.0f, -60.0f), Vec2(600.0f, 0.0f), 16, 1000.0f, c.damage, true);
        world.entities().add(b);
        b->hitbox()->scanHits();
        EXPECT_TRUE(b->isRemoved());
        EXPECT_EQ(b->impacts, 1);
        EXPECT_EQ(b->target, c.withTarget ? target : nullptr);
        if (c.hasHitPoints) {
            EXPECT_EQ(target->hitpoints()->hp, 10 - c.hpLost);
        }
        world.entities().clear();
    }
}

TEST_F(Bullets, FlamesGoThroughTargetsAndEndOnlyByRange)
{
    auto* target = new Dummy(&world, Vec2(3100.0f, -40.0f), 40.0f, kKindPlayer, 100);
    world.entities().add(target);
    BulletDef def = kEnemyBulletFlame;
    def.range = 200.0f;
    auto* flame = new EnemyBullet(&world, Vec2(3000.0f, -40.0f), Vec2(1.0f, 0.0f), def);
    world.entities().add(flame);
    EXPECT_FALSE(flame->isOrdinary()) << "a dash cannot eat it";
    const int64_t id = flame->id();
    int lived = 0;
    while (world.entities().find(id) && lived < 60) {
        step();
        ++lived;
    }
    EXPECT_LT(target->hitpoints()->hp, 100 - 2) << "burnt on every step it overlapped";
    EXPECT_EQ(lived, 30) << "200 units at 400 per second, through the target";
}

TEST_F(Bullets, EnemyShotsCrossWallsPlayerShotsEndAtThem)
{
    solid({3100.0f, -200.0f, 20.0f, 200.0f});
    TracedBullet* mine = shot(3000.0f, true);
    mine->flame = false;
    auto* theirs = new EnemyBullet(&world, Vec2(3000.0f, -60.0f), Vec2(1.0f, 0.0f), kEnemyBulletDefault);
    world.entities().add(theirs);
    const int64_t mineId = mine->id(), theirsId = theirs->id();
    int end = 0;
    for (int s = 1; s <= 60 && !end; ++s) {
        step();
        if (!world.entities().find(mineId)) end = s;
    }
    // 10 units per step; the wall is 92 ahead of the shot's front: touched
    // on the 10th step, ended on the 11th.
    EXPECT_EQ(end, 11);
    ASSERT_NE(world.entities().find(theirsId), nullptr);
    steps(60);
    EXPECT_GT(world.entities().find(theirsId)->position.x, 3120.0f) << "through the wall";
}

TEST_F(Bullets, TheStageBoundsEndEveryShot)
{
    // The left edge: 30 away at 10 per step. Ended without a target in the
    // step after the edge stopped it; the record is read in that step, before
    // the list deletes the bullet.
    auto* left = new TracedBullet(&world, Vec2(kStage2.x + 38.0f, -60.0f), Vec2(-600.0f, 0.0f), 16, 1000.0f, 1, false);
    world.entities().add(left);
    int impactStep = 0;
    left->hitbox()->targetMask = 0;
    for (int s = 1; s <= 10 && !impactStep; ++s) {
        left->update(kStep);
        if (left->impacts) impactStep = s;
    }
    // The third move only reaches the edge; the fourth finds the bullet
    // pressed against it (a contact); the fifth ends it.
    EXPECT_EQ(impactStep, 5);
    EXPECT_EQ(left->target, nullptr);
    EXPECT_TRUE(left->isRemoved());

    // Below the bounds: removed without an impact.
    auto* down = new TracedBullet(&world, Vec2(3000.0f, kStage2.bottom() - 5.0f), Vec2(0.0f, 1200.0f), 16, 1000.0f,
                                  1, false);
    world.entities().add(down);
    down->update(kStep);
    EXPECT_TRUE(down->isRemoved());
    EXPECT_EQ(down->impacts, 0);
    world.entities().deletePending();
}

TEST_F(Bullets, FiredFromTheShootersEdgeAndTheBigOneHomes)
{
    Dummy* shooter = new Dummy(&world, Vec2(3000.0f, -200.0f), 40.0f);
    shooter->width = 40.0f;
    shooter->height = 80.0f;
    world.entities().add(shooter);
    EnemyBullet* b = world.fireEnemyBullet(*shooter, Vec2(0.6f, 0.8f), kEnemyBulletDefault);
    EXPECT_NEAR((b->position - shooter->position).length(), 20.0f, 1e-4f);
    EXPECT_NEAR(b->flightVelocity.x, 120.0f, 1e-3f);
    EXPECT_NEAR(b->flightVelocity.y, 160.0f, 1e-3f);
    EXPECT_EQ(b->size(), 20.0f);

    // Without a player the big shot flies straight; with one it turns.
    EnemyBullet* big = world.fireEnemyBullet(*shooter, Vec2(1.0f, 0.0f), kEnemyBulletBig);
    steps(10);
    EXPECT_EQ(big->flightVelocity, Vec2(120.0f, 0.0f));
    spawnPlayer(Vec2(3300.0f, -40.0f));
    const float before = big->flightVelocity.angle();
    steps(10);
    EXPECT_GT(big->flightVelocity.angle(), before) << "turning down towards the player";
    EXPECT_NEAR(big->flightVelocity.length(), 120.0f, 1e-3f);

    world.fireBulletPair(*shooter, Vec2(0.0f, 10.0f), 150.0f, 0.0f, 30.0f);
    int flames = 0;
    for (Entity* e : world.entities().items()) {
        if (!e->isOfKind(kKindBullet) || !static_cast<Bullet*>(e)->isFlame()) continue;
        auto* flame = static_cast<EnemyBullet*>(e);
        ++flames;
        EXPECT_EQ(flame->range, 150.0f);
        EXPECT_LE(std::fabs(flame->flightVelocity.angle()), toRadians(10.0f) + 1e-5f);
        EXPECT_NEAR((flame->position - (shooter->position + Vec2(0.0f, 10.0f))).length(), 30.0f, 1e-3f);
    }
    EXPECT_EQ(flames, 2);
}

class Beams : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        world.setStageRect(kStage2);
        owner = dummy(Vec2(3000.0f, -60.0f), 40.0f);
    }
    Laserbeam* beam(float thickness, bool stops)
    {
        auto* b = new Laserbeam(&world, *owner, thickness, 45, 20, stops);
        world.entities().add(b);
        return b;
    }
    Dummy* owner = nullptr;
};

TEST_F(Beams, AttackBoxesRunAlongTheBeamToTheFirstSolid)
{
    solid({3100.0f, -300.0f, 40.0f, 300.0f});
    Laserbeam* trap = beam(24.0f, true);
    trap->setState(LaserbeamState::Attack, Vec2(), Vec2(1.0f, 0.0f));
    step();
    EXPECT_NEAR(trap->length, 100.0f, 1e-3f);
    const HitBoxes&   boxes = trap->hitbox()->boxes;
    const float expected[] = {12.0f, 31.2f, 50.4f, 69.6f, 88.8f};
    ASSERT_EQ(boxes.size(), std::size(expected));
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i].rect.centre().x, expected[i], 1e-3f);
        EXPECT_EQ(boxes[i].rect.w, 24.0f);
        EXPECT_EQ(boxes[i].flags, kBoxAttack);
    }

    Laserbeam* boss = beam(120.0f, false);
    boss->setState(LaserbeamState::Alert, Vec2(), Vec2(1.0f, 0.0f));
    step();
    EXPECT_EQ(boss->length, 2048.0f);
    EXPECT_TRUE(boss->hitbox()->boxes.empty()) << "the alert hurts nobody";
}

TEST_F(Beams, AStepWithoutItsOwnerCallingTurnsItOffAndTheAlertRestarts)
{
    Laserbeam* b = beam(64.0f, false);
    for (int i = 0; i < 5; ++i) {
        b->setState(LaserbeamState::Alert, Vec2(0.0f, -10.0f), Vec2(1.0f, 0.0f));
        step();
    }
    EXPECT_EQ(b->frame, 5);
    EXPECT_EQ(b->position, owner->position + Vec2(0.0f, -10.0f));
    step(); // no call
    EXPECT_EQ(b->getState(), LaserbeamState::Off);
    b->setState(LaserbeamState::Alert, Vec2(), Vec2(1.0f, 0.0f));
    EXPECT_EQ(b->frame, 0) << "the alert starts over";
    step();
    b->setState(LaserbeamState::Alert, Vec2(), Vec2(1.0f, 0.0f));
    EXPECT_EQ(b->frame, 1) << "the same state goes on counting";
}

TEST_F(Beams, ABeamWhoseOwnerIsGoneRemovesItself)
{
    Laserbeam* b = beam(64.0f, false);
    const int64_t id = b->id();
    b->setState(LaserbeamState::Attack, Vec2(), Vec2(1.0f, 0.0f));
    step();
    owner->remove();
    step();
    EXPECT_EQ(world.entities().find(id), nullptr);
}

TEST_F(Beams, TheAttackHurtsThePlayerTwoPoints)
{
    spawnPlayer(Vec2(3300.0f, -40.0f));
    owner->position = Vec2(3000.0f, -36.0f);
    Laserbeam* b = beam(64.0f, false);
    b->setState(LaserbeamState::Alert, Vec2(), Vec2(1.0f, 0.0f));
    step();
    EXPECT_EQ(player->hitpoints()->hp, 8);
    b->setState(LaserbeamState::Attack, Vec2(), Vec2(1.0f, 0.0f));
    step();
    EXPECT_EQ(player->hitpoints()->hp, 6);
    b->setState(LaserbeamState::Attack, Vec2(), Vec2(1.0f, 0.0f));
    step();
    EXPECT_EQ(player->hitpoints()->hp, 6) << "invincible after the hit";
}

} // namespace
} // namespace player_test
