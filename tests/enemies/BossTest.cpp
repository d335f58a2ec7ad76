// The boss: thresholds and the phase trigger, the intro and phase change, the
// music, its boxes, the pattern lists and the chooser, the movement rules, its
// actions' timings and its volleys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "game/enemies/BossEnemy.h"
#include "game/enemies/BossRig.h"
#include "game/enemies/EnemyRigs.h"
#include "game/player/EnemyBullet.h"
#include "game/world/HitpointsComponent.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonData.h"
#include "tests/enemies/EnemyFixture.h"

using namespace enemy_test;

namespace {

// The stage's floor is the fixture's floor: every arena point stands on it.
constexpr float kStageLeft = -800.0f;
constexpr float kStageWidth = 1600.0f;
constexpr float kStageTop = kFloorY + 80.0f - 800.0f;

class BossTest : public EnemyTest {
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        world->setStageRect({kStageLeft, kStageTop, kStageWidth, 800.0f});
    }
    BossEnemy* boss(int32_t index, float x = 0.0f)
    {
        PropertyMap props;
        props.setInt("bossIndex", index);
        return static_cast<BossEnemy*>(place(kKindBoss, x, kFloorY, props));
    }
    // A boss past its intro with an empty queue, standing at x facing the way given.
    BossEnemy* readyBoss(int32_t index, float x, int32_t facing)
    {
        BossEnemy* b = boss(index);
        b->clearActions();
        b->introPending = false;
        b->position.x = x;
        b->setFacing(facing);
        return b;
    }
    std::vector<std::string> queued(const BossEnemy& b) const
    {
        std::vector<std::string> names;
        for (const auto& a : b.actions()) names.push_back(a->name());
        return names;
    }
    std::vector<EnemyBullet*> bullets() const
    {
        std::vector<EnemyBullet*> out;
        for (Entity* e : world->entitiesOfKind(kKindBullet))
            if (auto* b = dynamic_cast<EnemyBullet*>(e)) out.push_back(b);
        return out;
    }
    // Runs the action alone on the boss (nothing after it): the frames it lasts.
    int lasts(BossEnemy& b, std::unique_ptr<EnemyAction> action, int limit = 2000)
    {
        b.clearActions();
        b.introPending = false;
        EnemyAction* raw = action.get();
        b.pushAction(std::move(action));
        EnemyAction* after = b.pushNew<EnemyActionIdle>(100000, kEnemyIdle, AnimDef());
        for (int i = 1; i <= limit; ++i) {
            steps(1);
            if (b.currentAction() == after) return i;
        }
        (void)raw;
        return -1;
    }
    static DamageInfo hit() { return attack("punch0", impactNone); }
    void damage(BossEnemy& b, int amount) { b.hitpoints()->applyDamage(nullptr, hit(), amount); }
};

} // namespace

TEST_F(BossTest, HitPointsAndThresholdsPerIndexAndABadIndexIsClamped)
{
    struct Case {
        int32_t index;
        int32_t hp, first, second;
    } cases[] = {{0, 280, 168, 84}, {1, 360, 252, 108}, {2, 440, 290, 145}, {3, 400, 264, 132},
                 {7, 400, 264, 132}, {-2, 280, 168, 84}};
    for (const Case& c : cases) {
        BossEnemy* b = boss(c.index);
        EXPECT_EQ(b->bossIndex, std::clamp(c.index, 0, 3));
        EXPECT_EQ(b->hitpoints()->maxHp, c.hp) << c.index;
        EXPECT_EQ(b->phaseThresholds, (std::vector<int32_t>{c.first, c.second})) << c.index;
    }
}

