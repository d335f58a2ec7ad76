// The settings in a real window, as a player changes them: from the title the
// sound volume set to 30% and the keyboard's jump rebound and applied, both
// found in the save file after quitting; the language switched to German
// (screenshot settings-german.ppm); and in a running level the pause menu's
// options, whose change reaches the save file once the player is back on the
// pause menu.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "game/save/SaveData.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// One key held for 0.15 s: long enough to be seen by a slow frame, shorter
// than the menus' 0.25 s repeat (the game catches up its steps, so game time
// follows the clock); then time for the menu to take it (a menu change runs
// 0.5 s).
void press(unsigned long window, const char* key, int times = 1, int waitMs = 350)
{
    for (int i = 0; i < times; ++i) {
        holdKey(window, key, 0.15);
        pause(waitMs);
    }
}

std::string saveFile(const std::string& home) { return home + "/.local/share/Quelvaro/savedata.xml"; }

// A save whose intro has played, in a small window: frames stay quick on a busy
// machine, so every key press is seen.
void writeSeededSave(const TempDir& home)
{
    SaveData save;
    save.setHasPlayedIntro(true);
    save.setDisplayMode(960, 540, false);
    home.write(".local/share/Quelvaro/savedata.xml", save.toText());
}

SaveData readSave(const std::string& home)
{
    std::ifstream in(saveFile(home));
    std::string   text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return SaveData::fromText(text);
}

// Pixels of a colour anywhere on the screen (every fourth each way, counted
// sixteen times): the window's place on the screen is the window manager's.
int countOnScreen(const Screenshot& s, int r, int g, int b)
{
    int count = 0;
    for (int y = 0; y < s.height; y += 4) {
        for (int x = 0; x < s.width; x += 4) {
            if (nearColour(s.at(x, y), r, g, b, 12)) ++count;
        }
    }
    return count * 16;
}

// From the logo to the main menu, its cursor on "play"; each screen is waited
// for by its sample colours (tools/datagen): the maker's logo screen, the
// game's logo on the splash, the menu panel.
void toMainMenu(unsigned long window)
{
    auto waitFor = [](int r, int g, int b, int pixels) {
        waitForScreen([=](const Screenshot& s) { return countOnScreen(s, r, g, b) > pixels; }, 90.0);
    };
    waitFor(0x53, 0x97, 0xe9, 200000);
    press(window, "Return", 1, 500);
    waitFor(0xf0, 0xb0, 0x30, 30000);
    pause(500);
    press(window, "Return", 1, 500);
    waitFor(0x3c, 0x2a, 0x5c, 30000);
    pause(1000);
}

} // namespace

TEST(SettingsWindow, TitleOptionsLanguageAndRebindingReachTheSaveFile)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    writeSeededSave(home);
    {
        GameProcess game(binaryDir() + "/quelvaro", home.path());
        const unsigned long window = findWindow("Quelvaro", 20.0);
        ASSERT_NE(window, 0u) << game.output();
        toMainMenu(window);

        // Options: the sound volume from 100% down to 30%.
        press(window, "Down");
        press(window, "Return", 1, 1200);
        press(window, "Down", 3);
        press(window, "Left", 7);

        // Keyboard controls: jump rebound to K, then apply.
        press(window, "Up", 2);
        press(window, "Return", 1, 1200);
        press(window, "Down", 4);
        press(window, "Return", 1, 1200);
        press(window, "k", 1, 1200);
        press(window, "Down", 6);
        press(window, "Return", 1, 1200);

        // The language menu, down to "Deutsch".
        press(window, "Up", 2); // wraps to the language item from the first row
        press(window, "Return", 1, 1200);
        press(window, "Down", 3);
        press(window, "Return", 1, 1200);
        const Screenshot german = waitForScreen([](const Screenshot& s) { return s.height > 0; }, 10.0);
        german.savePpm(binaryDir() + "/settings-german.ppm");
        press(window, "Escape", 1, 1200);
        press(window, "Escape", 1, 1200);

        requestClose(window);
        ASSERT_EQ(game.waitForExit(20.0), 0) << game.output();
    }
    const SaveData saved = readSave(home.path());
    EXPECT_EQ(saved.soundVolume(), 3);
    EXPECT_EQ(saved.keyBindings().read("jump"), 75) << "K";
    EXPECT_EQ(saved.language(), "de");
}

TEST(SettingsWindow, PauseOptionsReachTheSaveFileOnTheWayBack)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    writeSeededSave(home);
    {
        GameProcess view(binaryDir() + "/tools/levelview/levelview", home.path());
        const unsigned long window = findWindow("Quelvaro", 30.0);
        ASSERT_NE(window, 0u) << view.output();
        waitForScreen([](const Screenshot& s) { return s.height > 0; }, 30.0);
        pause(2500);
        press(window, "Escape", 1, 1200); // pause
        press(window, "Down", 3);
        press(window, "Return", 1, 1200); // options
        press(window, "Down", 3);
        press(window, "Left", 7);
        const Screenshot options = waitForScreen([](const Screenshot& s) { return s.height > 0; }, 10.0);
        options.savePpm(binaryDir() + "/settings-pause-options.ppm");
        press(window, "Escape", 1, 1200); // back to the pause menu: the save is written
        requestClose(window);
        ASSERT_EQ(view.waitForExit(20.0), 0) << view.output();
    }
    EXPECT_EQ(readSave(home.path()).soundVolume(), 3);
}
