// The display menu (nothing applied or stored before apply, the size lists for
// windowed and fullscreen, windowed sizes that fit the monitor's work area) and the language menu (its own order, fonts and
// mark, and the switch that rebuilds the title's menus at once).

#include "engine/assets/AssetStore.h"
#include "game/level/LevelList.h"
#include "game/screens/DisplayMenu.h"
#include "game/screens/LanguageMenu.h"
#include "game/screens/OptionsMenu.h"
#include "game/text/Language.h"
#include "game/text/TextLookup.h"
#include "tests/screens/SettingsHarness.h"

using namespace screens_test;

class DisplayMenuTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        DisplayHooks hooks;
        // The hooks stand in for the window system. They read the fixture's members when called,
        // so a test sets current, monitorKnown or workArea first and then opens the menu or takes
        // the step that needs them.
        hooks.currentMode = [this] { return current; };
        // Records the mode instead of changing a window, so the size of applied tells how often a
        // mode was applied.
        hooks.applyMode = [this](const DisplayMode& mode) { applied.push_back(mode); };
        hooks.monitorMode = [this](int32_t& w, int32_t& h) {
            if (!monitorKnown) return false;
            w = 2560;
            h = 1440;
            return true;
        };
        hooks.workArea = [this](int32_t& w, int32_t& h) {
            if (workArea.x <= 0) return false;
            w = workArea.x;
            h = workArea.y;
            return true;
        };
        setDisplayHooks(hooks);
    }
    void TearDown() override
    {
        // The hooks capture this fixture and have to be gone before it is destroyed.
        setDisplayHooks({});
        SettingsTest::TearDown();
    }
    std::vector<std::string> sizes() { return item("resolution")->options; }

    DisplayMode              current{1600, 900, false};
    bool                     monitorKnown = true;
    Vec2i                    workArea{2560, 1400}; // x 0: unknown
    std::vector<DisplayMode> applied;
};

TEST_F(DisplayMenuTest, OpensOnTheWindowsMode)
{
    struct Case {
        DisplayMode mode;
        const char* fullscreen;
        const char* size;
        bool        sizeEnabled;
    };
    // The work area of 2560 x 1400 has room for the four windowed sizes. A fullscreen mode shows
    // the monitor's size with the row disabled, and a windowed size that is not in the list falls
    // back to the first entry.
    const Case cases[] = {
        {{1600, 900, false}, "Off", "1600x900", true},
        {{2560, 1440, true}, "On", "2560x1440", false},
        {{1000, 700, false}, "Off", "1280x720", true}, // a saved size that is none of the four
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.label());
        current = c.mode;
        push(createDisplayMenu());
        EXPECT_EQ(shownOption("fullscreen"), c.fullscreen);
        EXPECT_EQ(shownOption("resolution"), c.size);
        EXPECT_EQ(item("resolution")->enabled, c.sizeEnabled);
        // Each case needs a newly opened menu, because the rows are filled from the current mode
        // on opening.
        stack().pop(false);
    }
}

TEST_F(DisplayMenuTest, FullscreenOffersTheMonitorsSizeAndWindowedTheFour)
{
    push(createDisplayMenu());
    select("resolution");
    // One step right of the current 1600x900. This choice is meant to be lost below, when
    // fullscreen goes on and off again.
    step(rightInput());
    EXPECT_EQ(shownOption("resolution"), "1920x1080");
    select("fullscreen");
    step(rightInput());
    EXPECT_EQ(sizes(), (std::vector<std::string>{"2560x1440"}));
    EXPECT_FALSE(item("resolution")->enabled);
    step(leftInput());
    EXPECT_EQ(sizes(), (std::vector<std::string>{"1280x720", "1440x810", "1600x900", "1920x1080"}));
    EXPECT_EQ(shownOption("resolution"), "1280x720") << "turning fullscreen off starts from the smallest";
    EXPECT_TRUE(item("resolution")->enabled);

    // The cursor is still on the fullscreen row, so the next step right turns it on again, this
    // time without a monitor size to offer.
    monitorKnown = false;
    step(rightInput());
    EXPECT_FALSE(item("resolution")->enabled) << "an unknown monitor only disables the sizes";
    EXPECT_EQ(sizes().size(), 4u);
    choose("apply");
    ASSERT_EQ(applied.size(), 1u);
    // With no monitor size known, the mode applied is the windowed size that was showing,
    // 1280x720, with fullscreen on.
    EXPECT_EQ(applied[0], DisplayMode(1280, 720, true));
}