TEST_F(BossTest, EntersAtTheRightSidePointFacingLeftWithItsBoxesOnItsBones)
{
    BossEnemy* b = boss(0, -300.0f);
    EXPECT_EQ(b->facing(), -1);
    EXPECT_NEAR(b->position.x, b->arenaPoint(2).position.x, 0.5f);
    EXPECT_NEAR(b->position.x, kStageLeft + kStageWidth - (b->width * 0.5f + 40.0f), 0.5f);
    ASSERT_EQ(b->boxes.size(), 7u);
    EXPECT_EQ(b->boxes[0].rect.w, b->width);
    EXPECT_EQ(b->boxes[0].rect.h, b->height - 60.0f);
    EXPECT_NEAR(b->boxes[0].rect.centre().y, 30.0f, 1e-4f);
    steps(20);
    const char* bones[] = {"Head", "L_Arm_Lower", "R_Arm_Lower", "L_Hand", "R_Hand", "Spine1"};
    const float sizes[] = {60, 50, 50, 40, 40, 120};
    std::vector<Vec2> expected;
    for (const char* bone : bones) expected.push_back(b->boneWorldPosition(bone) - b->position);
    b->update(0.0f); // re-centres the boxes before the update
    std::set<std::pair<int, int>> centres;
    for (int i = 1; i <= 6; ++i) {
        const Rect& r = b->boxes[size_t(i)].rect;
        EXPECT_EQ(r.w, sizes[i - 1]) << bones[i - 1];
        EXPECT_NEAR(r.centre().x, expected[size_t(i - 1)].x, 0.01f) << bones[i - 1];
        EXPECT_NEAR(r.centre().y, expected[size_t(i - 1)].y, 0.01f) << bones[i - 1];
        centres.insert({int(r.centre().x), int(r.centre().y)});
    }
    EXPECT_GE(centres.size(), 4u) << "the boxes sit on different bones, not on the position";
    EXPECT_GE(b->hpBarFrames, 998); // shown for 999, one frame gone by
}

TEST_F(BossTest, AHitPastAThresholdStartsOnePhaseChangeAtATime)
{
    BossEnemy* b = boss(0);
    b->clearActions();
    b->introPending = false;
    b->pushNew<EnemyActionIdle>(1000, kEnemyIdle, AnimDef());

    // 180 hit by 10: 170 left, and 160 is past 168.
    b->hitpoints()->hp = 180;
    damage(*b, 10);
    EXPECT_EQ(b->hitpoints()->hp, 170);
    EXPECT_TRUE(b->phaseChangePending);
    EXPECT_EQ(heardCount("enemy/boss/armour_break"), 0) << "heard only after the audio steps";
    steps(1);
    EXPECT_EQ(heardCount("enemy/boss/armour_break"), 1);

    // Pending: further hits neither shake nor sound again.
    const float trauma = world->shake().trauma();
    damage(*b, 10);
    steps(1);
    EXPECT_EQ(heardCount("enemy/boss/armour_break"), 1);
    EXPECT_LE(world->shake().trauma(), trauma);
}

TEST_F(BossTest, ABigHitCountsTwoThresholdsButChangesOnePhaseAndAKillStartsNone)
{
    BossEnemy* b = boss(0);
    b->clearActions();
    b->introPending = false;
    b->pushNew<EnemyActionIdle>(1000, kEnemyIdle, AnimDef());
    b->hitpoints()->hp = 200;
    damage(*b, 130);
    ASSERT_TRUE(b->phaseChangePending);
    b->clearActions();
    b->chooseNextActions(); // the change runs
    EXPECT_EQ(b->phase, 1);
    EXPECT_FALSE(b->phaseChangePending);
    b->clearActions();
    b->pushNew<EnemyActionIdle>(1000, kEnemyIdle, AnimDef());
    damage(*b, 1);
    EXPECT_TRUE(b->phaseChangePending) << "the count is still 2, the phase now 1";

    BossEnemy* k = boss(1);
    k->clearActions();
    k->introPending = false;
    k->pushNew<EnemyActionIdle>(1000, kEnemyIdle, AnimDef());
    damage(*k, 1000);
    EXPECT_FALSE(k->phaseChangePending);
    EXPECT_TRUE(k->isDying());
}

