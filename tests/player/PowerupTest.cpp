// Powerups and the dropper: rolls by weight class, world and abilities,
// thresholds of meter and health drops, boss damage, checkpoint drops and
// bursts; a powerup's lifetime, fling timer, magnet rings, update and blink.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/enemies/Enemy.h"
#include "game/player/Powerup.h"
#include "game/player/PowerupDropper.h"
#include "game/save/SaveData.h"
#include "game/world/HitpointsComponent.h"
#include "engine/assets/AssetStore.h"
#include "tests/support/AssetFixtures.h"
#include "tests/world/WorldFixture.h"

namespace {

using world_test::Probe;
// Drives the world's dropper and single powerups directly and checks the fields they leave behind.
// A dropper test sets abilities and mostly a player with chosen hit points, rolls, then counts the
// powerups in the world. Amounts are partly random, so many checks use ranges, or the sum of what
// was dropped and what stayed in the accumulators. Those accumulators outlast a roll and the save
// data is global, so cases clear powerups and dropper between them and abilities are set through a
// scoped object.
constexpr float kStep = world_test::kStep;

// The saved abilities for one test; the earlier save data comes back.
class Abilities {
public:
    // The copy is taken in the initializer, before the body changes a flag, so the destructor can
    // put back the whole save data and not just the five abilities.
    explicit Abilities(std::initializer_list<const char*> names) : saved_(currentSaveData())
    {
        // All five go off first, so a test has exactly the abilities it names, whatever was set
        // before.
        for (const char* a : {"drill", "aerial_dash", "spin", "crush", "super"}) currentSaveData().setAbility(a, false);
        for (const char* a : names) currentSaveData().setAbility(a, true);
    }
    ~Abilities() { currentSaveData() = saved_; }

private:
    SaveData saved_;
};

// Indexed by PowerupKind: 0 and 1 are the small and big special, 3 and 4 the small and big super,
// 6 is health. A small one is worth 5 points and a big one 25, so two big and four small specials
// make 70.
struct Counts {
    int32_t kinds[int32_t(PowerupKind::Count)] = {};
    int32_t total = 0;
    float   specialPoints() const { return 25.0f * float(kinds[1]) + 5.0f * float(kinds[0]); }
    float   superPoints() const { return 25.0f * float(kinds[4]) + 5.0f * float(kinds[3]); }
};

class PowerupTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // A view 1920 x 1080 around the origin.
        world.camera() = Camera(nullptr, {0, 0, 1920, 1080}, Rect());
        // The view decides whether a far powerup is pulled or removed, so the distances in the
        // magnet and update tests depend on this camera.
        world.camera().reset(Vec2(), Vec2(), 1.0f);
    }

    // A stand-in for the player: a body with hit points out of 8.
    Probe* player(int32_t hp, Vec2 at = {0.0f, 0.0f})
    {
        Probe* p = probe(at, 36.0f, 72.0f, kKindPlayer);
        p->gravity = false;
        auto hitpoints = std::make_unique<HitpointsComponent>(p, 8, nullptr);
        // Set after construction so the player can start hurt: below 8 health may gather, at 8 it
        // may not.
        hitpoints->hp = hp;
        p->addComponent(std::move(hitpoints));
        // Rolls look at the world's player for its hit points, so adding the probe as an entity
        // would not be enough.
        world.setPlayer(p);
        return p;
    }

    // Only the weight class differs from the default parameters. These enemies stay in the world
    // after clearPowerups(), which does not disturb the counts because those look at powerups
    // alone.
    Enemy* enemy(int32_t weight, Vec2 at = {500.0f, 0.0f})
    {
        EnemyParams params;
        params.weight = weight;
        auto* e = new Enemy(&world, at, kKindGrunt, params);
        world.entities().add(e);
        return e;
    }

    std::vector<Powerup*> powerups() const
    {
        std::vector<Powerup*> out;
        for (Entity* e : world.entitiesOfKind(kKindPowerup)) out.push_back(static_cast<Powerup*>(e));
        return out;
    }

    Counts counts() const
    {
        Counts c;
        for (Powerup* p : powerups()) {
            c.kinds[p->kind] += 1;
            c.total += 1;
        }
        return c;
    }

    void clearPowerups()
    {
        // Removing only marks a powerup; deletePending() then takes it out of the world. Pointers
        // from an earlier powerups() call must not be used after this.
        for (Powerup* p : powerups()) p->remove();
        world.entities().deletePending();
    }

    // A new powerup starts as placed. Tests that need a loose one clear that flag or call fling().
    Powerup* powerup(PowerupKind kind, Vec2 at)
    {
        auto* p = new Powerup(&world, at, int32_t(kind));
        world.entities().add(p);
        return p;
    }

    PowerupDropper& dropper() { return world.powerupDropper(); }
    // The dropper as the world made it.
    void resetDropper()
    {
        PowerupDropper& d = dropper();
        // What is left below a threshold carries over to the next roll, and healthDrops raises the
        // next health threshold, so a case that skips this would start from the previous one's
        // state.
        d.specialAmount = d.superAmount = d.healthAmount = 0.0f;
        d.bossDamage = d.healthDrops = 0;
    }
};

} // namespace

