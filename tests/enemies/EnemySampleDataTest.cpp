// What the enemies ask of the data, names built at run time included: every
// rig of the name lists with its animations, the warning bone and the spawn's
// landing event; the sounds the kinds build; the alert regions; the health
// bar layouts with their elements. A kind without a column and a rig without
// an animation or bone log once and still run.

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/DataTable.h"
#include "game/enemies/BlasterDroneEnemy.h"
#include "game/enemies/DashDroneEnemy.h"
#include "game/enemies/DrillerEnemy.h"
#include "game/enemies/EnemyRigs.h"
#include "game/enemies/FollowDroneEnemy.h"
#include "game/enemies/GruntEnemy.h"
#include "game/tables/AnimDefs.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonData.h"
#include "tests/enemies/EnemyFixture.h"
#include "tests/support/TestSupport.h"

using namespace enemy_test;

// The tests hold the names the enemy code asks for against the sample data, so a misspelt or
// dropped asset fails here by name instead of going unnoticed in play. The first three only look
// things up, in the asset store and the audio banks, and carry on past a missing name so that one
// run can list several. An ASSERT stands mainly where a null result would be dereferenced next.
// The last test goes the other way: it feeds an enemy incomplete data on purpose, steps the world
// until the enemy is gone and then counts the messages on stderr.
TEST_F(EnemyTest, EveryRigHasWhatTheEnemiesAskFor)
{
    // The shared table and the rigs' list name the same generic animations.
    std::set<std::string> generic(std::begin(kEnemyGenericAnims), std::end(kEnemyGenericAnims));
    for (int a = 0; a < int(EnemyAnim::Count); ++a) EXPECT_TRUE(generic.count(enemyAnim(EnemyAnim(a)).name));
    // The loop above finds each table name in the list; equal sizes then rule out an extra name in
    // the list, as long as the table's own names differ. The set drops repeats, so distinct names
    // are counted.
    EXPECT_EQ(generic.size(), size_t(EnemyAnim::Count));
    // The rig loop below looks up listed names only, so the animations carried by the two grunt
    // infos must be in the grunts' list to be looked up at all.
    for (const GruntKindInfo* info : {&kGruntInfo, &kBigGruntInfo})
        for (const AnimDef* a : {&info->chargeAnim, &info->attackAnim, &info->recoveryAnim})
            EXPECT_NE(std::find(std::begin(kGruntOwnAnims), std::end(kGruntOwnAnims), a->name),
                      std::end(kGruntOwnAnims));

    for (const EnemyRigNames& rig : kEnemyRigs) {
        const skel::SkeletonData* data = sample().store().skeletonData(rig.skeleton);
        // A missing rig ends the whole test, leaving the later rigs unchecked, because the lookups
        // that follow go through this pointer.
        ASSERT_TRUE(data) << "no rig " << rig.skeleton;
        std::vector<std::string> wanted(std::begin(kEnemyGenericAnims), std::end(kEnemyGenericAnims));
        wanted.insert(wanted.end(), rig.ownAnims.begin(), rig.ownAnims.end());
        for (const std::string& a : wanted) EXPECT_TRUE(data->findAnimation(a)) << rig.skeleton << " lacks " << a;
        EXPECT_TRUE(data->findBone(kEnemyWarningBone)) << rig.skeleton << " lacks its bone " << kEnemyWarningBone;
        for (const char* b : rig.bones) EXPECT_TRUE(data->findBone(b)) << rig.skeleton << " lacks its bone " << b;
        // A rig with a null attackEvent skips this block; one that sets it must also give the
        // animation expected to raise it.
        if (rig.attackEvent) {
            const skel::Animation* anim = data->findAnimation(rig.attackEventAnim);
            ASSERT_TRUE(anim) << rig.skeleton;
            bool raised = false;
            // An event may have no data, so that is tested before its name. The |= keeps an
            // earlier match when later events differ.
            for (const skel::Event& e : anim->eventTimeline.events)
                raised |= e.data && e.data->name == rig.attackEvent;
            EXPECT_TRUE(raised) << rig.skeleton << ": \"" << rig.attackEventAnim << "\" raises no " << rig.attackEvent;
        }
        const skel::Animation* spawn = data->findAnimation("spawn");
        ASSERT_TRUE(spawn);
        bool lands = false;
        // The landing has to fall inside the animation: with a duration of 1.0, an event at 0.0 or
        // 1.2 does not count, while one at exactly 1.0 does.
        for (const skel::Event& e : spawn->eventTimeline.events)
            lands |= e.data && e.data->name == kEnemySpawnLandEvent && e.time > 0.0f && e.time <= spawn->duration;
        EXPECT_TRUE(lands) << rig.skeleton << ": \"spawn\" raises no " << kEnemySpawnLandEvent;
    }
}

