// The game's store connection: a failed start leaves today's game, the overlay
// pauses play from the step its notice arrives, and stats count only for this
// game with an ok result.

#include "game/input/ActivePad.h"
#include "game/online/AchievementManager.h"
#include "game/online/OverlayListener.h"
#include "tests/online/OnlineFixture.h"

namespace st = store::testing;

namespace {

// Takes the game's store connection through initSteam, runSteamCallbacks and shutdownSteam and
// watches the two globals that a start creates, achievementManager and overlayListener. Faults and
// replies are set before initSteam, because the start itself asks for the stats. What the store
// posts reaches those objects at the next runSteamCallbacks, so the checks stand on both sides of
// that call. This function serves as the focus hook and always answers yes, which leaves the
// overlay alone to decide whether play may run.
bool windowFocused() { return true; }

class SteamServicesTest : public OnlineFixture {
protected:
    // The hooks outlive the fixture object, so they are cleared here or a later test would still
    // be asked through them. The base call must stay, as it stops the store and resets the
    // injections.
    void TearDown() override
    {
        setWindowFocusHook(nullptr);
        setOverlayActiveHook(nullptr);
        OnlineFixture::TearDown();
    }
};

TEST_F(SteamServicesTest, AFailedStartLogsItsLineAndLeavesTheGameOffline)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can't capture and get the folder passed in.
        void (*arrange)(const testing_support::TempDir& home);
    };
    const Case cases[] = {
        {"no client", [](const testing_support::TempDir&) { st::setClientAvailable(false); }},
        {"the store folder is a file", [](const testing_support::TempDir& home) { home.write("Quelvaro/store", "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so the file put in the store folder's place by one case can't
        // decide the outcome of another.
        testing_support::TempDir home;
        testing_support::ScopedEnv dataHome("XDG_DATA_HOME", home.path());
        // Clears the missing client of the first case, which would otherwise fail the second one
        // before its folder is looked at.
        st::resetInjections();
        c.arrange(home);
        ::testing::internal::CaptureStderr();
        initSteam();
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("Could not init Steam API"), std::string::npos) << errors;
        EXPECT_EQ(achievementManager, nullptr);
        EXPECT_EQ(overlayListener, nullptr);
        // With no listener made, the overlay's notice has nobody to reach and the game goes on
        // reading it as closed.
        st::setOverlayActive(true);
        runSteamCallbacks();
        EXPECT_FALSE(isSteamOverlayActive());
        EXPECT_EQ(unlockAchievementById(0), UnlockResult::heldBack);
        // A shutdown has to be harmless after a start that failed.
        shutdownSteam();
        EXPECT_FALSE(store::isRunning());
    }
}

TEST_F(SteamServicesTest, AStartMakesTheManagerAndListenerAndAsksForStats)
{
    initSteam();
    ASSERT_TRUE(store::isRunning());
    ASSERT_NE(achievementManager, nullptr);
    ASSERT_NE(overlayListener, nullptr);
    EXPECT_EQ(store::noticeCorner(), store::NoticeCorner::bottomRight);
    // The start has only asked; the answer waits for the callbacks below.
    EXPECT_FALSE(achievementManager->statsReceived());
    runSteamCallbacks();
    EXPECT_TRUE(achievementManager->statsReceived());
    shutdownSteam();
    EXPECT_EQ(achievementManager, nullptr);
    EXPECT_EQ(overlayListener, nullptr);
    EXPECT_FALSE(store::isRunning());
}

TEST_F(SteamServicesTest, TheOverlayStopsPlayFromTheStepItsNoticeArrives)
{
    initSteam();
    setWindowFocusHook(windowFocused);
    setOverlayActiveHook(isSteamOverlayActive);
    EXPECT_TRUE(gameMayRun());
    st::setOverlayActive(true);
    EXPECT_TRUE(gameMayRun()) << "the notice has not arrived yet";
    runSteamCallbacks();
    EXPECT_FALSE(gameMayRun());
    EXPECT_TRUE(shouldAutoPause());
    st::setOverlayActive(false);
    runSteamCallbacks();
    EXPECT_TRUE(gameMayRun());
}

TEST_F(SteamServicesTest, StatsCountOnlyForThisGameWithAnOkResult)
{
    struct Reply {
        uint64_t      gameId;
        store::Result result;
        bool          counts;
    };
    // The refusals each have one thing wrong, the game's id or the result, so neither check can
    // stand in for the other.
    const Reply replies[] = {
        {kStoreGameId + 1, store::Result::ok, false},
        {kStoreGameId, store::Result::failed, false},
        {kStoreGameId, store::Result::ioFailure, false},
        {kStoreGameId, store::Result::ok, true},
    };
    for (const Reply& reply : replies) {
        SCOPED_TRACE(std::to_string(reply.gameId) + " " + std::to_string(int(reply.result)));
        // Must come before initSteam, whose request is the one that gets this reply.
        st::setStatsReply(reply.gameId, reply.result);
        initSteam();
        runSteamCallbacks();
        EXPECT_EQ(achievementManager->statsReceived(), reply.counts);
        shutdownSteam();
    }

    // A refused answer first, a good one later: the good one counts, and
    // nothing clears it afterwards.
    st::setStatsReply(kStoreGameId, store::Result::failed);
    initSteam();
    runSteamCallbacks();
    EXPECT_FALSE(achievementManager->statsReceived());
    // Posts an answer without a new request, as a second reply from the store would come.
    st::postStatsReceived(kStoreGameId, store::Result::ok);
    runSteamCallbacks();
    EXPECT_TRUE(achievementManager->statsReceived());
    // Wrong in both id and result, and still the received state holds.
    st::postStatsReceived(kStoreGameId + 1, store::Result::failed);
    runSteamCallbacks();
    EXPECT_TRUE(achievementManager->statsReceived());
}

TEST_F(SteamServicesTest, WithoutASignedInUserNoStatsAreAskedFor)
{
    st::setSignedIn(false);
    initSteam();
    ASSERT_NE(achievementManager, nullptr);
    // The manager exists even so, but an empty queue shows that no request went out.
    EXPECT_EQ(st::queuedResults(), 0);
    runSteamCallbacks();
    EXPECT_FALSE(achievementManager->statsReceived());
    EXPECT_EQ(achievementManager->unlockAchievement("Ach_NoDamage"), UnlockResult::heldBack);
}

} // namespace
