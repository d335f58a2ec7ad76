#pragma once
// The game's fixed list of levels in four worlds: ids (level files, save records,
// leaderboards) with their localised titles, and which are completed and open.
// Built at start-up after the language is chosen and again on every language
// change, so the texts follow the language.

#include <cstdint>
#include <string>
#include <vector>

class SaveData;

struct LevelEntry {
    std::string title;
    std::string subtitle;
    std::string id;
};

class LevelList {
public:
    static constexpr int kWorldCount = 4;

    void build();
    int32_t     levelCount(int world) const;
    std::string levelName(int world, int index) const;
    std::string levelTitleKey(int world, int index) const;
    std::string levelId(int world, int index) const;
    bool        find(const std::string& id, int32_t& world, int32_t& index) const;

    // Progress, read from the given save data (the running game's by default).
    bool    isCompleted(int world, int index) const;
    bool    isCompleted(const SaveData& save, int world, int index) const;
    int32_t completedCount(int world) const;
    int32_t completedCount(const SaveData& save, int world) const;
    bool    isWorldComplete(int world) const;
    bool    isWorldComplete(const SaveData& save, int world) const;
    bool    isUnlocked(int world, int index) const;
    bool    isUnlocked(const SaveData& save, int world, int index) const;

private:
    std::vector<LevelEntry> worlds_[kWorldCount];
};

// The 21 level ids in play order, world by world, the tutorial first. Fixed, so
// it needs no build (leaderboards are numbered by it).
const std::vector<std::string>& levelIdsInPlayOrder();

// The one list of the running game.
extern LevelList levelEntries;
