#include "game/screens/LevelStart.h"

#include "engine/app/ViewStack.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/ResourcePack.h"
#include "game/morvikApp.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/MainMenuView.h"
#include "game/screens/MenuStack.h"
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

bool beginLevelRun(const std::string& levelId)
{
    if (!levelFileReadable(levelId)) {
        logError("Level %s: its file cannot be read; the level select stays", levelId.c_str());
        return false;
    }
    return true;
}

void startFirstPlay(MenuStack* stack)
{
    stack->push(createLevelSelectMenu(), false);
    if (ViewStack* views = currentViewStack()) snapTitleBackground(views->top());
    beginLevelRun(levelEntries.levelId(0, 0));
}
