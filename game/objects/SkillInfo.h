#pragma once
// The information pages of one skill, as the skill list of the pause menu and
// the tutorial view show them: a title and per page a picture, an input prompt
// and a paragraph, all in the current language at the time they are built.

#include <string>
#include <vector>

#include "game/objects/TutorialPrompt.h"

struct InfoPage {
    std::string    image;  // texture region; may be empty
    TutorialPrompt prompt; // may be empty
    std::string    text;   // may be empty
};

struct SkillInfo {
    std::string           title;
    std::vector<InfoPage> pages;
};

// The pages of a skill name ("basic_movement", "dash_enemies" ...); an empty
// title and no pages for a name that is none of them.
SkillInfo buildSkillInfoPages(const std::string& name);
// Every skill name that has pages, in the table's order.
std::vector<std::string> skillInfoNames();
// Every picture region the pages of any skill name.
std::vector<std::string> skillPageImages();
