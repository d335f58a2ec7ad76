#pragma once
// The pause menu's skill list ("m_skill_list"): the game's skills in a fixed
// order, each "Locked" until its tutorial was seen in a level, and beside the
// list the pages of the highlighted skill, turned with left and right. A new
// one is built each time it opens.

#include <string>

#include "game/objects/SkillInfo.h"
#include "game/screens/ListMenu.h"

class SaveData;

// Whether the skill list offers a skill: basic movement and punching always,
// dodging through either dodge tutorial, the others once their own tutorial
// was seen; any other name never.
bool isSkillAvailable(const SaveData& save, const std::string& name);
bool isSkillAvailable(const std::string& name);

class SkillListMenu : public ListMenu, public ListMenuDelegate {
public:
    static constexpr float kSlideSeconds = 0.4f; // a newly shown skill's page coming in
    static constexpr float kSlide = 48.0f;       // pixels

    SkillListMenu();

    void update(float dt, MenuInput& input) override;
    void render(SpriteBatch& batch, const MenuTransition* transition) override;
    void onItemChosen(MenuStack* owner, ListMenu* menu, ListMenuItem* item) override;

    const std::string& shownKey() const { return shownKey_; }
    const SkillInfo&   skillPages() const { return skillPages_; }
    int32_t            pageIndex() const { return pageIndex_; }
    float              pageTimer() const { return pageTimer_; }

private:
    std::string shownKey_;
    float       pageTimer_ = 0.0f;
    SkillInfo   skillPages_;
    int32_t     pageIndex_ = 0;
};