TEST_F(PowerupTest, ALightEnemyDropsItsScaledSpecialAmountBigPowerupsFirst)
{
    Abilities abilities({"drill"});
    player(8);
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        seedRandomWith(seed);
        // Cleared at the start of each round, not at its end, so the last seed's drops are still
        // there for the fling checks after the loop.
        clearPowerups();
        resetDropper();
        dropper().onEnemyKilled(*enemy(kWeightLight));
        const Counts c = counts();
        // 55 x 1.3 x (1 .. 1.2), all of it either dropped or left below 5.
        const float gathered = c.specialPoints() + dropper().specialAmount;
        EXPECT_GE(gathered, 71.5f - 1e-3f) << seed;
        EXPECT_LE(gathered, 85.8f + 1e-3f) << seed;
        EXPECT_LT(dropper().specialAmount, 5.0f);
        // Big ones are paid out first: 73 gives two big (50), four small (20) and leaves 3, while
        // 75 or more gives a third big one. The range tops out at 85.8, so there is never a
        // fourth.
        EXPECT_EQ(c.kinds[1], 2 + (gathered >= 75.0f ? 1 : 0)) << seed;
        EXPECT_EQ(c.superPoints(), 0.0f) << "no super powerups without the super ability";
        EXPECT_EQ(dropper().superAmount, 0.0f);
        EXPECT_EQ(c.kinds[6], 0) << "no health at full health";
    }

    // The drops lie around the enemy and are flung.
    for (Powerup* p : powerups()) {
        // No step has run since the drop, so the timer is still full and the speed undamped: 300
        // give or take a fifth.
        EXPECT_FALSE(p->placed);
        EXPECT_EQ(p->flingTimer, 1.0f);
        const float speed = p->flingVelocity.length();
        EXPECT_GE(speed, 240.0f - 1e-3f);
        EXPECT_LE(speed, 360.0f + 1e-3f);
    }
}

// No ability and no player is set here. Those limit what is gathered; an amount already in the
// accumulators is still paid out.
TEST_F(PowerupTest, AccumulatedMeterDropsByThresholdsAndKeepsItsRemainder)
{
    Abilities abilities({});
    struct Case {
        float   special, super;
        int32_t big, small, superBig, superSmall;
        float   leftSpecial, leftSuper;
    };
    // For 72, two big ones take 50, four small ones take 20 of the remaining 22, and 2 stays. For
    // 24.9 super points no big one fits, so four small ones leave 4.9.
    const Case cases[] = {
        {80, 0, 3, 1, 0, 0, 0, 0},
        {72, 0, 2, 4, 0, 0, 2, 0},
        {4.5f, 24.9f, 0, 0, 0, 4, 4.5f, 4.9f},
        {0, 50, 0, 0, 2, 0, 0, 0},
    };
    Probe* source = probe({100, 100}, 40, 80);
    for (const Case& c : cases) {
        clearPowerups();
        resetDropper();
        dropper().specialAmount = c.special;
        dropper().superAmount = c.super;
        // An empty roll adds nothing, so only the amounts set above are turned into powerups.
        dropper().roll(*source, DropRoll());
        const Counts n = counts();
        EXPECT_EQ(n.kinds[1], c.big) << c.special;
        EXPECT_EQ(n.kinds[0], c.small) << c.special;
        EXPECT_EQ(n.kinds[4], c.superBig) << c.super;
        EXPECT_EQ(n.kinds[3], c.superSmall) << c.super;
        EXPECT_NEAR(dropper().specialAmount, c.leftSpecial, 1e-4f);
        // The source is 40 wide and 80 high, so the drops may lie up to 0.6 x 40 = 24 units from
        // its centre.
        EXPECT_NEAR(dropper().superAmount, c.leftSuper, 1e-4f);
        // Within 0.6 of the source's shorter side.
        for (Powerup* p : powerups()) EXPECT_LE((p->position - source->position).length(), 24.0f + 1e-3f);
    }
}

