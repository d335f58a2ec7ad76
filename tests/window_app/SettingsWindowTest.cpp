// The settings in a real window, as a player changes them: from the title the
// sound volume set to 30% and the keyboard's jump rebound and applied, both
// found in the save file after quitting; the language switched to German
// (screenshot settings-german.ppm); and in a running level the pause menu's
// options set the sound volume to 30%, back on the pause menu the level is
// quit for the title, and the save file holds the volume.
//
// Each key waits for the menus to hold still, and moves of the cursor are
// checked on the screen and pressed again when a busy frame lost them: menus
// drop input while they slide.

#include <gtest/gtest.h>

#include <chrono>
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

// A checksum of the left quarter of the window: the menu panel's title,
// labels and selection band, left of the option values and their swinging
// arrows. It changes when the cursor moves, the list scrolls or a menu slides.
uint64_t panelSum(const ScreenArea& window)
{
    const Screenshot s = takeScreenshot({window.x, window.y, window.width / 4, window.height});
    uint64_t         sum = 1469598103934665603ull;
    for (size_t i = 0; i < s.rgb.size(); ++i) sum = (sum ^ s.rgb[i]) * 1099511628211ull;
    return sum;
}

// Keys for the menus of one window.
class MenuKeys {
public:
    explicit MenuKeys(unsigned long window) : window_(window), area_(windowArea(window)) {}

    // Waits until the panel looks the same in three readings in a row (no
    // menu slides or fades), 20 s at most, and returns its checksum.
    uint64_t settle()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        uint64_t   last = 0;
        int        same = 0;
        while (same < 2 && std::chrono::steady_clock::now() < end) {
            const uint64_t now = panelSum(area_);
            same = now == last ? same + 1 : 0;
            last = now;
            if (same < 2) pause(150);
        }
        return last;
    }

    // Taps a key once the menus are still: held 0.15 s, longer than a frame
    // and shorter than the menus' 0.25 s repeat of a held direction.
    void tap(const char* key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            settle();
            holdKey(window_, key, 0.15);
        }
    }

    // A key that opens or closes a menu (or binds a key): held until the panel
    // changes, so a press the menus drop while a transition ends is not lost.
    void press(const char* key)
    {
        const uint64_t before = settle();
        holdKeyUntil(window_, key, [&](const Screenshot&) { return panelSum(area_) != before; }, 20.0);
    }

    // Up or down, checked: pressed again while the panel stays as it was.
    void move(const char* key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            const uint64_t before = settle();
            for (int attempt = 0;; ++attempt) {
                if (attempt == 4) {
                    ADD_FAILURE() << key << " moves nothing";
                    return;
                }
                holdKey(window_, key, 0.15);
                const uint64_t after = settle();
                if (after != before) break;
            }
        }
    }

private:
    unsigned long window_;
    ScreenArea    area_;
};

// The game opens fullscreen and then a window of the save file's size in its
// place: the keys go to that one.
unsigned long findSmallWindow()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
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

bool waitForColour(const int* c, int pixels, double seconds = 90.0)
{
    return countOnScreen(waitForScreen([=](const Screenshot& s) { return countOnScreen(s, c) > pixels; }, seconds), c) >
           pixels;
}

// From the logo to the main menu, its cursor on "play". The splash never
// holds still: each screen is told by its colours, and confirm is pressed
// again when the next one does not come.
void toMainMenu(unsigned long window)
{
    waitForColour(kLogoScreen, 200000);
    // The logo's gold is in its letters only: fewer pixels in the small window.
    const std::pair<const int*, int> screens[] = {{kTitleLogo, 8000}, {kMenuPanel, 30000}};
    for (const auto& [next, pixels] : screens) {
        pause(500);
        for (int attempt = 0; attempt < 3; ++attempt) {
            holdKey(window, "Return", 0.15);
            if (waitForColour(next, pixels, 10.0)) break;
        }
    }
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
        toMainMenu(window);
        MenuKeys keys(window);

        // Options: the sound volume from 100% down to 30%.
        keys.move("Down");
        keys.tap("Return");
        keys.move("Down", 3);
        keys.tap("Left", 7);

        // Keyboard controls: jump rebound to K, then apply.
        keys.move("Up", 2);
        keys.press("Return");
        keys.move("Down", 4);
        keys.press("Return");
        keys.press("k");
        keys.move("Down", 6);
        keys.press("Return");

        // The language menu, down to "Deutsch".
        keys.move("Up", 2); // wraps to the language item from the first row
        keys.tap("Return");
        keys.move("Down", 3);
        keys.tap("Return");
        keys.settle();
        takeScreenshot().savePpm(binaryDir() + "/settings-german.ppm");
        keys.tap("Escape", 2);
        keys.settle();

        requestClose(window);
        ASSERT_EQ(game.waitForExit(20.0), 0) << game.output();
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
        waitForScreen([&](const Screenshot& s) { return litPixels(s, area) > area.width * area.height / 2; }, 90.0);
        pause(2500);
        // The running level never holds still: the pause key is held until the
        // pause menu's panel shows, and pressed again only when 20 s brought no
        // panel. A loaded machine can take seconds to draw the menu, and a
        // second press too soon would close it again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const Screenshot shot =
                holdKeyUntil(window, "Escape", [](const Screenshot& s) { return countOnScreen(s, kMenuPanel) > 30000; },
                             20.0);
            if (countOnScreen(shot, kMenuPanel) > 30000) break;
        }
        keys.move("Down", 3);
        keys.tap("Return"); // options
        keys.move("Down", 3);
        keys.tap("Left", 7);
        keys.settle();
        takeScreenshot().savePpm(binaryDir() + "/settings-pause-options.ppm");
        keys.tap("Escape"); // back to the pause menu
        keys.move("Down");
        keys.tap("Return"); // exit to the title, and the question
        keys.tap("Return");
        EXPECT_TRUE(waitForColour(kLogoScreen, 200000, 30.0)) << "back on the title";
        requestClose(window);
        ASSERT_EQ(view.waitForExit(20.0), 0) << view.output();
    }
    EXPECT_EQ(readSave(home.path()).soundVolume(), 3);
}
