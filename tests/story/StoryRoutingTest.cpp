// Where the story scenes enter the flow: talkies before boss levels, cutscenes
// after them, which cutscenes the extras may replay, and the one-liners.

#include <gtest/gtest.h>

#include "game/level/LevelList.h"
#include "game/save/SaveData.h"
#include "game/story/StoryRouting.h"
#include "game/text/Language.h"

namespace {

// The same values go in for each level, so the steps of a test differ only in which ids have a
// record.
void complete(SaveData& save, const std::string& levelId)
{
    save.submitLevelRecord(levelId, LevelRecord::withValues(1000, 2, 600, {}, true, ""));
}

TEST(StoryRouting, BossLevelsHaveATalkieBeforeAndACutsceneAfter)
{
    // An empty string means no scene. The fourth boss leads to "outro" instead of a "postboss4",
    // and near misses in case, spacing or length match nothing.
    const struct {
        const char* level;
        const char* talkie;
        const char* cutscene;
    } cases[] = {
        {"1_boss", "preboss1", "postboss1"}, {"2_boss", "preboss2", "postboss2"},
        {"3_boss", "preboss3", "postboss3"}, {"4_boss", "preboss4", "outro"},
        {"1_4", "", ""},                     {"0_tutorial", "", ""},
        {"", "", ""},                        {"1_BOSS", "", ""},
        {"1_boss ", "", ""},                 {"5_boss", "", ""},
        {"4_bos", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(talkieBeforeLevel(c.level), c.talkie) << "'" << c.level << "'";
        EXPECT_EQ(cutsceneAfterLevel(c.level), c.cutscene) << "'" << c.level << "'";
    }
}

TEST(StoryRouting, CutscenesUnlockWithTheirWholeWorld)
{
    // The level list is global, so the test fills it itself and does not depend on an earlier test
    // having done so.
    chooseLanguage("en");
    levelEntries.build();
    SaveData save;
    // On a fresh save only the exact name "intro" is open; its variants in case and spacing stay
    // locked like unknown names.
    for (const char* name : {"intro", "postboss1", "postboss2", "postboss3", "outro", "Intro", "intro ", ""}) {
        EXPECT_EQ(isCutsceneUnlocked(save, name), std::string(name) == "intro") << "fresh save: " << name;
    }

    // The first world without its tutorial stays locked.
    for (const char* id : {"1_1", "1_2", "1_3", "1_4", "1_boss"}) complete(save, id);
    // Five levels are recorded, the boss among them, but 0_tutorial counts as part of the first
    // world.
    EXPECT_FALSE(isCutsceneUnlocked(save, "postboss1"));
    complete(save, "0_tutorial");
    EXPECT_TRUE(isCutsceneUnlocked(save, "postboss1"));
    EXPECT_FALSE(isCutsceneUnlocked(save, "postboss2"));

    // A later world opens its own cutscene only; the ending needs all of Downtown.
    for (const char* id : {"4_1", "4_2", "4_3", "4_4"}) complete(save, id);
    // Four of the five levels are not enough, and the missing one is the boss itself.
    EXPECT_FALSE(isCutsceneUnlocked(save, "outro"));
    complete(save, "4_boss");
    EXPECT_TRUE(isCutsceneUnlocked(save, "outro"));
    EXPECT_FALSE(isCutsceneUnlocked(save, "postboss3"));
    EXPECT_FALSE(isCutsceneUnlocked(save, "Outro"));
    // No such cutscene exists, so finishing world 4 does not open it.
    EXPECT_FALSE(isCutsceneUnlocked(save, "postboss4"));

    // Without a save argument the running game's save data decides.
    setCurrentSaveData(&save);
    EXPECT_TRUE(isCutsceneUnlocked("postboss1"));
    EXPECT_FALSE(isCutsceneUnlocked("postboss2"));
    // The global pointer refers to a local save, so it must be cleared before the test returns.
    setCurrentSaveData(nullptr);
}

TEST(StoryRouting, EachLevelFindsItsOwnOneLiner)
{
    // 2_3 is ninth in play order, and the ids start at 289, so its text is 289 + 8 = 297.
    const TalkieLine line = findLevelOneLiner("2_3");
    EXPECT_EQ(line.textId, 297);
    EXPECT_EQ(line.actors[0], TalkieActor("dodov", "confident"));
    EXPECT_EQ(line.actors[1].name, "2_3");

    // The expected id advances once per level even after a failed check, so one wrong entry does
    // not shift the levels behind it.
    int textId = 289;
    for (const std::string& id : levelIdsInPlayOrder()) {
        const TalkieLine found = findLevelOneLiner(id);
        EXPECT_EQ(found.textId, textId++) << id;
        EXPECT_EQ(found.actors[1].name, id);
    }
    // An unknown id gives the default line, not an error.
    for (const char* id : {"", "5_1", "2_3 ", "0_Tutorial"}) EXPECT_EQ(findLevelOneLiner(id), TalkieLine()) << id;
}

} // namespace