TEST_F(PowerupTest, AbilitiesGateWhatEnemiesGather)
{
    player(8);
    struct Case {
        std::vector<const char*> abilities;
        bool                     special, super;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"super"}, false, true},
        {{"aerial_dash"}, true, false},
        {{"spin", "super"}, true, true},
        {{"crush"}, true, false},
    };
    for (const Case& c : cases) {
        // Lives for one case, so the save data is restored before the next. The names are set in a
        // loop because a vector cannot be passed as an initializer list.
        Abilities saved({});
        for (const char* a : c.abilities) currentSaveData().setAbility(a, true);
        EXPECT_EQ(hasSpecialAbility(), c.special);
        resetDropper();
        dropper().onEnemyKilled(*enemy(kWeightHeavy));
        const Counts n = counts();
        // Dropped and kept points are added up, so the result does not depend on the unseeded draw
        // or on which thresholds it reached.
        EXPECT_EQ(n.specialPoints() + dropper().specialAmount > 0.0f, c.special);
        EXPECT_EQ(n.superPoints() + dropper().superAmount > 0.0f, c.super);
        clearPowerups();
    }
}

TEST_F(PowerupTest, HealthGathersOnlyForAHurtPlayerFasterWhenLow)
{
    Abilities abilities({});
    Probe* hero = player(8);
    Enemy* boss = enemy(kWeightBoss);
    dropper().healthAmount = 2.0f;
    dropper().onEnemyKilled(*boss);
    EXPECT_EQ(counts().total, 0) << "a boss-class death rolls nothing";
    EXPECT_EQ(dropper().healthAmount, 0.0f) << "a full player clears the health gathered";

    // The same draws at 3 and at 2 hit points: 1.5 times as much.
    hero->hitpoints()->hp = 3;
    seedRandomWith(11);
    resetDropper();
    // Only the third value, the health amount, is rolled. Using the same seed for both rolls makes
    // the random factor equal, so it cancels out of the ratio.
    dropper().roll(*boss, DropRoll{0, 0, 1.0f});
    const float atThree = dropper().healthAmount;
    hero->hitpoints()->hp = 2;
    seedRandomWith(11);
    resetDropper();
    dropper().roll(*boss, DropRoll{0, 0, 1.0f});
    // The larger amount is at most 1.404 x 1.5 = 2.106, below the first threshold of 3, so no drop
    // can empty the accumulator before it is compared.
    EXPECT_NEAR(dropper().healthAmount, atThree * 1.5f, 1e-5f);
    // World 0: 1.3 x 0.9 x (1 .. 1.2).
    EXPECT_GE(atThree, 1.17f - 1e-4f);
    EXPECT_LE(atThree, 1.404f + 1e-4f);

    // Without a player nothing gathers either.
    hero->remove();
    // The hero pointer is dead from here on; the roll below must cope with a world that has no
    // player.
    world.entities().deletePending();
    dropper().healthAmount = 1.0f;
    dropper().roll(*boss, DropRoll{0, 0, 1.0f});
    EXPECT_EQ(dropper().healthAmount, 0.0f);
}

