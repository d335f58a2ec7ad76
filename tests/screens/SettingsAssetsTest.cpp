// Every region and colour the settings, pause, lose, results, credits and
// tutorial screens ask for is in the sample data, the names they build at run
// time included (tutorial pictures, ability pictures, one-liner portraits and
// speech boxes, each world's level-clear colours).

#include <set>

#include "engine/assets/AssetStore.h"
#include "game/level/LevelList.h"
#include "game/objects/SkillInfo.h"
#include "game/player/SkillNames.h"
#include "game/story/StoryRouting.h"
#include "tests/screens/ScreensFixture.h"

using namespace screens_test;

// Looks up, in the loaded asset store, the names and colours that screens put together from tables
// and level data, so an absent one fails here with its name. One test gathers region names in a
// set, which merges repeats, and then asks the store for each; the other asks the four world
// palettes and the shared palette for colours.
class SettingsAssets : public ScreensTest {};

TEST_F(SettingsAssets, EveryRegionTheScreensBuildIsThere)
{
    std::set<std::string> names = {
        "menu_icon_select",      "menu_icon_warning",        "credits_support_mark",  "fmod",
        "hud_tutorial_page",     "hud_tutorial_page_active", "hud_tutorial_page_arrow",
        "ability_placeholder",   "levelclear_dodov",         "levelclear_divider",    "levelclear_perfect_good",
        "levelclear_perfect_none", "levelclear_badge_none",  "levelclear_badge_great", "levelclear_badge_bad",
        "fx_playerKill_skull",   "hud_offscreen_player",
    };
    for (const std::string& image : skillPageImages()) names.insert(image);
    for (const char* ability : kAbilityNames) names.insert(std::string("ability_") + ability);
    for (int world = 1; world <= 4; ++world) names.insert("levelclear_talkie_world" + std::to_string(world));
    // Counts the levels that have a one-liner, before the set merges equal portraits. If every
    // lookup came back empty, the loop would add no name and the test would pass without looking
    // at a portrait; the check after the loop prevents that.
    int portraits = 0;
    for (const std::string& id : levelIdsInPlayOrder()) {
        const TalkieLine line = findLevelOneLiner(id);
        if (line.text().empty()) continue;
        names.insert("levelclear_talkieActor_" + line.actors[0].name + "_" + line.actors[0].mood);
        ++portraits;
    }
    EXPECT_GT(portraits, 0);
    for (const std::string& name : names) EXPECT_TRUE(theAssetStore->hasRegion(name)) << name;
}

TEST_F(SettingsAssets, EveryColourTheResultsAskForIsThere)
{
    for (int world = 0; world < 4; ++world) {
        for (const char* name : {"level_clear_bg", "level_clear_fg"}) {
            // The palette index runs from 0 to 3, while the region names above count worlds from 1
            // to 4, so the message adds one: index 0 is reported as world 1.
            EXPECT_TRUE(theAssetStore->worldPalette(world).hasColour(name)) << name << " in world " << world + 1;
        }
    }
    for (const char* name : {"levelclear_text_good", "levelclear_text_bad", "screen_overlay_dark"}) {
        EXPECT_TRUE(theAssetStore->palette().hasColour(name)) << name;
    }
}