TEST_F(BossTest, TheRoarAndTheSummonTakeNoDamageTheIdlesAfterThemDo)
{
    BossEnemy* b = boss(0);
    b->clearActions();
    b->introPending = true;
    b->chooseNextActions();
    EXPECT_EQ(queued(*b), (std::vector<std::string>{"EnemyActionBossRoar", "EnemyActionIdle"}));
    const int hp = b->hitpoints()->hp;
    damage(*b, 5);
    EXPECT_EQ(b->hitpoints()->hp, hp);
    b->clearActions();
    b->pushNew<EnemyActionIdle>(90, kEnemyIdle, AnimDef());
    damage(*b, 5);
    EXPECT_EQ(b->hitpoints()->hp, hp - 5);

    b->clearActions();
    b->phaseChangePending = true;
    b->chooseNextActions();
    EXPECT_EQ(queued(*b), (std::vector<std::string>{"EnemyActionBossSummon", "EnemyActionIdle"}));
    damage(*b, 5);
    EXPECT_EQ(b->hitpoints()->hp, hp - 5);
}

TEST_F(BossTest, PhaseChangesSummonTheirBlockAndTheMusicClimbs)
{
    for (int32_t index = 0; index < 4; ++index) {
        BossEnemy* b = boss(index);
        EXPECT_FLOAT_EQ(b->musicProgression(), 0.5f);
        for (int phase = 0; phase < 2; ++phase) {
            b->clearActions();
            b->phaseChangePending = true;
            b->patterns = {BossAction_Dash};
            b->patternsDoneInPhase = 3;
            b->chooseNextActions();
            const auto& summon = static_cast<const EnemyActionBossSummon&>(*b->currentAction());
            EXPECT_EQ(summon.block, "boss" + std::to_string(index) + "_phase" + std::to_string(phase));
            EXPECT_TRUE(b->patterns.empty());
            EXPECT_EQ(b->patternsDoneInPhase, 0);
            EXPECT_FLOAT_EQ(b->musicProgression(), phase == 0 ? 0.75f : 1.0f);
        }
        b->remove();
    }
}

TEST_F(BossTest, EachBossOpensWithItsFirstPatternAndBossZeroItsPhaseTwoOpenerOnce)
{
    const int32_t first[] = {BossAction_Dash, BossAction_LiftoffSide, BossAction_Flamethrower, BossAction_Laserbeam};
    for (int32_t index = 0; index < 4; ++index) {
        BossEnemy* b = boss(index);
        for (int round = 0; round < 12; ++round) {
            b->patterns.clear();
            b->buildPatternSequence(true);
            ASSERT_FALSE(b->patterns.empty());
            EXPECT_EQ(b->patterns.front(), first[index]) << index;
        }
        b->remove();
    }
    BossEnemy* b = boss(0);
    b->phase = 2;
    b->patterns.clear();
    b->buildPatternSequence(true);
    EXPECT_EQ(b->patterns, (std::vector<int32_t>{BossAction_StompToCenterAndBulletHellOnce}));
    for (int round = 0; round < 12; ++round) {
        b->patterns.clear();
        b->buildPatternSequence(false);
        EXPECT_EQ(std::count(b->patterns.begin(), b->patterns.end(), BossAction_StompToCenterAndBulletHellOnce), 0);
        EXPECT_EQ(b->patterns.size(), 4u);
    }
}

TEST_F(BossTest, InsertEachAtRandomKeepsEveryElement)
{
    std::set<std::vector<int32_t>> orders;
    for (int i = 0; i < 60; ++i) {
        std::vector<int32_t> v;
        insertEachAtRandom(v, {1, 2, 3});
        std::vector<int32_t> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int32_t>{1, 2, 3}));
        orders.insert(v);
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(BossTest, GroundMovesByDistance)
{
    struct Case {
        float       distance;
        const char* action; // "" when it moves at once
        const char* anim;
    } cases[] = {{3, "", ""}, {10, "EnemyActionBossHover", "idle"}, {50, "EnemyActionBossHover", "hover"},
                 {80, "EnemyActionWalk", "walking"}};
    for (const Case& c : cases) {
        BossEnemy* b = readyBoss(0, 0.0f, 1);
        b->queueMoveTo(c.distance, 1);
        if (std::string(c.action).empty()) {
            EXPECT_TRUE(b->actions().empty());
            EXPECT_NEAR(b->position.x, c.distance, 0.01f);
        } else {
            ASSERT_EQ(b->actions().size(), 1u) << c.distance;
            EXPECT_EQ(actionName(*b), c.action);
            if (std::string(c.action) == "EnemyActionBossHover") EXPECT_EQ(b->currentAction()->anim.name, c.anim);
        }
        b->remove();
    }
}

