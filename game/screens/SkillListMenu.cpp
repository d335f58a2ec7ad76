/*
 * Lists the skills and previews the highlighted one. Row keys are made from positions in
 * kSkillList, and update turns the selected key back into a skill when it differs from the one
 * shown. That rebuilds the pages and restarts the page index and the timer, from which render
 * works out the slide and fade. What is locked is settled once, when the menu is constructed.
 */
#include "game/screens/SkillListMenu.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/audio/Audio.h"
#include "engine/core/MathUtil.h"
#include "game/input/KeyGlyphs.h"
#include "game/player/SkillNames.h"
#include "game/save/SaveData.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuStack.h"
#include "game/screens/MenuTransition.h"
#include "game/screens/TutorialPage.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int         kTitleText = 70;
constexpr int         kLockedText = 16;
constexpr int         kBackText = 4;
constexpr int         kTurnPageText = 14;
constexpr const char* kItemPrefix = "tutorial";

// Index 3 gives "tutorial3". The constructor, skillItems and update must all use this function, or
// a row no longer finds its skill.
std::string itemKey(size_t index) { return kItemPrefix + std::to_string(index); }

std::vector<ListMenuItem> skillItems()
{
    std::vector<ListMenuItem> items;
    for (size_t i = 0; i < std::size(kSkillList); ++i) {
        const std::string name(kSkillList[i]);
        const bool        available = isSkillAvailable(name);
        ListMenuItem      item =
            ListMenuItem::button(itemKey(i), available ? buildSkillInfoPages(name).title : getText(kLockedText));
        item.enabled = available;
        items.push_back(item);
    }
    return items;
}

} // namespace

// A name must be a known skill and also stand in the list. "dash_all" is never looked up under its
// own name: either of two other tutorials opens it.
bool isSkillAvailable(const SaveData& save, const std::string& name)
{
    if (!isSkillName(name) || std::find(std::begin(kSkillList), std::end(kSkillList), name) == std::end(kSkillList)) return false;
    if (name == "basic_movement" || name == "punch") return true;
    if (name == "dash_all") {
        return save.hasSeenTutorialView("dash_enemies") || save.hasSeenTutorialView("dash_bullet_eater");
    }
    return save.hasSeenTutorialView(name);
}

bool isSkillAvailable(const std::string& name) { return isSkillAvailable(currentSaveData(), name); }

// The key and the pages both start at skill 0 and must agree, since update rebuilds the pages only
// when the key changes.
SkillListMenu::SkillListMenu()
    : ListMenu("m_skill_list", getText(kTitleText), skillItems(), static_cast<ListMenuDelegate*>(this)),
      shownKey_(itemKey(0)), skillPages_(buildSkillInfoPages(std::string(kSkillList[0])))
{
    addBackItem("back");
    setPrompts("", getText(kBackText), "");
    setScrolling(true);
}

void SkillListMenu::update(float dt, MenuInput& input)
{
    const int selectedIndex = selected();
    if (selectedIndex >= 0 && selectedIndex < int(items().size())) {
        const std::string& key = items()[size_t(selectedIndex)].key;
        // The back row matches no skill: shownKey_ becomes "back" but the last pages stay up.
        // Returning to that same skill then counts as a change, so it starts at its first page and
        // slides in again.
        if (key != shownKey_) {
            shownKey_ = key;
            for (size_t i = 0; i < std::size(kSkillList); ++i) {
                if (itemKey(i) != key) continue;
                skillPages_ = buildSkillInfoPages(std::string(kSkillList[i]));
                pageIndex_ = 0;
                pageTimer_ = 0.0f;
                break;
            }
        }
    }
    // Turning a page leaves the timer alone, so only a newly shown skill slides.
    pageTimer_ += dt;
    const int before = pageIndex_;
    const int count = int(skillPages_.pages.size());
    if (input.left) pageIndex_ = std::max(pageIndex_ - 1, 0);
    // With three pages, right on index 2 stays at 2 and makes no sound. Without the zero case an
    // empty list would give -1.
    if (input.right) pageIndex_ = count == 0 ? 0 : std::min(pageIndex_ + 1, count - 1);
    if (pageIndex_ != before) Audio::playUiSound(Audio::uiToggle);
    ListMenu::update(dt, input);
}

void SkillListMenu::render(SpriteBatch& batch, const MenuTransition* transition)
{
    const float a = menuTransitionAlpha(this, transition, 1.0f);
    const float p = inverseLerp(pageTimer_, 0.0f, kSlideSeconds);
    Menu::render(batch, transition);
    // Starts 48 pixels to the left and slows into place: halfway, at 0.2 s, about 14 remain.
    const Vec2 offset{kSlide * std::sin(p * kPi / 2.0f) - kSlide, 0.0f};
    drawTutorialPage(batch, 1, skillPages_, pageIndex_, p * a, offset, p * a, true, pageTimer_);
    // Under the pages it turns, clear of the list's panel.
    if (skillPages_.pages.size() >= 2)
        drawButtonPrompt(batch, {tutorialPageCentreX(1), kPromptBarY}, a, getText(kTurnPageText), promptLeftRight);
}

void SkillListMenu::onItemChosen(MenuStack* owner, ListMenu*, ListMenuItem* item)
{
    // Choosing a skill row does nothing; highlighting it is enough to show its pages.
    if (item->key == "back") owner->pop(true);
}