TEST_F(EnemyTest, TheTankSpikeRigHasItsRiseAndFourDrawings)
{
    const skel::SkeletonData* data = sample().store().skeletonData(kTankSpikeRig);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->findAnimation(kTankSpikeAnim));
    // Index 0 is a valid slot, so the check is for a negative index and not for zero.
    for (const char* slot : kTankSpikeSlots) EXPECT_GE(data->findSlotIndex(slot), 0) << slot;
}

TEST_F(EnemyTest, TheSoundsRegionsAndLayoutsTheEnemiesBuildExist)
{
    AudioSystem* audio = Audio::system();
    ASSERT_TRUE(audio);
    // Paths are kept without their prefix, which is added here: "explode" is asked for as
    // "event:/explode". Only the description is fetched, so no sound is played.
    auto inBanks = [&](const std::string& path) {
        EventDescription d;
        return audio->getEvent("event:/" + path, &d) == AudioResult::Ok;
    };
    std::vector<std::string> paths = {"enemy/alert",          "enemy/twitch",       "enemy/armourBreak",
                                      "enemy/armourRecharge", "enemy/superbeam_hit", "enemy/hit",
                                      "enemy/spawn",          "enemy/spawn_land",   "enemy/blaster/charge",
                                      "enemy/blaster/shoot",  "explode"};
    // The fliers' sounds as their actions carry them, and the follow drone's turbo.
    std::vector<std::unique_ptr<EnemyAction>> flying;
    // These actions are built just to read the sound each one carries and are never run, so the
    // heading (1, 0) given to some of them has no bearing on the result.
    flying.push_back(std::make_unique<EnemyActionDrillerCharge>());
    flying.push_back(std::make_unique<EnemyActionDrillerDrill>());
    flying.push_back(std::make_unique<EnemyActionDrillerImpact>());
    flying.push_back(std::make_unique<EnemyActionBlasterDroneCharge>(Vec2(1, 0)));
    flying.push_back(std::make_unique<EnemyActionBlasterDroneShoot>(Vec2(1, 0)));
    flying.push_back(std::make_unique<EnemyActionDashDroneCharge>(Vec2(1, 0)));
    flying.push_back(std::make_unique<EnemyActionDashDroneAttack>(Vec2(1, 0)));
    flying.push_back(std::make_unique<EnemyActionFollowDroneTurbo>(Vec2(1, 0)));
    for (const auto& a : flying) {
        ASSERT_TRUE(a->sound) << a->name();
        paths.push_back(a->sound->eventPath);
    }
    paths.push_back(kFollowDroneTurboSound.eventPath);
    // The ground kinds' own, as their actions name them.
    for (const char* p :
         {"enemy/charger/charge", "enemy/rolly/charge", "enemy/rolly/roll", "enemy/pokey/charge", "enemy/pokey/spin",
          "enemy/pokey/spike", "enemy/pokey/kill", "enemy/turrethead/shoot_charge", "enemy/turrethead/shoot_attack",
          "enemy/turrethead/shoot_recovery", "enemy/turrethead/blast_charge", "enemy/turrethead/blast_attack",
          "enemy/tank/shoot_charge", "enemy/tank/shoot_attack", "enemy/tank/smash_charge", "enemy/tank/smash_attack",
          "enemy/smasher/smash", "enemy/smasher/charge_startup", "enemy/smasher/charge_run",
          "enemy/smasher/charge_jump", "enemy/smasher/charge_slam"})
        paths.push_back(p);
    for (const GruntKindInfo* info : {&kGruntInfo, &kBigGruntInfo}) {
        paths.push_back(info->chargeSound.eventPath);
        paths.push_back(info->attackSound.eventPath);
    }
    // A kind added to kEnemyKinds is held to these four sounds with no change here.
    for (EntityKind kind : kEnemyKinds)
        for (const char* action : {"turn", "jump", "fallthru", "land"})
            paths.push_back("enemy/" + entityKindName(kind) + "/" + action);
    for (const std::string& p : paths) EXPECT_TRUE(inBanks(p)) << p;

    // The moonwalker's shield: its glow and the five frames it builds by number.
    EXPECT_TRUE(sample().store().hasRegion("moonwalker_shield_glow_base"));
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_TRUE(sample().store().hasRegion("moonwalker_shield" + std::to_string(frame))) << frame;
    for (const char* weight : {"light", "medium", "heavy"})
        EXPECT_TRUE(sample().store().hasRegion(std::string("enemyAlert_") + weight)) << weight;
    for (const char* size : {"sm", "md", "he", "boss"}) {
        // The layout comes back as a reference and cannot be null, so a miss is recognised by the
        // address of the shared none() object.
        const HudLayout& layout = sample().store().hudLayout(std::string("enemy_hp_") + size);
        EXPECT_NE(&layout, &HudLayout::none()) << size;
        EXPECT_TRUE(layout.element("meter")) << size;
        EXPECT_TRUE(layout.element("outline")) << size;
    }
}

