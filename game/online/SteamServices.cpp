#include "game/online/SteamServices.h"

#include "engine/Log.h"

namespace {
bool theSteamRunning = false;
}

bool initSteam()
{
    // There is no store client to start here.
    theSteamRunning = false;
    logError("Could not init Steam API");
    return false;
}

void runSteamCallbacks() {}

void shutdownSteam() { theSteamRunning = false; }

bool isSteamOverlayActive() { return false; }

bool steamAvailable() { return theSteamRunning; }
