#pragma once
// Unlocks achievements on the store once the signed-in user's stats have
// arrived. One instance, made by initSteam (which asks for the stats when a user
// is signed in) and deleted by shutdownSteam, held by achievementManager (null
// while the store is not running). Stats count only for this game's id with an
// ok result; nothing clears them once they have arrived.

#include <string>

#include "platform/store/StoreListener.h"

// What became of an unlock. heldBack: nothing was sent (no store, nobody signed
// in, stats not yet here) and the award may be tried again; stored or
// notStored: the store took the unlock, and writing it out worked or failed.
enum class UnlockResult {
    heldBack,
    stored,
    notStored,
};

class AchievementManager {
public:
    AchievementManager();

    bool         statsReceived() const { return statsReceived_; }
    UnlockResult unlockAchievement(const std::string& apiName);
    void         onUserStatsReceived(const store::StatsReceived& stats);
    void         unregister() { callback_.unregister(); }

private:
    bool                                                       statsReceived_ = false;
    store::Callback<AchievementManager, store::StatsReceived> callback_;
};

extern AchievementManager* achievementManager;
