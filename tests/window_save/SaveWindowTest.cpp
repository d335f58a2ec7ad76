// The real game and its save file: the window opens in the saved display mode,
// a repaired file is written back to the save folder of the (temporary) home,
// and the next start reads what the game wrote.
//
// Under Xvfb there is no window manager and the screen is the test screen, so a
// fullscreen window covers exactly that and a windowed one keeps its own size.

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <filesystem>

#include "game/save/SaveData.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

struct Size {
    int width = 0;
    int height = 0;
};

Size windowSize(unsigned long window)
{
    Size size;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return size;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes)) size = {attributes.width, attributes.height};
    XCloseDisplay(display);
    return size;
}

// What the game's save folder holds for a home folder (XDG_DATA_HOME unset).
std::string saveFileIn(const TempDir& home) { return home.path() + "/.local/share/Quelvaro/savedata.xml"; }

SaveData parse(const std::string& bytes)
{
    SaveTextReport report;
    const SaveData data = SaveData::fromText(bytes, &report);
    EXPECT_EQ(report.status, SaveTextStatus::ok);
    return data;
}

// Starts the game, checks its window size, lets it run a second of steps and
// closes it.
void runOnce(const TempDir& home, Size expected)
{
    GameProcess game(binaryDir() + "/quelvaro", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << game.output();
    const Size size = windowSize(window);
    EXPECT_EQ(size.width, expected.width);
    EXPECT_EQ(size.height, expected.height);
    EXPECT_TRUE(waitForFrames(window, kFramesASecond)) << "no frames\n" << game.output(); // some steps
    requestClose(window);
    EXPECT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
}

} // namespace

TEST(SaveWindow, SettingsWrittenByTheGameAreReadOnTheNextStart)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    // A player's file from an earlier run (which ended its text with a zero
    // byte), with a volume out of range and a perfect-combo flag more than
    // 1_1's one arena stage.
    home.write(".local/share/Quelvaro/savedata.xml",
               std::string("<savedata><version>11</version><screenWidth>1600</screenWidth>"
                           "<screenHeight>900</screenHeight><fullscreen>0</fullscreen><language>fr</language>"
                           "<soundVolume>99</soundVolume><musicVolume>4</musicVolume><levels>"
                           "<level name=\"1_1\" score=\"4242\" rank=\"A\" frames=\"3000\" perfectCombo=\"10\" "
                           "complete=\"1\" uploadScoreLaterHash=\"\"/></levels><inputKeyMap>"
                           "<action name=\"jump\" keycode=\"87\"/></inputKeyMap></savedata>") +
                   '\0');
    const std::string path = saveFileIn(home);

    runOnce(home, {1600, 900});
    // The game repaired the volume and the flags and wrote the whole file back.
    const std::string written = readFile(path);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.find('\0'), std::string::npos) << "the text alone, without a zero byte";
    const SaveData first = parse(written);
    EXPECT_EQ(first.soundVolume(), 10);
    EXPECT_EQ(first.musicVolume(), 4);
    EXPECT_EQ(first.screenWidth(), 1600);
    EXPECT_EQ(first.screenHeight(), 900);
    EXPECT_FALSE(first.fullscreen());
    EXPECT_EQ(first.language(), "fr");
    EXPECT_EQ(first.levelRecord("1_1"), LevelRecord::withValues(4242, 2, 3000, {true}, true, ""));
    EXPECT_EQ(first.keyBindings().read("jump"), 87);
    EXPECT_EQ(first.keyBindings().read("attack"), 90);
    EXPECT_TRUE(temporariesBeside(path).empty());
    EXPECT_FALSE(fs::exists(path + ".bad"));

    // The next start opens the window the game itself saved, and with nothing
    // changed leaves the file as it was.
    runOnce(home, {1600, 900});
    EXPECT_EQ(readFile(path), written);
}

TEST(SaveWindow, UnusableWindowSizeOpensAUsableWindow)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    home.write(".local/share/Quelvaro/savedata.xml",
               "<savedata><version>11</version><screenWidth>0</screenWidth><screenHeight>0</screenHeight>"
               "<fullscreen>0</fullscreen></savedata>");
    runOnce(home, {1280, 720});
    // Written by the time the game has ended.
    const std::string bytes = readFile(saveFileIn(home));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(parse(bytes).screenWidth(), 1280);
}

TEST(SaveWindow, BrokenFileIsKeptAsideAndTheGameStartsWithTheDefaults)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    const std::string broken = "<savedata><version>11</version><levels><level name=\"4_boss\" sco";
    home.write(".local/share/Quelvaro/savedata.xml", broken);
    runOnce(home, {kScreenWidth, kScreenHeight}); // the default: fullscreen on the test screen
    EXPECT_EQ(readFile(saveFileIn(home) + ".bad"), broken);
    EXPECT_FALSE(std::filesystem::exists(saveFileIn(home) + ".bad1")) << "one start keeps one copy";
}
