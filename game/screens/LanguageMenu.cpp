#include "game/screens/LanguageMenu.h"

#include "engine/assets/AssetStore.h"
#include "game/level/LevelList.h"
#include "game/save/SaveData.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MenuStack.h"
#include "game/screens/OptionsMenu.h"
#include "game/text/Language.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int         kTitleText = 310;
constexpr int         kBackText = 4;
constexpr int         kRegularFace = 1; // of a font set: heavy, regular, bold
constexpr const char* kSelectedIcon = "menu_icon_select";

} // namespace

const LanguageMenuRow kLanguageMenuOrder[kLanguageMenuRows] = {
    {"en", 311, int(FontSet::Latin)},       {"fr", 312, int(FontSet::Latin)},
    {"it", 313, int(FontSet::Latin)},       {"de", 314, int(FontSet::Latin)},
    {"es_ES", 315, int(FontSet::Latin)},    {"pt_BR", 316, int(FontSet::Latin)},
    {"ru", 317, int(FontSet::Cyrillic)},    {"ja", 318, int(FontSet::Japanese)},
    {"zh_CN", 320, int(FontSet::Chinese)},  {"zh_TW", 321, int(FontSet::Chinese)},
    {"ko", 319, int(FontSet::Korean)},
};

ListMenu* createLanguageMenu()
{
    const std::string         current = currentLanguageCode();
    std::vector<ListMenuItem> items;
    for (const LanguageMenuRow& row : kLanguageMenuOrder) {
        ListMenuItem item = ListMenuItem::button(row.code, getText(row.textId));
        if (current == row.code) item.leftIcon = kSelectedIcon;
        if (theAssetStore) item.font = theAssetStore->fontOfSet(FontSet(row.fontSet), kRegularFace);
        items.push_back(item);
    }
    auto* menu = new ListMenu("m_language", getText(kTitleText), std::move(items), onLanguageItemChosen);
    menu->setScrolling(true);
    menu->addBackItem("back");
    menu->setPrompts("", getText(kBackText), "");
    return menu;
}

void switchLanguage(const std::string& code)
{
    currentSaveData().setLanguage(code);
    chooseLanguage(code);
    levelEntries.build();
    if (theAssetStore) theAssetStore->selectFontsForLanguage();
}

void onLanguageItemChosen(MenuStack* stack, ListMenu* menu, ListMenuItem* item)
{
    const std::string code = item->key; // the item goes with the menu below
    if (code == "back") {
        stack->pop(true);
        return;
    }
    if (code == currentLanguageCode()) return;
    switchLanguage(code);

    // The menus built so far keep their old texts: build the title's menus anew.
    OptionsMenu* options = createOptionsMenu(false);
    options->setSelected(options->indexOfItem("language"));
    ListMenu* language = createLanguageMenu();
    language->setSelected(menu->selected());
    // Removes the title menu, the old options and this menu; they are parked
    // until the stack's update is over, so this call may go on.
    stack->popTo("m_splash", false);
    stack->push(createMainMenu(), false);
    stack->push(options, false);
    stack->push(language, false);
}
