#pragma once
// The values that pass between the game and the store layer: ids and handles,
// the choices of its operations, and the records its callbacks and call results
// carry. Each record names its kind, the number a listener registers for.

#include <cstdint>

namespace store {

using UserId = uint64_t;      // 0: no user
using CallHandle = uint64_t;  // 0: the call was not made
using BoardHandle = uint64_t; // 0: no leaderboard
using RowsHandle = uint64_t;  // 0: no rows

enum class Result : int32_t {
    ok = 1,
    failed = 2,
    notFound = 3,
    ioFailure = 4,
};

enum class SortOrder : int32_t {
    ascending = 1,  // lower is better
    descending = 2, // higher is better
};

enum class ScoreDisplay : int32_t {
    numeric = 1,
    seconds = 2,
    milliseconds = 3,
};

// Which rows a download asks for; the range is read per kind (see downloadRows).
enum class RowRequest : int32_t {
    global = 0,
    aroundUser = 1,
    friends = 2,
};

enum class UploadMethod : int32_t {
    keepBest = 1,    // the stored score stays when it is at least as good
    forceUpdate = 2, // the sent score replaces the stored one
};

// Where the store's own pop-up notices sit on screen.
enum class NoticeCorner : int32_t {
    topLeft = 0,
    topRight = 1,
    bottomLeft = 2,
    bottomRight = 3,
};

// Callback: the signed-in user's stats and achievements are loaded (or not).
struct StatsReceived {
    static constexpr int kKind = 1101;
    uint64_t gameId = 0;
    Result   result = Result::failed;
    UserId   user = 0;
};

// Callback: the store's overlay opened or closed.
struct OverlayActivated {
    static constexpr int kKind = 331;
    bool active = false;
};

// Call result of findOrCreateBoard.
struct BoardFound {
    static constexpr int kKind = 1104;
    BoardHandle board = 0;
    bool        found = false;
};

// Call result of downloadRows: readRow reads the rows while this is delivered.
struct RowsDownloaded {
    static constexpr int kKind = 1105;
    BoardHandle board = 0;
    RowsHandle  rows = 0;
    int32_t     rowCount = 0;
};

// Call result of uploadScore.
struct ScoreUploaded {
    static constexpr int kKind = 1106;
    bool        success = false;
    BoardHandle board = 0;
    int32_t     score = 0;        // as sent
    bool        changed = false;  // the stored score changed
    int32_t     newRank = 0;      // the user's rank after the upload, 0 without a row
    int32_t     previousRank = 0; // before it, 0 without a row
};

// One downloaded leaderboard row.
struct Row {
    UserId  user = 0;
    int32_t globalRank = 0; // 1 for the best score
    int32_t score = 0;
};

} // namespace store
