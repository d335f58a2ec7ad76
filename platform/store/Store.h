#pragma once
// The store platform the game talks to, kept on this machine. It stands where a
// store client library would: a signed-in user, that user's achievements, and
// leaderboards of numeric scores, each kept in a file of its own in the folder
// given to start ("store/" in the game's save folder). Nothing goes online.
//
// Results never arrive inside the call that asks for them: each is queued and
// the per-step pump delivers it at the next pump at the earliest (later when a
// test asks for a delay). Callbacks (stats, overlay) reach every listener
// registered for their kind; a call result reaches the one listener registered
// for its call and is dropped when none is. The work behind a call (reading or
// writing a leaderboard) happens when its result is delivered.
//
// Files are written through a temporary file and a rename. A file that cannot be
// read is logged, renamed aside (".bad", ".bad1" ...) and read as empty.
// One thread only; nothing is locked.
//
// Test hooks that change what the store answers are in StoreTesting.h.

#include <cstdint>
#include <string>

#include "platform/store/StoreTypes.h"

namespace store {

// A receiver of callbacks or call results; see StoreListener.h for the typed ones.
class Listener {
public:
    virtual ~Listener() = default;
    virtual int  recordKind() const = 0;
    virtual void deliver(const void* record, bool ioFailure) = 0;
};

// Lines about missing or damaged files and refused starts go here; by default
// to standard error.
using LogSink = void (*)(const std::string& line);
void setLogSink(LogSink sink);

// ---- connection ----------------------------------------------------------------
// Starts the store over folder (created when missing) for the game gameId.
// False, with a log line, when there is no client or the folder cannot be used.
bool start(const std::string& folder, uint64_t gameId);
// Delivers the results that are due; call once per step.
void pump();
// Ends the connection: queued results, leaderboards and rows are dropped.
// Registrations stay until their listeners unregister. Safe without a start.
void shutdown();
bool isRunning();
void setNoticeCorner(NoticeCorner corner);
NoticeCorner noticeCorner();

void registerCallback(Listener* listener);
void unregisterCallback(Listener* listener);
void registerCallResult(Listener* listener, CallHandle call);
void unregisterCallResult(Listener* listener, CallHandle call);

// ---- the user ----------------------------------------------------------------
bool   isSignedIn();
// The signed-in user (the system account): a stable non-zero id; 0 when the
// store is not running.
UserId currentUser();
// True while the user's display name is still being fetched.
bool   requestUserInformation(UserId user, bool nameOnly);
// The name as known now: "" for no user, kPendingName while it is fetched or
// for a user the store has never heard of.
std::string displayName(UserId user);
inline constexpr const char* kPendingName = "...";

// ---- stats and achievements ------------------------------------------------------
// Loads the signed-in user's achievements; a StatsReceived callback follows.
// False (nothing follows) when not running or nobody is signed in.
bool requestStats();
// Marks the achievement unlocked in memory; false before the stats arrived.
bool setAchievement(const std::string& apiName);
bool isAchievementUnlocked(const std::string& apiName);
// Writes the signed-in user's achievements; false when that fails.
bool storeStats();

// ---- leaderboards --------------------------------------------------------------
// A BoardFound result follows; the board is created (empty) when missing. A
// name is letters, digits, '_' and '-' (anything else is not found).
CallHandle findOrCreateBoard(const std::string& name, SortOrder sort, ScoreDisplay display);
// A RowsDownloaded result follows. By kind: global, the rows of ranks start to
// end; aroundUser, the ranks from the user's own plus start to plus end (no rows
// when the user has none); friends, every row of the signed-in user and of the
// user's friends (the range is not used). Ranks below 1 or past the last row
// are left out.
CallHandle downloadRows(BoardHandle board, RowRequest kind, int32_t start, int32_t end);
// Row index of a download, while its result is delivered; false otherwise.
bool       readRow(RowsHandle rows, int32_t index, Row& out);
// A ScoreUploaded result follows.
CallHandle uploadScore(BoardHandle board, UploadMethod method, int32_t score);

} // namespace store
