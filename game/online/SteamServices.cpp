#include "game/online/SteamServices.h"

#include "engine/core/Log.h"

// There is no store client to start here.
void initSteam() { logError("Could not init Steam API"); }

void runSteamCallbacks() {}

void shutdownSteam() {}

bool isSteamOverlayActive() { return false; }
