// What the campaign's level files hold, gathered over every level id of the
// play order: entity kinds (placed, or brought in by the scripts' add lines,
// enemy sets and spawn patterns), solid and zone kinds, powerup types,
// abilities, script commands and wait conditions. A name that no level uses
// fails by name.
//
// Every skill of the pause menu's skill list can be unlocked: some level opens
// the pages it waits for.
//
// The campaign is still being written: the names and level ids that no file
// holds yet are listed below, and the test fails as soon as either list is out
// of step with the files (a name gone from the levels, or one placed at last
// and still listed), so the lists always say exactly what is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "game/level/LevelData.h"
#include "game/level/LevelList.h"
#include "game/player/Powerup.h"
#include "game/player/SkillNames.h"
#include "game/save/SaveData.h"
#include "game/screens/AbilityInfoView.h"
#include "game/screens/SkillListMenu.h"
#include "game/world/EntityKind.h"
#include "game/world/TutorialAbility.h"
#include "tests/levels/LevelFixture.h"

using namespace level_test;

namespace {

// Entity kinds only the game makes; a level file never holds them.
const std::set<std::string> kNeverPlaced = {"player", "bullet", "laserbeam", "tank_spike", "impactforce_debug"};

// The script's commands and wait conditions, as the interpreter reads them.
const std::vector<std::string> kCommands = {"script",       "end",        "wait",          "run",
                                            "max_weight",   "min_weight", "speed",         "add",
                                            "add_group",    "add_set",    "add_pattern",   "begin_rnd",
                                            "end_rnd",      "tutorial_show", "tutorial_hide", "tutorial_info"};
const std::vector<std::string> kWaitConditions = {"time",   "wave",     "freeze_frame",  "no_enemies",
                                                  "player_enter", "script", "tutorial", "ability_pickup"};
// The wave speeds a "speed" line names, and the stage zooms.
const std::vector<std::string> kSpeeds = {"vslow", "slow", "normal", "fast", "vfast", "instant"};
const std::vector<std::string> kZooms  = {"normal", "wide", "close"};

struct Holdings {
    std::set<std::string> names; // "entity grunt", "solid fly_zone", "command wait", ...
    void add(const std::string& what, const std::string& name) { names.insert(what + " " + name); }
};

void gatherScript(const LevelScript& script, Holdings& out)
{
    for (const ScriptLine& line : script) {
        const std::string command = line.text(0);
        out.add("command", command);
        if (command == "wait") out.add("wait", line.text(1));
        if (command == "speed") out.add("speed", line.text(1));
        if (command == "add" || command == "add_group") {
            // Entries are "[ kinds ] at zones" separated by ","; any word of a
            // list that names a kind counts.
            for (int32_t i = 1; i < line.size(); ++i) {
                if (!line.isList(i)) continue;
                const ScriptLine& list = line.listAt(i);
                for (int32_t k = 0; k < list.size(); ++k)
                    if (entityKindFromName(list.text(k)) != 0) out.add("entity", list.text(k));
            }
        }
        if (command == "add_pattern") out.add("entity", line.text(2));
    }
}

void gatherLevel(const LevelData& data, Holdings& out)
{
    for (const PropertyMap& e : data.entities) {
        const std::string type = e.getString("type");
        out.add("entity", type);
        if (type == "powerup") out.add("powerup", e.getString("powerupType"));
        if (type == "ability_pickup") out.add("ability", e.getString("ability"));
    }
    for (const auto& [name, members] : data.enemySets)
        for (const PropertyMap& m : members) out.add("entity", m.getString("type"));
    for (const PropertyMap& s : data.solids) {
        out.add("solid", s.getString("type"));
        if (s.getString("type") == "stage_zone") out.add("zoom", s.getString("stageZoom", "normal"));
    }
    gatherScript(data.script, out);
}

// Every name the campaign must hold, from the game's own tables.
std::vector<std::string> everyName()
{
    std::vector<std::string> all;
    for (const EntityKindEntry& entry : kEntityTypeNames)
        if (!kNeverPlaced.count(entry.name)) all.push_back(std::string("entity ") + entry.name);
    for (const SolidKindEntry& entry : kSolidTypeNames) all.push_back(std::string("solid ") + entry.name);
    for (int32_t k = 0; k < int32_t(PowerupKind::Count); ++k) all.push_back("powerup " + powerupKindName(k));
    for (const char* name : kAbilityNames) all.push_back(std::string("ability ") + name);
    for (const std::string& c : kCommands) all.push_back("command " + c);
    for (const std::string& c : kWaitConditions) all.push_back("wait " + c);
    for (const std::string& c : kSpeeds) all.push_back("speed " + c);
    for (const std::string& c : kZooms) all.push_back("zoom " + c);
    return all;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text.empty() ? "(none)" : text;
}

} // namespace