TEST_F(BossTest, NearestPointsAndTheStompNeverLandsWhereItStands)
{
    BossEnemy* b = readyBoss(0, 0.0f, 1);
    const ArenaPoint p1 = b->arenaPoint(1);
    b->position.x = p1.position.x;
    EXPECT_EQ(b->nearestArenaPoint({1, 2}, 1).id, 1);
    b->runPatternStep(BossAction_FlyToOtherSide, 0);
    EXPECT_EQ(queued(*b), (std::vector<std::string>{"EnemyActionBossFly", "EnemyActionBossAirTurn"}));

    TestPlayer* player = addPlayer(0.0f);
    for (int32_t here : {1, 5, 3, 6, 2}) {
        const ArenaPoint p = b->arenaPoint(here);
        b->clearActions();
        b->position.x = p.position.x;
        b->setFacing(p.facing);
        player->position.x = p.position.x + 10.0f;
        b->queueStompToPlayer(true);
        const EnemyActionBossStomp* stomp = nullptr;
        for (const auto& a : b->actions())
            if (isAction(*a, EnemyActionBossStomp::kName)) stomp = static_cast<const EnemyActionBossStomp*>(a.get());
        ASSERT_TRUE(stomp);
        EXPECT_NE(stomp->targetX, p.position.x) << here;
    }
}

TEST_F(BossTest, FlightsTakeTheirFramesAtAConstantSpeed)
{
    EXPECT_EQ(EnemyActionBossFly(100.0f).frames, 20);
    EXPECT_EQ(EnemyActionBossFly(500.0f).frames, 60);
    BossEnemy* b = readyBoss(1, -500.0f, 1);
    b->position.y -= 150.0f;
    const float x0 = b->position.x;
    EXPECT_EQ(lasts(*b, std::make_unique<EnemyActionBossFly>(500.0f)), 60);
    EXPECT_NEAR(b->position.x - x0, 500.0f, 1.0f);
}

TEST_F(BossTest, TheDashEndsTheFrameAfterItTouchesTheWall)
{
    EXPECT_NEAR(bossDashSpeed(0), 691.2f, 0.01f);
    EXPECT_NEAR(bossDashSpeed(72), 360.0f, 0.01f);
    BossEnemy* b = readyBoss(0, 0.0f, 1);
    b->clearActions();
    b->pushNew<EnemyActionBossDash>();
    int touchedAt = -1, endedAt = -1;
    for (int i = 0; i < 300 && endedAt < 0; ++i) {
        steps(1);
        if (touchedAt < 0 && (b->lastContact.sides & kSideLeft)) touchedAt = i;
        if (!b->currentAction() || !isAction(*b->currentAction(), EnemyActionBossDash::kName)) endedAt = i;
    }
    ASSERT_GE(touchedAt, 0);
    EXPECT_EQ(endedAt, touchedAt + 1);
    EXPECT_NEAR(b->position.x + b->width / 2.0f, kWallX, 1.0f);
}

TEST_F(BossTest, FlamethrowerShortThenLongFlamesAndEndsAfterItsHold)
{
    BossEnemy* b = readyBoss(2, 0.0f, 1);
    std::vector<int> perFrame;
    b->clearActions();
    b->pushNew<EnemyActionBossFlamethrower>(0.0f, 60);
    EnemyAction* after = b->pushNew<EnemyActionIdle>(100000, kEnemyIdle, AnimDef());
    size_t       before = world->entities().size();
    int          frames = 0;
    for (; frames < 200 && b->currentAction() != after; ++frames) {
        steps(1);
        perFrame.push_back(int(world->entities().size()) - int(before));
        before = world->entities().size();
    }
    EXPECT_EQ(frames, 91);
    EXPECT_EQ(perFrame[0], 0);
    EXPECT_EQ(perFrame[1], 0);
    EXPECT_GT(perFrame[2], 0);
}

