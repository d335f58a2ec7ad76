/*
 * Numbers the level ids by their place in play order and builds board names from those numbers, so
 * reordering levels would tie them to other boards.
 */
#include "game/online/Leaderboards.h"

#include "game/level/LevelList.h"

namespace {

std::map<std::string, int> numberLevels()
{
    std::map<std::string, int> numbers;
    const std::vector<std::string>& ids = levelIdsInPlayOrder();
    for (size_t i = 0; i < ids.size(); ++i) numbers[ids[i]] = int(i);
    return numbers;
}

} // namespace

// Filled during static initialisation, so levelIdsInPlayOrder has to work before main begins.
const std::map<std::string, int> kLevelIds = numberLevels();
std::map<std::string, store::BoardHandle> leaderboardHandles;

int leaderboardNumberOfLevel(const std::string& levelId)
{
    const auto found = kLevelIds.find(levelId);
    return found == kLevelIds.end() ? -1 : found->second;
}

std::string leaderboardName(const std::string& levelId)
{
    const int number = leaderboardNumberOfLevel(levelId);
    return number < 0 ? std::string() : "leaderboard_" + std::to_string(number);
}
