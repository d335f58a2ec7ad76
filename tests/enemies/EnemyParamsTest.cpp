// The enemy table: the loader's words, numbers and tiles, kinds without a
// column, idle frames out of range, and the shipped table; every kind built
// by its factory from it.

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/AssetStore.h"
#include "engine/core/DataTable.h"
#include "game/enemies/BossEnemy.h"
#include "game/world/ActivationComponent.h"
#include "game/world/HitboxComponent.h"
#include "game/world/TargetableComponent.h"
#include "tests/enemies/EnemyFixture.h"
#include "tests/support/TestSupport.h"

using namespace enemy_test;

namespace {

// Builds a table from inline text: the "##" row names the columns, a "# Name" row opens a section,
// and each other row is a key followed by one cell per column. Whatever the parser prints to
// stdout is captured and dropped to keep the test output readable.
DataTable tableOf(const std::string& text)
{
    DataTable table;
    testing::internal::CaptureStdout();
    table.loadFromText(text);
    testing::internal::GetCapturedStdout();
    return table;
}

using EnemyFactory = std::function<Entity*(GameWorld*, Vec2)>;

// Pairs a kind with the function that builds it, so one loop can check them all.
struct FactoryCase {
    EntityKind   kind;
    EnemyFactory make;
};

// Factories that take more than a world and a position are wrapped in lambdas that fix the extra
// argument. A new enemy kind needs a row here, since the building test compares this array's size
// with kEnemyKinds.
const FactoryCase kFactories[] = {
    {kKindGrunt, createGruntEnemy},
    {kKindBigGrunt, createBigGruntEnemy},
    {kKindBlaster, createBlasterEnemy},
    {kKindFlamethrower, createFlamethrowerEnemy},
    {kKindDashDrone, createDashDroneEnemy},
    {kKindFollowDrone, [](GameWorld* w, Vec2 p) { return createFollowDroneEnemy(w, p, false); }},
    {kKindTank, createTankEnemy},
    {kKindRocket, [](GameWorld* w, Vec2 p) { return createRocketEnemy(w, p, {1, 0}); }},
    {kKindBlasterDrone, createBlasterDroneEnemy},
    {kKindRolly, createRollyEnemy},
    {kKindSmasher, createSmasherEnemy},
    {kKindMoonwalker, createMoonwalkerEnemy},
    {kKindDriller, createDrillerEnemy},
    {kKindCharger, createChargerEnemy},
    {kKindPokey, createPokeyEnemy},
    {kKindTurrethead, createTurretheadEnemy},
    {kKindDasher, createDasherEnemy},
    {kKindHBeam, createHBeamEnemy},
    {kKindBoss, [](GameWorld* w, Vec2 p) { return createBossEnemy(w, p, 0); }},
};

} // namespace

