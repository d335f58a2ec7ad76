/*
 * Lists the story cutscenes and starts the chosen one. Item key, cutscene name and title text are
 * tied together by index, so createExtrasMenu builds row i from all three arrays and
 * onExtrasItemChosen finds i again from the key.
 */
#include "game/screens/ExtrasMenu.h"

#include "engine/app/ViewStack.h"
#include "game/screens/FadeOutView.h"
#include "game/screens/LoadingView.h"
#include "game/screens/MenuStack.h"
#include "game/screens/ScreenHost.h"
#include "game/story/StoryRouting.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int kTitleText = 19;
constexpr int kLockedText = 16;
constexpr int kBackText = 4;

} // namespace

// The three arrays must keep the same order.
const char* const kExtrasItemKeys[kExtrasCount] = {"play1", "play2", "play3", "play4", "play5"};
const char* const kExtrasCutsceneNames[kExtrasCount] = {"intro", "postboss1", "postboss2", "postboss3", "outro"};
const int         kExtrasTextIds[kExtrasCount] = {48, 49, 50, 51, 52};

ListMenu* createExtrasMenu()
{
    std::vector<ListMenuItem> items;
    for (int i = 0; i < kExtrasCount; ++i) {
        // Read once, while the menu is built; a locked row hides its title and is disabled.
        const bool   unlocked = isCutsceneUnlocked(kExtrasCutsceneNames[i]);
        ListMenuItem item =
            ListMenuItem::button(kExtrasItemKeys[i], getText(unlocked ? kExtrasTextIds[i] : kLockedText));
        item.enabled = unlocked;
        items.push_back(item);
    }
    auto* menu = new ListMenu("m_extras", getText(kTitleText), std::move(items), onExtrasItemChosen);
    menu->addBackItem("back");
    menu->setPrompts("", getText(kBackText), "");
    return menu;
}

void onExtrasItemChosen(MenuStack* stack, ListMenu*, ListMenuItem* item)
{
    for (int i = 0; i < kExtrasCount; ++i) {
        if (item->key != kExtrasItemKeys[i]) continue;
        if (ViewStack* views = currentViewStack()) {
            // false keeps the view below the fade on the stack, so this menu is there again after
            // the replay.
            views->push(createFadeOutView(false, createCutsceneLoadingView(kExtrasCutsceneNames[i], true)));
        }
    }
    if (item->key == "back") stack->pop(true);
}
