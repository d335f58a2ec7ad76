// The boss: thresholds and the phase trigger, the intro and phase change, the
// music, its boxes, the pattern lists and the chooser, the movement rules, its
// actions' timings and its volleys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "game/enemies/BossEnemy.h"
#include "game/enemies/BossRig.h"
#include "game/enemies/EnemyRigs.h"
#include "game/fx/FxPool.h"
#include "game/player/Laserbeam.h"
#include "game/player/EnemyBullet.h"
#include "game/world/HitpointsComponent.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonData.h"
#include "tests/enemies/EnemyFixture.h"

using namespace enemy_test;

namespace {

// The stage's floor is the fixture's floor: every arena point stands on it.
constexpr float kStageLeft = -800.0f;
// Together with the left edge this puts the right edge at x 800.
constexpr float kStageWidth = 1600.0f;
// The stage is 800 high, so its bottom edge lies 80 below the floor the boss stands on.
constexpr float kStageTop = kFloorY + 80.0f - 800.0f;

// Builds bosses in a stage of known size and offers two ways to look at them: queued() and
// describe() read what the boss plans without running it, while lasts() runs one action frame by
// frame. The other helpers gather bullets and compute the expected heights of leaps.
class BossTest : public EnemyTest {
protected:
    // The base class creates the world, so it has to run before the stage rectangle is set. The
    // boss's arena points depend on that rectangle.
    void SetUp() override
    {
        EnemyTest::SetUp();
        world->setStageRect({kStageLeft, kStageTop, kStageWidth, 800.0f});
    }
    // The x given is just where the boss is placed; its entry moves it to the right side point, so
    // tests that need another position set it afterwards, as readyBoss does.
    BossEnemy* boss(int32_t index, float x = 0.0f)
    {
        PropertyMap props;
        props.setInt("bossIndex", index);
        return static_cast<BossEnemy*>(place(kKindBoss, x, kFloorY, props));
    }
    // A boss past its intro with an empty queue, standing at x facing the way given.
    BossEnemy* readyBoss(int32_t index, float x, int32_t facing)
    {
        // A fresh boss still has its intro ahead. Emptying the queue and clearing the flag keeps
        // the roar from being chosen first, and the position is set last because the entry has
        // already moved the boss.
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
    // Entities of the bullet kind that are not EnemyBullet objects are left out. The pointers hold
    // until the next step, which may remove bullets; tests that compare across steps use ids
    // instead.
    std::vector<EnemyBullet*> bullets() const
    {
        std::vector<EnemyBullet*> out;
        for (Entity* e : world->entitiesOfKind(kKindBullet))
            if (auto* b = dynamic_cast<EnemyBullet*>(e)) out.push_back(b);
        return out;
    }
    // Runs the action alone on the boss (a long idle after it): the frames it
    // lasts. onFrame sees each of its frames after the step that ran it.
    int lasts(BossEnemy& b, std::unique_ptr<EnemyAction> action, const std::function<void(int frame)>& onFrame = {},
              int limit = 2000)
    {
        b.clearActions();
        b.introPending = false;
        b.pushAction(std::move(action));
        // The idle marks the end: once it is the current action, the one under test is over. Its
        // length of 100000 keeps the boss from choosing new actions by itself while a test still
        // steps the world.
        EnemyAction* after = b.pushNew<EnemyActionIdle>(100000, kEnemyIdle, AnimDef());
        for (int i = 1; i <= limit; ++i) {
            steps(1);
            // The callback gets frames counted from 0 and also runs after the final step, when the
            // action may already be gone. Callbacks that look into the action have to stop one
            // frame earlier.
            if (onFrame) onFrame(i - 1);
            if (b.currentAction() == after) return i;
        }
        // The action outlasted the limit. No real length is negative, so a comparison with the
        // expected frames fails instead of looping on.
        return -1;
    }
    // An action as the pattern tables write it: its class without the
    // "EnemyAction" prefix, and what tells it apart (frames, state and
    // animation of an idle; the arena point a stomp lands on ...); "air" when
    // its gravity is off.
    std::string describe(const BossEnemy& b, const EnemyAction& a) const
    {
        // Cuts the prefix by its length without comparing it, so the names passed in must start
        // with it.
        std::string d = std::string(a.name()).substr(std::strlen("EnemyAction"));
        const auto  num = [](float v) { return std::to_string(int(std::lround(v))); };
        if (isAction(a, EnemyActionIdle::kName)) {
            const auto& idle = static_cast<const EnemyActionIdle&>(a);
            d += " " + std::to_string(idle.frames) + (a.state == kEnemyAttack ? " Attack " : " Idle ") + a.anim.name;
        } else if (isAction(a, EnemyActionWalk::kName)) {
            d += " " + num(static_cast<const EnemyActionWalk&>(a).distance);
        } else if (isAction(a, EnemyActionBossFly::kName)) {
            d += " " + num(static_cast<const EnemyActionBossFly&>(a).distance);
        } else if (isAction(a, EnemyActionBossStomp::kName)) {
            const float x = static_cast<const EnemyActionBossStomp&>(a).targetX;
            // The landing x is shown as a plain number unless it lies within 0.01 of one of the
            // points listed. Positions come from float arithmetic, so an exact comparison could
            // miss them.
            std::string at = num(x);
            for (int32_t id : {1, 2, 4, 5, 6})
                if (std::fabs(b.arenaPoint(id).position.x - x) < 0.01f) at = id == 4 ? "centre" : "point " + std::to_string(id);
            d += " to " + at;
        } else if (isAction(a, EnemyActionBossSmash::kName)) {
            if (static_cast<const EnemyActionBossSmash&>(a).quick) d += " quick";
        } else if (isAction(a, EnemyActionBossBulletHell::kName)) {
            const auto& h = static_cast<const EnemyActionBossBulletHell&>(a);
            d += " kind " + std::to_string(h.kind) + " " + std::to_string(h.count) + "x" + std::to_string(h.interval) +
                 (h.direction.x < 0.0f ? " left" : " right") + (h.ring ? " ring" : "");
        } else if (isAction(a, EnemyActionBossBulletRain::kName)) {
            d += " " + std::to_string(static_cast<const EnemyActionBossBulletRain&>(a).waves);
        } else if (isAction(a, EnemyActionBossFlamethrower::kName)) {
            d += " hold " + std::to_string(static_cast<const EnemyActionBossFlamethrower&>(a).holdFrames);
        }
        // Appended last for whichever action it is, so the same idle reads "Idle 180 Idle
        // bullethell_recovery" on the ground and ends in "air" during a flight.
        if (!a.gravity) d += " air";
        return d;
    }
    std::vector<std::string> described(const BossEnemy& b) const
    {
        std::vector<std::string> out;
        for (const auto& a : b.actions()) out.push_back(describe(b, *a));
        return out;
    }
    // The ids of the bullets in the world (ids are never reused, addresses are).
    std::set<int64_t> bulletIds() const
    {
        std::set<int64_t> ids;
        for (EnemyBullet* e : bullets()) ids.insert(e->id());
        return ids;
    }
    // The height a rise of jumpSpeedAt (height, frames, f) covers over its
    // first n frames, one step each.
    static float leap(float height, int32_t frames, int32_t n)
    {
        // Adds up the speeds the way the world's steps do, one kStep at a time. The sum differs a
        // little from the nominal height, so tests compare with this instead of with the height
        // itself.
        float sum = 0.0f;
        for (int32_t f = 0; f < n; ++f) sum += jumpSpeedAt(height, frames, f) * kStep;
        return sum;
    }
    static DamageInfo hit() { return attack("punch0", impactNone); }
    // Sends the amount through the same entry as a real hit, so thresholds, immunity and death are
    // all handled; setting hp directly skips them.
    void damage(BossEnemy& b, int amount) { b.hitpoints()->applyDamage(nullptr, hit(), amount); }
};

} // namespace

// The thresholds are shares of the full hit points, with the fraction cut: boss 0 has 60% and 30%
// of 280, which is 168 and 84; boss 2 has 66% and 33% of 440, which is 290.4 and 145.2, kept as
// 290 and 145. Index 7 behaves as 3 and -2 as 0.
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

// The boss is placed at x -300 on purpose, to show that the entry ignores it. The right side point
// is half the boss's width plus 40 away from the stage's edge.
TEST_F(BossTest, EntersAtTheRightSidePointFacingLeftWithItsBoxesOnItsBones)
{
    BossEnemy* b = boss(0, -300.0f);
    EXPECT_EQ(b->facing(), -1);
    EXPECT_NEAR(b->position.x, b->arenaPoint(2).position.x, 0.5f);
    EXPECT_NEAR(b->position.x, kStageLeft + kStageWidth - (b->width * 0.5f + 40.0f), 0.5f);
    ASSERT_EQ(b->boxes.size(), 7u);
    EXPECT_EQ(b->boxes[0].rect.w, b->width);
    EXPECT_EQ(b->boxes[0].rect.h, b->height - 60.0f);
    // The body box is 60 shorter than the boss and its centre is 30 lower. Both together take the
    // 60 off the top and leave the lower edge at the feet.
    EXPECT_NEAR(b->boxes[0].rect.centre().y, 30.0f, 1e-4f);
    // Lets the animation run for a while, so the bones are in a real pose.
    steps(20);
    const char* bones[] = {"Head", "L_Arm_Lower", "R_Arm_Lower", "L_Hand", "R_Hand", "Spine1"};
    const float sizes[] = {60, 50, 50, 40, 40, 120};
    std::vector<Vec2> expected;
    // Taken before the update, since the boxes are centred on the pose the boss has when the
    // update begins. The boxes are relative to the position, hence the subtraction.
    for (const char* bone : bones) expected.push_back(b->boneWorldPosition(bone) - b->position);
    b->update(0.0f); // re-centres the boxes before the update
    std::set<std::pair<int, int>> centres;
    for (int i = 1; i <= 6; ++i) {
        // Box 0 is the body, so box i belongs to bone i - 1 of the two tables above.
        const Rect& r = b->boxes[size_t(i)].rect;
        EXPECT_EQ(r.w, sizes[i - 1]) << bones[i - 1];
        EXPECT_NEAR(r.centre().x, expected[size_t(i - 1)].x, 0.01f) << bones[i - 1];
        EXPECT_NEAR(r.centre().y, expected[size_t(i - 1)].y, 0.01f) << bones[i - 1];
        // Whole numbers are enough to count distinct places. If the bone lookup failed and
        // returned one point for all, the set would hold a single entry.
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
    // A long idle keeps the boss busy. With an empty queue the next step would choose actions and
    // carry out the phase change, and the pending flag could no longer be observed.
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
    // 200 less 130 leaves 70, which is below both 168 and 84, so two thresholds are passed by one
    // hit.
    b->hitpoints()->hp = 200;
    damage(*b, 130);
    ASSERT_TRUE(b->phaseChangePending);
    // The queue is emptied and the choice called directly, so the phase change happens here
    // without waiting for the idle to end.
    b->clearActions();
    b->chooseNextActions(); // the change runs
    EXPECT_EQ(b->phase, 1);
    EXPECT_FALSE(b->phaseChangePending);
    b->clearActions();
    b->pushNew<EnemyActionIdle>(1000, kEnemyIdle, AnimDef());
    // One point is enough: two thresholds count as passed, but the phase has moved on by one, so
    // any further hit asks for the second change. Big hits therefore skip no phase.
    damage(*b, 1);
    EXPECT_TRUE(b->phaseChangePending) << "the count is still 2, the phase now 1";

    BossEnemy* k = boss(1);
    k->clearActions();
    k->introPending = false;
    k->pushNew<EnemyActionIdle>(1000, kEnemyIdle, AnimDef());
    // The hit goes far beyond boss 1's 360 points and so past both thresholds too. Death has to
    // win, or a dying boss would still summon.
    damage(*k, 1000);
    EXPECT_FALSE(k->phaseChangePending);
    EXPECT_TRUE(k->isDying());
}

TEST_F(BossTest, TheRoarAndTheSummonTakeNoDamageTheIdlesAfterThemDo)
{
    BossEnemy* b = boss(0);
    b->clearActions();
    b->introPending = true;
    // The pending intro comes before any pattern. The roar is now the current action, so the next
    // hit meets its immunity.
    b->chooseNextActions();
    EXPECT_EQ(queued(*b), (std::vector<std::string>{"EnemyActionBossRoar", "EnemyActionIdle"}));
    const int hp = b->hitpoints()->hp;
    damage(*b, 5);
    EXPECT_EQ(b->hitpoints()->hp, hp);
    // Replaces the roar with the kind of idle that follows it. The same hit now counts, which
    // shows that the protection belongs to the action and not to the intro as a whole.
    b->clearActions();
    b->pushNew<EnemyActionIdle>(90, kEnemyIdle, AnimDef());
    damage(*b, 5);
    EXPECT_EQ(b->hitpoints()->hp, hp - 5);

    b->clearActions();
    b->phaseChangePending = true;
    b->chooseNextActions();
    EXPECT_EQ(queued(*b), (std::vector<std::string>{"EnemyActionBossSummon", "EnemyActionIdle"}));
    // The summon is current, so the total stays at the 5 points lost during the idle.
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
            // Leftovers from the old phase: a queued pattern and a count of 3. The change has to
            // discard both, otherwise the new phase would begin in the middle of the old list.
            b->patterns = {BossAction_Dash};
            b->patternsDoneInPhase = 3;
            b->chooseNextActions();
            // The cast relies on the summon being at the front of the queue, where the phase
            // change puts it.
            const auto& summon = static_cast<const EnemyActionBossSummon&>(*b->currentAction());
            // The block is named after the phase being left: the first change of boss 0 asks for
            // "boss0_phase0", although the boss is in phase 1 afterwards.
            EXPECT_EQ(summon.block, "boss" + std::to_string(index) + "_phase" + std::to_string(phase));
            EXPECT_TRUE(b->patterns.empty());
            EXPECT_EQ(b->patternsDoneInPhase, 0);
            // Each change adds a quarter to the starting 0.5, so the second one reaches the full
            // 1.0.
            EXPECT_FLOAT_EQ(b->musicProgression(), phase == 0 ? 0.75f : 1.0f);
        }
        b->remove();
    }
}