TEST_F(PowerupTest, HealthThresholdsRiseWithEachDropByWorld)
{
    Abilities abilities({});
    // Half health keeps the player hurt. At full health a roll would set the amount to 0 and no
    // threshold could be reached.
    player(4);
    Probe*       source = probe({0, 300});
    // Indexed by the number of health drops so far. World 0 asks for 3.0 three times, the others
    // twice, then each step adds 0.4 up to 4.2. The repeated last value checks that the threshold
    // stops rising.
    const float  world0[] = {3.0f, 3.0f, 3.0f, 3.4f, 3.8f, 4.2f, 4.2f};
    const float  world1[] = {3.0f, 3.0f, 3.4f, 3.8f, 4.2f, 4.2f, 4.2f};
    const float* tables[] = {world0, world1, world1, world1};
    for (int32_t w = 0; w < kWorldCount; ++w) {
        world.setWorldIndex(w);
        resetDropper();
        for (int32_t drop = 0; drop < 7; ++drop) {
            const float threshold = tables[w][drop];
            // Tried just below and then exactly at the threshold, since reaching it is enough. In
            // world 1 the third drop fails at 3.39 and comes at 3.4.
            dropper().healthAmount = threshold - 0.01f;
            dropper().roll(*source, DropRoll());
            EXPECT_EQ(dropper().healthDrops, drop) << "world " << w << " drop " << drop;
            dropper().healthAmount = threshold;
            dropper().roll(*source, DropRoll());
            EXPECT_EQ(dropper().healthDrops, drop + 1) << "world " << w << " drop " << drop;
            EXPECT_EQ(dropper().healthAmount, 0.0f);
        }
        EXPECT_EQ(counts().kinds[6], 7);
        clearPowerups();
    }
    // A hurt scales what was gathered by the world's factor.
    const float hurtScale[] = {0.9f, 0.7f, 0.7f, 0.7f};
    for (int32_t w = 0; w < kWorldCount; ++w) {
        world.setWorldIndex(w);
        // Set again for each world because the factor changes the amount in place: 2.0 becomes 1.8
        // in world 0 and 1.4 in the others.
        dropper().healthAmount = 2.0f;
        dropper().applyWorldHealthFactor();
        EXPECT_FLOAT_EQ(dropper().healthAmount, 2.0f * hurtScale[w]);
    }
}

TEST_F(PowerupTest, BossDamageRollsEveryFivePoints)
{
    Abilities abilities({"drill"});
    player(8);
    Enemy* boss = enemy(kWeightBoss);
    // 12 points make two full fives, so two rolls, and 2 points wait for the next hit.
    dropper().onBossDamaged(*boss, 12);
    EXPECT_EQ(dropper().bossDamage, 2);
    // Two rolls of 20 x 1.3 x (1 .. 1.2).
    const float gathered = counts().specialPoints() + dropper().specialAmount;
    EXPECT_GE(gathered, 52.0f - 1e-3f);
    EXPECT_LE(gathered, 62.4f + 1e-3f);
    // 2 + 2 = 4 is still short of five, so the damage is only stored. The single point afterwards
    // completes the five, rolls once and brings the count back to 0.
    dropper().onBossDamaged(*boss, 2);
    EXPECT_EQ(dropper().bossDamage, 4);
    // Read after the second hit, so the comparison below shows the effect of the last roll alone.
    const float before = counts().specialPoints() + dropper().specialAmount;
    dropper().onBossDamaged(*boss, 1);
    EXPECT_EQ(dropper().bossDamage, 0);
    EXPECT_GT(counts().specialPoints() + dropper().specialAmount, before);
}