TEST_F(BossTest, TheKillExplodesAndRemovesTheBossOnFrameOneHundred)
{
    BossEnemy* b = readyBoss(0, 0.0f, 1);
    b->pushAction(b->makeKillAction());
    int frames = 0;
    for (; frames < 200 && !world->entitiesOfKind(kKindBoss).empty(); ++frames) steps(1);
    EXPECT_EQ(frames, 101); // removed on its frame 100
}

TEST_F(BossTest, TheSideVolleyFiresThreeFansOfNine)
{
    BossEnemy* b = readyBoss(0, 0.0f, -1);
    auto*      hell = new EnemyActionBossBulletHell(Vec2(-1, 0), 2, 3, 90, false, false);
    std::vector<int> firedAt;
    b->clearActions();
    b->pushAction(std::unique_ptr<EnemyAction>(hell));
    EnemyAction* after = b->pushNew<EnemyActionIdle>(100000, kEnemyIdle, AnimDef());
    size_t       count = 0;
    int          frames = 0;
    for (; frames < 400 && b->currentAction() != after; ++frames) {
        const bool lastVolleyOut = hell->volleysFired == 3;
        steps(1);
        const size_t now = bullets().size();
        if (now > count) {
            EXPECT_EQ(now - count, 9u);
            firedAt.push_back(frames);
        }
        count = now;
        if (lastVolleyOut && b->currentAction() != after) EXPECT_FALSE(hell->attackBoxes);
    }
    EXPECT_EQ(firedAt, (std::vector<int>{0, 90, 180}));
    EXPECT_EQ(frames, 270);
}

TEST_F(BossTest, VolleyShapes)
{
    BossEnemy* b = readyBoss(0, 0.0f, 1);
    std::set<EnemyBullet*> seen;
    const auto fire = [&](int kind, int volley) {
        b->fireBulletPattern(Vec2(1, 0), kind, volley);
        std::vector<EnemyBullet*> fresh;
        for (EnemyBullet* e : bullets())
            if (seen.insert(e).second) fresh.push_back(e);
        return fresh;
    };
    // The ring: seven over the lower half, every second volley turned.
    for (int volley = 0; volley < 3; ++volley) {
        auto ring = fire(3, volley);
        ASSERT_EQ(ring.size(), 7u);
        const float first = ring.front()->flightVelocity.angle();
        EXPECT_NEAR(first, volley % 2 ? 0.22439f : 0.0f, 1e-3f) << volley;
    }
    // Three abreast, 60 apart, all flying right.
    auto line = fire(4, 0);
    ASSERT_EQ(line.size(), 3u);
    std::vector<float> ys;
    for (EnemyBullet* e : line) {
        EXPECT_NEAR(e->position.x, line[0]->position.x, 0.01f);
        EXPECT_NEAR(e->flightVelocity.normalized().x, 1.0f, 1e-4f);
        ys.push_back(e->position.y);
    }
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[1] - ys[0], 60.0f, 0.01f);
    EXPECT_NEAR(ys[2] - ys[1], 60.0f, 0.01f);
    // The slow fan of sixteen.
    auto slow = fire(1, 0);
    ASSERT_EQ(slow.size(), 16u);
    EXPECT_FLOAT_EQ(slow[0]->def.speed, kEnemyBulletSlow.speed);
}

