// levelview LEVEL_ID: starts the game as the player would, but its first view
// is the game view of that level (1_1 without an argument), on a fresh run.
// A level that is missing or broken loads empty, which is lost at once. The
// level keeps running when the window loses the focus.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Files.h"
#include "game/GameServices.h"
#include "game/input/ActivePad.h"
#include "game/morvikApp.h"
#include "game/screens/GameView.h"
#include "game/world/LevelData.h"
#include "game/world/RunState.h"

namespace {

class LevelViewServices : public GameServices {
public:
    explicit LevelViewServices(std::string levelId) : levelId_(std::move(levelId)) {}

    AppView* createFirstView() override
    {
        return new GameView(loadLevelData(levelFilePath(levelId_)), RunState());
    }

private:
    std::string levelId_;
};

// A viewing tool: the level runs on without the window's focus (the game
// itself would pause it).
bool alwaysFocused() { return true; }

} // namespace

int main(int argc, char** argv)
{
    const std::string levelId = argc > 1 ? argv[1] : "1_1";
    findDataFolders();
    if (!fileExists(dataPath() + "/enemy.dat")) setDataFolders(QV_SOURCE_DIR);
    std::printf("Level view of %s, data at %s\n", levelId.c_str(), dataPath().c_str());
    std::fflush(stdout);
    setWindowFocusHook(alwaysFocused);
    morvikApp app(std::make_unique<LevelViewServices>(levelId));
    return app.run();
}
