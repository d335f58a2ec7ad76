#pragma once
// The store platform's start-up, per-step callbacks and shutdown. No store client
// exists on this platform: start-up reports that and the game runs without store
// features (no achievements or leaderboards).

void initSteam();
void runSteamCallbacks();
void shutdownSteam();
bool isSteamOverlayActive();