// Calls buildPatternSequence directly for bosses 0 to 3 in each phase, with first true and false,
// and compares the list with a table. The lists are partly random, so a case is built 40 times:
// each build must fit the table, and together they must show the variety the case allows.
TEST_F(BossTest, EachBossAndPhaseBuildsItsFirstAndLaterLists)
{
    // A list is either fixed (a head, then an air line when airLine is set,
    // then a tail) or shuffled (its elements in any order, front first when
    // front is set).
    struct Case {
        int32_t              boss, phase;
        bool                 first;
        std::vector<int32_t> head;
        bool                 airLine;
        std::vector<int32_t> tail;
        std::vector<int32_t> shuffled;
        int32_t              front;
    };
    const std::vector<int32_t> openAir = {BossAction_Liftoff, BossAction_FlyToCenter, BossAction_BulletHellInAirRing,
                                          BossAction_FlyToClosestSide};
    // The same flight without the lift-off, for lists that begin with the boss already in the air.
    const std::vector<int32_t> laterAir = {BossAction_FlyToCenter, BossAction_BulletHellInAirRing,
                                           BossAction_FlyToClosestSide};
    const int32_t kNone = -1;
    const Case cases[] = {
        {0, 0, true, {}, false, {}, {BossAction_Dash, BossAction_Dash, BossAction_Smash}, BossAction_Dash},
        {0, 0, false, {}, false, {}, {BossAction_Dash, BossAction_Dash, BossAction_Smash}, kNone},
        {0, 1, true, {}, false, {}, {BossAction_Dash, BossAction_Smash, BossAction_BulletHellSide}, kNone},
        {0, 1, false, {}, false, {}, {BossAction_Dash, BossAction_Smash, BossAction_BulletHellSide}, kNone},
        {0, 2, true, {BossAction_StompToCenterAndBulletHellOnce}, false, {}, {}, kNone},
        {0, 2, false, {}, false, {},
         {BossAction_DoubleDash, BossAction_BulletHellSide, BossAction_Smash, BossAction_Smash}, kNone},
        {1, 0, true, {BossAction_LiftoffSide}, true, {}, {}, kNone},
        {1, 0, false, {}, true, {}, {}, kNone},
        {1, 1, true, {BossAction_StompToPlayer3}, false, {}, {}, kNone},
        {1, 1, false, {}, false, {},
         {BossAction_Smash, BossAction_Dash, BossAction_Dash, BossAction_BulletHellLine}, kNone},
        {1, 2, true, openAir, false, {}, {}, kNone},
        {1, 2, false, {}, true, laterAir, {}, kNone},
        {2, 0, true, {}, false, {},
         {BossAction_Flamethrower, BossAction_StompToPlayer, BossAction_StompToSideAndBulletHell},
         BossAction_Flamethrower},
        {2, 0, false, {}, false, {},
         {BossAction_Flamethrower, BossAction_StompToPlayer, BossAction_StompToSideAndBulletHell}, kNone},
        {2, 1, true, {BossAction_BulletRain}, false, {}, {}, kNone},
        {2, 1, false, {}, false, {},
         {BossAction_Flamethrower, BossAction_StompToPlayer, BossAction_StompToCenterAndBulletHell}, kNone},
        {2, 2, true, {BossAction_BulletRain}, false, {}, {}, kNone},
        {2, 2, false, {}, false, {},
         {BossAction_Flamethrower, BossAction_StompToPlayer, BossAction_SmashStompSmash}, kNone},
        {3, 1, true, openAir, false, {}, {}, kNone},
        {3, 1, false, {}, true, laterAir, {}, kNone},
        {3, 2, true, {}, false, {},
         {BossAction_StompToPlayer, BossAction_SmashStompSmash, BossAction_StompToCenterAndBulletHell,
          BossAction_Laserbeam}, kNone},
        {3, 2, false, {}, false, {},
         {BossAction_StompToPlayer, BossAction_SmashStompSmash, BossAction_StompToCenterAndBulletHell,
          BossAction_Laserbeam}, kNone},
        {0, 3, true, {}, false, {}, {}, kNone}, // past the last phase: nothing
        {3, 3, false, {}, false, {}, {}, kNone},
    };
    // The air line comes in two forms, with or without a final crossing. They leave the boss on
    // different sides, since the long form crosses twice and the short one once.
    const std::vector<int32_t> lineA = {BossAction_BulletHellInAirLine, BossAction_FlyToOtherSide,
                                        BossAction_BulletHellInAirLine, BossAction_FlyToOtherSide};
    const std::vector<int32_t> lineB = {BossAction_BulletHellInAirLine, BossAction_FlyToOtherSide,
                                        BossAction_BulletHellInAirLine};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss << " phase " << c.phase << (c.first ? " first" : " later"));
        BossEnemy* b = boss(c.boss);
        b->phase = c.phase;
        std::set<std::vector<int32_t>> seen;
        for (int round = 0; round < 40; ++round) {
            b->patterns.clear();
            b->buildPatternSequence(c.first);
            const std::vector<int32_t>& list = b->patterns;
            // Collects the different lists of all rounds, for the check of variety after the loop.
            seen.insert(list);
            if (!c.shuffled.empty()) {
                // Sorting both sides compares the elements with their counts and ignores the
                // order, so a Dash that is listed twice has to appear twice.
                std::vector<int32_t> sorted = list, expected = c.shuffled;
                std::sort(sorted.begin(), sorted.end());
                std::sort(expected.begin(), expected.end());
                ASSERT_EQ(sorted, expected);
                if (c.front != kNone) {
                    EXPECT_EQ(list.front(), c.front);
                }
                continue;
            }
            // The minimum keeps the iterator inside a list that is shorter than the head. The
            // comparison below then fails with a readable message.
            std::vector<int32_t> rest(list.begin() + std::ptrdiff_t(std::min(c.head.size(), list.size())), list.end());
            ASSERT_EQ(std::vector<int32_t>(list.begin(), list.end() - std::ptrdiff_t(rest.size())), c.head);
            if (c.airLine) {
                // The length tells which form was built. With the three entries of laterAir behind
                // it, 7 left over means the long line and 6 the short one; with no tail it is 4
                // and 3.
                const std::vector<int32_t>& line = rest.size() >= lineA.size() + c.tail.size() ? lineA : lineB;
                ASSERT_GE(rest.size(), line.size());
                EXPECT_EQ(std::vector<int32_t>(rest.begin(), rest.begin() + std::ptrdiff_t(line.size())), line);
                // Takes the line off, so that what remains can be compared with the tail.
                rest.erase(rest.begin(), rest.begin() + std::ptrdiff_t(line.size()));
            }
            EXPECT_EQ(rest, c.tail);
        }
        // Shuffled lists come in more than one order (the front kept), air lines in both forms.
        if (c.shuffled.size() > 2) {
            // A shuffle that left the order alone would pass all the checks inside the loop; this
            // one catches it.
            EXPECT_GT(seen.size(), 1u);
        }
        if (c.airLine) {
            // The rest of such a list is fixed, so the two forms of the line are the two lists
            // that can occur.
            EXPECT_EQ(seen.size(), 2u);
        }
        b->remove();
    }

    // Boss 3 opens its fight with the laser, then a dash or a double dash and a
    // smash or a double smash, in either order.
    BossEnemy* b = boss(3);
    std::set<int32_t> seconds;
    for (int round = 0; round < 40; ++round) {
        b->patterns.clear();
        // Even rounds build the first list of the fight, with the laser in front. Odd rounds build
        // a later one, where the laser is still there once but at any place.
        b->buildPatternSequence(round % 2 == 0);
        const std::vector<int32_t>& list = b->patterns;
        ASSERT_EQ(list.size(), 3u);
        if (round % 2 == 0) {
            EXPECT_EQ(list.front(), BossAction_Laserbeam);
        }
        EXPECT_EQ(std::count(list.begin(), list.end(), BossAction_Laserbeam), 1);
        // The two counts are added because either variant may fill the place, but not both and not
        // neither.
        EXPECT_EQ(std::count(list.begin(), list.end(), BossAction_Dash) +
                      std::count(list.begin(), list.end(), BossAction_DoubleDash), 1);
        EXPECT_EQ(std::count(list.begin(), list.end(), BossAction_Smash) +
                      std::count(list.begin(), list.end(), BossAction_Smash2), 1);
        seconds.insert(list.begin(), list.end());
    }
    // Over all rounds both variants of each choice must have come up, and nothing else.
    EXPECT_EQ(seconds, (std::set<int32_t>{BossAction_Laserbeam, BossAction_Dash, BossAction_DoubleDash,
                                          BossAction_Smash, BossAction_Smash2}));
}

