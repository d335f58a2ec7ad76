#pragma once
// The game's link to the store platform (our own store layer, platform/store):
// start-up, the per-step delivery of its callbacks, shutdown, and whether its
// overlay is up (a running level pauses while it is). When the store does not
// start, initSteam says so in the log and the game runs as it does offline:
// no overlay, no achievements, and every leaderboard request fails to start.

#include <cstdint>
#include <string>

// This game's id on the store; stats for any other id are ignored.
inline constexpr uint64_t kStoreGameId = 2251470;

// The store's folder: "store" in the game's save folder.
std::string storeFolder();

// Starts the store, sets where its notices appear, and makes the achievement
// manager and the overlay listener. Called once at start-up, before the save
// data is read again.
void initSteam();
// Delivers the store's callbacks and call results; once per step, after the
// views and the input sampling.
void runSteamCallbacks();
// Ends the store connection (also after a failed start), then unregisters and
// deletes the manager and the listener.
void shutdownSteam();
// The listener exists and the overlay is up.
bool isSteamOverlayActive();
