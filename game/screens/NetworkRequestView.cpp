/*
 * Runs a queue of online requests from a view's update and draws the waiting overlay from the
 * view's elapsed time. Each update takes one path: wait for confirm after a failed start, step the
 * running request, or, with the queue done and the minimum time over, call the subclass's
 * onAllDone. current_ and failed_ choose that path. Failure and cancelling both end in onFailed,
 * which only pops the view, so the subclasses' follow-up work happens on full success alone.
 */
#include "game/screens/NetworkRequestView.h"

#include <algorithm>

#include "engine/app/ViewStack.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/input/KeyGlyphs.h"
#include "game/level/GameWorld.h"
#include "game/online/DownloadScoresRequest.h"
#include "game/online/FindLeaderboardRequest.h"
#include "game/online/UploadScoreRequest.h"
#include "game/screens/GameWinView.h"
#include "game/screens/LeaderboardMenu.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuStack.h"
#include "game/screens/ScreenHost.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int  kContinueText = 1;
constexpr int  kCancelText = 10;
constexpr int  kErrorText = 60;
constexpr Vec2 kCentre{960.0f, 540.0f};
constexpr Vec2 kPromptAt{960.0f, 668.0f};
constexpr Rect kScreen{0.0f, 0.0f, 1920.0f, 1080.0f};

// The lookup is put first so that it has finished before the second request starts.
// LeaderboardRequestView also relies on this order: it casts request 1 to the download it passed
// in.
std::vector<std::unique_ptr<NetworkRequest>> findThen(const std::string& levelId,
                                                      std::unique_ptr<NetworkRequest> second)
{
    std::vector<std::unique_ptr<NetworkRequest>> queue;
    queue.push_back(std::make_unique<FindLeaderboardRequest>(levelId));
    queue.push_back(std::move(second));
    return queue;
}

} // namespace

bool networkCancelAllowed(float elapsed) { return elapsed >= kNetworkCancelFrom; }

void drawNetworkWaitOverlay(SpriteBatch& batch, float t, bool failed)
{
    if (t >= kNetworkVeilFrom) {
        const float a = std::min((t - kNetworkVeilFrom) / kNetworkVeilFade, 1.0f);
        // The veil darkens in a straight line: at 0.3 s the factor is about 0.5, so the alpha is
        // about 80 of 255, and from 0.4 s it stays at 160.
        batch.fillRect(kScreen, Colour{0, 0, 0, uint8_t(a * float(kNetworkVeilAlpha))});
    }
    if (failed) {
        // A failure shows nothing before the veil does; confirm works all the same.
        if (t < kNetworkVeilFrom) return;
        drawText(&batch, getText(kErrorText), kCentre, 2, 40.0f, kTextCentre, colourWhite);
        drawButtonPrompt(batch, kPromptAt, 1.0f, getText(kContinueText), promptConfirm);
        return;
    }
    if (t >= kNetworkVeilFrom) drawSpinner(batch, kCentre, t, 1.0f);
    if (networkCancelAllowed(t)) drawButtonPrompt(batch, kPromptAt, 1.0f, getText(kCancelText), promptBack);
}

// ---------------------------------------------------------------------------
// NetworkRequestView

NetworkRequestView::NetworkRequestView(std::vector<std::unique_ptr<NetworkRequest>> requests)
    : AppView(kId), requests_(std::move(requests))
{
}

NetworkRequestView::~NetworkRequestView() = default;

void NetworkRequestView::update(float dt)
{
    const MenuInput input = pollMenuInput();
    // Counts for the whole view and is not reset between requests, so a second request that starts
    // after 4 s can be cancelled straight away.
    elapsed_ += dt;
    if (failed_) {
        if (input.confirm) {
            onFailed();
            Audio::playUiSound(Audio::uiConfirm);
            return;
        }
    } else if (current_ < int(requests_.size())) {
        stepRequests(input);
    } else if (elapsed_ >= kNetworkMinSeconds) {
        // Every way out pops the view, so this runs once.
        onAllDone();
    }
    AppView::update(dt);
}