TEST(LevelCoverage, TheCampaignHoldsEveryKindCommandAndCondition)
{
    StoreScope store;
    Holdings   held;
    std::vector<std::string> absentLevels;
    for (const std::string& id : levelIdsInPlayOrder()) {
        if (!fileExists(levelFilePath(id))) {
            absentLevels.push_back(id);
            continue;
        }
        gatherLevel(loadLevelData(levelFilePath(id)), held);
    }
    EXPECT_TRUE(absentLevels.empty()) << "level files missing: " << joined(absentLevels);

    std::vector<std::string> missing;
    for (const std::string& name : everyName())
        if (!held.names.count(name)) missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << "no level holds: " << joined(missing);
}

// The skill list unlocks a skill once its page was seen, and pages open only
// through a script's "tutorial_info" or the view of an ability picked up
// (which leads on to that ability's pages): with every page the campaign
// opens seen, no skill of the list is left locked.
TEST(LevelCoverage, EverySkillOfTheSkillListIsOpenedBySomeLevel)
{
    StoreScope store;
    SaveData   seen;
    for (const std::string& id : levelIdsInPlayOrder()) {
        const LevelData data = loadLevelData(levelFilePath(id));
        for (const ScriptLine& line : data.script)
            if (line.text(0) == "tutorial_info") seen.setTutorialViewSeen(line.text(1), true);
        for (const PropertyMap& e : data.entities)
            if (e.getString("type") == "ability_pickup")
                if (const AbilityInfo* info = findAbilityInfo(e.getString("ability")))
                    seen.setTutorialViewSeen(info->tutorial, true);
    }
    std::vector<std::string> locked;
    for (const char* skill : kSkillList)
        if (!isSkillAvailable(seen, skill)) locked.push_back(skill);
    EXPECT_TRUE(locked.empty()) << "no level opens the pages of: " << joined(locked);
}

// The gathering itself: a level built from texts, holding one of each way a
// kind can enter play.
TEST(LevelCoverage, KindsCountFromPlacementsAddLinesSetsAndPatterns)
{
    StoreScope      store;
    const LevelData data = parseLevelData("t",
        R"(<level><version>1</version><level/>
           <entity><entity><property name="type" type="string" value="powerup"/>
                           <property name="powerupType" type="string" value="super_big"/></entity></entity>
           <solid><solid><property name="type" type="string" value="fly_zone"/></solid></solid>
           <enemyset><enemyset name="pair"><entity><property name="type" type="string" value="rolly"/></entity></enemyset></enemyset>
           </level>)",
        "script s\nadd [ 2 charger ] at a , [ tank ] at b\nadd_pattern line pokey\nadd_set pair\nwait time 3\nend\n");
    Holdings held;
    gatherLevel(data, held);
    for (const char* name : {"entity powerup", "powerup super_big", "solid fly_zone", "entity charger", "entity tank",
                             "entity pokey", "command add_set", "wait time"})
        EXPECT_TRUE(held.names.count(name)) << name;
    EXPECT_FALSE(held.names.count("entity a")); // zone names are no kinds
}