TEST_F(BossTest, TheOnceVolleyLastsNinetyFramesAndTheRainDropsOnTwelveColumns)
{
    BossEnemy* b = readyBoss(0, 0.0f, 1);
    EXPECT_EQ(lasts(*b, std::make_unique<EnemyActionBossBulletHell>(Vec2(1, 0), 1, 1, 90, false, true)), 90);
    EXPECT_EQ(bullets().size(), 16u);

    std::set<EnemyBullet*> fan;
    for (EnemyBullet* e : bullets()) fan.insert(e);
    world->setStageRect({0.0f, -600.0f, 1000.0f, 1000.0f});
    auto  rain = std::make_unique<EnemyActionBossBulletRain>(1);
    auto* raw = rain.get();
    EXPECT_EQ(lasts(*b, std::move(rain)), 240);
    (void)raw;
    std::vector<float> xs;
    for (EnemyBullet* e : bullets())
        if (!fan.count(e)) xs.push_back(e->position.x);
    ASSERT_EQ(xs.size(), 12u);
    std::sort(xs.begin(), xs.end());
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(xs[size_t(i)], 40.0f + float(i) * (920.0f / 11.0f), 0.01f);
}

TEST_F(BossTest, AListEndingInAStepThatQueuesNothingBuildsTheNextList)
{
    BossEnemy* b = readyBoss(1, 0.0f, 1);
    b->phase = 2;
    const ArenaPoint centre = b->arenaPoint(4);
    b->position.x = centre.position.x;
    b->patterns = {BossAction_FlyToCenter};
    b->patternsDoneInPhase = 4;
    b->chooseNextActions();
    EXPECT_TRUE(b->currentAction());
    EXPECT_FALSE(b->patterns.empty());
    EXPECT_EQ(b->patternsDoneInPhase, 6); // the fly, then the new list's first volley
}

TEST_F(BossTest, TheRigAndTheBanksHoldWhatTheBossAsksFor)
{
    const skel::SkeletonData* data = sample().store().skeletonData(kBossRigName);
    ASSERT_TRUE(data);
    for (const char* skin : kBossSkins) EXPECT_TRUE(data->findSkin(skin)) << skin;
    for (const char* bone : kBossBones) EXPECT_TRUE(data->findBone(bone)) << bone;
    std::vector<std::string> anims(std::begin(kEnemyGenericAnims), std::end(kEnemyGenericAnims));
    anims.insert(anims.end(), std::begin(kBossOwnAnims), std::end(kBossOwnAnims));
    for (const std::string& a : anims) EXPECT_TRUE(data->findAnimation(a)) << a;
    const auto raises = [&](const char* anim, const char* event) {
        const skel::Animation* a = data->findAnimation(anim);
        if (!a) return false;
        for (const skel::Event& e : a->eventTimeline.events)
            if (e.data && e.data->name == event) return true;
        return false;
    };
    EXPECT_TRUE(raises("spawn", kEnemySpawnLandEvent));
    for (const char* a : {"stomp_attack", "smash_attack", "smash_attack_quick"}) EXPECT_TRUE(raises(a, kBossAttackEvent)) << a;
    // The arm overlays on track 1 key only arm bones, so the body keeps track 0's pose.
    for (const char* overlay : kBossArmOverlays) {
        const skel::Animation* a = data->findAnimation(overlay);
        ASSERT_TRUE(a);
        for (const auto& t : a->timelines) {
            const auto* r = dynamic_cast<const skel::RotateTimeline*>(t.get());
            ASSERT_TRUE(r) << overlay;
            EXPECT_NE(data->bones[size_t(r->bone)].name.find("Arm"), std::string::npos) << overlay;
        }
    }

    AudioSystem* audio = Audio::system();
    ASSERT_TRUE(audio);
    for (const SoundDef* def : {&sndBossArmourBreak, &sndBossBulletHellAttack, &sndBossBulletHellCharge,
                                &sndBossBulletRain, &sndBossDashAttack, &sndBossDashCharge, &sndBossFly,
                                &sndBossKill, &sndBossLiftoff, &sndBossRoar, &sndBossSmashCharge,
                                &sndBossStompAttack, &sndBossStompCharge, &sndBossSummon}) {
        EventDescription d;
        EXPECT_EQ(audio->getEvent("event:/" + def->eventPath, &d), AudioResult::Ok) << def->eventPath;
    }
}
