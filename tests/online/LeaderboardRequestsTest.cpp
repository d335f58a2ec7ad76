// Leaderboard requests over the store: finds and their handles, downloads by
// filter with the ten-row cap, names still on their way, uploads that end on
// their own result with the 32-bit clamp, and ids that are no level.

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

#include "game/online/DownloadScoresRequest.h"
#include "game/online/FindLeaderboardRequest.h"
#include "game/online/UploadScoreRequest.h"
#include "tests/online/OnlineFixture.h"

namespace fs = std::filesystem;
namespace st = store::testing;

namespace {

constexpr store::UserId kMe = 8;
constexpr int kPatience = 5; // steps a test waits for a result that should come

class LeaderboardRequestsTest : public OnlineFixture {
protected:
    // Users 1 to 15 on "1_2"'s board (number 2), user n at rank n with 1000 - 10 n;
    // the player is user 8; users 3 and 12 are friends, with names.
    void seedAndStart()
    {
        std::vector<std::pair<store::UserId, int32_t>> rows;
        for (int32_t n = 1; n <= 15; ++n) rows.push_back({store::UserId(n), 1000 - 10 * n});
        putBoard("leaderboard_2", rows);
        putUser(kMe, "Player");
        put("users.txt", "quelvaro-store users 1\n3\t1\tThree\n12\t1\tTwelve\n");
        initSteam();
        ASSERT_TRUE(store::isRunning());
        runSteamCallbacks(); // the stats the start asked for
    }

    // Starts the request and pumps until it finishes; the steps it took, or -1.
    static int run(NetworkRequest& request)
    {
        if (!request.start()) return -1;
        for (int step = 1; step <= kPatience; ++step) {
            EXPECT_FALSE(request.isFinished()) << "finished before its result could arrive";
            runSteamCallbacks();
            if (request.isFinished()) return step;
        }
        return -1;
    }

    void find(const std::string& levelId)
    {
        FindLeaderboardRequest request(levelId);
        ASSERT_EQ(run(request), 1);
        ASSERT_EQ(request.status(), RequestStatus::Done);
    }