// A kind whose column the table lacks, and a rig without the enemies'
// animations and bone: each is said once, and the enemy goes on.
TEST_F(EnemyTest, MissingTuningAnimationsAndBonesAreLoggedOnceAndTheEnemyRuns)
{
    DataTable table;
    testing::internal::CaptureStdout();
    // The only kind column is grunt, so the rolly asked for below has none.
    table.loadFromText("##,grunt\n# EnemyInfo\nwidth,48\nheight,80\nhp,4\n");
    testing::internal::GetCapturedStdout();
    // The capture has to start before the parameters are loaded, since the missing column is the
    // first of the messages counted at the end.
    testing::internal::CaptureStderr();
    const EnemyParams fallback = loadEnemyParams(table, kKindRolly);
    // The position is the body's centre: half the height above the floor, plus a gap of 0.01. A
    // height of 80 would put it 40.01 above.
    auto*             e = new IdleEnemy(world.get(), {0.0f, kFloorY - float(fallback.height) / 2.0f - 0.01f},
                                        kKindRolly, fallback);
    world->entities().add(e);
    e->setSkeleton("dodov"); // the player's rig: no enemy animation, no warning bone
    e->clearActions();
    e->pushNew<EnemyActionIdle>(1, kEnemyIdle, AnimDef());
    e->pushNew<EnemyActionIdle>(30, kEnemyAttack, AnimDef("charge", false));
    TestPlayer* p = addPlayer(200.0f);
    (void)p;
    // The same missing bone and animations are asked for in three rounds, so a message logged per
    // request would be counted three times instead of once. The 100 steps give the queued actions
    // time to start and ask for their animations.
    for (int round = 0; round < 3; ++round) {
        e->boneWorldPosition("kill_center");
        e->pushNew<EnemyActionTurn>();
        e->pushNew<EnemyActionLand>();
        steps(100);
    }
    applyHitTo(nullptr, *e, attack("punch0", impactLauncher), 100);
    // The id is read while the enemy still exists; once it has left the world, the search must go
    // by id and not through the old pointer.
    const int64_t id = e->id();
    ASSERT_TRUE(stepUntil([&] { return !world->entities().find(id); }, 200));
    const std::string log = testing::internal::GetCapturedStderr();
    // The quotes are part of the search. A total of three also means that the animation messages
    // counted below do not quote the kind, or they would raise it.
    EXPECT_EQ(testing_support::occurrences(log, "\"rolly\""), 3u) << log; // the column, the bone, the warning bone
    EXPECT_EQ(testing_support::occurrences(log, "kill_center"), 1u) << log;
    EXPECT_EQ(testing_support::occurrences(log, "VFX_warning"), 1u) << log;
    EXPECT_EQ(testing_support::occurrences(log, "no animation \"turn\""), 1u) << log;
    EXPECT_EQ(testing_support::occurrences(log, "no animation \"stun_basic\""), 1u) << log;
}
