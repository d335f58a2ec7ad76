#pragma once
// The story's dialogue as constant tables: the four pre-boss scripts the talkie
// view plays, and one line per level for the level-clear tally. The words live
// in the text tables under each line's text id; englishLine holds the English
// text of that id as a fallback.
//
// A script begins and ends with a default line: index 0 is the empty screen
// before the first line, and the talkie view finishes when the next index would
// be the trailing one. kLevelOneLiners has the same sentinels around its 21
// rows, and each row's slot 1 names its level id.

#include <string>
#include <vector>

#include "game/story/TalkieLine.h"

struct TalkieScript {
    std::string             name;             // talkie name, "preboss1" to "preboss4"
    std::string             backgroundRegion; // the district drawn behind the portraits
    std::vector<TalkieLine> lines;            // sentinel, dialogue lines, sentinel
};

extern const std::vector<TalkieScript> kTalkieScripts;
extern const std::vector<TalkieLine>   kLevelOneLiners;

// The script of a talkie name (exact match); null for any other name.
const TalkieScript* findTalkieScript(const std::string& name);
