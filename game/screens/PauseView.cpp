/*
 * Runs the pause screen on two stacks: the view's own menu stack, holding the pause menu and
 * whatever it opens, and the view stack, from which the whole screen is removed. The view is the
 * delegate of its menu and of its question boxes, so a chosen item comes back to onItemChosen and
 * an answer to onButton. Each update looks for a closing input first and only then hands the step
 * to the base class.
 */
#include "game/screens/PauseView.h"

#include "engine/app/ViewStack.h"
#include "game/input/GameInput.h"
#include "game/input/MenuInput.h"
#include "game/level/GameWorld.h"
#include "game/screens/GameView.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/SkillListMenu.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int kPausedText = 69;
constexpr int kContinueText = 1;
constexpr int kRestartText = 71;
constexpr int kTutorialText = 70;
constexpr int kOptionsText = 18;
constexpr int kExitToMenuText = 74;
constexpr int kRestartQuestion = 72;
constexpr int kRestartButton = 73;
constexpr int kBackText = 4;
constexpr int kExitQuestion = 75;
constexpr int kExitButton = 76;

} // namespace

// The keys are the contract with onItemChosen, which acts on them and ignores a key it does not
// know; the texts are for show.
ListMenu* createPauseMenu(ListMenuDelegate* delegate)
{
    std::vector<ListMenuItem> items = {
        ListMenuItem::button("continue", getText(kContinueText)),
        ListMenuItem::button("restart", getText(kRestartText)),
        ListMenuItem::button("skill_list", getText(kTutorialText)),
        ListMenuItem::button("options", getText(kOptionsText)),
        ListMenuItem::button("exit_to_menu", getText(kExitToMenuText)),
    };
    auto* menu = new ListMenu("m_pause", getText(kPausedText), std::move(items), delegate);
    // The back input closes the pause (PauseView::update); the bar says so.
    menu->setPrompts("", getText(kContinueText), "");
    return menu;
}

void pushExitConfirm(MenuStack* stack, MsgboxMenuDelegate* delegate)
{
    auto* box = new MsgboxMenu("m_exit_to_menu", getText(kExitQuestion), "", getText(kExitButton),
                               getText(kBackText), "");
    box->setDelegate(delegate);
    stack->push(box, true);
}

// The menu is built before the delegate bases exist, so createPauseMenu may pass the pointer on
// but must not call through it.
PauseView::PauseView(GameWorld* world) : AppMenuView(kId, createPauseMenu(this)), world_(world)
{
    startDim(true);
}

void PauseView::resume()
{
    Audio::resumeAllButMusic();
    owner()->pop();
}

void PauseView::update(float dt)
{
    const bool pauseKey = pollGameInput().pause == buttonPressed;
    const bool back = pollMenuInput().back;
    const Menu* menu = menuStack().top();
    // With a question or submenu on top the id differs, and the input falls through to the base
    // update.
    if ((pauseKey || back) && menu && menu->id() == "m_pause") {
        resume();
        Audio::playUiSound(Audio::uiUnpause);
        // Closed: this step's menu input must not reach the pause menu as well.
        return;
    }
    Audio::holdFrame();
    AppMenuView::update(dt);
}

// A level volume of 0.8 gives 0.4.
void PauseView::getMusic(MusicState& out) const
{
    out = world_ ? world_->music() : MusicState();
    out.volume *= kMusicVolume;
}

// The parameter hides the owner() method: owner is the menu stack, this->owner() the view stack.
void PauseView::onItemChosen(MenuStack* owner, ListMenu*, ListMenuItem* item)
{
    const std::string& key = item->key;
    if (key == "continue") {
        // Only once: a view already closed in this step stays closed.
        if (this->owner()->top() == this) resume();
    } else if (key == "restart") {
        auto* box = new MsgboxMenu("m_restart_level", getText(kRestartQuestion), "", getText(kRestartButton),
                                   getText(kBackText), "");
        box->setDelegate(this);
        menuStack().push(box, true);
    } else if (key == "skill_list") {
        menuStack().push(new SkillListMenu(), true);
    } else if (key == "options") {
        owner->push(createOptionsMenu(true), true);
    } else if (key == "exit_to_menu") {
        pushExitConfirm(&menuStack(), this);
    }
}

// Button 0 confirms; another button only removes the box and so returns to the pause menu.
void PauseView::onButton(MenuStack* owner, MsgboxMenu* box, int button)
{
    const std::string& id = box->id();
    if (id != "m_restart_level" && id != "m_exit_to_menu") return;
    if (button != 0) {
        owner->pop(true);
        return;
    }
    if (id == "m_restart_level") {
        if (world_) restartLevel(*this->owner(), world_->levelData(), RunState());
    } else {
        // The level is not coming back, so its held sounds are stopped, not resumed as in
        // resume().
        Audio::stopAllButMusic();
        this->owner()->popTo("v_mainmenu");
    }
}
