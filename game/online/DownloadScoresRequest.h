#pragma once
// Downloads up to ten rows of a level's leaderboard with one of the three
// filters (kLeaderboardFilter*). Needs the level's handle from an earlier find.

#include <string>
#include <vector>

#include "game/online/LeaderboardEntry.h"
#include "game/online/NetworkRequest.h"
#include "platform/store/StoreListener.h"

class DownloadScoresRequest : public NetworkRequest {
public:
    DownloadScoresRequest(const std::string& levelId, int filter);

    bool          start() override;
    void          cancel() override { result_.cancel(); }
    RequestStatus status() const override { return status_; }
    void          onFailure() override {}

    const std::vector<LeaderboardEntry>& entries() const { return entries_; }
    void onScoresDownloaded(const store::RowsDownloaded& downloaded, bool ioFailure);

private:
    std::vector<LeaderboardEntry>                                     entries_;
    RequestStatus                                                     status_ = RequestStatus::Pending;
    std::string                                                       levelId_;
    int                                                               filter_;
    store::CallResult<DownloadScoresRequest, store::RowsDownloaded> result_;
};