TEST_F(PowerupTest, CheckpointsAndBurstsDropWithoutTheAccumulators)
{
    Abilities abilities({});
    Probe* hero = player(8);
    Probe* checkpoint = probe({200, 100}, 40, 120);
    dropper().dropCheckpointHealth(*checkpoint);
    EXPECT_EQ(counts().total, 0) << "nothing at full health";

    hero->hitpoints()->hp = 5;
    dropper().healthAmount = 1.0f;
    dropper().dropCheckpointHealth(*checkpoint);
    ASSERT_EQ(counts().kinds[6], 1);
    Powerup* health = powerups()[0];
    // The checkpoint is 120 high around y 100, so its top edge is at 40 and the powerup starts 20
    // below it.
    EXPECT_EQ(health->position, Vec2(200, 40 + 20));
    EXPECT_FALSE(health->placed);
    EXPECT_NEAR(health->flingVelocity.length(), 432.0f, 1e-2f);
    // Up is negative y. At 31 degrees the upward part is 432 x cos 31, about 370, so it passes 360
    // at every allowed lean.
    EXPECT_LT(health->flingVelocity.y, -360.0f) << "thrown upwards, leaning at most 31 degrees";
    EXPECT_EQ(health->width, 64.0f);
    // A checkpoint's powerup neither uses up gathered health nor raises the threshold for the next
    // enemy drop.
    EXPECT_EQ(dropper().healthAmount, 1.0f);
    EXPECT_EQ(dropper().healthDrops, 0);

    clearPowerups();
    // No ability is on, yet special powerups appear: the burst does not go through the gates of an
    // enemy roll.
    dropper().spawnPowerupBurst(*checkpoint);
    const std::vector<Powerup*> burst = powerups();
    ASSERT_EQ(burst.size(), 8u);
    // The index check relies on the world listing the powerups in the order they were spawned, the
    // four big ones first.
    for (size_t i = 0; i < burst.size(); ++i) {
        EXPECT_EQ(burst[i]->kind, int32_t(i < 4 ? PowerupKind::SpecialBig : PowerupKind::Special)) << i;
        EXPECT_NEAR((burst[i]->position - checkpoint->position).length(), 40.0f, 1e-3f);
        EXPECT_EQ(burst[i]->flingTimer, 1.0f);
    }
}

TEST_F(PowerupTest, KindsNamesLifetimesAndCollectability)
{
    for (int32_t k = 0; k < int32_t(PowerupKind::Count); ++k) EXPECT_EQ(powerupKindFromName(powerupKindName(k)), k);
    // The kind is named otherwise, so this is an unknown name and falls back to 0. Indices outside
    // the kinds, such as 7 and -1, give the name special.
    EXPECT_EQ(powerupKindFromName("health"), 0);
    EXPECT_EQ(powerupKindName(7), "special");
    EXPECT_EQ(powerupKindName(-1), "special");

    // The lifetime is drawn anew for each powerup, 6.8 to 9.2 seconds, so several are checked.
    for (int i = 0; i < 20; ++i) {
        Powerup* p = powerup(PowerupKind::Special, {0, 0});
        EXPECT_GE(p->lifetime, 8.0f * 0.85f - 1e-4f);
        EXPECT_LE(p->lifetime, 8.0f * 1.15f + 1e-4f);
        EXPECT_TRUE(p->placed);
    }
    // More than nine days, so in play it does not run out.
    EXPECT_GT(powerup(PowerupKind::SuperMax, {0, 0})->lifetime, 800000.0f);
    EXPECT_EQ(powerup(PowerupKind::HealthUp, {0, 0})->renderLayers(), 65536);
    EXPECT_EQ(powerup(PowerupKind::Super, {0, 0})->renderLayers(), 16);

    // A flung meter powerup can be taken from its 26th step (0.425 s), a health_up after a second.
    struct Case {
        PowerupKind kind;
        int         notYet, from; // steps
    };
    // At 60 steps a second 0.425 s falls between steps 25 and 26. The one-second case leaves a gap
    // around step 60, where summed float steps could land on either side.
    const Case cases[] = {{PowerupKind::Special, 25, 26}, {PowerupKind::SuperBig, 25, 26}, {PowerupKind::HealthUp, 58, 61}};
    for (const Case& c : cases) {
        Powerup* p = powerup(c.kind, {0, -500});
        p->fling();
        EXPECT_FALSE(p->isCollectable());
        for (int i = 0; i < c.notYet; ++i) p->update(kStep);
        EXPECT_FALSE(p->isCollectable()) << int32_t(c.kind);
        // Goes on with the same powerup, so only the steps still missing are run.
        for (int i = c.notYet; i < c.from; ++i) p->update(kStep);
        EXPECT_TRUE(p->isCollectable()) << int32_t(c.kind);
    }
    EXPECT_TRUE(powerup(PowerupKind::Special, {0, 0})->isCollectable()) << "a placed one at once";
}

