/*
 * Fills an entry from a store row and later swaps an interim display name for the real one.
 */
#include "game/online/LeaderboardEntry.h"

#include "platform/store/Store.h"

void LeaderboardEntry::initFromSteam(const store::Row& row)
{
    globalRank = row.globalRank;
    score = row.score;
    steamId = row.user;
    isMe = row.user == store::currentUser();
    namePending = store::requestUserInformation(row.user, true);
    name = store::displayName(row.user);
}

void LeaderboardEntry::refreshName()
{
    // A true result means the name is still on its way, so the interim one stays.
    if (!namePending || store::requestUserInformation(steamId, true)) return;
    name = store::displayName(steamId);
    namePending = false;
}