// Runs each pattern step by step through runPatternStep and compares the queue, written out by
// describe(), with a table. Nothing is executed in between, so the boss stays at x -300, and the
// moves of later steps are measured from there as well.
TEST_F(BossTest, EachPatternQueuesItsStepsInOrder)
{
    // The boss stands between the left side point and the centre facing right,
    // the player near arena point 6. From there a move to the left side point
    // is a turn, a walk of 360 and a turn back to face right.
    const std::vector<std::string> toLeftSide = {"Turn", "Walk 360", "Turn"};
    // Joins two lists into one. The head is taken by value, so the shared lists such as dash and
    // toLeftSide stay unchanged.
    const auto with = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const std::vector<std::string> dash = {"Idle 80 Attack dash_charge", "BossDash"};
    const std::vector<std::string> smashCharge = {"Idle 60 Attack smash_charge"};
    // A quick stomp is one with more to follow and recovers in 40 frames; the other leaves the
    // boss open for 180.
    const auto stomp = [](const char* to, bool quick) {
        return std::vector<std::string>{"Idle 60 Attack stomp_charge", std::string("BossStomp to ") + to + " air",
                                        quick ? "Idle 40 Idle stomp_recovery_quick" : "Idle 180 Idle stomp_recovery"};
    };
    const auto volley = [](const char* hell, bool air) {
        const std::string a = air ? " air" : "";
        return std::vector<std::string>{"BossBulletHellCharge" + a, std::string("BossBulletHell ") + hell + a,
                                        air ? "Idle 180 Idle bullethell_recovery_air air"
                                            : "Idle 180 Idle bullethell_recovery"};
    };
    const std::vector<std::string> sideVolley = with(toLeftSide, volley("kind 2 3x90 right", false));
    struct Case {
        int32_t                               pattern;
        // One inner list for each call of runPatternStep, in order. A pattern with three inner
        // lists needs three calls, and the last of them returns true.
        std::vector<std::vector<std::string>> steps;
    };
    // Distances follow from the boss at -300: the side points are at -660 and 660, so the near
    // side is 360 away, the far one 960 and the centre 300. After a stomp to the centre the table
    // still says "Walk 300", because the stomp was queued but not run.
    const Case cases[] = {
        {BossAction_Dash, {with(toLeftSide, with(dash, {"Idle 180 Idle dash_recovery"}))}},
        {BossAction_DoubleDash,
         {with(toLeftSide, with(dash, {"Idle 30 Idle dash_recovery_quick"})), {"Turn"},
          with(dash, {"Idle 180 Idle dash_recovery"})}},
        {BossAction_Smash, {with(toLeftSide, with(smashCharge, {"BossSmash"}))}},
        {BossAction_Smash2, {with(toLeftSide, with(smashCharge, {"BossSmash quick"})), with(smashCharge, {"BossSmash"})}},
        {BossAction_BulletHellSide, {sideVolley}},
        {BossAction_BulletHellInAirRing, {volley("kind 3 3x90 right ring", true)}},
        {BossAction_BulletHellLine, {with(toLeftSide, volley("kind 4 8x20 right", false))}},
        {BossAction_BulletHellInAirLine, {volley("kind 5 8x20 right", true)}},
        {BossAction_StompToCenterAndBulletHell,
         {stomp("centre", true), with({"Walk 300"}, volley("kind 0 3x90 right ring", false))}},
        {BossAction_StompToCenterAndBulletHellOnce,
         {stomp("centre", true), with({"Walk 300"}, volley("kind 1 1x90 right ring", false))}},
        {BossAction_StompToSideAndBulletHell, {stomp("point 2", true), sideVolley}},
        {BossAction_StompToPlayer, {stomp("point 6", false)}},
        {BossAction_StompToPlayer3, {stomp("point 6", true), stomp("point 6", true), stomp("point 6", false)}},
        {BossAction_SmashStompSmash,
         {with(toLeftSide, with(smashCharge, {"BossSmash quick"})), stomp("point 2", true), {"Turn"},
          with(smashCharge, {"BossSmash"})}},
        {BossAction_BulletRain,
         {{"Idle 60 Attack bulletrain_charge", "BossBulletRain 1", "Idle 120 Idle bulletrain_recovery"}}},
        {BossAction_Liftoff, {{"BossLiftoff air"}}},
        {BossAction_LiftoffSide, {with(toLeftSide, {"Idle 40 Idle liftoff_startup", "BossLiftoff air"})}},
        {BossAction_FlyToOtherSide, {{"BossFly 960 air", "BossAirTurn air"}}},
        {BossAction_FlyToClosestSide, {{"BossAirTurn air", "BossFly 360 air", "BossAirTurn air"}}},
        {BossAction_FlyToCenter, {{"BossFly 300 air"}}},
        {BossAction_Flamethrower,
         {{"Idle 80 Attack flamethrower_charge", "BossFlamethrower hold 30", "Idle 30 Idle flamethrower_recovery"}}},
        {BossAction_Laserbeam,
         {with(toLeftSide, {"BossLaserbeamCharge", "BossLaserbeamAttack", "Idle 60 Idle laserbeam_recovery"})}},
    };
    TestPlayer* player = addPlayer(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern);
        BossEnemy* b = readyBoss(0, -300.0f, 1);
        // Ten units beside point 6, which makes it the nearest point to the player without being
        // exactly on it.
        player->position.x = b->arenaPoint(6).position.x + 10.0f;
        for (size_t step = 0; step < c.steps.size(); ++step) {
            b->clearActions();
            const bool last = b->runPatternStep(c.pattern, int32_t(step));
            EXPECT_EQ(described(*b), c.steps[step]) << "step " << step;
            // True must come with the last step and not before: an early true would cut the
            // pattern short, and a late one would ask for a step that does not exist.
            EXPECT_EQ(last, step + 1 == c.steps.size()) << "step " << step;
        }
        b->remove();
    }
}