TEST(EnemyParams, WordsNumbersAndTilesReadAsTheTableMeans)
{
    // The two columns carry different edge cases in the same rows, so one table covers both the
    // accepted and the rejected form of a value.
    const DataTable table =
        tableOf("##,grunt,tank\n# EnemyInfo\nwidth,48.9,1e30\nheight,-5,80\nflying,2,1\nhp,3,3\n"
                "dmgOnTouch,major,Default\nweight,medium,giant\n# AgentInfo\nviewType,omni,cone\n"
                "viewConeSpan,0.5,1\n# WalkingInfo\nidleFramesMin,5,5\nidleFramesMax,9,9\nmoveDistanceMin,2,1\n"
                "moveSpeed,33.5,1\n# JumpInfo\njumpHeight,1.5,0\n");
    // Equal idle bounds such as 5,5 make the loader log a correction, which is expected here and
    // would only clutter the output.
    testing::internal::CaptureStderr();
    const EnemyParams grunt = loadEnemyParams(table, kKindGrunt);
    const EnemyParams tank = loadEnemyParams(table, kKindTank);
    testing::internal::GetCapturedStderr();
    // Width and height are taken as a pair: the cell 48.9 would be usable alone, but the height of
    // -5 rejects both.
    EXPECT_EQ(grunt.width, 40); // a height below 1 keeps the fallback box
    EXPECT_FALSE(grunt.flying); // only 1 means flying
    EXPECT_TRUE(tank.flying);
    EXPECT_EQ(tank.width, INT32_MAX); // saturated, not undefined
    EXPECT_EQ(grunt.dmgOnTouch, 4);   // "major" is 4, not 3
    EXPECT_EQ(tank.dmgOnTouch, 0);    // words are exact
    EXPECT_EQ(grunt.weight, 1);
    EXPECT_EQ(tank.weight, 0);
    EXPECT_EQ(grunt.sightMask, 0); // omni sees through solids
    EXPECT_EQ(tank.sightMask, 9);
    EXPECT_EQ(grunt.groundMask, 11);
    // The cell counts in units of pi: 0.5 becomes 0.5 * 3.1415927 = 1.5707963 radians.
    EXPECT_NEAR(grunt.viewConeSpan, 1.5707963f, 1e-5f);
    // One tile is 40 world units, so 2 tiles give 80 here and a jump of 1.5 tiles gives 60 below.
    EXPECT_FLOAT_EQ(grunt.moveDistanceMin, 80.0f); // walking and jump distances are tiles
    EXPECT_FLOAT_EQ(grunt.jumpHeight, 60.0f);
    EXPECT_FLOAT_EQ(grunt.moveSpeed, 33.5f); // speeds as written
    EXPECT_EQ(dmgOnTouchFromName("flying"), 1);
    EXPECT_EQ(dmgOnTouchFromName("default"), 2);
    EXPECT_EQ(viewTypeFromName("cone"), kViewCone);
    EXPECT_EQ(weightFromName("boss"), kWeightBoss);
    // Weights 0 to 3 have threats of their own; -1 and 9 lie outside that range on either side and
    // get the light weight's 1.0.
    for (auto [weight, threat] : {std::pair{0, 1.0f}, {1, 1.25f}, {2, 3.0f}, {3, 8.0f}, {-1, 1.0f}, {9, 1.0f}})
        EXPECT_FLOAT_EQ(threatOfWeight(weight), threat) << weight;
}

TEST(EnemyParams, AKindMissingFromTheTableGetsASmallLightFallbackOnce)
{
    const DataTable table = tableOf("##,grunt\n# EnemyInfo\nwidth,48\nheight,80\nhp,4\nweight,heavy\n");
    testing::internal::CaptureStderr();
    // Two loads of the same absent kind: both must return usable fallback values, but only the
    // first may log.
    const EnemyParams first = loadEnemyParams(table, kKindHBeam);
    const EnemyParams second = loadEnemyParams(table, kKindHBeam);
    const std::string log = testing::internal::GetCapturedStderr();
    for (const EnemyParams& p : {first, second}) {
        EXPECT_GT(p.width, 0);
        EXPECT_GT(p.height, 0);
        EXPECT_LE(p.width, 48);
        EXPECT_EQ(p.weight, kWeightLight);
        EXPECT_GT(p.hp, 0);
        EXPECT_GE(p.idleFramesMin, 1);
        EXPECT_GT(p.idleFramesMax, p.idleFramesMin);
    }
    EXPECT_EQ(testing_support::occurrences(log, "hbeam"), 1u) << log;
    testing::internal::CaptureStderr();
    // The same table still serves the kind it does have, so the fallback is decided per kind. The
    // capture swallows the idle frames message, as this table has no WalkingInfo section.
    EXPECT_EQ(loadEnemyParams(table, kKindGrunt).weight, kWeightHeavy);
    testing::internal::GetCapturedStderr();
}

// A table file that is missing says so, and each kind looked up in it names
// the file by the path it was read from.
TEST(EnemyParams, AMissingTableIsNamedByItsPath)
{
    testing_support::TempDir dir;
    // Only the path is made, never the file, so load() meets a missing file inside a directory
    // that exists.
    const std::string        path = dir.file("enemy.dat");
    DataTable                table;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    table.load(path);
    // The test above uses another kind, so its once-only log line cannot have used up the one
    // expected here.
    const EnemyParams pokey = loadEnemyParams(table, kKindPokey);
    const std::string log = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(pokey.weight, kWeightLight);
    EXPECT_NE(log.find("Data table " + path + " is missing"), std::string::npos) << log;
    EXPECT_NE(log.find("Enemy table " + path + ": no column \"pokey\""), std::string::npos) << log;
}

