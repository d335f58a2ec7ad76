// The real game in a real window: letterboxed virtual screen, drawn content, and
// a clean exit when the window is closed.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

TEST(FrameWindow, LetterboxedScreenAndCleanExit)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    GameProcess game(binaryDir() + "/quelvaro", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << game.output();
    // The start-up load comes before the first frame: wait for the maker's
    // logo screen (its sample colour) in the frames the game draws.
    const Screenshot shot = waitForScreenInFrames(
        window, [](const Screenshot& s) { return nearColour(s.at(10, kLetterboxTop + 1), 0x53, 0x97, 0xe9); },
        kFramesToLeave);
    ASSERT_EQ(shot.width, kScreenWidth);
    ASSERT_EQ(shot.height, kScreenHeight);
    shot.savePpm(binaryDir() + "/frame-window.ppm");

    // A fullscreen window letterboxes the virtual screen at (0, kLetterboxTop).
    for (int x : {0, 700, 1919}) {
        EXPECT_TRUE(nearColour(shot.at(x, 10), 0, 0, 0)) << "top bar at x " << x;
        EXPECT_TRUE(nearColour(shot.at(x, kLetterboxTop - 1), 0, 0, 0)) << "top bar edge at x " << x;
        EXPECT_TRUE(nearColour(shot.at(x, kLetterboxTop + 1081), 0, 0, 0)) << "bottom bar at x " << x;
    }
    // The logo screen's colour just inside the letterbox, top and bottom.
    EXPECT_TRUE(nearColour(shot.at(10, kLetterboxTop + 1), 0x53, 0x97, 0xe9));
    EXPECT_TRUE(nearColour(shot.at(100, kLetterboxTop + 200), 0x53, 0x97, 0xe9));
    EXPECT_TRUE(nearColour(shot.at(1900, kLetterboxTop + 1070), 0x53, 0x97, 0xe9));

    requestClose(window);
    EXPECT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
}

// Without a default shader program that builds the game cannot draw: it says
// so and stops, instead of showing a black window. The data folder is the real
// one with a default fragment shader that no driver compiles.
TEST(FrameWindow, ABrokenDefaultShaderStopsTheGameWithAMessage)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home, root;
    const std::filesystem::path data = std::filesystem::path(sourceDir()) / "data";
    std::filesystem::create_directories(root.path() + "/data");
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().filename() == "shaders") continue;
        std::filesystem::create_symlink(entry.path(), root.path() + "/data/" + entry.path().filename().string());
    }
    for (const char* file : {"default.vsh", "mask.fsh", "sprite.fsh"})
        root.write(std::string("data/shaders/glsl/") + file, readFile((data / "shaders/glsl" / file).string()));
    root.write("data/shaders/glsl/default.fsh", "this is not a shader");

    GameProcess game(binaryDir() + "/quelvaro", home.path(), root.path());
    EXPECT_EQ(game.waitForExit(kStartSeconds + kExitSeconds), 1) << game.output();
    EXPECT_NE(game.output().find("The default shader program is missing or did not build"), std::string::npos)
        << game.output();
}