    static std::vector<int32_t> ranks(const DownloadScoresRequest& request)
    {
        std::vector<int32_t> out;
        for (const LeaderboardEntry& entry : request.entries()) out.push_back(entry.globalRank);
        return out;
    }
};

TEST_F(LeaderboardRequestsTest, LevelsAreNumberedInPlayOrderAndOtherIdsHaveNoBoard)
{
    EXPECT_EQ(kLevelIds.size(), 21u);
    const std::pair<const char*, const char*> names[] = {
        {"0_tutorial", "leaderboard_0"}, {"1_boss", "leaderboard_5"}, {"2_1", "leaderboard_6"},
        {"3_boss", "leaderboard_15"},    {"4_boss", "leaderboard_20"}, {"5_1", ""},
        {"", ""},                        {"1_1 ", ""},
    };
    for (const auto& [id, name] : names) EXPECT_EQ(leaderboardName(id), name) << id;
}

TEST_F(LeaderboardRequestsTest, AFindKeepsTheHandleAndFailuresKeepNone)
{
    seedAndStart();
    find("1_2");
    EXPECT_NE(leaderboardHandles["1_2"], 0u);
    EXPECT_TRUE(fs::exists(storeFile("board_leaderboard_2.txt")));

    struct Case {
        const char* what;
        st::Fault   fault;
    };
    for (const Case& c : {Case{"not found", st::Fault::notFound}, Case{"I/O failure", st::Fault::ioFailure}}) {
        SCOPED_TRACE(c.what);
        st::injectFault(st::Operation::findBoard, c.fault);
        FindLeaderboardRequest request("3_1");
        EXPECT_EQ(run(request), 1);
        EXPECT_EQ(request.status(), RequestStatus::Failed);
        EXPECT_EQ(leaderboardHandles.count("3_1"), 0u);
    }
}

TEST_F(LeaderboardRequestsTest, RequestsThatCannotStart)
{
    // No store at all.
    st::setClientAvailable(false);
    initSteam();
    FindLeaderboardRequest offline("1_1");
    EXPECT_FALSE(offline.start());
    EXPECT_EQ(offline.status(), RequestStatus::Pending);
    shutdownSteam();
    st::resetInjections();

    seedAndStart();
    // An id that is no level does not post to any board, the tutorial's included.
    for (const char* id : {"9_9", "", "../1_1"}) {
        FindLeaderboardRequest unknown(id);
        EXPECT_FALSE(unknown.start()) << id;
        EXPECT_EQ(st::queuedResults(), 0);
    }
    // Downloads and uploads need a handle from a find.
    DownloadScoresRequest download("1_2", kLeaderboardFilterWorld);
    EXPECT_FALSE(download.start());
    UploadScoreRequest upload("1_2", 5);
    EXPECT_FALSE(upload.start());
    EXPECT_FALSE(fs::exists(storeFile("board_leaderboard_0.txt")));
}

TEST_F(LeaderboardRequestsTest, DownloadsFollowTheirFilterAndKeepAtMostTenRows)
{
    seedAndStart();
    find("1_2");
    struct Case {
        int                  filter;
        std::vector<int32_t> ranks;
    };
    const Case cases[] = {
        {kLeaderboardFilterWorld, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {kLeaderboardFilterAroundUser, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {kLeaderboardFilterFriends, {3, 8, 12}},
        {7, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, // any other filter: the world's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        DownloadScoresRequest request("1_2", c.filter);
        EXPECT_EQ(run(request), 1);
        EXPECT_EQ(request.status(), RequestStatus::Done);
        EXPECT_EQ(ranks(request), c.ranks);
    }

    // Every user a friend: the store hands back all fifteen rows, the page takes ten.
    std::string users = "quelvaro-store users 1\n";
    for (int n = 1; n <= 15; ++n) users += std::to_string(n) + "\t1\tUser" + std::to_string(n) + "\n";
    put("users.txt", users);
    shutdownSteam();
    initSteam();
    find("1_2");
    DownloadScoresRequest friends("1_2", kLeaderboardFilterFriends);
    EXPECT_EQ(run(friends), 1);
    EXPECT_EQ(ranks(friends), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(LeaderboardRequestsTest, RowsCarryTheirPlayerAndNamesStillOnTheirWay)
{
    seedAndStart();
    find("1_2");
    st::setNamePending(12, 2);
    DownloadScoresRequest request("1_2", kLeaderboardFilterFriends);
    ASSERT_EQ(run(request), 1);
    std::vector<LeaderboardEntry> rows = request.entries();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Three");
    EXPECT_FALSE(rows[0].isMe);
    EXPECT_EQ(rows[1].name, "Player");
    EXPECT_TRUE(rows[1].isMe);
    EXPECT_EQ(rows[1].score, 920);
    EXPECT_EQ(rows[1].steamId, kMe);
    EXPECT_TRUE(rows[2].namePending);
    EXPECT_EQ(rows[2].name, store::kPendingName);

    // The page refreshes every step; the name shows the step after the store has it.
    for (LeaderboardEntry& row : rows) row.refreshName();
    EXPECT_EQ(rows[2].name, store::kPendingName);
    runSteamCallbacks();
    for (LeaderboardEntry& row : rows) row.refreshName();
    EXPECT_EQ(rows[2].name, "Twelve");
    EXPECT_FALSE(rows[2].namePending);
}

TEST_F(LeaderboardRequestsTest, ADownloadWithNoRowsOrAFailedOne)
{
    seedAndStart();
    FindLeaderboardRequest findEmpty("4_1");
    ASSERT_EQ(run(findEmpty), 1);
    DownloadScoresRequest around("4_1", kLeaderboardFilterAroundUser);
    EXPECT_EQ(run(around), 1);
    EXPECT_EQ(around.status(), RequestStatus::Done);
    EXPECT_TRUE(around.entries().empty());

    find("1_2");
    st::injectFault(st::Operation::downloadRows, st::Fault::ioFailure);
    DownloadScoresRequest failed("1_2", kLeaderboardFilterWorld);
    EXPECT_EQ(run(failed), 1);
    EXPECT_EQ(failed.status(), RequestStatus::Failed);
    EXPECT_TRUE(failed.entries().empty());
}

TEST_F(LeaderboardRequestsTest, CancelledZeroAndDeletedRequestsHearNothing)
{
    seedAndStart();
    FindLeaderboardRequest cancelled("1_2");
    ASSERT_TRUE(cancelled.start());
    cancelled.cancel();
    runSteamCallbacks(); // the result comes and is dropped
    EXPECT_EQ(cancelled.status(), RequestStatus::Pending);

    st::injectFault(st::Operation::findBoard, st::Fault::zeroHandle);
    FindLeaderboardRequest zero("1_2");
    EXPECT_TRUE(zero.start());
    pump(kPatience);
    EXPECT_EQ(zero.status(), RequestStatus::Pending);

    // Deleted with its call in flight: the result finds no one (the sanitizer
    // would catch a call into the freed request).
    auto deleted = std::make_unique<DownloadScoresRequest>("1_2", kLeaderboardFilterWorld);
    find("1_2");
    ASSERT_TRUE(deleted->start());
    deleted.reset();
    runSteamCallbacks();
    EXPECT_EQ(st::queuedResults(), 0);
}

TEST_F(LeaderboardRequestsTest, UploadsEndOnTheirResultWithScoresClampedTo32Bits)
{
    seedAndStart();
    find("1_2");
    struct Case {
        int64_t sent;
        int32_t kept; // the player's score on the board afterwards
    };
    const Case cases[] = {
        {900, 920},                            // worse than the stored best
        {950, 950},
        {int64_t(1) << 31, 2147483647},        // would turn negative as its low 32 bits
        {int64_t(1) << 40, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        UploadScoreRequest upload("1_2", c.sent);
        EXPECT_EQ(run(upload), 1) << "done on the upload's result, not inside start";
        EXPECT_EQ(upload.status(), RequestStatus::Done);
        DownloadScoresRequest rows("1_2", kLeaderboardFilterAroundUser);
        ASSERT_EQ(run(rows), 1);
        bool seen = false;
        for (const LeaderboardEntry& row : rows.entries()) {
            if (!row.isMe) continue;
            seen = true;
            EXPECT_EQ(row.score, c.kept);
        }
        EXPECT_TRUE(seen);
    }
    EXPECT_EQ(uploadableScore(std::numeric_limits<int64_t>::min()), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(uploadableScore(-7), -7);
}

TEST_F(LeaderboardRequestsTest, AFailedUploadIsNotReportedAsSubmitted)
{
    seedAndStart();
    find("1_2");
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const std::string boardFile = storeFile("board_leaderboard_2.txt");
    const Case cases[] = {
        {"the store's I/O failure", [] { st::injectFault(st::Operation::uploadScore, st::Fault::ioFailure); }},
        {"refused by the store", [] { st::injectFault(st::Operation::uploadScore, st::Fault::notFound); }},
        {"the board's file cannot be replaced",
         [&] {
             fs::remove(boardFile);
             fs::create_directory(boardFile);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        UploadScoreRequest upload("1_2", 5000);
        EXPECT_EQ(run(upload), 1);
        EXPECT_EQ(upload.status(), RequestStatus::Failed);
    }
}

} // namespace
