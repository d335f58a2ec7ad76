#pragma once
// The names of the player's skills as the skill list and the tutorial pages
// present them (and as the level script's "tutorial_info" names its views),
// and the order of the skill list. Separate from the five ability names the
// save data stores and from the tutorial prompts' ability ids.

#include <iterator>
#include <string>

inline constexpr const char* kSkillNames[] = {
    "basic_movement", "dash_all",      "dash_bullet_eater", "dash_enemies",  "punch",         "rage_attacks", "shoot",
    "special_crush",  "special_dash",  "special_drill",     "special_meter", "special_uppercut", "style_points", "super",
};
static_assert(std::size(kSkillNames) == 14, "the fourteen skills");

// The skill list menu's entries, in order.
inline constexpr const char* kSkillList[] = {
    "basic_movement", "punch",           "shoot",        "dash_all",      "special_meter", "special_drill",
    "special_uppercut", "special_dash",  "special_crush", "super",        "rage_attacks",  "style_points",
};

inline bool isSkillName(const std::string& name)
{
    for (const char* skill : kSkillNames)
        if (name == skill) return true;
    return false;
}

// The five abilities the pickups unlock: the keys of the save data's ability map.
inline constexpr const char* kAbilityNames[] = {"crush", "aerial_dash", "drill", "spin", "super"};
