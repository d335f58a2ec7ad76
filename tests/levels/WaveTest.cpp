// Waves: reading group lines, threat by weight class and hit points, the
// threat ceiling, spawn speeds and the minimum weight, repeats, chained wave
// waits, group ids, and batches kept together.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/Enemy.h"
#include "game/level/WaveState.h"
#include "game/world/Entity.h"
#include "game/world/HitpointsComponent.h"
#include "tests/levels/LevelFixture.h"

using namespace level_test;

namespace {

// A group of a fixed batch threat that records the ids it spawned with.
class FixedGroup : public WaveGroup {
public:
    FixedGroup(float threat, int32_t repeat, std::vector<int32_t>* spawned = nullptr)
        : WaveGroup(nullptr, repeat), threat_(threat), spawned_(spawned)
    {
    }
    void spawn(int32_t groupId) override
    {
        if (spawned_) spawned_->push_back(groupId);
    }
    float threat() const override { return threat_; }

private:
    float                 threat_;
    std::vector<int32_t>* spawned_;
};

// One basic stage "a" (the last) with a spawn zone "sp" 800 wide.
LevelBuilder waveLevel(const std::string& script)
{
    LevelBuilder b = lastStage("basic", 3000.0f);
    b.solid("spawn_zone", "sp", {1000, 200, 800, 330});
    b.script(script);
    return b;
}

std::vector<Enemy*> enemiesInPlay(const GameWorld& world)
{
    std::vector<Enemy*> out;
    for (Entity* e : world.entitiesOfKind(kCategoryEnemy)) out.push_back(static_cast<Enemy*>(e));
    return out;
}

void removeEnemies(GameWorld& world)
{
    for (Entity* e : world.entitiesOfKind(kCategoryEnemy)) e->remove();
}

} // namespace

