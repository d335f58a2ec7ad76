// The settings in a real window, as a player changes them: from the title the
// sound volume set to 30% and the keyboard's jump rebound and applied, both
// found in the save file after quitting; the language switched to German
// (screenshot settings-german.ppm); and in a running level the pause menu's
// options set the sound volume to 30%, back on the pause menu the level is
// quit for the title, and the save file holds the volume.
//
// Each key waits for the menus to hold still, is tapped once, and is checked
// on the screen once the game has drawn the frames that read it: the part of
// the menu it acts on must have changed.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <thread>
#include <utility>

#include "game/save/SaveData.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The two parts of the menu panel a key acts on, in virtual units across the
// window: the labels with the cursor's band (it moves, a menu slides in or
// out, the language changes), and the values of the options and bindings,
// right-aligned between the selected row's swinging arrows, which neither
// part ever reaches.
struct Columns {
    float from, to;
};
constexpr Columns kLabels{0.0f, 520.0f};
constexpr Columns kValues{600.0f, 786.0f};

// A checksum of one part of the window, top to bottom.
uint64_t partSum(const ScreenArea& window, Columns part)
{
    const float      scale = float(window.width) / 1920.0f;
    const int        x0 = int(part.from * scale), x1 = int(part.to * scale);
    const Screenshot s = takeScreenshot({window.x + x0, window.y, x1 - x0, window.height});
    uint64_t         sum = 1469598103934665603ull;
    for (size_t i = 0; i < s.rgb.size(); ++i) sum = (sum ^ s.rgb[i]) * 1099511628211ull;
    return sum;
}

// Keys for the menus of one window, in step with the game: each key waits for
// the menus to hold still (no slide or fade takes input away), is tapped once,
// and must have changed the part it acts on once the game has drawn the
// frames that read it. A key that changed nothing is a failure, never pressed
// again: a second press could act twice.
class MenuKeys {
public:
    explicit MenuKeys(unsigned long window) : window_(window), area_(windowArea(window)) {}

    // Until any slide or fade a key started is over: each frame runs one
    // step at least, and none lasts kFramesToSettle steps. (The screen cannot
    // tell: the options' scroll arrow never holds still.)
    void settle() { waitForFrames(window_, kFramesToSettle); }

    void press(const char* key, Columns part, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            settle();
            const uint64_t before = partSum(area_, part);
            if (!tapAndSee(window_, key, [&] { return partSum(area_, part) != before; }))
                ADD_FAILURE() << key << " changes nothing in " << kFramesToAct << " frames";
        }
    }
    // The cursor, a menu opening or closing.
    void move(const char* key, int times = 1) { press(key, kLabels, times); }
    // An option's value, a key bound.
    void change(const char* key, int times = 1) { press(key, kValues, times); }

private:
    unsigned long window_;
    ScreenArea    area_;
};

// The game opens fullscreen and then a window of the save file's size in its
// place: the keys go to that one.
unsigned long findSmallWindow()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStartSeconds);
    while (std::chrono::steady_clock::now() < end) {
        const unsigned long window = findWindow("Quelvaro", 1.0);
        if (window != 0 && windowArea(window).width == 960) return window;
        pause(100);
    }
    return 0;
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
int countOnScreen(const Screenshot& s, const int* c)
{
    int count = 0;
    for (int y = 0; y < s.height; y += 4) {
        for (int x = 0; x < s.width; x += 4) {
            if (nearColour(s.at(x, y), c[0], c[1], c[2], 12)) ++count;
        }
    }
    return count * 16;
}

// Pixels of the window that are not black.
int litPixels(const Screenshot& s, const ScreenArea& w)
{
    int count = 0;
    for (int y = w.y; y < w.y + w.height; ++y) {
        for (int x = w.x; x < w.x + w.width; ++x) {
            if (!nearColour(s.at(x, y), 0, 0, 0, 16)) ++count;
        }
    }
    return count;
}

// The maker's logo screen, the game's logo on the splash and the menu panel
// (sample colours, tools/datagen).
constexpr int kLogoScreen[3] = {0x53, 0x97, 0xe9};
constexpr int kTitleLogo[3] = {0xf0, 0xb0, 0x30};
constexpr int kMenuPanel[3] = {0x3c, 0x2a, 0x5c};

// Within a number of frames the game draws.
bool colourWithin(unsigned long window, const int* c, int pixels, long frames)
{
    const auto seen = [=](const Screenshot& s) { return countOnScreen(s, c) > pixels; };
    return seen(waitForScreenInFrames(window, seen, frames));
}

// From the logo to the main menu, its cursor on "play". The splash never
// holds still: each screen is told by its colours, and confirm is tapped once
// the screen takes input.
void toMainMenu(unsigned long window)
{
    ASSERT_TRUE(colourWithin(window, kLogoScreen, 200000, kFramesToLeave)) << "no logo";
    // The logo's gold is in its letters only: fewer pixels in the small window.
    const std::pair<const int*, int> screens[] = {{kTitleLogo, 8000}, {kMenuPanel, 30000}};
    for (const auto& [next, pixels] : screens) {
        waitForFrames(window, kFramesToSettle);
        tapKey(window, "Return");
        ASSERT_TRUE(colourWithin(window, next, pixels, kFramesToLeave)) << "confirm did not lead on";
    }
}