// Three elements have 3! = 6 orders. Over 60 rounds all of them have to turn up, so none is out of
// reach of the random insertion, and sorting shows that nothing is lost or doubled.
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

// The farther the goal, the bigger the movement: a tiny distance is simply set, a short one is
// covered by a hover and a long one by a walk. The cases take one distance from each range and do
// not test the exact limits.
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
        // No action is queued for the smallest distance, so the position has to be right at once,
        // without a step of the world.
        if (std::string(c.action).empty()) {
            EXPECT_TRUE(b->actions().empty());
            EXPECT_NEAR(b->position.x, c.distance, 0.01f);
        } else {
            ASSERT_EQ(b->actions().size(), 1u) << c.distance;
            EXPECT_EQ(actionName(*b), c.action);
            // The two hovers differ in their animation: 10 units are too short for the hover pose
            // and keep the idle one.
            if (std::string(c.action) == "EnemyActionBossHover") {
                EXPECT_EQ(b->currentAction()->anim.name, c.anim);
            }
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
    // Standing on one side point, crossing to the other still queues a flight and the turn after
    // it, instead of taking the point under the boss as its goal.
    b->runPatternStep(BossAction_FlyToOtherSide, 0);
    EXPECT_EQ(queued(*b), (std::vector<std::string>{"EnemyActionBossFly", "EnemyActionBossAirTurn"}));

    TestPlayer* player = addPlayer(0.0f);
    for (int32_t here : {1, 5, 3, 6, 2}) {
        const ArenaPoint p = b->arenaPoint(here);
        b->clearActions();
        b->position.x = p.position.x;
        b->setFacing(p.facing);
        // The player is 10 units from the boss, so the point nearest to the player is the one the
        // boss stands on. A stomp there would be a leap on the spot, and another point has to be
        // chosen.
        player->position.x = p.position.x + 10.0f;
        b->queueStompToPlayer(true);
        const EnemyActionBossStomp* stomp = nullptr;
        for (const auto& a : b->actions())
            if (isAction(*a, EnemyActionBossStomp::kName)) stomp = static_cast<const EnemyActionBossStomp*>(a.get());
        // Without a stomp in the queue the next line would read through a null pointer, so the
        // test stops here.
        ASSERT_TRUE(stomp);
        EXPECT_NE(stomp->targetX, p.position.x) << here;
    }
}

