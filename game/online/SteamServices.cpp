/*
 * Starts, pumps and ends the store connection, and owns the achievement manager and overlay
 * listener, which exist only between a successful start and the shutdown.
 */
#include "game/online/SteamServices.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/online/AchievementManager.h"
#include "game/online/OverlayListener.h"
#include "platform/store/Store.h"

namespace {

void logStoreLine(const std::string& line) { logError("%s", line.c_str()); }

} // namespace

std::string storeFolder() { return gameDocumentsPath("store"); }

void initSteam()
{
    // Set before the start, so that lines the store reports while starting can reach the log.
    store::setLogSink(logStoreLine);
    if (!store::start(storeFolder(), kStoreGameId)) {
        logError("Could not init Steam API");
        return;
    }
    store::setNoticeCorner(store::NoticeCorner::bottomRight);
    achievementManager = new AchievementManager();
    overlayListener = new OverlayListener();
}

void runSteamCallbacks() { store::pump(); }

void shutdownSteam()
{
    store::shutdown();
    if (achievementManager) {
        achievementManager->unregister();
        // Unregistering needs the live object, so it precedes the delete; the null pointer then
        // lets a second shutdown skip this block.
        delete achievementManager;
        achievementManager = nullptr;
    }
    if (overlayListener) {
        overlayListener->unregister();
        delete overlayListener;
        overlayListener = nullptr;
    }
}

bool isSteamOverlayActive() { return overlayListener && overlayListener->overlayActive(); }