TEST(Waves, GroupLinesReadEntriesSetsAndPatternsWithTheirThreat)
{
    StoreScope   store;
    LevelBuilder b = waveLevel("");
    for (const char* type : {"grunt", "tank"}) {
        PropertyMap member;
        member.setString("type", type);
        member.setInt("x", 1200);
        member.setInt("y", 470);
        b.data.enemySets["pair"].push_back(member);
    }
    PropertyMap& line = b.entity("spawnpattern_line", {1500, 300}, "line1");
    line.setInt("count", 3);
    line.setFloat("length", 200.0f);
    World w(b.data);

    struct Case {
        const char* line;
        float       threat;
        int32_t     repeat;
    };
    // grunt, blaster and rolly are light (1), big_grunt medium (1.25), tank heavy (3).
    for (const Case& c : {Case{"add [ 3 grunt 1 blaster ] at zone_a , [ 2 rolly ] in [ zone_b zone_c ] repeat: 2", 6.0f, 2},
                          Case{"add_group [ 2 tank 1 big_grunt ] at sp", 7.25f, 1},
                          Case{"add grunt at sp", 0.0f, 1},
                          Case{"add [ x grunt 2 spikeball ] at sp", 0.0f, 1},
                          Case{"add [ 1 grunt ] at sp repeat: 0", 1.0f, 0},
                          Case{"add_set pair repeat: 3", 4.0f, 3},
                          Case{"add_set nothing", 0.0f, 1},
                          Case{"add_pattern line1 tank", 9.0f, 1},
                          Case{"add_pattern nowhere tank", 0.0f, 1}}) {
        SCOPED_TRACE(c.line);
        std::unique_ptr<WaveGroup> group = parseWaveGroup(parseScriptLine(c.line), &w.world);
        ASSERT_NE(group, nullptr);
        EXPECT_FLOAT_EQ(group->threat(), c.threat);
        EXPECT_EQ(group->repeat, c.repeat);
        EXPECT_EQ(group->remaining, c.repeat);
    }

    auto group = parseWaveGroup(parseScriptLine("add [ 3 grunt 1 blaster ] at zone_a , [ 2 rolly ] in [ zone_b zone_c ]"),
                                &w.world);
    const auto& basic = static_cast<const WaveGroupBasic&>(*group);
    EXPECT_FALSE(basic.keepTogether());
    ASSERT_EQ(basic.entries().size(), 2u);
    EXPECT_EQ(basic.entries()[0].kinds, (std::vector<EntityKind>{kKindGrunt, kKindBlaster}));
    EXPECT_EQ(basic.entries()[0].counts, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(basic.entries()[0].zones, (std::vector<std::string>{"zone_a"}));
    EXPECT_EQ(basic.entries()[1].zones, (std::vector<std::string>{"zone_b", "zone_c"}));
    EXPECT_TRUE(static_cast<const WaveGroupBasic&>(*parseWaveGroup(parseScriptLine("add_group [ 1 grunt ] at sp"),
                                                                   &w.world)).keepTogether());
    EXPECT_EQ(parseWaveGroup(parseScriptLine("wait wave 100"), &w.world), nullptr);

    // Numbers that would flood the level are cut and logged.
    testing::internal::CaptureStderr();
    auto flood = parseWaveGroup(parseScriptLine("add [ 99999999999 grunt ] at sp repeat: 5000"), &w.world);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cut to"), std::string::npos);
    EXPECT_EQ(static_cast<const WaveGroupBasic&>(*flood).entries()[0].counts[0], kMaxWaveCount);
    EXPECT_EQ(flood->repeat, kMaxWaveRepeat);
}

TEST(Waves, TheCeilingHoldsBackTheNextGroupAndThoseAfterIt)
{
    struct Case {
        float   live;
        float   ceiling;
        float   threat;
        int32_t next;
    };
    // Above 75 % of the ceiling a group must fit under it; at or below, any
    // group may come; a ceiling of 0 is none.
    for (const Case& c : {Case{7.6f, 10.0f, 3.0f, -1}, Case{7.0f, 10.0f, 3.0f, 0}, Case{7.5f, 10.0f, 100.0f, 0},
                          Case{9.0f, 10.0f, 1.0f, 0}, Case{9.0f, 10.0f, 1.5f, -1}, Case{50.0f, 0.0f, 100.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.live << " of " << c.ceiling << ", group " << c.threat);
        WaveState wave(nullptr, "w", 0);
        wave.addGroup(std::make_unique<FixedGroup>(c.threat, 1));
        EXPECT_EQ(wave.nextGroup({c.live, c.ceiling}), c.next);
    }
    // Strict order: a big group that does not fit holds back a small one.
    WaveState wave(nullptr, "w", 0);
    wave.addGroup(std::make_unique<FixedGroup>(5.0f, 1));
    wave.addGroup(std::make_unique<FixedGroup>(0.5f, 1));
    EXPECT_EQ(wave.nextGroup({8.0f, 10.0f}), -1);
    wave.groups()[0]->remaining = 0;
    EXPECT_EQ(wave.nextGroup({8.0f, 10.0f}), 1);
}

TEST(Waves, PercentWaitsChainFromThePreviousTargetAndAHundredWaitsForTheEnd)
{
    // Without a world nothing is in play: every spawned batch counts as destroyed.
    std::vector<int32_t> spawned;
    WaveState            wave(nullptr, "w", 2);
    for (int i = 0; i < 4; ++i) wave.addGroup(std::make_unique<FixedGroup>(1.0f, 1, &spawned));
    EXPECT_FLOAT_EQ(wave.totalThreat(), 4.0f);

    wave.setTargetPercent(50);
    EXPECT_FLOAT_EQ(wave.targetThreat(), 2.0f);
    wave.setTargetPercent(10); // a pending target keeps its percent
    EXPECT_FLOAT_EQ(wave.targetThreat(), 2.0f);
    EXPECT_FALSE(wave.targetReached());
    EXPECT_TRUE(wave.advance({}, 0.0f));
    EXPECT_FALSE(wave.targetReached());
    EXPECT_TRUE(wave.advance({}, 0.0f));
    EXPECT_TRUE(wave.targetReached());
    EXPECT_EQ(wave.targetPercent(), 0);

    wave.setTargetPercent(50); // half of what is left: 75 % in all
    EXPECT_FLOAT_EQ(wave.targetThreat(), 3.0f);
    EXPECT_FALSE(wave.targetReached());
    wave.advance({}, 0.0f);
    EXPECT_TRUE(wave.targetReached());

    wave.setTargetPercent(100);
    EXPECT_FLOAT_EQ(wave.targetThreat(), 4.0f);
    EXPECT_FALSE(wave.targetReached());
    wave.advance({}, 0.0f);
    EXPECT_TRUE(wave.isDone());
    EXPECT_TRUE(wave.targetReached());
    EXPECT_EQ(spawned, (std::vector<int32_t>{3000, 3001, 3002, 3003})); // wave index 2
    EXPECT_FALSE(wave.advance({}, 0.0f));
}

TEST(Waves, RemainingThreatFollowsHitPointsAndAZeroMaximumCountsFull)
{
    StoreScope store;
    World      w(waveLevel("").data);
    struct Case {
        EntityKind kind;
        int32_t    hp;    // -1: as spawned
        int32_t    maxHp; // -1: as spawned
        float      threat;
    };
    // tank: heavy (3), 20 hit points; grunt: light (1).
    for (const Case& c : {Case{kKindTank, -1, -1, 3.0f}, Case{kKindTank, 7, 21, 1.0f}, Case{kKindTank, 0, 20, 0.0f},
                          Case{kKindGrunt, 2, 4, 0.5f}, Case{kKindGrunt, 0, 0, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << entityKindName(c.kind) << " " << c.hp << "/" << c.maxHp);
        removeEnemies(w.world);
        w.world.entities().update(kStep);
        w.world.spawnEnemy(c.kind, {1400, 470}, 1000, 0);
        Enemy* enemy = enemiesInPlay(w.world).front();
        if (c.hp >= 0) enemy->hitpoints()->hp = c.hp;
        if (c.maxHp >= 0) enemy->hitpoints()->maxHp = c.maxHp;
        EXPECT_NEAR(enemy->remainingThreat(), c.threat, 1e-5f);
        EXPECT_NEAR(w.world.groupThreat(1000), c.threat, 1e-5f);
        EXPECT_NEAR(w.world.groupThreatInRange(1000, 1001), c.threat, 1e-5f);
        EXPECT_FLOAT_EQ(w.world.groupThreat(2000), 0.0f);
    }
}

TEST(Waves, SpeedsSpaceTheGroupsUnlessTheWaveIsNearlyBeaten)
{
    StoreScope store;
    // Normal speed: a second group a second after the first while the first
    // grunt lives; the third at once when the wave's live threat drops below 1.
    World w(waveLevel("script a\nadd [ 1 grunt ] at sp repeat: 3\nwait wave 100\nmax_weight 9\nwait time 100\nend\n").data);
    std::vector<int> spawnSteps;
    size_t           seen = 0;
    for (int step = 1; step <= 200 && spawnSteps.size() < 3; ++step) {
        w.steps(1);
        const std::vector<Enemy*> enemies = enemiesInPlay(w.world);
        if (enemies.size() > seen) {
            spawnSteps.push_back(step);
            for (const Enemy* e : enemies) EXPECT_EQ(e->groupId, 1000);
        }
        seen = enemies.size();
        if (spawnSteps.size() == 2 && step == spawnSteps[1] + 5) {
            removeEnemies(w.world);
            seen = 0;
        }
    }
    ASSERT_EQ(spawnSteps.size(), 3u);
    EXPECT_EQ(spawnSteps[0], 1);
    EXPECT_NEAR(spawnSteps[1], 61, 1);
    EXPECT_EQ(spawnSteps[2], spawnSteps[1] + 6); // the step after the grunts are gone
    const WaveState* wave = w.world.waveNamed("awave");
    EXPECT_FALSE(wave->isDone());
    EXPECT_EQ(w.world.maxWeight(), 0.0f);
    removeEnemies(w.world);
    w.steps(2);
    EXPECT_TRUE(wave->isDone());
    EXPECT_EQ(w.world.maxWeight(), 9.0f); // wait wave 100 passed with the last batch gone

    // Instant: one group per step, on consecutive steps.
    World fast(waveLevel("script a\nspeed instant\nadd [ 1 grunt ] at sp repeat: 3\nwait time 100\nend\n").data);
    for (size_t step = 1; step <= 4; ++step) {
        fast.steps(1);
        EXPECT_EQ(enemiesInPlay(fast.world).size(), std::min<size_t>(step, 3));
    }
    EXPECT_EQ(speedFromName("Fast"), kSpeedNormal);
    EXPECT_EQ(speedFromName("vslow"), kSpeedVerySlow);
    EXPECT_FLOAT_EQ(speedDelay(speedFromName("vfast")), 0.1f);
    EXPECT_FLOAT_EQ(speedDelay(kSpeedVerySlow), 8.0f);
    EXPECT_FLOAT_EQ(speedDelay(6), 0.0f);
}

TEST(Waves, RepeatsCountEveryBatchAndARepeatOfZeroNeverSpawns)
{
    StoreScope store;
    World      w(waveLevel("script a\nspeed instant\nadd [ 1 tank ] at sp repeat: 3\nadd [ 2 grunt ] at sp repeat: 0\n"
                           "wait wave 100\nmax_weight 9\nwait time 100\nend\n").data);
    w.steps(5);
    const WaveState* wave = w.world.waveNamed("awave");
    EXPECT_FLOAT_EQ(wave->totalThreat(), 9.0f);
    std::vector<Enemy*> tanks = enemiesInPlay(w.world);
    ASSERT_EQ(tanks.size(), 3u); // no grunt ever comes
    for (size_t i = 0; i < tanks.size(); ++i) {
        EXPECT_FALSE(wave->isDone());
        tanks[i]->remove();
        w.steps(2);
    }
    EXPECT_TRUE(wave->isDone());
    EXPECT_EQ(w.world.maxWeight(), 9.0f);

    // A wave of only a repeat 0 group is done at once.
    World none(waveLevel("script a\nadd [ 2 grunt ] at sp repeat: 0\nwait wave 100\nmax_weight 9\nend\n").data);
    none.steps(1);
    EXPECT_EQ(none.world.maxWeight(), 9.0f);
    EXPECT_TRUE(enemiesInPlay(none.world).empty());
}

TEST(Waves, EachWaveSpawnsOneGroupAStepAgainstOneReadingOfTheThreat)
{
    StoreScope store;
    // Two waves under a ceiling of 2: both measure 0 in the first step and
    // spawn, together going over the ceiling; then neither spawns again
    // while the four grunts live. Group ids carry the wave index.
    World w(waveLevel("script a\nmax_weight 2\nrun b\nrun c\nwait time 100\nend\n"
                      "script b\nspeed instant\nadd [ 2 grunt ] at sp repeat: 2\nwait time 100\nend\n"
                      "script c\nspeed instant\nadd [ 2 grunt ] at sp repeat: 2\nwait time 100\nend\n").data);
    w.steps(1);
    std::vector<int32_t> ids;
    for (const Enemy* e : enemiesInPlay(w.world)) ids.push_back(e->groupId);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{2000, 2000, 3000, 3000}));
    EXPECT_FLOAT_EQ(w.world.liveWaveThreat(), 4.0f);
    w.steps(30);
    EXPECT_EQ(enemiesInPlay(w.world).size(), 4u);
}

TEST(Waves, KeptTogetherBatchesStayInANarrowBand)
{
    StoreScope store;
    // Two tall, narrow zones 1000 apart, and drones that fly anywhere in
    // them (so that crowding hardly ever steers a try): a loose batch
    // scatters over both zones, a kept-together one stays in the zone its
    // first member took, each further member having ten tries at an even
    // chance.
    auto spread = [](const GameWorld& world) {
        float lo = 1e9f;
        float hi = -1e9f;
        for (const Enemy* e : enemiesInPlay(world)) {
            lo = std::min(lo, e->position.x);
            hi = std::max(hi, e->position.x);
        }
        return hi - lo;
    };
    auto level = [](const char* command) {
        LevelBuilder b = waveLevel(std::string("script a\n") + command +
                                   " [ 3 follow_drone ] at [ left right ]\nwait time 100\nend\n");
        b.solid("spawn_zone", "left", {700, -1500, 100, 2000});
        b.solid("spawn_zone", "right", {1700, -1500, 100, 2000});
        return b;
    };
    float widestLoose = 0.0f;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        seedRandomWith(seed);
        World together(level("add_group").data);
        together.steps(1);
        ASSERT_EQ(enemiesInPlay(together.world).size(), 3u);
        EXPECT_LT(spread(together.world), kKeepTogetherWidth) << "seed " << seed;

        seedRandomWith(seed);
        World loose(level("add").data);
        loose.steps(1);
        widestLoose = std::max(widestLoose, spread(loose.world));
    }
    EXPECT_GT(widestLoose, 900.0f);
}

