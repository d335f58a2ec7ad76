// A new best sent from the level-clear screen in a real window: tools/levelview
// runs a one-stage level with an empty script (won once its intro is over) on
// a fresh save, from a data folder whose level pack holds only that level.
// The tally plays to its prompt, and confirm there sends the new best; the level's
// board in the store's folder then holds the player's row with the score the
// save kept for the level (screenshot score-submit-after.ppm).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/save/SaveData.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/window_levels/TallyPrompt.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// "1_1": one last stage on a floor, the player's spawn on it.
constexpr const char* kLevel = R"(<?xml version="1.0" encoding="UTF-8"?>
<level>
  <version>1</version>
  <level>
    <property name="levelWidth" type="int" value="1920"/>
    <property name="levelHeight" type="int" value="640"/>
    <property name="drawSolids" type="bool" value="true"/>
    <property name="firstStage" type="string" value="only"/>
    <property name="worldIndex" type="int" value="0"/>
  </level>
  <entity>
    <entity>
      <property name="type" type="string" value="player_spawn"/><property name="name" type="string" value="start"/>
      <property name="x" type="int" value="400"/><property name="y" type="int" value="520"/>
    </entity>
  </entity>
  <solid>
    <solid>
      <property name="type" type="string" value="stage_zone"/><property name="name" type="string" value="only"/>
      <property name="x" type="int" value="0"/><property name="y" type="int" value="0"/>
      <property name="w" type="int" value="1920"/><property name="h" type="int" value="640"/>
      <property name="stageType" type="string" value="basic"/>
    </solid>
    <solid>
      <property name="type" type="string" value="basic"/><property name="name" type="string" value="floor"/>
      <property name="x" type="int" value="0"/><property name="y" type="int" value="560"/>
      <property name="w" type="int" value="1920"/><property name="h" type="int" value="80"/>
    </solid>
  </solid>
</level>
)";

// The source tree's data folder, linked piece by piece, with a level pack of
// that one level.
void writeDataFolder(const std::string& root)
{
    const fs::path data = fs::path(root) / "data";
    fs::create_directories(data / "levels");
    for (const auto& entry : fs::directory_iterator(fs::path(sourceDir()) / "data")) {
        if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), data / entry.path().filename());
    }
    std::ofstream(data / "levels" / "1_1.xml") << kLevel;
    std::ofstream(data / "levels" / "1_1.txt") << "# Won once its intro is over.\n";
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows of a board file, past its format and sort-order lines.
std::vector<std::string> rowsOf(const std::string& board)
{
    std::istringstream       lines(board);
    std::string              line;
    std::vector<std::string> rows;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n >= 2 && !line.empty()) rows.push_back(line);
    }
    return rows;
}

} // namespace

TEST(ScoreSubmitWindow, ConfirmOnANewBestLeavesTheRowInTheLevelsBoard)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    TempDir root;
    writeDataFolder(root.path());
    GameProcess view(binaryDir() + "/tools/levelview/levelview", home.path(), root.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << view.output();

    // The level is won once its intro is over, and the tally plays to its
    // prompt; confirm there, once, sends the new best.
    const fs::path store = fs::path(home.path()) / ".local/share/Quelvaro";
    const fs::path boardFile = store / "store/board_leaderboard_1.txt";
    ASSERT_TRUE(tally_prompt::waitForPrompt(window, 50 * kFramesASecond)) << "no prompt on the tally\n" << view.output();
    tapKey(window, "Return");
    const std::string board = readInFrames<std::string>(
        window, [&] { return readFile(boardFile); }, [](const std::string& b) { return !rowsOf(b).empty(); },
        kFramesToLeave);
    takeScreenshot().savePpm(binaryDir() + "/score-submit-after.ppm");
    requestClose(window);
    EXPECT_EQ(view.waitForExit(kExitSeconds), 0) << view.output();
    const std::string save = readFile(store / "savedata.xml"); // written by the time the game has ended

    const SaveData kept = SaveData::fromText(save);
    ASSERT_TRUE(kept.hasLevelRecord("1_1")) << "the clear was kept";
    const int64_t score = kept.levelRecord("1_1").score;
    const std::vector<std::string> rows = rowsOf(board);
    ASSERT_EQ(rows.size(), 1u) << board << view.output();
    EXPECT_EQ(rows[0].substr(rows[0].find('\t') + 1), std::to_string(score)) << "the player's row holds the new best";
}
