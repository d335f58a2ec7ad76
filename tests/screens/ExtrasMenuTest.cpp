// The extras: which cutscenes a save has unlocked, and the main menu's doors to
// the options, the extras and the credits.

#include "game/level/LevelList.h"
#include "game/save/SaveData.h"
#include "game/screens/ExtrasMenu.h"
#include "game/screens/MainMenu.h"
#include "tests/screens/SettingsHarness.h"

using namespace screens_test;

// Adds nothing to SettingsTest; it only gives these cases a suite of their own.
class ExtrasMenuTest : public SettingsTest {};

TEST_F(ExtrasMenuTest, OnlyTheIntroIsOpenInANewGame)
{
    push(createExtrasMenu());
    EXPECT_EQ(top()->id(), "m_extras");
    EXPECT_EQ(item("play1")->label, "Play Intro Cutscene");
    EXPECT_TRUE(item("play1")->enabled);
    for (const char* key : {"play2", "play3", "play4", "play5"}) {
        EXPECT_EQ(item(key)->label, "Locked") << key;
        EXPECT_FALSE(item(key)->enabled) << key;
    }
    // Every row below play1 is disabled, so down has nowhere to land and the selection stays at
    // index 0.
    select("play1");
    step(downInput());
    EXPECT_EQ(topAs<ListMenu>()->selected(), 0) << "the locked rows are skipped";
    step(pressed(false, true));
    EXPECT_EQ(top()->id(), "m_splash");
}

TEST_F(ExtrasMenuTest, AClearedWorldOpensItsCutscene)
{
    SaveData& save = currentSaveData();
    // The loop completes every level of world 0 and no other, so play2 opens while play3 stays
    // shut. The records go in before the menu is created, so an open menu need not notice a new
    // record.
    for (int i = 0; i < levelEntries.levelCount(0); ++i) {
        save.submitLevelRecord(levelEntries.levelId(0, i), LevelRecord::withValues(100, 3, 600, {}, true, ""));
    }
    push(createExtrasMenu());
    EXPECT_EQ(item("play2")->label, "Play Cutscene 2");
    EXPECT_TRUE(item("play2")->enabled);
    EXPECT_FALSE(item("play3")->enabled);
    // The names count from 0 and the rows from 1, so play2 is entry 1.
    EXPECT_EQ(std::string(kExtrasCutsceneNames[1]), "postboss1");
}

TEST_F(ExtrasMenuTest, MainMenuOpensOptionsExtrasAndCredits)
{
    push(createMainMenu());
    const std::pair<const char*, const char*> doors[] = {
        {"options", "m_options"}, {"extras", "m_extras"}, {"credits", "m_credits"}};
    for (const auto& [key, menu] : doors) {
        choose(key);
        EXPECT_EQ(top()->id(), menu);
        // The next key belongs to the main menu, so the opened menu has to go first.
        stack().pop(false);
    }
}