// A window larger than the work area opens cropped and is saved so: the
// windowed sizes are those that fit, or on a small screen the largest 16:9
// window that does.
TEST_F(DisplayMenuTest, WindowedSizesFitTheMonitorsWorkArea)
{
    struct Case {
        Vec2i                    area;
        std::vector<std::string> sizes;
    };
    // Both sides have to fit. In 1920 x 1040 the 1080 lines are too many and 1600x900 is the
    // largest left. In 1024 x 738 none of the four fits, so the width gives 1024 * 9 / 16 = 576.
    // In 600 x 300 the height would give about 533x300, but 640x360 is expected, a lower limit
    // that holds even where the area is smaller.
    const Case cases[] = {
        {{1920, 1040}, {"1280x720", "1440x810", "1600x900"}}, // a task bar under a 1080p screen
        {{1600, 860}, {"1280x720", "1440x810"}},
        {{1024, 738}, {"1024x576"}},
        {{600, 300}, {"640x360"}},
        {{0, 0}, {"1280x720", "1440x810", "1600x900", "1920x1080"}}, // unknown: all of them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area.x) + "x" + std::to_string(c.area.y));
        workArea = c.area;
        push(createDisplayMenu());
        EXPECT_EQ(sizes(), c.sizes);
        stack().pop(false);
    }

    // The 1920 x 1080 window a 1024 x 768 screen cropped is put right by apply.
    current = DisplayMode(1920, 1080, false);
    workArea = {1024, 738};
    push(createDisplayMenu());
    // The current 1920x1080 is not in the list, which here holds a single fitted size, so that one
    // is shown and then applied and stored.
    EXPECT_EQ(shownOption("resolution"), "1024x576");
    choose("apply");
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], DisplayMode(1024, 576, false));
    EXPECT_EQ(currentSaveData().screenWidth(), 1024);
}

TEST_F(DisplayMenuTest, OnlyApplyChangesAndStoresTheMode)
{
    push(createDisplayMenu());
    select("resolution");
    step(rightInput());
    // Back leaves the menu with a changed size on show; neither the hooks nor the save may have
    // heard of it.
    step(pressed(false, true));
    EXPECT_EQ(top()->id(), "m_splash");
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(currentSaveData().dirtyLevel(), 0);

    push(createDisplayMenu());
    select("fullscreen");
    step(rightInput());
    choose("apply");
    EXPECT_EQ(top()->id(), "m_splash");
    ASSERT_EQ(applied.size(), 1u);
    // Only the fullscreen row was touched. The size comes from the monitor hook, not from the
    // 1600x900 window.
    EXPECT_EQ(applied[0], DisplayMode(2560, 1440, true));
    const SaveData& save = currentSaveData();
    EXPECT_EQ(save.screenWidth(), 2560);
    EXPECT_EQ(save.screenHeight(), 1440);
    EXPECT_TRUE(save.fullscreen());
    EXPECT_EQ(save.dirtyLevel(), 1);
}

TEST_F(DisplayMenuTest, IsTitledLikeTheOptionsRowThatOpensIt)
{
    push(createOptionsMenu(false));
    // Copied before the choice, because item looks in the top menu and the options are covered
    // afterwards. The check that it is not empty keeps two missing texts from passing as equal.
    const std::string row = item("display")->label;
    choose("display");
    ASSERT_EQ(top()->id(), "m_display");
    EXPECT_FALSE(row.empty());
    EXPECT_EQ(top()->title(), row);
}

