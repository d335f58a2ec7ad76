/*
 * Sends one score to the leaderboard of its level: start() finds the handle and makes the call,
 * and the call result later settles the status.
 */
#include "game/online/UploadScoreRequest.h"

#include <algorithm>
#include <limits>

#include "game/online/Leaderboards.h"
#include "platform/store/Store.h"

int32_t uploadableScore(int64_t score)
{
    // Clamped while still 64 bits wide, since a bare cast could wrap: 3,000,000,000 is sent as
    // 2,147,483,647.
    return int32_t(std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

UploadScoreRequest::UploadScoreRequest(const std::string& levelId, int64_t score) : levelId_(levelId), score_(score) {}

bool UploadScoreRequest::start()
{
    // A level without a known leaderboard handle sends nothing, and the status stays Pending.
    const auto handle = leaderboardHandles.find(levelId_);
    if (!store::isRunning() || handle == leaderboardHandles.end()) return false;
    const store::CallHandle call =
        store::uploadScore(handle->second, store::UploadMethod::keepBest, uploadableScore(score_));
    result_.set(call, this, &UploadScoreRequest::onScoreUploaded);
    return true;
}

void UploadScoreRequest::onScoreUploaded(const store::ScoreUploaded& uploaded, bool ioFailure)
{
    status_ = uploaded.success && !ioFailure ? RequestStatus::Done : RequestStatus::Failed;
}
