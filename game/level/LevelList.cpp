/*
 * Turns a fixed table of level ids into localised entries and answers progress questions about
 * them. build() fills the entries world by world, and the member lookups and tests read only
 * those, so it has to run before them. Progress is not kept here: each test asks the save data by
 * level id, and the unlock rule is built on the completion tests. The plain id list comes straight
 * from the table and does not depend on build().
 */
#include "game/level/LevelList.h"

#include "engine/core/TextUtil.h"
#include "game/save/SaveData.h"
#include "game/text/TextLookup.h"

LevelList levelEntries;

namespace {

// Text ids of the titles and subtitles.
constexpr int32_t kTutorialTitle = 85;
constexpr int32_t kLevelTitle = 86;
constexpr int32_t kBossTitle = 87;
constexpr int32_t kTutorialSubtitle = 88;
constexpr int32_t kLevelSubtitle = 89;
constexpr int32_t kBossSubtitle = 90;

// Rows are worlds, columns the play order. The nullptr padding has to stay at the end of a row,
// because build() stops at the first one.
constexpr const char* kWorldLevels[LevelList::kWorldCount][6] = {
    {"0_tutorial", "1_1", "1_2", "1_3", "1_4", "1_boss"},
    {"2_1", "2_2", "2_3", "2_4", "2_boss", nullptr},
    {"3_1", "3_2", "3_3", "3_4", "3_boss", nullptr},
    {"4_1", "4_2", "4_3", "4_4", "4_boss", nullptr},
};

} // namespace

const std::vector<std::string>& levelIdsInPlayOrder()
{
    // Filled on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> all;
        for (const auto& world : kWorldLevels) {
            for (const char* id : world) {
                if (id) all.push_back(id);
            }
        }
        return all;
    }();
    return ids;
}

void LevelList::build()
{
    for (int world = 0; world < kWorldCount; ++world) {
        std::vector<LevelEntry>& entries = worlds_[world];
        // Clearing first lets a rebuild replace the entries instead of appending them a second
        // time.
        entries.clear();
        const std::string w = intToString(world + 1);
        int number = 0; // the level's number within its world, the tutorial not counted
        for (const char* id : kWorldLevels[world]) {
            if (!id) break;
            LevelEntry entry;
            entry.id = id;
            const std::string levelId = id;
            if (levelId == "0_tutorial") {
                entry.title = getText(kTutorialTitle);
                entry.subtitle = getTextWith1Arg(kTutorialSubtitle, "1");
            } else if (levelId.size() > 5 && levelId.compare(levelId.size() - 5, 5, "_boss") == 0) {
                entry.title = getTextWith1Arg(kBossTitle, w);
                entry.subtitle = getTextWith1Arg(kBossSubtitle, w);
            } else {
                // Only ordinary levels count, so "1_1" gets number 1 although the tutorial puts it
                // at index 1, and "2_1" gets number 1 at index 0.
                ++number;
                const std::string n = intToString(number);
                entry.title = getTextWith2Args(kLevelTitle, w, n);
                entry.subtitle = getTextWith2Args(kLevelSubtitle, w, n);
            }
            entries.push_back(std::move(entry));
        }
    }
}

// These accessors check neither argument: world must be below kWorldCount and index below
// levelCount(world).
int32_t LevelList::levelCount(int world) const { return int32_t(worlds_[world].size()); }
std::string LevelList::levelName(int world, int index) const { return worlds_[world][size_t(index)].title; }
std::string LevelList::levelTitleKey(int world, int index) const { return worlds_[world][size_t(index)].subtitle; }
std::string LevelList::levelId(int world, int index) const { return worlds_[world][size_t(index)].id; }

// Ids must match exactly. When the result is false, world and index keep the values the caller had
// in them.
bool LevelList::find(const std::string& id, int32_t& world, int32_t& index) const
{
    for (int w = 0; w < kWorldCount; ++w) {
        for (size_t i = 0; i < worlds_[w].size(); ++i) {
            if (worlds_[w][i].id == id) {
                world = w;
                index = int32_t(i);
                return true;
            }
        }
    }
    return false;
}

bool LevelList::isCompleted(const SaveData& save, int world, int index) const
{
    return save.isLevelComplete(levelId(world, index));
}

int32_t LevelList::completedCount(const SaveData& save, int world) const
{
    int32_t count = 0;
    for (int i = 0; i < levelCount(world); ++i) count += isCompleted(save, world, i) ? 1 : 0;
    return count;
}

// Before build() this compares 0 with 0, so a world without entries counts as complete.
bool LevelList::isWorldComplete(const SaveData& save, int world) const
{
    return completedCount(save, world) == levelCount(world);
}

bool LevelList::isUnlocked(const SaveData& save, int world, int index) const
{
    // The whole previous world, boss included, must be complete, whatever the save says about this
    // level.
    if (world > 0 && completedCount(save, world - 1) != levelCount(world - 1)) return false;
    if (index == 0) return true;
    // The level's own completion is enough too, so a finished level stays open even when the one
    // before it is not recorded as complete.
    return isCompleted(save, world, index - 1) || isCompleted(save, world, index);
}

bool LevelList::isCompleted(int world, int index) const { return isCompleted(currentSaveData(), world, index); }
int32_t LevelList::completedCount(int world) const { return completedCount(currentSaveData(), world); }
bool LevelList::isWorldComplete(int world) const { return isWorldComplete(currentSaveData(), world); }
bool LevelList::isUnlocked(int world, int index) const { return isUnlocked(currentSaveData(), world, index); }
