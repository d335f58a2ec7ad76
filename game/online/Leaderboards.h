#pragma once
// One leaderboard per level on the store, named after the level's number in play
// order ("leaderboard_0" for the tutorial to "leaderboard_20" for the last
// boss), sorted descending and shown as plain numbers; the store keeps a
// player's best score. Handles found in this run are kept by level id, so later
// downloads and uploads of that level can start without another find.

#include <map>
#include <string>

#include "platform/store/StoreTypes.h"

// The filters of a download: which rows a leaderboard page shows.
inline constexpr int kLeaderboardFilterWorld = 0;      // the ten best
inline constexpr int kLeaderboardFilterFriends = 1;    // the player and friends
inline constexpr int kLeaderboardFilterAroundUser = 2; // the player's own rank and its neighbours
inline constexpr int kMaxLeaderboardRows = 10;         // rows a page holds

// The 21 level ids with their numbers in play order.
extern const std::map<std::string, int> kLevelIds;
// Level id -> the store's leaderboard handle; filled by finds, never cleared.
extern std::map<std::string, store::BoardHandle> leaderboardHandles;

// The id's number, -1 for an id that is not a level (it has no leaderboard).
int         leaderboardNumberOfLevel(const std::string& levelId);
// "leaderboard_<number>"; "" for an id that is not a level.
std::string leaderboardName(const std::string& levelId);