// From the logo into the title's options, the cursor on the sound volume.
void toTitleSoundVolume(unsigned long window, MenuKeys& keys)
{
    ASSERT_NO_FATAL_FAILURE(toMainMenu(window));
    keys.move("Down");
    keys.move("Return");
    keys.move("Down", 3);
}

} // namespace

TEST(SettingsWindow, TitleOptionsLanguageAndRebindingReachTheSaveFile)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    writeSeededSave(home);
    {
        GameProcess game(binaryDir() + "/quelvaro", home.path());
        const unsigned long window = findSmallWindow();
        ASSERT_NE(window, 0u) << game.output();
        MenuKeys keys(window);
        ASSERT_NO_FATAL_FAILURE(toTitleSoundVolume(window, keys));

        // Options: the sound volume from 100% down to 30%.
        keys.change("Left", 7);

        // Keyboard controls: jump rebound to K, then apply.
        keys.move("Up", 2);
        keys.move("Return");
        keys.move("Down", 4);
        keys.change("Return"); // waits for a key
        keys.change("k");
        keys.move("Down", 6);
        keys.move("Return");

        // The language menu, down to "Deutsch".
        keys.move("Up", 2); // wraps to the language item from the first row
        keys.move("Return");
        keys.move("Down", 3);
        keys.move("Return");
        keys.settle();
        takeScreenshot().savePpm(binaryDir() + "/settings-german.ppm");
        keys.move("Escape", 2);
        keys.settle();

        requestClose(window);
        ASSERT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
    }
    const SaveData saved = readSave(home.path());
    EXPECT_EQ(saved.soundVolume(), 3);
    EXPECT_EQ(saved.keyBindings().read("jump"), 75) << "K";
    EXPECT_EQ(saved.language(), "de");
}

TEST(SettingsWindow, PauseOptionsThenQuittingTheLevelKeepTheVolume)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    writeSeededSave(home);
    {
        GameProcess view(binaryDir() + "/tools/levelview/levelview", home.path(), "", {"1_1", "--over-title"});
        const unsigned long window = findSmallWindow();
        ASSERT_NE(window, 0u) << view.output();
        MenuKeys keys(window);
        // Keys sent before the first frame would reach the title below the
        // level: the level shows first, and its intro plays.
        const ScreenArea area = windowArea(window);
        const auto levelShows = [&](const Screenshot& s) { return litPixels(s, area) > area.width * area.height / 2; };
        ASSERT_TRUE(levelShows(waitForScreenInFrames(window, levelShows, kFramesToLeave))) << "no level";
        // The pause key is read by the running level, which never holds still:
        // tapped once, the pause menu's panel must show.
        waitForFrames(window, kFramesToSettle);
        tapKey(window, "Escape");
        ASSERT_TRUE(colourWithin(window, kMenuPanel, 30000, kFramesToLeave)) << "no pause menu";
        keys.move("Down", 3);
        keys.move("Return"); // options
        keys.move("Down", 3);
        keys.change("Left", 7);
        keys.settle();
        takeScreenshot().savePpm(binaryDir() + "/settings-pause-options.ppm");
        keys.move("Escape"); // back to the pause menu
        keys.move("Down");
        keys.move("Return"); // exit to the title, and the question
        keys.settle();
        tapKey(window, "Return");
        EXPECT_TRUE(colourWithin(window, kLogoScreen, 200000, kFramesToLeave)) << "back on the title";
        requestClose(window);
        ASSERT_EQ(view.waitForExit(kExitSeconds), 0) << view.output();
    }
    EXPECT_EQ(readSave(home.path()).soundVolume(), 3);
}

// Logging out (SIGTERM) or Ctrl+C (SIGINT) with the options menu still open:
// the game quits as when its window is closed, with exit code 0, and the
// volume changed there (not yet saved while the menu is open) is in the file.
TEST(SettingsWindow, ASignalToEndQuitsWithTheOpenOptionsSaved)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
        TempDir home;
        writeSeededSave(home);
        {
            GameProcess game(binaryDir() + "/quelvaro", home.path());
            const unsigned long window = findSmallWindow();
            ASSERT_NE(window, 0u) << game.output();
            MenuKeys keys(window);
            ASSERT_NO_FATAL_FAILURE(toTitleSoundVolume(window, keys));
            keys.change("Left");
            keys.settle();
            EXPECT_EQ(readSave(home.path()).soundVolume(), 10) << "kept back while the options are open";
            game.sendSignal(sig);
            ASSERT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
        }
        EXPECT_EQ(readSave(home.path()).soundVolume(), 9);
    }
}
