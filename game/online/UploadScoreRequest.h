#pragma once
// Sends a level's new best score to its leaderboard, where the store keeps the
// better of the stored and the sent score. The store takes 32-bit scores, so a
// larger one is sent as the largest it can hold. The request ends on the
// upload's own result: a failed upload reports failure, not success.

#include <cstdint>
#include <string>

#include "game/online/NetworkRequest.h"
#include "platform/store/StoreListener.h"

class UploadScoreRequest : public NetworkRequest {
public:
    UploadScoreRequest(const std::string& levelId, int64_t score);

    bool          start() override;
    void          cancel() override { result_.cancel(); }
    RequestStatus status() const override { return status_; }
    void          onFailure() override {}

    void onScoreUploaded(const store::ScoreUploaded& uploaded, bool ioFailure);

private:
    RequestStatus                                                 status_ = RequestStatus::Pending;
    std::string                                                   levelId_;
    int64_t                                                       score_;
    store::CallResult<UploadScoreRequest, store::ScoreUploaded> result_;
};

// The score as the store takes it: clamped into the signed 32-bit range.
int32_t uploadableScore(int64_t score);