TEST_F(BossTest, FlightsTakeTheirFramesAtAConstantSpeed)
{
    // The length grows with the distance but not in proportion: 100 units take 20 frames at 5 a
    // frame, 500 take 60 at about 8.3.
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
    // The dash starts fast and slows down: 691.2 units a second on frame 0, 360 by frame 72.
    EXPECT_NEAR(bossDashSpeed(0), 691.2f, 0.01f);
    EXPECT_NEAR(bossDashSpeed(72), 360.0f, 0.01f);
    BossEnemy* b = readyBoss(0, 0.0f, 1);
    b->clearActions();
    b->pushNew<EnemyActionBossDash>();
    // Frame numbers of the first contact and of the end, with -1 for not yet. The loop stops at
    // the end of the dash or after 300 frames, so a dash that never ends fails instead of hanging.
    int touchedAt = -1, endedAt = -1;
    for (int i = 0; i < 300 && endedAt < 0; ++i) {
        steps(1);
        // Running right into the wall reports kSideLeft, the side of the wall that was hit.
        if (touchedAt < 0 && (b->lastContact.sides & kSideLeft)) touchedAt = i;
        if (!b->currentAction() || !isAction(*b->currentAction(), EnemyActionBossDash::kName)) endedAt = i;
    }
    ASSERT_GE(touchedAt, 0);
    // The dash sees the contact of the step before, so it notices the wall one frame after
    // reaching it.
    EXPECT_EQ(endedAt, touchedAt + 1);
    EXPECT_NEAR(b->position.x + b->width / 2.0f, kWallX, 1.0f);
}

