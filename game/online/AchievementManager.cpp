/*
 * Passes unlocks on to the store once a stats notice for this game with an ok result has set
 * statsReceived_; until that notice, each unlock comes back as heldBack.
 */
#include "game/online/AchievementManager.h"

#include "game/online/SteamServices.h"
#include "platform/store/Store.h"

AchievementManager* achievementManager = nullptr;

AchievementManager::AchievementManager()
{
    callback_.registerFor(this, &AchievementManager::onUserStatsReceived);
    // Without a signed-in user no stats come, and unlocks stay held back for the run.
    if (store::isRunning() && store::isSignedIn()) store::requestStats();
}

UnlockResult AchievementManager::unlockAchievement(const std::string& apiName)
{
    if (!store::isRunning() || !statsReceived_) return UnlockResult::heldBack;
    // A refused set also counts as held back, so the caller may try again; past this point the
    // write alone decides the result.
    if (!store::setAchievement(apiName)) return UnlockResult::heldBack;
    return store::storeStats() ? UnlockResult::stored : UnlockResult::notStored;
}

void AchievementManager::onUserStatsReceived(const store::StatsReceived& stats)
{
    if (stats.gameId == kStoreGameId && stats.result == store::Result::ok) statsReceived_ = true;
}
