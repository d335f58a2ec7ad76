#include "game/screens/LevelStart.h"

#include <tinyxml2.h>

#include "engine/app/ViewStack.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/ResourcePack.h"
#include "game/level/LevelData.h"
#include "game/level/LevelList.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/LoadingView.h"
#include "game/screens/MainMenuView.h"
#include "game/screens/MenuStack.h"
#include "game/screens/NoticeBox.h"
#include "game/screens/ScreenHost.h"
#include "game/story/StoryRouting.h"
#include "game/text/TextLookup.h"

namespace {

constexpr const char* kLevelPack = "levels";
constexpr int         kLevelUnreadableText = 325; // {0}: the level's name

} // namespace

bool levelFileReadable(const std::string& levelId)
{
    ResourcePack* pack = openResourcePack(dataPath(), kLevelPack);
    if (!pack) return false;
    const std::string text = readResourceText(pack, levelId + ".xml");
    pack->release();
    // A file that is not a level document loads as an empty level, lost at once.
    tinyxml2::XMLDocument doc;
    if (text.empty() || doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* root = doc.RootElement();
    return root && std::string(root->Name()) == "level";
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
    if (pushLevelLoading(levelEntries.levelId(0, 0))) {
        views->push(createCutsceneLoadingView("intro", false));
        return;
    }
    // The player is left on the level select: say why.
    pushLevelUnreadableNotice(stack, levelEntries.levelName(0, 0));
}

void pushLevelUnreadableNotice(MenuStack* stack, const std::string& levelName)
{
    if (!stack) return;
    stack->push(new NoticeBox("m_level_unavailable", getTextWith1Arg(kLevelUnreadableText, levelName)), true);
}