TEST_F(BossTest, ABossPushedIntoTheWallBehindItStillDashes)
{
    // At the right wall facing left, pushed against it while the charge runs:
    // the dash's first frame still sees that contact, and runs on.
    BossEnemy* b = readyBoss(0, 690.0f, -1);
    // Five frames of charge. Four of them pass in the loop below, so the contact is still fresh
    // when the dash takes over.
    b->pushNew<EnemyActionIdle>(5, kEnemyAttack, AnimDef());
    b->pushNew<EnemyActionBossDash>();
    for (int i = 0; i < 4; ++i) {
        // Pushes to the right while the boss faces left, against the wall at its back.
        b->velocity.x += 600.0f;
        steps(1);
    }
    ASSERT_TRUE(b->lastContact.sides & (kSideLeft | kSideRight));
    const float x = b->position.x;
    // One step finishes the charge and the other ten belong to the dash. At nearly 691 units a
    // second and 60 steps a second that is well over the 60 units asked for below; a dash stopped
    // by the old contact would not have moved.
    steps(11);
    ASSERT_TRUE(b->currentAction());
    EXPECT_EQ(actionName(*b), "EnemyActionBossDash");
    EXPECT_LT(b->position.x, x - 60.0f);
}

TEST_F(BossTest, FlamethrowerShortThenLongFlamesAndEndsAfterItsHold)
{
    BossEnemy* b = readyBoss(2, 0.0f, 1);
    std::vector<int> perFrame;
    b->clearActions();
    // The second argument is the hold of 60 frames. The whole action takes 91, so 31 frames lie
    // outside the hold.
    b->pushNew<EnemyActionBossFlamethrower>(0.0f, 60);
    EnemyAction* after = b->pushNew<EnemyActionIdle>(100000, kEnemyIdle, AnimDef());
    size_t       before = world->entities().size();
    int          frames = 0;
    for (; frames < 200 && b->currentAction() != after; ++frames) {
        steps(1);
        // The net change in the number of entities during this step. Flames are the expected
        // cause, and the checks below look at the first three frames alone: nothing on the first
        // two, flames on the third.
        perFrame.push_back(int(world->entities().size()) - int(before));
        before = world->entities().size();
    }
    EXPECT_EQ(frames, 91);
    EXPECT_EQ(perFrame[0], 0);
    EXPECT_EQ(perFrame[1], 0);
    EXPECT_GT(perFrame[2], 0);
}

TEST_F(BossTest, TheKillExplodesSixTimesThenRemovesTheBossOnFrameOneHundred)
{
    BossEnemy* b = readyBoss(0, 0.0f, 1);
    b->position.y -= 100.0f; // hanging in the air: the kill keeps gravity off
    const float y = b->position.y;
    // Pushes the kill action itself instead of dealing lethal damage, so the timing starts at a
    // known frame.
    b->pushAction(b->makeKillAction());
    // Each explosion puts its arms into the back layer: 3 for the small
    // ones, 8 for the middle and 18 for the big one (the fixture's steps
    // leave the pools alone, so nothing expires).
    const FxPool&      back = world->fxPool(int32_t(FxLayer::Back));
    std::map<int, int> armsByFrame;
    int                frames = 0;
    // The loop ends when the world no longer lists the boss. The count then includes the step that
    // removed it: frames 0 to 100 are 101 steps.
    for (; frames < 200 && !world->entitiesOfKind(kKindBoss).empty(); ++frames) {
        const int before = back.size();
        steps(1);
        // Frames without an explosion are left out, so the map can be compared whole: a missing,
        // extra or late explosion shows up as a different entry.
        if (back.size() != before) armsByFrame[frames] = back.size() - before;
        // The pointer may be read just while the world still lists the boss; after its removal the
        // object may be gone.
        if (!world->entitiesOfKind(kKindBoss).empty()) {
            EXPECT_FLOAT_EQ(b->position.y, y) << "frame " << frames;
        }
    }
    EXPECT_EQ(frames, 101); // removed on its frame 100
    EXPECT_EQ(armsByFrame, (std::map<int, int>{{15, 3}, {20, 3}, {25, 3}, {40, 8}, {60, 8}, {90, 18}}));
}

