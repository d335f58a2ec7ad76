#pragma once
// Stand-ins until the leaderboard screens land: the filter the leaderboard page
// last showed, and the request view that opens a level's leaderboard from the
// level select. The view opens nothing yet.

#include <cstdint>
#include <string>

class MenuStack;

int  leaderboardFilter();
// Opens the level's leaderboard page on stack once its scores are in.
void pushLeaderboardRequestView(const std::string& levelId, int filter, const std::string& title, MenuStack* stack,
                                bool afterSubmit);
