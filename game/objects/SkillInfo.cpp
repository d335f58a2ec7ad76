/*
 * Holds one fixed table of skills and answers three queries from it: the pages of one skill, the
 * list of skill names and the list of pictures. The table stores text ids and ability ids, not
 * finished texts; buildSkillInfoPages resolves them on each call. A new skill therefore needs just
 * a new row.
 */
#include "game/objects/SkillInfo.h"

#include <algorithm>

#include "game/text/TextLookup.h"
#include "game/world/TutorialAbility.h"

namespace {

constexpr int kNoPrompt = -1;

// image must not be null, because it is copied into a std::string.
struct PageRow {
    const char* image;
    int         prompt;     // tutorial ability id, kNoPrompt for none
    bool        promptText; // keep the prompt's second line
    int         text;       // 0: none
};

// The name is the lookup key. The first row that matches wins, so a second row with the same name
// would never be built.
struct SkillRow {
    const char*          name;
    int                  title;
    std::vector<PageRow> pages;
};

const std::vector<SkillRow>& skillRows()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // while the program runs.
    static const std::vector<SkillRow> rows = {
        {"basic_movement", 182,
         {{"hud_tutorial_move", kTutorialMove, true, 0},
          {"hud_tutorial_jump", kTutorialJump, true, 0},
          {"hud_tutorial_double_jump", kTutorialHoverJump, true, 0}}},
        {"punch", 183, {{"hud_tutorial_punching", kTutorialPunchCombo, true, 184}}},
        {"shoot", 185,
         {{"hud_tutorial_shooting_1", kTutorialShoot, true, 186},
          {"hud_tutorial_shooting_2", kTutorialShootLockon, true, 187},
          {"hud_tutorial_shooting_3", kNoPrompt, false, 188}}},
        {"dash_enemies", 189, {{"hud_tutorial_dodge_1", kTutorialDashEnemies, false, 190}}},
        {"dash_bullet_eater", 189, {{"hud_tutorial_dodge_2", kTutorialDashEnemies, false, 191}}},
        {"dash_all", 189,
         {{"hud_tutorial_dodge_1", kTutorialDashEnemies, false, 190},
          {"hud_tutorial_dodge_2", kTutorialDashEnemies, false, 191}}},
        {"special_meter", 192,
         {{"hud_tutorial_energymeter_1", kNoPrompt, false, 193},
          {"hud_tutorial_energymeter_2", kNoPrompt, false, 194}}},
        {"special_drill", 175, {{"hud_tutorial_drill", kTutorialSpecialDrill, true, 195}}},
        {"special_uppercut", 176, {{"hud_tutorial_uppercut", kTutorialSpecialSpin, true, 196}}},
        {"special_dash", 177, {{"hud_tutorial_airpop", kTutorialSpecialDash, true, 197}}},
        {"special_crush", 178, {{"hud_tutorial_crush", kTutorialSpecialCrush, true, 198}}},
        {"super", 179,
         {{"hud_tutorial_superbeam_1", kTutorialSuper, true, 199},
          {"hud_tutorial_superbeam_2", kTutorialSuper, true, 200}}},
        {"rage_attacks", 201, {{"hud_tutorial_rageattacks", kTutorialDashEnemies, false, 202}}},
        {"style_points", 203, {{"hud_tutorial_style", kNoPrompt, false, 204}}},
    };
    return rows;
}

} // namespace

SkillInfo buildSkillInfoPages(const std::string& name)
{
    SkillInfo info;
    for (const SkillRow& row : skillRows()) {
        // This compares the characters, not the pointers, since name is a std::string.
        if (name != row.name) continue;
        info.title = getText(row.title);
        for (const PageRow& page : row.pages) {
            InfoPage built;
            built.image = page.image;
            if (page.prompt != kNoPrompt) {
                built.prompt = makeAbilityPrompt(page.prompt);
                // The prompt is built whole and then loses its text. The dash_enemies page does
                // this and shows paragraph 190 with the rest of the prompt.
                if (!page.promptText) built.prompt.text.clear();
            }
            // The basic_movement pages have text 0, so their paragraph stays empty and the prompt
            // alone explains them.
            if (page.text != 0) built.text = getText(page.text);
            info.pages.push_back(built);
        }
        break;
    }
    return info;
}

std::vector<std::string> skillInfoNames()
{
    std::vector<std::string> names;
    for (const SkillRow& row : skillRows()) names.push_back(row.name);
    return names;
}

std::vector<std::string> skillPageImages()
{
    std::vector<std::string> images;
    for (const SkillRow& row : skillRows()) {
        for (const PageRow& page : row.pages) {
            // Pages may share a picture: hud_tutorial_dodge_1 is in both dash_enemies and
            // dash_all. Only its first appearance is kept, so the result has no duplicates and
            // follows the table's order.
            if (std::find(images.begin(), images.end(), page.image) == images.end()) images.push_back(page.image);
        }
    }
    return images;
}
