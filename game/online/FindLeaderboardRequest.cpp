/*
 * Asks the store for the board named by leaderboardName and, when the call result arrives, files
 * its handle under the level id, where DownloadScoresRequest::start looks it up.
 */
#include "game/online/FindLeaderboardRequest.h"

#include "game/online/Leaderboards.h"
#include "platform/store/Store.h"

FindLeaderboardRequest::FindLeaderboardRequest(const std::string& levelId) : levelId_(levelId) {}

bool FindLeaderboardRequest::start()
{
    const std::string name = leaderboardName(levelId_);
    if (!store::isRunning() || name.empty()) return false;
    const store::CallHandle call =
        store::findOrCreateBoard(name, store::SortOrder::descending, store::ScoreDisplay::numeric);
    // A zero call registers nothing: the request stays pending until its view cancels it.
    result_.set(call, this, &FindLeaderboardRequest::onLeaderboardFound);
    return true;
}

void FindLeaderboardRequest::cancel() { result_.cancel(); }

void FindLeaderboardRequest::onLeaderboardFound(const store::BoardFound& found, bool ioFailure)
{
    if (!found.found || ioFailure) {
        status_ = RequestStatus::Failed;
        return;
    }
    // The handle is stored before the status turns Done, so whoever sees Done can start a download
    // for this level at once.
    leaderboardHandles[levelId_] = found.board;
    status_ = RequestStatus::Done;
}
