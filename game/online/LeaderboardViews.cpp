/*
 * Answers with the world filter each time and ignores requests for a view.
 */
#include "game/online/LeaderboardViews.h"

#include "game/online/Leaderboards.h"

int leaderboardFilter() { return kLeaderboardFilterWorld; }

void pushLeaderboardRequestView(const std::string&, int, const std::string&, MenuStack*, bool) {}