// An idle of no frames never ends, one of a single frame ends as it starts,
// and the draw needs max above min: the loader makes a broken pair a wait that
// lasts (at least 5 frames) and says so.
TEST(EnemyParams, IdleFramesOutOfRangeAreRaisedWithALogLine)
{
    // The expected pairs follow two rules: min is raised to at least 5, then a max not above min
    // becomes min + 15. So 1,1 gives 5,20 and 30,20 gives 30,45. At the top of the range adding 15
    // would overflow, so max stays at 2147483647 and min drops one below it.
    struct Case {
        const char* cells; // idleFramesMin, idleFramesMax
        int32_t     min, max;
    } cases[] = {
        {"0,0", 5, 20},   {"5,5", 5, 20},   {"-3,40", 5, 40}, {"30,90", 30, 90},
        {"1,1", 5, 20},   {"30,20", 30, 45}, {"2147483647,0", 2147483646, 2147483647},
    };
    for (const Case& c : cases) {
        const std::string row(c.cells);
        // Splits the pair at its comma into two rows: "30,90" becomes idleFramesMin,30 and
        // idleFramesMax,90.
        const DataTable   table = tableOf("##,grunt\n# EnemyInfo\nwidth,48\nheight,80\n# WalkingInfo\nidleFramesMin," +
                                          row.substr(0, row.find(',')) + "\nidleFramesMax," +
                                          row.substr(row.find(',') + 1) + "\n");
        testing::internal::CaptureStderr();
        const EnemyParams p = loadEnemyParams(table, kKindGrunt);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(p.idleFramesMin, c.min) << c.cells;
        EXPECT_EQ(p.idleFramesMax, c.max) << c.cells;
        // Compares two truths: the log must mention idleFrames for each corrected pair and stay
        // silent for 30,90, the only valid one.
        EXPECT_EQ(log.find("idleFrames") != std::string::npos, row != "30,90") << c.cells << ": " << log;
    }
    // A missing column of the section reads as 0 and is raised the same way.
    const DataTable table = tableOf("##,grunt\n# EnemyInfo\nwidth,48\nheight,80\n");
    testing::internal::CaptureStderr();
    const EnemyParams p = loadEnemyParams(table, kKindGrunt);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.idleFramesMin, 5);
    EXPECT_EQ(p.idleFramesMax, 20);
}

TEST_F(EnemyTest, TheShippedTableHasEveryKeyOfEveryKindInRange)
{
    const DataTable&  table = sample().store().enemyTable();
    // Each row is a section name followed by its keys. A nullptr ends the shorter rows;
    // WalkingInfo fills all eight places, so the loop below also needs its bound of 8.
    const char* const sections[][8] = {
        {"EnemyInfo", "width", "height", "flying", "hp", "dmgOnTouch", "weight", nullptr},
        {"AgentInfo", "viewType", "viewDistance", "viewNearRadius", "viewConeSpan", nullptr},
        {"WalkingInfo", "idleFramesMin", "idleFramesMax", "moveSpeed", "moveBackSpeed", "moveDistanceMin",
         "moveDistanceMax", "minTargetDistance"},
        {"JumpInfo", "jumpHeight", "startupFrames", "jumpFrames", "fallDistance", nullptr},
    };
    for (EntityKind kind : kEnemyKinds) {
        const std::string column = entityKindName(kind);
        // Stops the test here, because without the column the later checks would be looking at
        // fallback values.
        ASSERT_TRUE(enemyTableHasColumn(table, column)) << column;
        for (const auto& section : sections)
            for (int i = 1; i < 8 && section[i]; ++i)
                EXPECT_FALSE(table.cell(column, section[0], section[i]).empty()) << column << " " << section[i];
        // These words are matched exactly, so a stray space would turn a valid word into an
        // unknown one, which reads as 0.
        for (const char* word : {"dmgOnTouch", "weight"})
            EXPECT_EQ(table.cell(column, "EnemyInfo", word).find(' '), std::string::npos) << column;
        const EnemyParams p = loadEnemyParams(kind);
        EXPECT_GE(p.idleFramesMin, 1) << column;
        EXPECT_GT(p.idleFramesMax, p.idleFramesMin) << column;
        EXPECT_GE(p.jumpFrames, 1) << column;
        EXPECT_GT(p.hp, 0) << column;
        EXPECT_LE(p.moveDistanceMin, p.moveDistanceMax) << column;
    }
    // The three built kinds: grunts and blasters stand taller than the
    // player's 72, the big grunt is the medium one of them.
    for (EntityKind kind : {kKindGrunt, kKindBigGrunt, kKindBlaster}) {
        const EnemyParams p = loadEnemyParams(kind);
        EXPECT_GT(p.height, 72) << entityKindName(kind);
        EXPECT_GE(p.width, 36) << entityKindName(kind);
        EXPECT_EQ(p.weight, kind == kKindBigGrunt ? kWeightMedium : kWeightLight) << entityKindName(kind);
    }
}