TEST_F(BossTest, ActionsLastTheirFramesAndMoveTheBossTheirWay)
{
    // Frames each lasts alone on a boss standing at x 0 facing right, 250 up.
    // A rise of h over n frames is the sum of its per-frame speeds, a little
    // more than h: the lift-off's 160 is 164, the stomp's 200 up is 205 and
    // its 200 down 210.
    const float liftoff = leap(160.0f, 40, 40);
    // The fall uses 21 frames of a curve made for 20, and so gets a little further down than the
    // rise went up, 210 against 205. In the air the boss therefore ends about 5 lower than it
    // began.
    const float stompUp = leap(200.0f, 40, 40), stompDown = leap(200.0f, 20, 21);
    struct Case {
        const char*                                name;
        // A function instead of an action, because the queue takes ownership and each case needs a
        // new one.
        std::function<std::unique_ptr<EnemyAction>()> make;
        int                                        frames;
        Vec2                                       moved; // x and y from where it began, to 1 unit
    };
    // The stomp moves 350/70 = 5 units a frame for 71 frames, which is 355. Its y is the fall less
    // the rise, positive because y points down.
    const Case cases[] = {
        {"roar", [] { return std::make_unique<EnemyActionBossRoar>(); }, 120, {0, 0}},
        {"hover 50 ahead", [] { return std::make_unique<EnemyActionBossHover>(50.0f, true, false); }, 30, {50, 0}},
        {"hover 30 back", [] { return std::make_unique<EnemyActionBossHover>(-30.0f, true, true); }, 30, {-30, 0}},
        {"air turn", [] { return std::make_unique<EnemyActionBossAirTurn>(); }, 60, {0, 0}},
        {"lift-off", [] { return std::make_unique<EnemyActionBossLiftoff>(); }, 40, {0, -liftoff}},
        // The stomp covers 71/70 of its distance, rising 200 and falling 200.
        {"stomp 350 ahead", [] { return std::make_unique<EnemyActionBossStomp>(350.0f); }, 71,
         {355, stompDown - stompUp}},
        {"laser charge", [] { return std::make_unique<EnemyActionBossLaserbeamCharge>(); }, 90, {0, 0}},
        {"laser attack", [] { return std::make_unique<EnemyActionBossLaserbeamAttack>(); }, 180, {0, 0}},
        {"volley charge", [] { return std::make_unique<EnemyActionBossBulletHellCharge>(false); }, 80, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BossEnemy* b = readyBoss(1, 0.0f, 1);
        b->position.y -= 250.0f;
        const Vec2 start = b->position;
        // Gravity stays off for the lot: the actions that keep it on are timed in the air.
        std::unique_ptr<EnemyAction> action = c.make();
        // Without gravity the measured movement is the action's own, and the boss, 250 above the
        // floor, does not sink while an action runs.
        action->gravity = false;
        EXPECT_EQ(lasts(*b, std::move(action)), c.frames);
        EXPECT_NEAR(b->position.x - start.x, c.moved.x, 1.0f);
        EXPECT_NEAR(b->position.y - start.y, c.moved.y, 1.0f);
        b->remove();
        // The step lets the world drop the removed boss before the next case puts one in the same
        // place.
        steps(1);
    }
}

TEST_F(BossTest, TheAirTurnFlipsOnItsLastFrameAndTheStompHangsAtTheTopOfItsLeap)
{
    BossEnemy* b = readyBoss(1, 0.0f, 1);
    b->position.y -= 150.0f;
    std::vector<int> facings;
    // The callback runs after each of the 60 frames, the last one included, so a flip on the final
    // frame appears as the single -1 at the end.
    lasts(*b, std::make_unique<EnemyActionBossAirTurn>(), [&](int) { facings.push_back(b->facing()); });
    ASSERT_EQ(facings.size(), 60u);
    EXPECT_EQ(std::count(facings.begin(), facings.end(), 1), 59);
    EXPECT_EQ(facings.back(), -1);

    b = readyBoss(0, 0.0f, 1);
    // A long update lets all trauma fade. Doing the same after each frame makes each entry the
    // amount that one frame added, so the landing can be tied to a frame.
    world->shake().update(10.0f); // no trauma left from before
    const Vec2         start = b->position;
    std::vector<float> heights, trauma; // the trauma each frame added (drained after every frame)
    lasts(*b, std::make_unique<EnemyActionBossStomp>(350.0f), [&](int) {
        heights.push_back(start.y - b->position.y);
        trauma.push_back(world->shake().trauma());
        world->shake().update(10.0f);
    });
    ASSERT_EQ(heights.size(), 71u);
    // Index 39 is the state after the fortieth frame, when the rise is complete. Ten frames of
    // hanging follow, 40 to 49, and then 21 of falling, which makes 71.
    EXPECT_NEAR(heights[39], leap(200.0f, 40, 40), 0.01f) << "risen by frame 40";
    for (int f = 40; f < 50; ++f) EXPECT_NEAR(heights[size_t(f)], heights[39], 1e-3f) << "hangs, frame " << f;
    EXPECT_LT(heights[60], heights[50]);
    // The fall would go about 5 units past the start, but here the boss leapt from the floor, and
    // the floor stops it.
    EXPECT_NEAR(heights[70], 0.0f, 0.01f) << "back on the floor on its last frame";
    EXPECT_GE(trauma[69], 1.0f) << "the landing shakes hard";
    EXPECT_EQ(trauma[70], 0.0f);
}

// Both versions raise their first spike on frame 0 and then one every tenth: the quick one lasts
// 100 frames and gets to 10, the normal one 160 and gets to 16.
TEST_F(BossTest, TheSmashRaisesASpikeEveryTenFramesAttackingOnlyAtFirst)
{
    struct Case {
        bool quick;
        int  frames, spikes;
    };
    for (const Case& c : {Case{true, 100, 10}, Case{false, 160, 16}}) {
        SCOPED_TRACE(c.quick ? "quick" : "normal");
        BossEnemy* b = readyBoss(0, -600.0f, 1);
        // A raw pointer is kept for looking into the action from the callback; the unique_ptr made
        // below owns the object.
        auto*      smash = new EnemyActionBossSmash(c.quick);
        std::set<int64_t> spikes;
        std::vector<int>  raisedOn;
        const int frames = lasts(*b, std::unique_ptr<EnemyAction>(smash), [&](int frame) {
            // The insertion succeeds the first time an id is seen, so each spike is recorded once,
            // with the frame it appeared on.
            for (Entity* e : world->entitiesOfKind(kKindTankSpike))
                if (spikes.insert(e->id()).second) raisedOn.push_back(frame);
            // The last frame is skipped because the action is finished by then and its object may
            // no longer exist.
            if (frame + 1 < c.frames) {
                // Attack for 40 frames, and never with the boss's own boxes.
                EXPECT_EQ(b->currentActionState(), frame < 40 ? kEnemyAttack : kEnemyIdle) << frame;
                EXPECT_FALSE(smash->attackBoxes);
                for (const HitBox& box : b->hitbox()->boxes) EXPECT_EQ(box.flags & kBoxAttack, 0) << frame;
            }
        });
        EXPECT_EQ(frames, c.frames);
        ASSERT_EQ(int(raisedOn.size()), c.spikes);
        for (int i = 0; i < c.spikes; ++i) EXPECT_EQ(raisedOn[size_t(i)], 10 * i);
        b->remove();
        // The set of known ids is new for each case, so spikes left standing would be counted as
        // raised on the first frame of the next one.
        for (Entity* e : world->entitiesOfKind(kKindTankSpike)) e->remove();
        steps(1);
    }
}

TEST_F(BossTest, TheLaserChargesForItsAlertThenFiresForThreeSeconds)
{
    BossEnemy* b = readyBoss(3, 0.0f, 1);
    std::vector<LaserbeamState> states;
    // Takes the beam's state after each step. Since the counts must equal the lengths, the state
    // has to hold from the first frame to the last, with no late start.
    const auto record = [&](int) { states.push_back(b->laserbeam()->getState()); };
    EXPECT_EQ(lasts(*b, std::make_unique<EnemyActionBossLaserbeamCharge>(), record), 90);
    EXPECT_EQ(std::count(states.begin(), states.end(), LaserbeamState::Alert), 90);
    states.clear();
    EXPECT_EQ(lasts(*b, std::make_unique<EnemyActionBossLaserbeamAttack>(), record), 180);
    EXPECT_EQ(std::count(states.begin(), states.end(), LaserbeamState::Attack), 180);
    // The idle behind the attack is running now and does not drive the beam.
    steps(2);
    EXPECT_EQ(b->laserbeam()->getState(), LaserbeamState::Off) << "no call: the beam goes off";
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
        // Read before the step, because the step may finish the action and leave the pointer with
        // nothing behind it. The check after the step looks at the action again only while the
        // idle has not taken over.
        const bool lastVolleyOut = hell->volleysFired == 3;
        steps(1);
        const size_t now = bullets().size();
        // A rise in the number of bullets marks a volley. Remembering the count after each step
        // means that bullets which vanish between volleys do not hide the next one.
        if (now > count) {
            EXPECT_EQ(now - count, 9u);
            firedAt.push_back(frames);
        }
        count = now;
        if (lastVolleyOut && b->currentAction() != after) {
            EXPECT_FALSE(hell->attackBoxes);
        }
    }
    EXPECT_EQ(firedAt, (std::vector<int>{0, 90, 180}));
    // Three volleys of 90 frames each: the action waits out its interval after the last volley
    // too.
    EXPECT_EQ(frames, 270);
}

