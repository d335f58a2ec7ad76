/*
 * Answers questions about story scenes from one table of boss levels and a separate table of
 * one-liners. Talkies and cutscenes are found by level id, while the unlock check searches by
 * cutscene name and uses the row's position as the world index.
 */
#include "game/story/StoryRouting.h"

#include <iterator>

#include "game/level/LevelList.h"
#include "game/save/SaveData.h"
#include "game/story/TalkieScripts.h"

namespace {

// The story around each boss level, world by world.
struct BossStory {
    const char* levelId;
    const char* talkie;   // before the level
    const char* cutscene; // after its first clear; unlocked with the world
};

constexpr BossStory kBossStories[] = {
    {"1_boss", "preboss1", "postboss1"},
    {"2_boss", "preboss2", "postboss2"},
    {"3_boss", "preboss3", "postboss3"},
    {"4_boss", "preboss4", "outro"},
};
// isCutsceneUnlocked indexes the table with every world number, so a shorter table would be read
// past its end.
static_assert(std::size(kBossStories) == LevelList::kWorldCount, "one boss per world");

constexpr const char* kIntroCutscene = "intro";

const BossStory* findBossStory(const std::string& levelId)
{
    for (const BossStory& story : kBossStories)
        if (levelId == story.levelId) return &story;
    return nullptr;
}

} // namespace

std::string talkieBeforeLevel(const std::string& levelId)
{
    const BossStory* story = findBossStory(levelId);
    return story ? story->talkie : "";
}

std::string cutsceneAfterLevel(const std::string& levelId)
{
    const BossStory* story = findBossStory(levelId);
    return story ? story->cutscene : "";
}

bool isCutsceneUnlocked(const std::string& cutsceneName)
{
    return isCutsceneUnlocked(currentSaveData(), cutsceneName);
}

bool isCutsceneUnlocked(const SaveData& save, const std::string& cutsceneName)
{
    if (cutsceneName == kIntroCutscene) return true;
    for (int world = 0; world < LevelList::kWorldCount; ++world) {
        // Row order matters: "postboss2" matches row 1 and so asks whether world 1, counted from
        // 0, is complete.
        if (cutsceneName == kBossStories[world].cutscene) return levelEntries.isWorldComplete(save, world);
    }
    return false;
}

TalkieLine findLevelOneLiner(const std::string& levelId)
{
    // A one-liner keeps its level id in slot 1, where a scene would have its right portrait.
    for (const TalkieLine& line : kLevelOneLiners)
        if (line.actors[1].name == levelId) return line;
    return TalkieLine();
}
