#pragma once
// One downloaded leaderboard row as a page shows it: rank, the player's display
// name (which may still be on its way from the store), score, and whether the
// row is the signed-in player's own.

#include <cstdint>
#include <string>

#include "platform/store/StoreTypes.h"

struct LeaderboardEntry {
    int32_t       globalRank = 0;
    std::string   name;              // UTF-8; the store's interim name while namePending
    int64_t       score = 0;
    bool          isMe = false;
    store::UserId steamId = 0;       // 0: no user
    bool          namePending = false;

    void initFromSteam(const store::Row& row);
    // Takes the real name once the store has it; the page calls it every step.
    void refreshName();
};