void NetworkRequestView::stepRequests(const MenuInput& input)
{
    // The first start waits for the first update instead of happening in the constructor. An empty
    // queue moves current_ to 0, which already equals its size, so the next update goes on to the
    // minimum-time check.
    if (current_ < 0) {
        current_ = 0;
        if (requests_.empty()) return;
        // Only a first request that cannot start sets failed_ and so shows the error text.
        if (!requests_[0]->start()) failed_ = true;
    } else {
        NetworkRequest& running = *requests_[size_t(current_)];
        // The result is looked at before the back key, so a request that finished in the same step
        // counts as finished and is not cancelled.
        if (running.isFinished()) {
            if (running.status() == RequestStatus::Failed) {
                running.onFailure();
                onFailed();
                return;
            }
            running.onSuccess();
            ++current_;
            // The return keeps the cancel code below from indexing past the end of the queue;
            // onAllDone follows in a later update.
            if (current_ >= int(requests_.size())) return;
            // A later request that cannot start stays pending until back cancels it.
            requests_[size_t(current_)]->start();
        }
    }
    // failed_ may have been set a few lines above in this same step, and a request that never
    // started must not be cancelled.
    if (!failed_ && input.back && networkCancelAllowed(elapsed_)) {
        requests_[size_t(current_)]->cancel();
        onCancelled();
        Audio::playUiSound(Audio::uiBack);
    }
}

void NetworkRequestView::render(SpriteBatch& batch)
{
    drawNetworkWaitOverlay(batch, elapsed_, failed_);
    AppView::render(batch);
}

void NetworkRequestView::onFailed() { popSelf(); }

void NetworkRequestView::popSelf()
{
    // The top check keeps this from removing another view that was pushed over this one, and from
    // popping twice.
    if (owner() && owner()->top() == this) owner()->pop();
}

// ---------------------------------------------------------------------------
// LeaderboardRequestView

LeaderboardRequestView::LeaderboardRequestView(const std::string& levelId, int filter, const std::string& title,
                                               MenuStack* menus, bool replaceCallerMenu)
    : NetworkRequestView(findThen(levelId, std::make_unique<DownloadScoresRequest>(levelId, filter))),
      levelId_(levelId), title_(title), filter_(filter), menus_(menus), replaceCallerMenu_(replaceCallerMenu),
      download_(static_cast<DownloadScoresRequest*>(request(1)))
{
}

void LeaderboardRequestView::onAllDone()
{
    if (menus_) {
        // The old page has to go before the new one is pushed, or the pop would remove the new
        // page. Both steps skip the animation when replacing, so the player sees one page change
        // into the other.
        if (replaceCallerMenu_) menus_->pop(false);
        menus_->push(createLeaderboardMenu(levelId_, filter_, title_, download_->entries()), !replaceCallerMenu_);
        // The filter is remembered once its page is open, so a failed or
        // cancelled switch leaves it with the page the player still sees.
        leaderboardFilter = filter_;
    }
    // Comes last because the page is built from download_, which belongs to this view.
    popSelf();
}

// ---------------------------------------------------------------------------
// SubmitScoreRequestView

SubmitScoreRequestView::SubmitScoreRequestView(const std::string& levelId, int64_t score, GameWorld* world,
                                               bool firstClear)
    : NetworkRequestView(findThen(levelId, std::make_unique<UploadScoreRequest>(levelId, score))), world_(world),
      firstClear_(firstClear)
{
}

void SubmitScoreRequestView::onAllDone()
{
    // The stack is fetched while the view is still on it. world_ and firstClear_ are read after
    // the pop, which works because a popped view lives until the end of the step.
    ViewStack* views = owner();
    popSelf();
    if (views && world_) leaveLevelAfterWin(*views, *world_, firstClear_);
}

// ---------------------------------------------------------------------------

void pushLeaderboardRequestView(const std::string& levelId, int filter, const std::string& title, MenuStack* menus,
                                bool replaceCallerMenu)
{
    // This entry point is given no view stack, so it looks up the current one; without one the
    // request is logged and dropped.
    ViewStack* views = currentViewStack();
    if (!views) {
        logError("leaderboard: no running game to show the leaderboard of '%s' over", levelId.c_str());
        return;
    }
    views->push(new LeaderboardRequestView(levelId, filter, title, menus, replaceCallerMenu));
}

void pushSubmitScoreRequestView(ViewStack& views, const std::string& levelId, int64_t score, GameWorld& world,
                                bool firstClear)
{
    // The view keeps only the address of world, so the world has to outlive it.
    views.push(new SubmitScoreRequestView(levelId, score, &world, firstClear));
}