class LanguageMenuTest : public SettingsTest {
protected:
    void TearDown() override
    {
        // The language is global and would carry over into later tests, so it is set back
        // whichever test ran.
        switchLanguage("en");
        SettingsTest::TearDown();
    }
    std::vector<std::string> keys()
    {
        std::vector<std::string> out;
        for (const ListMenuItem& i : topAs<ListMenu>()->items()) out.push_back(i.key);
        return out;
    }
};

TEST_F(LanguageMenuTest, ListsTheLanguagesInItsOwnOrderEachInItsFont)
{
    push(createLanguageMenu());
    EXPECT_EQ(keys(), (std::vector<std::string>{"en", "fr", "it", "de", "es_ES", "pt_BR", "ru", "ja", "zh_CN",
                                                "zh_TW", "ko", "back"}));
    EXPECT_EQ(item("en")->leftIcon, "menu_icon_select");
    EXPECT_EQ(item("de")->leftIcon, "");
    EXPECT_EQ(item("ko")->label, "한국어");
    // The current language is English here, yet each row takes the font of the set its own
    // language needs, as its name could not be drawn otherwise.
    EXPECT_EQ(item("ja")->font, theAssetStore->fontOfSet(FontSet::Japanese, 1));
    EXPECT_EQ(item("ru")->font, theAssetStore->fontOfSet(FontSet::Cyrillic, 1));
    EXPECT_TRUE(topAs<ListMenu>()->scrolling());

    choose("en");
    EXPECT_EQ(top()->id(), "m_language") << "the current language changes nothing";
    EXPECT_EQ(currentSaveData().dirtyLevel(), 0);
}

// The switch removes the menu that runs it from inside its own update; the
// stack parks it until the update is over (the sanitizers watch this).
TEST_F(LanguageMenuTest, SwitchingRebuildsTheTitleMenusInTheNewLanguage)
{
    // The options are pushed straight onto the splash, without a title menu between them. The
    // m_mainmenu found at the end is therefore put there by the rebuild.
    push(createOptionsMenu(false));
    choose("language");
    ASSERT_EQ(top()->id(), "m_language");
    choose("de");

    EXPECT_EQ(currentLanguageCode(), "de");
    EXPECT_EQ(currentSaveData().language(), "de");
    EXPECT_EQ(currentSaveData().dirtyLevel(), 1);
    // The level names are stored apart from the menus, so this shows that the switch fills them
    // again too.
    EXPECT_EQ(levelEntries.levelName(0, 0), getText(85));
    ASSERT_EQ(top()->id(), "m_language");
    // Has to be fetched after the switch: the language menu that was chosen from has been removed,
    // and this is its replacement.
    auto* language = topAs<ListMenu>();
    EXPECT_EQ(language->items()[size_t(language->selected())].key, "de") << "the cursor stays on the row";
    EXPECT_EQ(item("de")->leftIcon, "menu_icon_select");
    EXPECT_EQ(language->title(), getText(310));
    // Compares with the word itself, since the check above would also pass if both sides were
    // still in the old language.
    EXPECT_EQ(getText(310), "Sprache");

    step(pressed(false, true));
    ASSERT_EQ(top()->id(), "m_options");
    auto* options = topAs<ListMenu>();
    // The rebuilt options menu must also stand on the row that leads to the language menu, as if
    // it had been opened by hand.
    EXPECT_EQ(options->items()[size_t(options->selected())].key, "language");
    EXPECT_EQ(options->title(), getText(18));
    ASSERT_EQ(stack().size(), 3u);
    EXPECT_EQ(stack().at(0)->id(), "m_splash");
    // The title menu lies below the options, where topAs does not reach, so it is taken from the
    // stack by its place.
    auto* main = dynamic_cast<ListMenu*>(stack().at(1));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->id(), "m_mainmenu");
    EXPECT_EQ(main->itemByKey("options")->label, getText(18)) << "the title menu speaks German too";
}
