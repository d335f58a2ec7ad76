// The options menu: what it shows for the settings, each change stored in the
// save data at once, the language item in game, the doors to the sub-menus,
// and the save file written only once the player has left the options.

#include "game/morvikApp.h"
#include "game/screens/OptionsMenu.h"
#include "tests/screens/SettingsHarness.h"

using namespace screens_test;

// Holds nothing of its own; the menu stack and the helpers for choosing and reading items come
// from the shared settings fixture.
class OptionsMenuTest : public SettingsTest {};

TEST_F(OptionsMenuTest, ShowsTheSettingsAsTheyAre)
{
    push(createOptionsMenu(false));
    EXPECT_EQ(top()->id(), "m_options");
    EXPECT_EQ(shownOption("tips"), "On");
    EXPECT_EQ(shownOption("sound"), "100%");
    EXPECT_EQ(shownOption("music"), "100%");
    EXPECT_EQ(shownOption("screenshake"), "100%");
    EXPECT_EQ(shownOption("flash"), "On");
    EXPECT_TRUE(topAs<ListMenu>()->scrolling()) << "ten items scroll in a window of eight";

    // The reference is to the live save data. A second menu is built after the changes, so its
    // texts come from the changed values; volume is kept in tenths, so 7 shows as 70%.
    SaveData& save = currentSaveData();
    save.setSoundVolume(7);
    save.setShowTips(false);
    save.setFlashingEffects(false);
    push(createOptionsMenu(false));
    EXPECT_EQ(shownOption("sound"), "70%");
    EXPECT_EQ(shownOption("tips"), "Off");
    EXPECT_EQ(shownOption("flash"), "Off");
}

TEST_F(OptionsMenuTest, EveryChangeReachesTheSaveDataAtOnce)
{
    struct Case {
        const char* key;
        MenuInput   input;
        std::string shown;
        int         stored; // read back through the getter below
    };
    // A fresh save shows 100%, so one step left gives 9 tenths, shown as 90%. The two switches
    // start at On and turn Off in whichever direction they are moved.
    const Case cases[] = {
        {"sound", rightInput(), "0%", 0}, // 100% wraps around
        {"music", leftInput(), "90%", 9},
        {"screenshake", leftInput(), "90%", 9},
        {"tips", leftInput(), "Off", 0},
        {"flash", rightInput(), "Off", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Must come before the push: the menu then opens on default values, and the dirty level
        // checked below comes from this case's change alone.
        currentSaveData() = SaveData();
        push(createOptionsMenu(false));
        select(c.key);
        step(c.input);
        const SaveData& save = currentSaveData();
        // A std::string makes the comparisons below go by text; two const char pointers would be
        // compared by address.
        const std::string key = c.key;
        const int stored = key == "sound" ? save.soundVolume()
                           : key == "music" ? save.musicVolume()
                           : key == "screenshake" ? save.screenshake()
                           : key == "tips" ? int(save.showTips())
                                           : int(save.flashingEffects());
        EXPECT_EQ(shownOption(c.key), c.shown);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(save.dirtyLevel(), 1);
        stack().pop(false);
    }
}

TEST_F(OptionsMenuTest, InGameTheLanguageCannotBeChosen)
{
    push(createOptionsMenu(true));
    EXPECT_FALSE(item("language")->enabled);
    // Display stands right before the language, so one step down would land on the language if it
    // were enabled.
    select("display");
    step(downInput());
    EXPECT_EQ(topAs<ListMenu>()->items()[size_t(topAs<ListMenu>()->selected())].key, "controls_gamepad")
        << "the cursor skips the language and wraps";

    // The same move outside the game does reach the language, which shows that the skip comes from
    // the disabled item and not from the order of the list.
    push(createOptionsMenu(false));
    select("display");
    step(downInput());
    EXPECT_EQ(topAs<ListMenu>()->items()[size_t(topAs<ListMenu>()->selected())].key, "language");
}

TEST_F(OptionsMenuTest, OpensEachSubMenuAndGoesBack)
{
    const std::pair<const char*, const char*> doors[] = {{"controls_gamepad", "m_controls"},
                                                          {"controls_keyboard", "m_key_controls"},
                                                          {"display", "m_display"},
                                                          {"language", "m_language"}};
    // One options menu serves all four doors: each pop uncovers it again for the next choice, and
    // the last one leaves it on top for the back input.
    push(createOptionsMenu(false));
    for (const auto& [key, menu] : doors) {
        choose(key);
        EXPECT_EQ(top()->id(), menu);
        stack().pop(false);
    }
    step(pressed(false, true));
    EXPECT_EQ(top()->id(), "m_splash");
}

class OptionsInGameTest : public GameScreensTest {};

// The deferred save holds a change back while the options are on top, and
// writes it once the player goes back or opens a menu that does not hold it.
TEST_F(OptionsInGameTest, TheSaveFileWaitsUntilTheOptionsAreLeft)
{
    // Both rounds share one app and its save data, so the volume goes from 10 to 9 in the first
    // and from 9 to 8 in the second.
    for (const bool viaDisplay : {false, true}) {
        SCOPED_TRACE(viaDisplay ? "display menu" : "back");
        titleMenus().push(createOptionsMenu(false), false);
        auto* options = dynamic_cast<ListMenu*>(titleMenus().top());
        options->setSelected(options->indexOfItem("sound"));
        MenuInput left = leftInput();
        // The input goes straight to the menu stack; the 30 app steps after it carry no input and
        // only give the deferred save time to write if it wrongly would.
        titleMenus().update(kStep, left);
        step(30);
        EXPECT_EQ(app->saveData().soundVolume(), viaDisplay ? 8 : 9);
        EXPECT_EQ(app->saveData().dirtyLevel(), 1) << "held back while the options are on top";

        if (viaDisplay) {
            options->setSelected(options->indexOfItem("display"));
            titleMenus().update(kStep, pressed(true));
        } else {
            titleMenus().update(kStep, pressed(false, true));
        }
        step();
        EXPECT_EQ(app->saveData().dirtyLevel(), 0) << "written";
        step(40); // the menu change runs out
        // Removes whatever the round left above the main menu, so the second round starts from the
        // same stack as the first.
        titleMenus().popTo("m_mainmenu", false);
    }
}
