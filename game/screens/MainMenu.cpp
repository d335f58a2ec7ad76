/*
 * Builds the list of main buttons and turns a chosen one into a stack move or a quit request.
 * String keys join the two halves: those given to the items at construction come back through the
 * callback in item->key. While the save data holds pending scores, update and render add one more
 * input and its prompt to the list.
 */
#include "game/screens/MainMenu.h"

#include "engine/app/FenwoldApp.h"
#include "engine/app/ViewStack.h"
#include "engine/core/MathUtil.h"
#include "game/input/KeyGlyphs.h"
#include "game/online/ScoreHash.h"
#include "game/save/SaveData.h"
#include "game/screens/CreditsMenu.h"
#include "game/screens/ExtrasMenu.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/LevelStart.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuStack.h"
#include "game/screens/MenuTransition.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/ScreenHost.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int kPlayText = 17;
constexpr int kOptionsText = 18;
constexpr int kExtrasText = 19;
constexpr int kCreditsText = 20;
constexpr int kExitText = 21;
constexpr int kBackText = 4;

// Each key must match a comparison in onMainMenuItemChosen; an unmatched one does nothing when
// chosen.
std::vector<ListMenuItem> mainMenuItems()
{
    return {ListMenuItem::button("play", getText(kPlayText)), ListMenuItem::button("options", getText(kOptionsText)),
            ListMenuItem::button("extras", getText(kExtrasText)),
            ListMenuItem::button("credits", getText(kCreditsText)), ListMenuItem::button("exit", getText(kExitText))};
}

} // namespace

MainMenu::MainMenu() : ListMenu("m_mainmenu", "", mainMenuItems(), onMainMenuItemChosen)
{
    addBackItem("back");
    setPrompts("", getText(kBackText), "");
}

MainMenu* createMainMenu() { return new MainMenu(); }

void MainMenu::update(float dt, MenuInput& input)
{
    // Uses the same pending test as render's prompt, so the input works just while its label is
    // due.
    if (input.third && hasPendingScores(currentSaveData())) validatePendingScores(currentSaveData());
    ListMenu::update(dt, input);
}

void MainMenu::render(SpriteBatch& batch, const MenuTransition* transition)
{
    Menu::render(batch, transition);
    if (!hasPendingScores(currentSaveData())) return;
    // The label fades in during the second half of the transition: a menu alpha of 0.5 gives 0,
    // 0.75 gives 0.5.
    const float alpha = inverseLerp(menuTransitionAlpha(this, transition, 1.0f), 0.5f, 1.0f);
    drawPromptBar(batch, alpha, "", promptConfirm, "", promptBack, {pendingScoresLabel(currentSaveData())},
                  {promptThird});
}

void onMainMenuItemChosen(MenuStack* stack, ListMenu*, ListMenuItem* item)
{
    const std::string& key = item->key;
    if (key == "play") {
        // Until the intro has been played, play bypasses the level selection.
        if (currentSaveData().hasPlayedIntro()) {
            stack->push(createLevelSelectMenu(), true);
        } else {
            startFirstPlay(stack);
        }
    } else if (key == "options") {
        stack->push(createOptionsMenu(false), true);
    } else if (key == "extras") {
        stack->push(createExtrasMenu(), true);
    } else if (key == "credits") {
        stack->push(createCreditsMenu(false), true);
    } else if (key == "back") {
        stack->pop(true);
    } else if (key == "exit") {
        // Without a screen host the choice has no effect.
        if (ScreenHost* host = screenHost()) host->engineApp().requestQuit();
    }
}
