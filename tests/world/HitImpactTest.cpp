// The impact kinds and what each asks of the world, the enemies' reduction of
// impacts by weight and state, and the radial impact force.

#include <gtest/gtest.h>

#include "game/enemies/Enemy.h"
#include "game/world/HitImpact.h"
#include "tests/world/WorldFixture.h"

using namespace world_test;

// Pins the impact rules from the bare tables up to their use on entities. The first two tests need
// no world: they compare the per-kind lookups with one table of rows and check how HitImpact and
// DamageInfo records are filled. The last two run in a world, where an Enemy turns an incoming
// kind into the one it takes, and applyImpactForce writes pushBack straight onto the entities in
// reach, so no step has to run before the results are read.
TEST(HitImpact, EveryKindsRowInOneTable)
{
    struct Row {
        const char* name;
        int32_t     pause;
        float       shake;
        bool        knockback;
        // Kind number returned by chainImpactKind, which is an index into these rows: forward (5)
        // gives launcher (1), launcher gives hop (7), hop gives basicAir (12), and that gives 0.
        int32_t     chain;
        float       push;    // sign +1
        // Also a row index: 10 is basic and 11 basicBack, so the two kinds whose names end in Back
        // keep a backward one when reduced.
        int32_t     reduced;
    };
    const Row rows[] = {
        {"none", 0, 0.0f, false, 0, 0, 0},        {"launcher", 3, 0.4f, true, 7, 24, 10},
        {"slam", 3, 0.4f, true, 7, 0, 10},        {"wallBounce", 0, 0.2f, true, 7, 0, 10},
        {"floorBounce", 0, 0.2f, true, 7, 0, 10}, {"forward", 6, 0.8f, true, 1, 48, 10},
        {"blast", 6, 0.8f, true, 1, 24, 10},      {"hop", 0, 0.2f, false, 12, 24, 10},
        {"hopBack", 0, 0.2f, false, 12, -24, 11}, {"hop2", 0, 0.4f, true, 12, 24, 10},
        {"basic", 0, 0.1f, false, 0, 0, 10},      {"basicBack", 0, 0.1f, false, 0, 0, 11},
        {"basicAir", 0, 0.1f, false, 0, 0, 10},
    };
    // The row's position is its kind number, so rows must stay in the order of the impact
    // constants.
    for (int32_t kind = 0; kind < 13; ++kind) {
        const Row& r = rows[kind];
        const HitImpact impact = HitImpact::withSign(kind, 0, 1);
        EXPECT_EQ(impactKindName(kind), r.name);
        EXPECT_EQ(impactKindFromName(r.name), kind);
        EXPECT_EQ(impact.feedbackPreset().pauseFrames, r.pause) << r.name;
        EXPECT_EQ(impact.feedbackPreset().delayFrames, 0) << r.name;
        EXPECT_FLOAT_EQ(impact.launchVelocity().amount, r.shake) << r.name;
        EXPECT_FLOAT_EQ(impact.launchVelocity().strength, 1.0f);
        EXPECT_EQ(isKnockbackImpact(impact), r.knockback) << r.name;
        EXPECT_EQ(chainImpactKind(kind), r.chain) << r.name;
        EXPECT_EQ(impactPushOffset(impact), Vec2(r.push, 0)) << r.name;
        // The sign mirrors the offset: hopBack is -24 for sign 1 and becomes +24 for sign -1.
        EXPECT_EQ(impactPushOffset(HitImpact::withSign(kind, 0, -1)), Vec2(-r.push, 0)) << r.name;
        EXPECT_EQ(reducedImpactKind(kind), r.reduced) << r.name;
    }
    // Outside the table: no name, default rows.
    for (int32_t kind : {-1, 13, 99}) {
        const HitImpact impact = HitImpact::withSign(kind, 0, 1);
        EXPECT_EQ(impactKindName(kind), "");
        EXPECT_EQ(impact.feedbackPreset().pauseFrames, 0);
        EXPECT_FLOAT_EQ(impact.launchVelocity().amount, 0.0f);
        EXPECT_EQ(chainImpactKind(kind), 0);
        EXPECT_EQ(impactPushOffset(impact), Vec2());
    }
    // Unknown names, including a wrong capital, give impactBasic and not impactNone, so a misspelt
    // name still yields a real impact.
    EXPECT_EQ(impactKindFromName("Launcher"), impactBasic);
    EXPECT_EQ(impactKindFromName(""), impactBasic);
    EXPECT_EQ(impactPushOffset(HitImpact::withSign(impactForward, 0, -1)), Vec2(-48, 0));
}

