// The sample data the world asks for by names it builds at run time: grading
// images by world, the grunt's world skins, the worlds' solid colours, the
// tutorial arrow, and the enemy table with every key of every kind.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/DataTable.h"
#include "engine/core/Files.h"
#include "engine/render/RenderDevice.h"
#include "game/enemies/EnemyParams.h"
#include "game/world/EntityDrawing.h"
#include "platform/skeleton/SkeletonData.h"
#include "tests/support/AssetFixtures.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

// Loads the sample assets and the enemy table and checks that what the game looks up by composed
// names is there. The first test asks the store for regions, skeletons, skins and palette colours.
// The second reads raw table cells for every enemy kind, then turns the same column into
// EnemyParams and checks the ranges of the results. Most messages carry the name that was looked
// up, so a failure inside a loop points at the missing entry.
TEST(SampleWorldData, NamesBuiltAtRunTimeExist)
{
    asset_fixtures::SampleStoreScope scope;
    AssetStore&                      store = scope.store();

    for (const char* name : gradingTextureNames) EXPECT_TRUE(store.hasRegion(name)) << name;
    EXPECT_TRUE(store.hasRegion(noGradingTextureName));
    EXPECT_TRUE(store.hasRegion("hud_tutorial_arrow"));
    ASSERT_TRUE(store.skeletonData("dodov"));
    const skel::SkeletonData* grunt = store.skeletonData("grunt");
    // The skins below are looked up through this pointer, so a missing skeleton has to end the
    // test here.
    ASSERT_TRUE(grunt);
    for (const char* skin : worldSkinNames) EXPECT_TRUE(grunt->findSkin(skin)) << skin;
    for (int world = 0; world < 4; ++world) {
        // Palettes are indexed from 0, while the failure message counts worlds from 1.
        EXPECT_EQ(store.worldPalette(world).colourCount("solid"), 4) << "world " << world + 1;
        for (int i = 1; i <= 4; ++i) EXPECT_TRUE(store.hasRegion("grunt_body_w" + std::to_string(i)));
    }
    ASSERT_TRUE(store.spriteShader());
}

TEST(SampleWorldData, EnemyTableGivesEveryKindEveryKey)
{
    DataTable table;
    // Whatever load prints is captured and dropped to keep the test output readable. The capture
    // has to be closed by the matching Get call before another one can start.
    testing::internal::CaptureStdout();
    table.load(sourceDir() + "/data/enemy.dat");
    testing::internal::GetCapturedStdout();
    struct Section {
        const char*              name;
        std::vector<std::string> keys;
    };
    const Section sections[] = {
        {"EnemyInfo", {"width", "height", "flying", "hp", "dmgOnTouch", "weight"}},
        {"AgentInfo", {"viewType", "viewDistance", "viewNearRadius", "viewConeSpan"}},
        {"WalkingInfo",
         {"idleFramesMin", "idleFramesMax", "moveSpeed", "moveBackSpeed", "moveDistanceMin", "moveDistanceMax",
          "minTargetDistance"}},
        {"JumpInfo", {"jumpHeight", "startupFrames", "jumpFrames", "fallDistance"}},
    };
    const std::vector<std::string> touchWords = {"none", "flying", "default", "major"};
    const std::vector<std::string> weightWords = {"light", "medium", "heavy", "boss"};
    const std::vector<std::string> viewWords = {"bounds", "omni", "cone"};
    auto isOneOf = [](const std::vector<std::string>& words, const std::string& w) {
        return std::find(words.begin(), words.end(), w) != words.end();
    };
    for (EntityKind kind : kEnemyKinds) {
        const std::string column = entityKindName(kind);
        // A missing column ends the test at once, instead of reporting a failure for each of its
        // 21 keys.
        ASSERT_TRUE(enemyTableHasColumn(table, column)) << column;
        for (const Section& s : sections) {
            for (const std::string& key : s.keys) {
                const std::string cell = table.cell(column, s.name, key);
                EXPECT_FALSE(cell.empty()) << column << " " << key;
                // A cell must be a single word: a space anywhere in it fails, even when the cell
                // is otherwise filled.
                EXPECT_EQ(cell.find(' '), std::string::npos) << column << " " << key;
            }
        }
        EXPECT_TRUE(isOneOf(touchWords, table.cell(column, "EnemyInfo", "dmgOnTouch"))) << column;
        EXPECT_TRUE(isOneOf(weightWords, table.cell(column, "EnemyInfo", "weight"))) << column;
        EXPECT_TRUE(isOneOf(viewWords, table.cell(column, "AgentInfo", "viewType"))) << column;

        // The checks above look at the text of the cells; from here on the parsed numbers of the
        // same column are checked.
        const EnemyParams p = loadEnemyParams(table, kind);
        EXPECT_GT(p.width, 0) << column;
        EXPECT_GT(p.height, 0) << column;
        EXPECT_GT(p.hp, 0) << column;
        EXPECT_GE(p.idleFramesMin, 1) << column;
        // The comparison is strict: with a minimum of 1 the maximum has to be at least 2.
        EXPECT_LT(p.idleFramesMin, p.idleFramesMax) << column;
        EXPECT_GE(p.jumpFrames, 1) << column;
        // Comparing the two truth values checks both directions: these kinds must fly and no other
        // kind may.
        EXPECT_EQ(p.flying, column.find("drone") != std::string::npos || column == "rocket" || column == "driller")
            << column;
        // 3 is the position of "boss" in weightWords counted from 0, and only the boss column may
        // have it.
        EXPECT_EQ(p.weight == 3, column == "boss") << column;
    }
}
