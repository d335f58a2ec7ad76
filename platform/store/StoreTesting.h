#pragma once
// What tests change about the store's answers. Every setting holds until
// resetInjections (shutdown keeps them, so a test can fail the next start).

#include <cstdint>

#include "platform/store/StoreTypes.h"

namespace store::testing {

// The operations whose answers a test can change.
enum class Operation {
    requestStats,
    storeStats,
    findBoard,
    downloadRows,
    uploadScore,
    kCount,
};

enum class Fault {
    notFound,     // find: not found; stats: result notFound; download: I/O failure; upload: no success
    ioFailure,    // the result's I/O-failure flag (stats: result ioFailure; storeStats: false)
    neverAnswers, // the call is made but its result never comes (nothing is done)
    zeroHandle,   // the call is not made: it returns 0
};

void resetInjections();
// Without a client, start fails.
void setClientAvailable(bool available);
void setSignedIn(bool signedIn);
// The game id and result the next StatsReceived carry instead of the real ones.
void setStatsReply(uint64_t gameId, Result result);
// Posts a StatsReceived callback for the next pump, as if the store sent one.
void postStatsReceived(uint64_t gameId, Result result);
// The next count calls of an operation fail this way.
void injectFault(Operation operation, Fault fault, int count = 1);
// Results of the operation come this many pumps later than they would.
void setDelay(Operation operation, int steps);
// The user's name is still being fetched for this many pumps (negative: never).
void setNamePending(UserId user, int steps);
// The overlay opens or closes: its callback comes at the next pump.
void setOverlayActive(bool active);
// Results queued and not yet delivered (dropped ones included until due).
int  queuedResults();

} // namespace store::testing
