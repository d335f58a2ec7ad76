// A level clear in a real window, from the level to the title: a one-stage
// level with an empty script (won once its intro is over) runs over the title
// screen (tools/levelview --over-title, with a data folder whose level pack
// holds only that level); the level-clear tally plays up to its prompt
// (screenshot level-clear-prompt.ppm, the world's level-clear colours), and
// confirm returns to the title screen, which shows its maker's logo again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/window_levels/TallyPrompt.h"

using namespace testing_support;
using namespace tally_prompt;

namespace {

// Sample colours (tools/datagen/colours.txt): world 1's level-clear background
// and rays, and the maker's logo screen of the title.
constexpr int kClearBg[3] = {0x2c, 0x5a, 0xa0};
constexpr int kClearFg[3] = {0xf0, 0xc0, 0x40};
constexpr int kLogoScreen[3] = {0x53, 0x97, 0xe9};

struct Property {
    const char* name;
    const char* type;
    const char* value;
};

void properties(std::ofstream& out, std::initializer_list<Property> list)
{
    for (const Property& p : list) {
        out << "      <property name=\"" << p.name << "\" type=\"" << p.type << "\" value=\"" << p.value << "\"/>\n";
    }
}

// data/ of the source tree with a level pack of one level, "1_1": one last
// stage on a floor with the player's spawn, and an empty script.
void writeDataFolder(const std::string& root)
{
    namespace fs = std::filesystem;
    const fs::path source = fs::path(sourceDir()) / "data";
    const fs::path data = fs::path(root) / "data";
    fs::create_directories(data / "levels");
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.path().filename() == "levels") continue;
        fs::create_symlink(entry.path(), data / entry.path().filename());
    }
    std::ofstream out(data / "levels" / "1_1.xml");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level>\n  <version>1</version>\n  <level>\n";
    properties(out, {{"levelWidth", "int", "1920"},
                     {"levelHeight", "int", "640"},
                     {"drawSolids", "bool", "true"},
                     {"firstStage", "string", "s1"},
                     {"worldIndex", "int", "0"}});
    out << "  </level>\n  <entity>\n    <entity>\n";
    properties(out, {{"type", "string", "player_spawn"}, {"name", "string", "start"}, {"x", "int", "400"}, {"y", "int", "520"}});
    out << "    </entity>\n  </entity>\n  <solid>\n    <solid>\n";
    properties(out, {{"type", "string", "stage_zone"},
                     {"name", "string", "s1"},
                     {"x", "int", "0"},
                     {"y", "int", "0"},
                     {"w", "int", "1920"},
                     {"h", "int", "640"},
                     {"stageType", "string", "basic"}});
    out << "    </solid>\n    <solid>\n";
    properties(out, {{"type", "string", "basic"},
                     {"name", "string", "floor"},
                     {"x", "int", "0"},
                     {"y", "int", "560"},
                     {"w", "int", "1920"},
                     {"h", "int", "80"}});
    out << "    </solid>\n  </solid>\n</level>\n";
    std::ofstream(data / "levels" / "1_1.txt") << "# Won once its intro is over.\n";
}

} // namespace

TEST(LevelClearWindow, TheTallyPlaysToItsPromptAndConfirmReturnsToTheTitle)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    TempDir root;
    writeDataFolder(root.path());
    GameProcess view(binaryDir() + "/tools/levelview/levelview", home.path(), root.path(), {"1_1", "--over-title"});
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << view.output();

    // The tally's background fills the screen once the level is won.
    const Screenshot tally = waitForScreenInFrames(
        window, [](const Screenshot& s) { return countNear(s, kClearBg) > 300000; }, 20 * kFramesASecond);
    ASSERT_GT(countNear(tally, kClearBg), 300000) << view.output();
    // The prompt, with the one-liner.
    waitForPrompt(window, 30 * kFramesASecond);
    const Screenshot prompt = takeScreenshot();
    prompt.savePpm(binaryDir() + "/level-clear-prompt.ppm");
    EXPECT_GT(countNear(prompt, kSpeechBox), 60000) << "the one-liner shows";
    EXPECT_GT(countNear(prompt, kClearBg), 300000);
    EXPECT_GT(countNear(prompt, kClearFg), 50000) << "the rays turn behind the tally";

    tapKey(window, "Return");
    const Screenshot title = waitForScreenInFrames(
        window, [](const Screenshot& s) { return countNear(s, kLogoScreen) > 1000000; }, kFramesToLeave);
    title.savePpm(binaryDir() + "/level-clear-title.ppm");
    EXPECT_GT(countNear(title, kLogoScreen), 1000000) << "back on the title screen";
    requestClose(window);
    EXPECT_EQ(view.waitForExit(kExitSeconds), 0) << view.output();
}
