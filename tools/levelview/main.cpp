// levelview LEVEL_ID [--over-title]: starts the game as the player would, but
// its first view is the game view of that level (1_1 without an argument), on
// a fresh run. With --over-title the title screen lies below the level, as
// after the road into it, so leaving the level returns to the title.
// A level that is missing or broken loads empty, which is lost at once. The
// level keeps running when the window loses the focus.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Files.h"
#include "game/GameServices.h"
#include "game/input/ActivePad.h"
#include "game/morvikApp.h"
#include "engine/app/ViewStack.h"
#include "game/screens/GameView.h"
#include "game/screens/MainMenuView.h"
#include "game/level/LevelData.h"
#include "game/level/RunState.h"
#include "tools/viewkit/ViewApp.h"

namespace {

class LevelViewServices : public GameServices {
public:
    LevelViewServices(std::string levelId, bool overTitle) : levelId_(std::move(levelId)), overTitle_(overTitle) {}

    AppView* createFirstView() override
    {
        if (overTitle_) return createMainMenuView();
        return new GameView(loadLevelData(levelFilePath(levelId_)), RunState());
    }
    // The level goes over the title after the first step, outside any view's update.
    void updateActivePad(float step) override
    {
        GameServices::updateActivePad(step);
        if (!overTitle_ || levelPushed_) return;
        levelPushed_ = true;
        if (ViewStack* views = currentViewStack()) {
            views->push(new GameView(loadLevelData(levelFilePath(levelId_)), RunState()));
        }
    }

private:
    std::string levelId_;
    bool        overTitle_;
    bool        levelPushed_ = false;
};

// A viewing tool: the level runs on without the window's focus (the game
// itself would pause it).
bool alwaysFocused() { return true; }

} // namespace

int main(int argc, char** argv)
{
    const std::string levelId = argc > 1 ? argv[1] : "1_1";
    const bool        overTitle = argc > 2 && std::string(argv[2]) == "--over-title";
    findViewData();
    std::printf("Level view of %s, data at %s\n", levelId.c_str(), dataPath().c_str());
    std::fflush(stdout);
    setWindowFocusHook(alwaysFocused);
    morvikApp app(std::make_unique<LevelViewServices>(levelId, overTitle));
    return app.run();
}