TEST_F(EnemyTest, EveryEnemyKindBuildsFromTheEnemyTable)
{
    // Catches a kind added to the game without a factory row above; the loop alone would pass over
    // it silently.
    ASSERT_EQ(std::size(kFactories), std::size(kEnemyKinds));
    const DataTable& table = sample().store().enemyTable();
    for (const FactoryCase& f : kFactories) {
        const std::string      name = entityKindName(f.kind);
        // The enemy is never added to the world's list, so this pointer owns it and deletes it at
        // the end of each pass, while the world it refers to still exists.
        std::unique_ptr<Enemy> e(asEnemy(f.make(world.get(), {0, 0})));
        ASSERT_TRUE(e) << name;
        EXPECT_EQ(e->typeId(), f.kind) << name;
        // Expected values are read straight from the table cells, not through loadEnemyParams(),
        // so a loader error cannot hide by appearing on both sides.
        EXPECT_FLOAT_EQ(e->width, table.floatCell(name, "EnemyInfo", "width")) << name;
        EXPECT_FLOAT_EQ(e->height, table.floatCell(name, "EnemyInfo", "height")) << name;
        // The boss's hit points come from its index, not the table.
        EXPECT_EQ(e->hitpoints()->hp, f.kind == kKindBoss ? kBossInfo[0].hp : table.intCell(name, "EnemyInfo", "hp"))
            << name;
        const bool flying = table.intCell(name, "EnemyInfo", "flying") == 1;
        // As bits, 11 is 1 + 2 + 8 and 9 is 1 + 8: flyers lack the 2 that walkers have, and the
        // boss keeps only the 1.
        EXPECT_EQ(e->solidMask(), f.kind == kKindBoss ? 1 : (flying ? 9 : 11)) << name;
        EXPECT_TRUE(e->countsForCombo());
        auto* activation = static_cast<ActivationComponent*>(e->getComponent(kComponentActivation));
        ASSERT_TRUE(activation) << name;
        EXPECT_EQ(activation->activateMode, 3);
        EXPECT_EQ(activation->deactivateMode, 0);
        EXPECT_EQ(e->hitbox()->targetMask, kCategoryPlayer);
        EXPECT_EQ(e->hitbox()->attackerMask, kCategoryPlayer | kCategoryProjectile);
        EXPECT_EQ(e->hitbox()->priority, 2);
        auto* target = static_cast<TargetableComponent*>(e->getComponent(kComponentTargetable));
        ASSERT_TRUE(target);
        // Flyers are easier to target: a longer side of 80 gives size 240, against 80 for a
        // walker.
        EXPECT_FLOAT_EQ(target->size, e->longerSide() * (flying ? 3.0f : 1.0f)) << name;
        EXPECT_TRUE(e->skeleton) << name;
        EXPECT_FLOAT_EQ(threatOfWeight(e->params().weight), e->threat());
        // The dasher and the moonwalker set boxes of their own (their groups test
        // them); the boss's six more follow its bones.
        if (f.kind != kKindDasher && f.kind != kKindMoonwalker) {
            // An assertion that stops the test, since the next line indexes the first box.
            ASSERT_EQ(e->boxes.size(), f.kind == kKindBoss ? 7u : 1u) << name;
            EXPECT_TRUE(e->boxes[0].attack && e->boxes[0].body && !e->boxes[0].guard);
        }
        // A factory queues no action: the enemy stays inactive until something activates it or an
        // update makes it choose.
        EXPECT_EQ(e->currentActionState(), kEnemyInactive);
        EXPECT_TRUE(e->armourUp);
    }
}
