#pragma once
// The waiting view over a short queue of leaderboard requests, run one after
// another while the screen below stays visible. After 0.2 s it veils the screen
// and turns the spinner; from 3.5 s back cancels the running request; when the
// first request cannot start (no store, a level without a board) it shows the
// communication error until confirm. A request that ends in failure closes the
// view at once without a message. However fast the queue finishes, the view
// stays at least 0.1 s, so it never merely flickers.
//
// Two views derive from it: LeaderboardRequestView opens a leaderboard page on
// the title's menu stack once its rows are in, and SubmitScoreRequestView sends
// a new best from the level-clear screen and then leaves the level. The view
// owns its requests; they go with it after the step that popped it, and their
// destructors drop any result still on its way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppView.h"
#include "game/input/MenuInput.h"
#include "game/online/NetworkRequest.h"

class DownloadScoresRequest;
class GameWorld;
class MenuStack;
class SpriteBatch;
class ViewStack;

inline constexpr float kNetworkVeilFrom = 0.2f;    // seconds before the veil and spinner show
inline constexpr float kNetworkVeilFade = 0.2f;    // seconds the veil takes to darken
inline constexpr int   kNetworkVeilAlpha = 160;    // of 255, once darkened
inline constexpr float kNetworkCancelFrom = 3.5f;  // seconds before back may cancel
inline constexpr float kNetworkMinSeconds = 0.1f;  // the shortest time the view stays

// Back may cancel a request that has run this long.
bool networkCancelAllowed(float elapsed);
// The veil, spinner and prompts of a waiting view t seconds after it started;
// with failed, the communication error and its continue prompt instead.
void drawNetworkWaitOverlay(SpriteBatch& batch, float t, bool failed);

class NetworkRequestView : public AppView {
public:
    static constexpr const char* kId = "v_network_request";

    // The view owns the requests and runs them in this order.
    explicit NetworkRequestView(std::vector<std::unique_ptr<NetworkRequest>> requests);
    ~NetworkRequestView() override;

    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    bool drawsBelow() const override { return true; }
    bool musicFromBelow() const override { return true; }

    // Every request is done: the subclass's next step, which pops the view.
    virtual void onAllDone() = 0;
    // Pops the view: the screen below carries on as it was.
    virtual void onFailed();
    virtual void onCancelled() { onFailed(); }

    float elapsed() const { return elapsed_; }
    bool  failed() const { return failed_; }
    // Index of the running request; -1 before the first start.
    int   current() const { return current_; }

protected:
    NetworkRequest* request(size_t index) const { return requests_[index].get(); }
    void            popSelf();

private:
    void stepRequests(const MenuInput& input);

    float                                        elapsed_ = 0.0f;
    bool                                         failed_ = false;
    std::vector<std::unique_ptr<NetworkRequest>> requests_;
    int                                          current_ = -1;
};

// Finds a level's leaderboard, downloads its rows with one filter and opens
// them as a leaderboard page on menus: pushed with the stack's animation, or,
// for a filter switch (replaceCallerMenu), in place of the page below at once.
class LeaderboardRequestView : public NetworkRequestView {
public:
    LeaderboardRequestView(const std::string& levelId, int filter, const std::string& title, MenuStack* menus,
                           bool replaceCallerMenu);

    void onAllDone() override;

    int filter() const { return filter_; }

private:
    std::string            levelId_;
    std::string            title_;
    int                    filter_;
    MenuStack*             menus_;    // the title's menu stack; not owned
    bool                   replaceCallerMenu_;
    DownloadScoresRequest* download_; // the second request of the queue
};

// Finds a level's leaderboard and sends the new best to it; once the store has
// taken it the level is left as after any clear. A failed or cancelled
// submission returns to the level-clear screen, still at its prompt.
class SubmitScoreRequestView : public NetworkRequestView {
public:
    SubmitScoreRequestView(const std::string& levelId, int64_t score, GameWorld* world, bool firstClear);

    void onAllDone() override;

private:
    GameWorld* world_; // the cleared level's world, kept by the game view below; not owned
    bool       firstClear_;
};

// Pushes a LeaderboardRequestView on the running game's view stack.
void pushLeaderboardRequestView(const std::string& levelId, int filter, const std::string& title, MenuStack* menus,
                                bool replaceCallerMenu);
// Pushes a SubmitScoreRequestView on views, over the level-clear screen.
void pushSubmitScoreRequestView(ViewStack& views, const std::string& levelId, int64_t score, GameWorld& world,
                                bool firstClear);
