/*
 * Builds the options list, sets its rows from the save data and writes each changed row back. The
 * item keys tie the parts together: createOptionsMenu names the rows, looks them up again by key
 * to set their start values, and onOptionsItemChosen branches on the same strings. A new option
 * therefore needs its key in all three places. Option indices are stored directly as save values,
 * so the order of the option texts is part of what a saved setting means.
 */
#include "game/screens/OptionsMenu.h"

#include <cstdio>

#include "engine/core/MathUtil.h"
#include "engine/text/Font.h"
#include "game/save/SaveData.h"
#include "game/screens/ControlsMenu.h"
#include "game/screens/DisplayMenu.h"
#include "game/screens/KeyControlsMenu.h"
#include "game/screens/LanguageMenu.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuStack.h"
#include "game/screens/MenuTransition.h"
#include "game/screens/ScreenHost.h"
#include "game/tables/SafeArea.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int kTitleText = 18;
constexpr int kBackText = 4;
constexpr int kOnText = 7;
constexpr int kOffText = 8;
constexpr int kGamepadText = 23;
constexpr int kKeyboardText = 24;
constexpr int kTipsText = 26;
constexpr int kScreenShakeText = 27;
constexpr int kFlashText = 28;
constexpr int kSoundText = 29;
constexpr int kMusicText = 30;
constexpr int kDisplayText = 31;
constexpr int kLanguageText = 310;
constexpr int kVersionFontSlot = 2;

} // namespace

// Gives eleven texts, "0%" to "100%", where the index is the percentage divided by ten: index 7
// reads "70%".
std::vector<std::string> percentOptions()
{
    std::vector<std::string> options;
    for (int value = 0; value <= 100; value += 10) {
        // The longest text, "100%", takes five characters with its terminator.
        char text[8];
        std::snprintf(text, sizeof text, "%d%%", value);
        options.push_back(text);
    }
    return options;
}

// Off comes first so that index 0 means false and 1 means true, as the reading and writing of the
// tips and flash settings assume.
std::vector<std::string> offOnOptions() { return {getText(kOffText), getText(kOnText)}; }

OptionsMenu* createOptionsMenu(bool inGame)
{
    const std::vector<std::string> percent = percentOptions();
    const std::vector<std::string> offOn = offOnOptions();
    std::vector<ListMenuItem> items = {
        ListMenuItem::button("controls_gamepad", getText(kGamepadText)),
        ListMenuItem::button("controls_keyboard", getText(kKeyboardText)),
        ListMenuItem::optionList("tips", getText(kTipsText), offOn),
        ListMenuItem::optionList("sound", getText(kSoundText), percent),
        ListMenuItem::optionList("music", getText(kMusicText), percent),
        ListMenuItem::optionList("screenshake", getText(kScreenShakeText), percent),
        ListMenuItem::optionList("flash", getText(kFlashText), offOn),
        ListMenuItem::button("display", getText(kDisplayText)),
        ListMenuItem::button("language", getText(kLanguageText)),
    };
    auto* menu = new OptionsMenu(OptionsMenu::kId, getText(kTitleText), std::move(items), onOptionsItemChosen);
    menu->addBackItem("back");
    menu->setPrompts("", getText(kBackText), "");
    // Decided after the back item has been added, once the list is complete.
    if (menu->items().size() > size_t(ListMenu::kWindowEntries)) menu->setScrolling(true);

    const SaveData& save = currentSaveData();
    // The results of itemByKey are used without a null check, so these keys must match the item
    // list above letter for letter.
    menu->itemByKey("tips")->optionIndex = save.showTips() ? 1 : 0;
    // Volumes and screen shake are held in steps of ten percent, not in percent: a stored 3
    // selects "30%". A value outside 0 to 10 would have no matching text.
    menu->itemByKey("sound")->optionIndex = save.soundVolume();
    menu->itemByKey("music")->optionIndex = save.musicVolume();
    menu->itemByKey("screenshake")->optionIndex = save.screenshake();
    menu->itemByKey("flash")->optionIndex = save.flashingEffects() ? 1 : 0;
    // The language row stays visible during a game but cannot be chosen there.
    menu->itemByKey("language")->enabled = !inGame;
    return menu;
}

void onOptionsItemChosen(MenuStack* stack, ListMenu*, ListMenuItem* item)
{
    SaveData&          save = currentSaveData();
    const std::string& key = item->key;
    // Has a meaning only for the option lists; the button branches below ignore it.
    const int          option = item->optionIndex;
    if (key == "tips") {
        save.setShowTips(option == 1);
    } else if (key == "screenshake") {
        save.setScreenshake(option);
    } else if (key == "flash") {
        save.setFlashingEffects(option == 1);
    } else if (key == "sound") {
        save.setSoundVolume(option);
    } else if (key == "music") {
        save.setMusicVolume(option);
    } else if (key == "controls_gamepad") {
        // The new menu is handed over to the stack, which owns it from here on.
        stack->push(createControlsMenu(), true);
    } else if (key == "controls_keyboard") {
        stack->push(createKeyControlsMenu(), true);
    } else if (key == "display") {
        stack->push(createDisplayMenu(), true);
    } else if (key == "language") {
        stack->push(createLanguageMenu(), true);
    } else if (key == "back") {
        // key and item belong to the menu being popped, so nothing after this call should read
        // them.
        stack->pop(true);
    }
}

void OptionsMenu::render(SpriteBatch& batch, const MenuTransition* transition)
{
    // The version shows only in the second half of the menu's fade.
    const float alpha = inverseLerp(menuTransitionAlpha(this, transition, 1.0f), 0.5f, 1.0f);
    // At a menu fade of 0.75 the label's alpha is (0.75 - 0.5) / 0.5 = 0.5. When the menu leaves,
    // the label is gone at half the transition; when it arrives, the label starts there.
    const Rect  safe = safeAreaRect();
    // The x given is the right edge of the safe area and the text is right-aligned, so a longer
    // version label grows to the left and stays inside.
    drawText(&batch, kVersionLabel, {safe.right(), safe.y}, kVersionFontSlot, kVersionSize, kTextRight,
             whiteAlpha(alpha));
    Menu::render(batch, transition);
}
