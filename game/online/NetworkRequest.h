#pragma once
// An asynchronous store request that a waiting view runs in a queue: started
// once, then polled until it is done or has failed. Results arrive through the
// store's call results inside runSteamCallbacks, so a request started in one
// step finishes in a later step at the earliest. A cancelled request stays
// pending and hears nothing more; deleting one with a call in flight is safe.

enum class RequestStatus {
    Pending, // also never started, or cancelled
    Done,
    Failed,
};

class NetworkRequest {
public:
    virtual ~NetworkRequest() = default;

    // False when the request cannot start (no store, no leaderboard handle).
    virtual bool          start() = 0;
    virtual void          cancel() = 0;
    virtual RequestStatus status() const = 0;
    virtual void          onSuccess() {}
    virtual void          onFailure() = 0;

    bool isFinished() const { return status() == RequestStatus::Done || status() == RequestStatus::Failed; }
};
