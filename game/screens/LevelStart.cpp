#include "game/screens/LevelStart.h"

#include "engine/app/ViewStack.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/ResourcePack.h"
#include "game/morvikApp.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/LoadingView.h"
#include "game/screens/MainMenuView.h"
#include "game/screens/MenuStack.h"
#include "game/story/StoryRouting.h"
#include "game/world/LevelData.h"
#include "game/world/LevelList.h"

namespace {

constexpr const char* kLevelPack = "levels";

} // namespace

bool levelFileReadable(const std::string& levelId)
{
    ResourcePack* pack = openResourcePack(dataPath(), kLevelPack);
    if (!pack) return false;
    const bool readable = !readResourceText(pack, levelId + ".xml").empty();
    pack->release();
    return readable;
}

namespace {

// The level's loading view on the running game's stack; false (logged) when
// the level file cannot be read or no game runs.
bool pushLevelLoading(const std::string& levelId)
{
    ViewStack* views = currentViewStack();
    if (!views) return false;
    // Loading a missing level gives an empty one that ends as lost at once;
    // better to stay where the player is.
    if (!levelFileReadable(levelId)) {
        logError("Level %s: its file cannot be read; the level select stays", levelId.c_str());
        return false;
    }
    views->push(createGameLoadingView(loadLevelData(levelFilePath(levelId)), RunState()));
    return true;
}

} // namespace

bool beginLevelRun(const std::string& levelId)
{
    if (!pushLevelLoading(levelId)) return false;
    // The dialogue scene plays first; the level's loading view carries on after it.
    const std::string talkie = talkieBeforeLevel(levelId);
    if (!talkie.empty()) currentViewStack()->push(createTalkieLoadingView(talkie));
    return true;
}

void startFirstPlay(MenuStack* stack)
{
    stack->push(createLevelSelectMenu(), false);
    ViewStack* views = currentViewStack();
    if (views) snapTitleBackground(views->top());
    // The intro first; once it has ended, the tutorial's loading view goes on.
    if (pushLevelLoading(levelEntries.levelId(0, 0))) views->push(createCutsceneLoadingView("intro", false));
}