TEST(HitImpact, RecordsTakeTheirSignAndSource)
{
    // The sign comes from the push's x: -3 gives -1, and an x of 0 counts as positive.
    EXPECT_EQ(HitImpact(impactBasic, 2, {-3, 1}).sign, -1);
    EXPECT_EQ(HitImpact(impactBasic, 2, {0, 1}).sign, 1);
    EXPECT_EQ(HitImpact::withSign(impactHop, 1, -1).push, Vec2(-1, 0));
    HitImpact flagged = HitImpact::withSignAndPush(impactBlast, 3, 1, {5, 6});
    flagged.flag = true;
    const DamageInfo info = DamageInfo::fromSource("punch0", flagged);
    EXPECT_TRUE(info.fromAttack);
    EXPECT_EQ(info.source, "punch0");
    EXPECT_EQ(info.impact.kind, impactBlast);
    EXPECT_EQ(info.impact.push, Vec2(5, 6));
    // fromSource keeps the kind and push but drops the flag, although it was set on the impact
    // passed in.
    EXPECT_FALSE(info.impact.flag);
    EXPECT_EQ(info.hurtKind, 0);
    const DamageInfo plain(1);
    EXPECT_FALSE(plain.fromAttack);
    EXPECT_EQ(plain.hurtKind, 1);
    EXPECT_EQ(plain.impact.kind, impactNone);
    EXPECT_FLOAT_EQ(weightKnockbackFactor(kWeightMedium), 0.8f);
    EXPECT_FLOAT_EQ(weightKnockbackFactor(kWeightBoss), 0.2f);
    // A weight outside the table leaves knockback unreduced, at factor 1.
    EXPECT_FLOAT_EQ(weightKnockbackFactor(7), 1.0f);
}

TEST_F(WorldTest, EnemiesTakeImpactsByWeightStateAndHitClass)
{
    // attackHitClass: "punch0" is class 1, "super" class 6.
    struct Case {
        int32_t     weight;
        bool        attacking;
        const char* source;
        int32_t     kind;
        int32_t     taken;
    };
    // Light and unknown weights take even a class 1 hit whole. Medium and heavy ignore it but let
    // class 6 through, and a boss takes nothing even from that.
    const Case cases[] = {
        {kWeightLight, false, "punch0", impactLauncher, impactLauncher},
        {kWeightMedium, false, "punch0", impactLauncher, impactNone},  // class 1 idle: nothing
        {kWeightMedium, false, "super", impactLauncher, impactLauncher},
        {kWeightHeavy, false, "punch0", impactHopBack, impactNone},
        {kWeightHeavy, false, "super", impactHopBack, impactHopBack},
        {kWeightBoss, false, "super", impactBlast, impactNone},
        {9, false, "punch0", impactSlam, impactSlam},
    };
    for (const Case& c : cases) {
        EnemyParams params;
        params.weight = c.weight;
        Enemy enemy(&world, {}, kKindGrunt, params);
        EXPECT_EQ(enemy.filterImpact(DamageInfo::fromSource(c.source, HitImpact::withSign(c.kind, 0, 1)), c.kind),
                  c.taken)
            << "weight " << c.weight << " " << c.source << " " << impactKindName(c.kind);
    }
}

TEST_F(WorldTest, ImpactForceReachesItsRadiusAndKeepsGroundedTargetsOnTheGround)
{
    floor({-500, 100, 1000, 20});
    Probe* source = probe({0, 0});
    Probe* atEdge = probe({100, 0});
    Probe* beyond = probe({-100.5f, 0});
    // Half height 20 puts the feet at 99.99, just above the floor. The distance from the origin is
    // about 99.99 too, so this target is barely within the radius of 100.
    Probe* grounded = probe({60, 80 - 0.01f});
    Probe* frozen = probe({10, 0});
    frozen->frozen = true;
    Probe* bullet = probe({0, 10}, 10, 10, kKindBullet);
    Probe* object = probe({0, -10}, 10, 10, kKindCheckpoint);
    for (Probe* p : {source, atEdge, beyond, frozen, bullet, object}) p->gravity = false;

    // The false result does not mean that nobody was pushed, as atEdge shows.
    EXPECT_FALSE(applyImpactForce(world, source, {0, 0}, 100, 50, 0));
    EXPECT_EQ(source->pushBack, Vec2());
    // The radius is inclusive and the force does not fade with distance: 100 units away gets the
    // full 50, as does the object 10 units away.
    EXPECT_EQ(atEdge->pushBack, Vec2(50, 0));
    EXPECT_EQ(beyond->pushBack, Vec2());
    EXPECT_GT(grounded->pushBack.x, 0.0f);
    // The direction points down into the floor, so a grounded target keeps just the sideways part.
    EXPECT_EQ(grounded->pushBack.y, 0.0f);
    EXPECT_EQ(frozen->pushBack, Vec2());
    EXPECT_EQ(bullet->pushBack, Vec2());
    EXPECT_EQ(object->pushBack, Vec2(0, -50));

    // With a mask only entities of that kind are pushed.
    object->pushBack = Vec2();
    // Mask 0 in the first call let the checkpoint be pushed but not the bullet. Its old (0, -50)
    // is cleared beforehand, or it would look like a push from this call.
    applyImpactForce(world, source, {0, 0}, 100, 50, kCategoryEnemy);
    EXPECT_EQ(object->pushBack, Vec2());
}