TEST_F(PowerupTest, MagnetRingsPullByDistancePlacementAndKind)
{
    Probe* hero = player(8, {0, 0});
    // The view's right edge has to lie between the 600 and the 5000 unit cases, or they would not
    // test in view against out of view.
    ASSERT_LT(world.camera().viewRect().right(), 5000.0f);
    ASSERT_GT(world.camera().viewRect().right(), 620.0f);
    struct Case {
        PowerupKind kind;
        bool        placed;
        float       distance;
        bool        moving; // a pull is already going
        int32_t     ring;   // the first ring that pulls; -1 none
    };
    const Case cases[] = {
        {PowerupKind::Special, true, 70, false, 0},
        {PowerupKind::Special, true, 150, false, -1}, // placed: only the inner ring
        {PowerupKind::Special, false, 150, false, 1},
        {PowerupKind::Special, false, 300, false, -1}, // the outer ring keeps a pull but starts none
        {PowerupKind::Special, false, 300, true, 2},
        {PowerupKind::Special, false, 370, true, -1},
        {PowerupKind::HealthUp, false, 300, false, 2},
        {PowerupKind::HealthUp, false, 600, false, 2},  // in view: the outer ring reaches it
        {PowerupKind::HealthUp, true, 600, false, -1},  // placed: only from within 80
        {PowerupKind::HealthUp, false, 5000, false, -1}, // out of view
    };
    for (const Case& c : cases) {
        Powerup* p = powerup(c.kind, hero->position + Vec2(c.distance, 0));
        if (!c.placed) p->placed = false;
        if (c.moving) p->magnetVelocity = Vec2(-10, 0);
        int32_t pulled = -1;
        // Rings are asked from the inside out and the first that pulls ends the search. A loose
        // special at 150 is refused by ring 0 and taken by ring 1.
        for (int32_t ring = 0; ring < kMagnetRings && pulled < 0; ++ring)
            if (p->attractTo(*hero, ring)) pulled = ring;
        EXPECT_EQ(pulled, c.ring) << int32_t(c.kind) << " placed " << c.placed << " at " << c.distance;
        if (pulled >= 0) {
            // The first pull makes a placed powerup loose, so the wider rings can reach it from
            // then on.
            EXPECT_FALSE(p->placed);
        }
        p->remove();
    }
}

TEST_F(PowerupTest, TheMagnetsPullGrowsWithTimeAndFallsOffOutward)
{
    Probe* hero = player(8, {0, 0});
    // Ring 1 at 140 units: strength halfway from 1.6 to 0.8.
    Powerup* p = powerup(PowerupKind::Special, {140, 0});
    p->placed = false;
    ASSERT_TRUE(p->attractTo(*hero, 1));
    // One call is one step of pulling, so the ramp is 16/60 + 4, about 4.27. With the strength of
    // 1.2 the target speed is 140 x 4.27 x 1.2, about 717 towards the player.
    EXPECT_NEAR(p->magnetTarget.x, -140.0f * (16.0f / 60.0f + 4.0f) * 1.0f * 1.2f, 1e-2f);
    EXPECT_NEAR(p->magnetTarget.y, 0.0f, 1e-4f);
    // After a second of pulling the ramp stops at 16 + 4; big ones pull at 0.6.
    Powerup* big = powerup(PowerupKind::SpecialBig, {0, 30});
    // Half the fling time is left, which halves the pull: 40 x 20 x 0.6 x 1.6 x 0.5 = 384.
    big->flingTimer = 0.5f;
    for (int i = 0; i < 70; ++i) big->attractTo(*hero, 0);
    // Closer than 40 the pull acts from 40 units.
    EXPECT_NEAR(big->magnetTarget.y, -40.0f * 20.0f * 0.6f * 1.6f * 0.5f, 1e-2f);

    // special_max never moves towards the player, and never runs out.
    Powerup* max = powerup(PowerupKind::SpecialMax, {30, 0});
    for (int i = 0; i < 120; ++i) {
        max->attractTo(*hero, 0);
        max->update(kStep);
    }
    EXPECT_EQ(max->position, Vec2(30, 0));
    EXPECT_FALSE(max->isRemoved());

    // A pulled special moves in and from then on runs out.
    Powerup* s = powerup(PowerupKind::Special, {60, 0});
    const float life = s->lifetime;
    for (int i = 0; i < 10; ++i) {
        // attractTo() sets the target speed and update() does the moving, so each step needs both,
        // in this order.
        s->attractTo(*hero, 0);
        s->update(kStep);
    }
    EXPECT_LT(s->position.x, 60.0f);
    EXPECT_LT(s->lifetime, life);
}

