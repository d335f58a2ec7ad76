#pragma once
// Finds (or makes) a level's leaderboard and keeps its handle in
// leaderboardHandles. An id that is not a level has no leaderboard: its find
// does not start.

#include <string>

#include "game/online/NetworkRequest.h"
#include "platform/store/StoreListener.h"

class FindLeaderboardRequest : public NetworkRequest {
public:
    explicit FindLeaderboardRequest(const std::string& levelId);

    bool          start() override;
    void          cancel() override;
    RequestStatus status() const override { return status_; }
    void          onFailure() override {}

    void onLeaderboardFound(const store::BoardFound& found, bool ioFailure);

private:
    RequestStatus                                           status_ = RequestStatus::Pending;
    std::string                                             levelId_;
    store::CallResult<FindLeaderboardRequest, store::BoardFound> result_;
};
