// The level list: ids and titles in the current language, and which levels open.

#include <gtest/gtest.h>

#include "game/level/LevelList.h"
#include "game/save/SaveData.h"
#include "game/text/Language.h"
#include "game/text/TextLookup.h"

namespace {

// Stores a finished level's record under its id. The unlock tests below rest on such a record
// counting as completed.
void complete(SaveData& save, const std::string& id)
{
    LevelRecord record = LevelRecord::withValues(1000, 2, 600, {}, true, "");
    save.submitLevelRecord(id, record);
}

} // namespace

TEST(LevelList, HoldsTwentyOneLevelsInFourWorlds)
{
    chooseLanguage("en");
    LevelList list;
    list.build();
    // The first world holds the tutorial besides its five levels: 6 + 3 * 5 = 21.
    EXPECT_EQ(list.levelCount(0), 6);
    for (int w = 1; w < 4; ++w) EXPECT_EQ(list.levelCount(w), 5);
    EXPECT_EQ(list.levelId(0, 0), "0_tutorial");
    // Indices count from zero while ids and titles count worlds from one, so world index 3 holds
    // "4_boss" and "3_boss" is found at world index 2.
    EXPECT_EQ(list.levelId(3, 4), "4_boss");
    int32_t world = -1, index = -1;
    EXPECT_TRUE(list.find("3_boss", world, index));
    EXPECT_EQ(world, 2);
    EXPECT_EQ(index, 4);
    EXPECT_FALSE(list.find("5_1", world, index));
    EXPECT_EQ(list.levelName(1, 2), getTextWith2Args(86, "2", "3"));
    EXPECT_EQ(list.levelTitleKey(0, 0), getTextWith1Arg(88, "1"));
    EXPECT_EQ(list.levelName(2, 4), getTextWith1Arg(87, "3"));
}

TEST(LevelList, TitlesFollowTheLanguage)
{
    LevelList list;
    chooseLanguage("en");
    list.build();
    const std::string english = list.levelName(0, 1);
    chooseLanguage("ru");
    list.build();
    // The tutorial takes index 0 of the first world, so index 1 is titled level 1 there; in the
    // second world index 2 is level 3.
    EXPECT_EQ(list.levelName(0, 1), getTextWith2Args(86, "1", "1"));
    EXPECT_NE(list.levelName(0, 1), english);
    // The chosen language outlives the test, so English is put back for those that follow.
    chooseLanguage("en");
}

TEST(LevelList, LevelsOpenOneAfterAnotherAndWorldsWhenThePreviousIsDone)
{
    chooseLanguage("en");
    LevelList list;
    list.build();
    SaveData save;
    EXPECT_TRUE(list.isUnlocked(save, 0, 0));
    EXPECT_FALSE(list.isUnlocked(save, 0, 1));
    EXPECT_FALSE(list.isUnlocked(save, 1, 0));

    complete(save, "0_tutorial");
    EXPECT_TRUE(list.isUnlocked(save, 0, 1));
    EXPECT_FALSE(list.isUnlocked(save, 0, 2));

    // This submits the tutorial a second time, and a repeated record must leave it completed.
    for (int i = 0; i < list.levelCount(0); ++i) complete(save, list.levelId(0, i));
    EXPECT_TRUE(list.isWorldComplete(save, 0));
    EXPECT_TRUE(list.isUnlocked(save, 1, 0));
    EXPECT_FALSE(list.isUnlocked(save, 1, 1));
    EXPECT_FALSE(list.isUnlocked(save, 2, 0));
    // An open level is not a completed one.
    EXPECT_EQ(list.completedCount(save, 1), 0);
}
