#pragma once
// Where the story scenes enter the flow of play: the talkie before a boss
// level, the cutscene after its first clear, which cutscenes the extras menu
// may replay, and the one-liner the level-clear tally shows. All compare names
// exactly and keep no state; progress is read from the save data through the
// level list.

#include <string>

#include "game/story/TalkieLine.h"

class SaveData;

// "preboss1" to "preboss4" before "1_boss" to "4_boss"; empty for every other level.
std::string talkieBeforeLevel(const std::string& levelId);
// "postboss1" to "postboss3" after the first three bosses, "outro" after the
// last; empty for every other level.
std::string cutsceneAfterLevel(const std::string& levelId);
// "intro" always; a post-boss cutscene or the ending once its world is
// complete; never any other name.
bool        isCutsceneUnlocked(const std::string& cutsceneName);
bool        isCutsceneUnlocked(const SaveData& save, const std::string& cutsceneName);
// The level's one-liner, or the default line when the level has none.
TalkieLine  findLevelOneLiner(const std::string& levelId);