TEST_F(BossTest, VolleyShapes)
{
    BossEnemy* b = readyBoss(0, 0.0f, 1);
    std::set<int64_t> seen;
    // Fires one volley directly, without an action, and returns the bullets it added. They are
    // told from older ones by id, so volleys from earlier calls can stay in the world.
    const auto fire = [&](int kind, int volley) {
        b->fireBulletPattern(Vec2(1, 0), kind, volley);
        std::vector<EnemyBullet*> fresh;
        for (EnemyBullet* e : bullets())
            if (seen.insert(e->id()).second) fresh.push_back(e);
        return fresh;
    };
    // The ring: seven over the lower half, every second volley turned.
    for (int volley = 0; volley < 3; ++volley) {
        auto ring = fire(3, volley);
        ASSERT_EQ(ring.size(), 7u);
        const float first = ring.front()->flightVelocity.angle();
        // 0.22439 is pi/14. Odd volleys are turned by it and even ones are not, so the bullets of
        // one volley do not follow the paths of the one before.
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
    // Nothing is assumed about the order in which the three are fired, so the heights are sorted
    // before the distances are taken.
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
    // A single volley with an interval of 90 still holds the boss for the full 90 frames.
    EXPECT_EQ(lasts(*b, std::make_unique<EnemyActionBossBulletHell>(Vec2(1, 0), 1, 1, 90, false, true)), 90);
    EXPECT_EQ(bullets().size(), 16u);

    // The fan's bullets may still be flying during the rain. Their ids are kept so that the
    // columns are counted from the new bullets alone.
    const std::set<int64_t> fan = bulletIds();
    world->setStageRect({0.0f, -600.0f, 1000.0f, 1000.0f});
    EXPECT_EQ(lasts(*b, std::make_unique<EnemyActionBossBulletRain>(1)), 240);
    std::vector<float> xs;
    for (EnemyBullet* e : bullets())
        if (!fan.count(e->id())) xs.push_back(e->position.x);
    ASSERT_EQ(xs.size(), 12u);
    std::sort(xs.begin(), xs.end());
    // The stage is 1000 wide and 40 stay free at each edge. That leaves 920 for the 11 gaps
    // between twelve columns, about 83.6 each, from x 40 to x 960.
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(xs[size_t(i)], 40.0f + float(i) * (920.0f / 11.0f), 0.01f);
}

// The boss already stands at the centre, so flying there queues nothing. The choice has to go on
// to a new list in the same call, or the boss would be left without an action.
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

// The code looks up skins, bones, animations, events and sounds by name, and a wrong name would
// show up just when that attack runs. This test checks the names against the loaded data in
// advance.
TEST_F(BossTest, TheRigAndTheBanksHoldWhatTheBossAsksFor)
{
    const skel::SkeletonData* data = sample().store().skeletonData(kBossRigName);
    ASSERT_TRUE(data);
    for (const char* skin : kBossSkins) EXPECT_TRUE(data->findSkin(skin)) << skin;
    for (const char* bone : kBossBones) EXPECT_TRUE(data->findBone(bone)) << bone;
    std::vector<std::string> anims(std::begin(kEnemyGenericAnims), std::end(kEnemyGenericAnims));
    anims.insert(anims.end(), std::begin(kBossOwnAnims), std::end(kBossOwnAnims));
    for (const std::string& a : anims) EXPECT_TRUE(data->findAnimation(a)) << a;
    // Tells whether an animation contains the event. A missing animation counts as no, so the
    // check fails instead of reading through null.
    const auto raises = [&](const char* anim, const char* event) {
        const skel::Animation* a = data->findAnimation(anim);
        if (!a) return false;
        for (const skel::Event& e : a->eventTimeline.events)
            if (e.data && e.data->name == event) return true;
        return false;
    };
    EXPECT_TRUE(raises("spawn", kEnemySpawnLandEvent));
    // These attacks wait for the event in their animation. Without it the swing would play and the
    // hit would not follow.
    for (const char* a : {"stomp_attack", "smash_attack", "smash_attack_quick"}) EXPECT_TRUE(raises(a, kBossAttackEvent)) << a;
    // The arm overlays on track 1 key only arm bones, so the body keeps track 0's pose.
    for (const char* overlay : kBossArmOverlays) {
        const skel::Animation* a = data->findAnimation(overlay);
        ASSERT_TRUE(a);
        for (const auto& t : a->timelines) {
            // A timeline that moves or scales a bone, or changes anything but a rotation, makes
            // the cast null and fails the test.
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
        // An Ok result means that the loaded banks know the event. Nothing is played here.
        EXPECT_EQ(audio->getEvent("event:/" + def->eventPath, &d), AudioResult::Ok) << def->eventPath;
    }
}