TEST_F(PowerupTest, UpdateDampsRunsOutStaysBelowTheStageTopAndLeavesWithTheView)
{
    world.setStageRect({-300, -200, 600, 1200});
    Powerup* flung = powerup(PowerupKind::Special, {0, -150});
    flung->fling();
    const Vec2 v0 = flung->flingVelocity;
    flung->update(kStep);
    EXPECT_NEAR(flung->flingVelocity.y, v0.y * 0.95f, 1e-3f);
    // Thrown up against the stage's top edge it stays at the edge (it would
    // rise about 140 units).
    for (int i = 0; i < 60; ++i) flung->update(kStep);
    // It starts at -150, so an unhindered rise of about 140 would end near -290, well past the
    // edge.
    EXPECT_NEAR(flung->position.y, -200.0f, 1.0f);

    // The lifetime runs down only once the powerup has moved.
    Powerup* dropped = powerup(PowerupKind::Super, {100, 100});
    dropped->placed = false;
    // 2.4 steps long: after two steps a little is left, the third uses it up, and the lifetime
    // stops at 0 instead of going negative.
    dropped->lifetime = 0.04f;
    dropped->update(kStep);
    dropped->update(kStep);
    EXPECT_FALSE(dropped->isRemoved());
    dropped->update(kStep);
    EXPECT_TRUE(dropped->isRemoved());
    EXPECT_EQ(dropped->lifetime, 0.0f);

    Powerup* placed = powerup(PowerupKind::Super, {100, 100});
    // Shorter than a single step, so five steps would remove it if a placed powerup's time ran.
    placed->lifetime = 0.01f;
    for (int i = 0; i < 5; ++i) placed->update(kStep);
    EXPECT_FALSE(placed->isRemoved());

    // A placed one outside the stage and the view goes; inside either it stays.
    Powerup* far = powerup(PowerupKind::Special, {5000, 100});
    far->update(kStep);
    EXPECT_TRUE(far->isRemoved());
    const Rect view = world.camera().viewRect();
    // Makes sure the next powerup really lies beyond the stage's right edge at 300, with 16 units
    // to spare, so that only the view can keep it.
    ASSERT_GT(view.right() - 30.0f, 300.0f + 16.0f);
    Powerup* seen = powerup(PowerupKind::Special, {view.right() - 30.0f, 100}); // outside the stage, in view
    seen->update(kStep);
    EXPECT_FALSE(seen->isRemoved());
}

TEST(Powerup, BlinksThreeTimesThenFadesAtTheEndOfItsLife)
{
    struct Case {
        float t, alpha;
    };
    // The time is what is left of the life. Blinks of 0.4 s run from 1.6 down to 0.4, lowest at
    // 1.4 and 1.0. Then a sine fade runs from 0.4 to 0.1: at 0.25 it is halfway, about 0.71. Below
    // 0.1 nothing shows.
    const Case cases[] = {
        {5.0f, 1.0f}, {1.6f, 1.0f}, {1.4f, 0.25f},   // the first blink's low point (1/6 of the span)
        {1.2f, 1.0f}, {1.0f, 0.25f}, {0.4f, 1.0f},  {0.25f, std::sin(0.5f * kPi / 2.0f)},
        {0.1f, 0.0f}, {0.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(powerupBlink(c.t), c.alpha, 1e-4f) << c.t;
}

TEST(Powerup, EveryKindsSpriteIsInTheSampleData)
{
    asset_fixtures::SampleStoreScope sample;
    for (int32_t k = 0; k < int32_t(PowerupKind::Count); ++k)
        EXPECT_TRUE(sample.store().hasRegion(powerupKindInfo(k).sprite)) << powerupKindInfo(k).sprite;
}