TEST(Waves, SpawnDelaysRunFromNineToSeventeenSteps)
{
    seedRandomWith(3);
    int lo = 100;
    int hi = 0;
    for (int i = 0; i < 2000; ++i) {
        const int d = randomSpawnDelay();
        lo          = std::min(lo, d);
        hi          = std::max(hi, d);
    }
    EXPECT_EQ(lo, 9);
    EXPECT_EQ(hi, 17);
}

TEST(Waves, SpawnPatternLinesSpreadAcrossTheirDirection)
{
    StoreScope store;
    struct Case {
        int32_t           count;
        float             length;
        float             dir; // in units of pi
        std::vector<Vec2> offsets;
    };
    for (const Case& c : {Case{3, 200.0f, 0.0f, {{0, -100}, {0, 0}, {0, 100}}},
                          Case{2, 100.0f, 0.5f, {{50, 0}, {-50, 0}}},
                          Case{1, 300.0f, 0.0f, {{0, 0}}},
                          Case{0, 300.0f, 0.0f, {}}}) {
        SCOPED_TRACE(testing::Message() << c.count << " points, dir " << c.dir);
        LevelBuilder b = waveLevel(std::string("script a\nspeed instant\nadd_pattern line grunt\nwait time 100\nend\n"));
        PropertyMap& line = b.entity("spawnpattern_line", {1400, 300}, "line");
        line.setInt("count", c.count);
        line.setFloat("length", c.length);
        line.setFloat("dir", c.dir);
        World w(b.data);
        w.steps(1);
        const std::vector<Enemy*> enemies = enemiesInPlay(w.world);
        ASSERT_EQ(enemies.size(), c.offsets.size());
        for (size_t i = 0; i < enemies.size(); ++i) {
            // Ground enemies are put onto the floor when they enter play, so
            // only x is the pattern's; every one waits its own spawn delay.
            EXPECT_NEAR(enemies[i]->position.x, 1400.0f + c.offsets[i].x, 0.01f);
            EXPECT_EQ(enemies[i]->groupId, 1000);
            ASSERT_EQ(enemies[i]->currentActionState(), kEnemySpawning);
            const int32_t delay = static_cast<const EnemyActionSpawn*>(enemies[i]->currentAction())->delay;
            EXPECT_GE(delay, 9);
            EXPECT_LE(delay, 17);
        }
    }
}
