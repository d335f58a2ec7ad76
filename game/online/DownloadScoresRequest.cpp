/*
 * Asks the store for leaderboard rows and copies them into entries_ when the call result arrives.
 * Only that callback moves status_ off Pending, which is what a polling view waits for. The handle
 * comes from leaderboardHandles, so a find for the same level must have succeeded before start is
 * called.
 */
#include "game/online/DownloadScoresRequest.h"

#include <algorithm>

#include "game/online/Leaderboards.h"
#include "platform/store/Store.h"

namespace {

// The rows around the player: four above, the player, five below.
constexpr int32_t kAboveUser = -4;
constexpr int32_t kBelowUser = 5;

} // namespace

DownloadScoresRequest::DownloadScoresRequest(const std::string& levelId, int filter)
    : levelId_(levelId), filter_(filter)
{
}

bool DownloadScoresRequest::start()
{
    const auto handle = leaderboardHandles.find(levelId_);
    if (!store::isRunning() || handle == leaderboardHandles.end()) return false;
    store::RowRequest kind = store::RowRequest::global;
    int32_t first = 1, last = kMaxLeaderboardRows;
    if (filter_ == kLeaderboardFilterFriends) {
        kind = store::RowRequest::friends;
    } else if (filter_ == kLeaderboardFilterAroundUser) {
        kind = store::RowRequest::aroundUser;
        // These are offsets from the player's own row, not ranks: -4 to 5 spans 4 + 1 + 5 = 10
        // rows, matching kMaxLeaderboardRows.
        first = kAboveUser;
        last = kBelowUser;
    }
    const store::CallHandle call = store::downloadRows(handle->second, kind, first, last);
    result_.set(call, this, &DownloadScoresRequest::onScoresDownloaded);
    return true;
}

void DownloadScoresRequest::onScoresDownloaded(const store::RowsDownloaded& downloaded, bool ioFailure)
{
    if (ioFailure) {
        status_ = RequestStatus::Failed;
        return;
    }
    const int32_t count = std::min<int32_t>(downloaded.rowCount, kMaxLeaderboardRows);
    for (int32_t i = 0; i < count; ++i) {
        store::Row row;
        // A row that cannot be read is skipped, so entries_ may end up shorter than count although
        // the request still finishes as Done.
        if (!store::readRow(downloaded.rows, i, row)) continue;
        LeaderboardEntry entry;
        entry.initFromSteam(row);
        entries_.push_back(entry);
    }
    status_ = RequestStatus::Done;
}
