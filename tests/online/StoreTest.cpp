// The store layer on its own: start and its failures, the signed-in user, the
// timing of results and callbacks, leaderboards (keep-best, the three kinds of
// download, failed writes), names on their way, achievements per user, files
// that cannot be read, and things planted in the folder under its files' names.

#include <sys/stat.h>

#include <filesystem>

#include "platform/store/StoreListener.h"
#include "tests/online/OnlineFixture.h"

using namespace testing_support;
namespace fs = std::filesystem;
namespace st = store::testing;

namespace {

// Calls the store's functions directly and looks at what comes back. A call returns a handle, a
// listener such as Catcher or RowsCatcher is set on that handle, and store::pump delivers the
// result to it. The helpers openBoard, download and upload wrap that round trip and need a started
// store. Many tests write the store's files before start, so that the store reads them, and check
// the files or a second start afterwards. Log lines gather in one shared list that SetUp empties.
constexpr uint64_t kGame = 4242;

// Outside the fixture because keepLine is a free function and has no test object to write to.
std::vector<std::string> theLog;
void keepLine(const std::string& line) { theLog.push_back(line); }

// Receives one kind of call result and keeps what arrived.
template <class Record>
struct Catcher {
    // Ties the waiting to this object's life: once a Catcher is destroyed, a result still queued
    // for it is dropped.
    store::CallResult<Catcher, Record> result;
    std::vector<Record>                records;
    // Runs parallel to records: entry i is the flag that came with record i.
    std::vector<bool>                  ioFailures;

    // The listener is registered with this object's address, so a Catcher has to stay where it is
    // until its result has come.
    void wait(store::CallHandle call) { result.set(call, this, &Catcher::onResult); }
    void onResult(const Record& record, bool ioFailure)
    {
        records.push_back(record);
        ioFailures.push_back(ioFailure);
    }
};

// Copies the rows while their result is delivered (they are gone afterwards).
struct RowsCatcher {
    store::CallResult<RowsCatcher, store::RowsDownloaded> result;
    std::vector<store::Row>                               rows;
    int                                                   deliveries = 0;

    void wait(store::CallHandle call) { result.set(call, this, &RowsCatcher::onRows); }
    void onRows(const store::RowsDownloaded& downloaded, bool)
    {
        ++deliveries;
        // The rows can be read only during this delivery, by index from 0 to rowCount - 1. A row
        // that readRow refuses is left out, so the copy may be shorter than rowCount.
        for (int32_t i = 0; i < downloaded.rowCount; ++i) {
            store::Row row;
            if (store::readRow(downloaded.rows, i, row)) rows.push_back(row);
        }
    }
};

class StoreTest : public OnlineFixture {
protected:
    void SetUp() override
    {
        // The base goes first because it sets the log sink to null; in the other order keepLine
        // would be removed again.
        OnlineFixture::SetUp();
        theLog.clear();
        store::setLogSink(keepLine);
    }

    bool start() { return store::start(storeDir(), kGame); }

    // Finds a board and returns its handle after one pump.
    store::BoardHandle openBoard(const std::string& name)
    {
        Catcher<store::BoardFound> find;
        find.wait(store::findOrCreateBoard(name, store::SortOrder::descending, store::ScoreDisplay::numeric));
        store::pump();
        // Zero when no result came in this one pump, so callers that need the board check for it.
        // The pump also delivers anything else that is due.
        return find.records.empty() ? 0 : find.records[0].board;
    }

    std::vector<store::Row> download(store::BoardHandle board, store::RowRequest kind, int32_t first, int32_t last)
    {
        // The listener must be set before the pump, since a result that finds none is dropped. The
        // rows it copied are still there after the delivery.
        RowsCatcher rows;
        rows.wait(store::downloadRows(board, kind, first, last));
        store::pump();
        return rows.rows;
    }

    store::ScoreUploaded upload(store::BoardHandle board, int32_t score)
    {
        Catcher<store::ScoreUploaded> up;
        up.wait(store::uploadScore(board, store::UploadMethod::keepBest, score));
        store::pump();
        // If nothing arrived the caller gets a default ScoreUploaded, not an error.
        return up.records.empty() ? store::ScoreUploaded{} : up.records[0];
    }

    static std::vector<int32_t> ranks(const std::vector<store::Row>& rows)
    {
        std::vector<int32_t> out;
        for (const store::Row& row : rows) out.push_back(row.globalRank);
        return out;
    }
};

TEST_F(StoreTest, StartFailsWithoutAClientOrAUsableFolder)
{
    struct Case {
        const char* what;
        void (*arrange)(const TempDir& home);
    };
    const Case cases[] = {
        {"no client", [](const TempDir&) { st::setClientAvailable(false); }},
        {"the folder is a file", [](const TempDir& home) { home.write("Quelvaro/store", "not a folder"); }},
        {"a file where its parent goes", [](const TempDir& home) { home.write("Quelvaro", "not a folder"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils a folder of its own, and the injections are reset below, so one cause
        // of failure is tested at a time.
        TempDir home;
        theLog.clear();
        st::resetInjections();
        c.arrange(home);
        EXPECT_FALSE(store::start(home.path() + "/Quelvaro/store", kGame));
        EXPECT_FALSE(store::isRunning());
        // One line for a failed start, neither silent nor repeated; theLog was emptied at the top
        // of the loop.
        EXPECT_EQ(theLog.size(), 1u);
        EXPECT_EQ(store::currentUser(), 0u);
        // With the store not running, calls answer zero or false at once, and the pump and
        // shutdown below must simply return.
        EXPECT_EQ(store::findOrCreateBoard("b", store::SortOrder::descending, store::ScoreDisplay::numeric), 0u);
        EXPECT_FALSE(store::requestStats());
        store::pump();
        store::shutdown();
    }
}

// The first start finds no user file, makes up an id and writes it; the second start has to read
// the same id back.
TEST_F(StoreTest, SignedInUserIsAStableNonZeroIdKeptInItsFile)
{
    ASSERT_TRUE(start());
    const store::UserId first = store::currentUser();
    EXPECT_NE(first, 0u);
    EXPECT_FALSE(store::displayName(first).empty());
    EXPECT_NE(readFile(storeFile("user.txt")).find(std::to_string(first)), std::string::npos);
    store::shutdown();
    ASSERT_TRUE(start());
    EXPECT_EQ(store::currentUser(), first);
    store::shutdown();

    // A kept user file names the user.
    putUser(77, "Maren");
    // The file was replaced while the store was stopped, as the user is read at the start.
    ASSERT_TRUE(start());
    EXPECT_EQ(store::currentUser(), 77u);
    EXPECT_EQ(store::displayName(77), "Maren");
}

TEST_F(StoreTest, ResultsArriveAtTheNextPumpOrAfterTheirDelay)
{
    ASSERT_TRUE(start());
    Catcher<store::BoardFound> now, later;
    now.wait(store::findOrCreateBoard("now", store::SortOrder::descending, store::ScoreDisplay::numeric));
    // Set after the first call was queued and before the second, so it holds back the second
    // alone.
    st::setDelay(st::Operation::findBoard, 2);
    later.wait(store::findOrCreateBoard("later", store::SortOrder::descending, store::ScoreDisplay::numeric));
    EXPECT_TRUE(now.records.empty()) << "nothing arrives inside the call";

    // A delay of 2 lets two pumps go by and delivers at the third. The fourth shows that the
    // result doesn't come twice.
    const size_t expectedLater[] = {0, 0, 1, 1};
    for (size_t step = 0; step < std::size(expectedLater); ++step) {
        store::pump();
        EXPECT_EQ(now.records.size(), 1u) << "pump " << step + 1;
        EXPECT_EQ(later.records.size(), expectedLater[step]) << "pump " << step + 1;
    }
    ASSERT_EQ(now.records.size(), 1u);
    EXPECT_TRUE(now.records[0].found);
    EXPECT_NE(now.records[0].board, 0u);
}

// A handler that calls again: the new result waits for a later pump.
struct Chain {
    // Two members, because the first is still being delivered when its handler sets the second.
    store::CallResult<Chain, store::BoardFound> first, second;
    int firstSeen = 0, secondSeen = 0;

    void onFirst(const store::BoardFound&, bool)
    {
        ++firstSeen;
        // Runs inside store::pump. Were the new result handed out in the same pump, a handler that
        // calls again each time could keep the pump from ending.
        second.set(store::findOrCreateBoard("second", store::SortOrder::descending, store::ScoreDisplay::numeric), this,
                   &Chain::onSecond);
    }
    void onSecond(const store::BoardFound&, bool) { ++secondSeen; }
};

TEST_F(StoreTest, ACallMadeInsideAHandlerIsAnsweredAtALaterPump)
{
    ASSERT_TRUE(start());
    Chain chain;
    chain.first.set(store::findOrCreateBoard("first", store::SortOrder::descending, store::ScoreDisplay::numeric),
                    &chain, &Chain::onFirst);
    store::pump();
    // The first pump answers only the outer call, leaving the counts at 1 and 0; the second brings
    // the inner one to 1.
    EXPECT_EQ(chain.firstSeen, 1);
    EXPECT_EQ(chain.secondSeen, 0);
    store::pump();
    EXPECT_EQ(chain.secondSeen, 1);
}

TEST_F(StoreTest, ResultsWithoutAListenerAreDroppedAndFaultsShapeTheAnswer)
{
    ASSERT_TRUE(start());
    Catcher<store::BoardFound> cancelled;
    cancelled.wait(store::findOrCreateBoard("cancelled", store::SortOrder::descending, store::ScoreDisplay::numeric));
    // Cancelling takes away the listener, not the queued result.
    cancelled.result.cancel();
    {
        Catcher<store::BoardFound> gone;
        gone.wait(store::findOrCreateBoard("gone", store::SortOrder::descending, store::ScoreDisplay::numeric));
    }
    // Both results are still queued, although one listener was cancelled and the other destroyed
    // at the end of its block. The pump then takes them off with no one to tell.
    EXPECT_EQ(st::queuedResults(), 2);
    store::pump();
    EXPECT_TRUE(cancelled.records.empty());
    EXPECT_EQ(st::queuedResults(), 0);
    // The work behind a dropped result is still done.
    EXPECT_TRUE(fs::exists(storeFile("board_cancelled.txt")));

    // A shutdown drops what was queued; a listener left waiting hears nothing
    // of the next connection's calls.
    Catcher<store::BoardFound> stale;
    stale.wait(store::findOrCreateBoard("stale", store::SortOrder::descending, store::ScoreDisplay::numeric));
    store::shutdown();
    ASSERT_TRUE(start());
    // If handle numbers began again with the new connection, one of these three calls could carry
    // the number that stale still waits for.
    for (int i = 0; i < 3; ++i)
        store::findOrCreateBoard("fresh", store::SortOrder::descending, store::ScoreDisplay::numeric);
    store::pump();
    EXPECT_TRUE(stale.records.empty());

    st::injectFault(st::Operation::findBoard, st::Fault::zeroHandle);
    // A call that could not be made at all: the zero handle says that no result will follow,
    // unlike the faults below.
    EXPECT_EQ(store::findOrCreateBoard("zero", store::SortOrder::descending, store::ScoreDisplay::numeric), 0u);

    struct Case {
        st::Fault fault;
        size_t    arrivals;
        bool      found;
        bool      ioFailure;
    };
    // "Not found" and an I/O failure both arrive as a result and differ in the flag beside it. The
    // last fault hands out a good handle and then stays silent.
    const Case cases[] = {
        {st::Fault::notFound, 1, false, false},
        {st::Fault::ioFailure, 1, false, true},
        {st::Fault::neverAnswers, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fault));
        st::injectFault(st::Operation::findBoard, c.fault);
        Catcher<store::BoardFound> find;
        const store::CallHandle call =
            store::findOrCreateBoard("faulty", store::SortOrder::descending, store::ScoreDisplay::numeric);
        EXPECT_NE(call, 0u);
        find.wait(call);
        // Five pumps and not one, so that an answer coming late would be noticed too.
        pump(5);
        // Has to stop the test on a mismatch, because the lines below read the first record.
        ASSERT_EQ(find.records.size(), c.arrivals);
        if (c.arrivals == 0) continue;
        EXPECT_EQ(find.records[0].found, c.found);
        EXPECT_EQ(find.ioFailures[0], c.ioFailure);
    }
}

// Two overlay listeners; the first unregisters the second when it hears a notice.
struct OverlayPair {
    // Registered a before b, and heard in that order, which lets a drop b before b's turn in the
    // same pump.
    store::Callback<OverlayPair, store::OverlayActivated> a, b;
    std::vector<bool> heardA, heardB;
    bool              dropB = false;

    void onA(const store::OverlayActivated& notice)
    {
        heardA.push_back(notice.active);
        // Takes b off while the notice is on its way round, so the store must look again at who is
        // registered before each delivery.
        if (dropB) b.unregister();
    }
    void onB(const store::OverlayActivated& notice) { heardB.push_back(notice.active); }
};

TEST_F(StoreTest, CallbacksReachTheListenersRegisteredWhenTheirTurnComes)
{
    ASSERT_TRUE(start());
    OverlayPair pair;
    pair.a.registerFor(&pair, &OverlayPair::onA);
    pair.b.registerFor(&pair, &OverlayPair::onB);
    st::setOverlayActive(true);
    EXPECT_TRUE(pair.heardA.empty());
    store::pump();
    EXPECT_EQ(pair.heardA, std::vector<bool>{true});
    EXPECT_EQ(pair.heardB, std::vector<bool>{true});

    pair.dropB = true;
    st::setOverlayActive(false);
    store::pump();
    EXPECT_EQ(pair.heardA, (std::vector<bool>{true, false}));
    // The second notice was posted while b was still registered, but b was gone when its turn
    // came, so it holds the first one alone.
    EXPECT_EQ(pair.heardB, std::vector<bool>{true});
}

TEST_F(StoreTest, UploadsKeepTheBestScoreAndTheFileStaysInOrder)
{
    putUser(5, "Me");
    putBoard("b", {{1, 300}, {2, 100}});
    ASSERT_TRUE(start());
    const store::BoardHandle board = openBoard("b");
    ASSERT_NE(board, 0u);

    // A previous rank of 0 means that the user had no row before.
    struct Case {
        int32_t sent;
        bool    changed;
        int32_t previousRank;
        int32_t newRank;
        int32_t kept;
    };
    // The cases build on each other and their order matters. User 5 starts without a row beside
    // 300 and 100: 50 gives rank 3, 100 ties user 2 and stays behind at 3, 200 passes user 2 for
    // rank 2, and 301 passes 300 for rank 1.
    const Case cases[] = {
        {50, true, 0, 3, 50},    // a first score always counts
        {20, false, 3, 3, 50},   // worse: kept as it was
        {50, false, 3, 3, 50},   // equal: nothing changes
        {100, true, 3, 3, 100},  // ties the user at rank 2, who got there first
        {200, true, 3, 2, 200},
        {301, true, 2, 1, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        const store::ScoreUploaded result = upload(board, c.sent);
        EXPECT_TRUE(result.success);
        EXPECT_EQ(result.changed, c.changed);
        EXPECT_EQ(result.previousRank, c.previousRank);
        EXPECT_EQ(result.newRank, c.newRank);
        // Reads the board back, so the ranks in the upload's result are checked against the rows
        // themselves.
        const std::vector<store::Row> rows = download(board, store::RowRequest::global, 1, 10);
        ASSERT_EQ(rows.size(), 3u);
        // Ranks begin at 1 and the vector at 0.
        EXPECT_EQ(rows[size_t(c.newRank - 1)].user, 5u);
        EXPECT_EQ(rows[size_t(c.newRank - 1)].score, c.kept);
    }
    // The new best is in the file in its sorted place, with the user's older scores gone and the
    // other rows untouched.
    EXPECT_EQ(readFile(storeFile("board_b.txt")),
              "quelvaro-store leaderboard 1\ndescending\t1\n5\t301\n1\t300\n2\t100\n");
    // A finished write leaves none of its temporary files behind.
    EXPECT_TRUE(testing_support::temporariesBeside(storeFile("board_b.txt")).empty());
}

TEST_F(StoreTest, AnUploadThatCannotBeWrittenFailsAndChangesNothing)
{
    putUser(5, "Me");
    putBoard("b", {{1, 300}});
    ASSERT_TRUE(start());
    const store::BoardHandle board = openBoard("b");
    // The board's file turns into a folder: no rename can replace it.
    fs::remove(storeFile("board_b.txt"));
    fs::create_directory(storeFile("board_b.txt"));
    // The handle was taken while the file was still good, so the failure comes from the write and
    // not from finding the board.
    const store::ScoreUploaded result = upload(board, 500);
    EXPECT_FALSE(result.success);
    EXPECT_FALSE(result.changed);
    EXPECT_FALSE(theLog.empty());
    // The file is a folder by now, so this row comes from what the store holds in memory, where
    // the refused 500 must not remain.
    const std::vector<store::Row> rows = download(board, store::RowRequest::global, 1, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].user, 1u);
}

TEST_F(StoreTest, DownloadsChooseRowsByKindAndRange)
{
    // Users 1 to 15, user n at rank n; 3 and 12 are friends of the signed-in user.
    std::vector<std::pair<store::UserId, int32_t>> board;
    // Scores fall from 990 for user 1 to 850 for user 15 without a tie, so user number and rank
    // are the same.
    for (int32_t n = 1; n <= 15; ++n) board.push_back({store::UserId(n), 1000 - 10 * n});
    putBoard("b", board);
    // User 4 has 0 in the middle column and isn't a friend, which is why rank 4 is missing from
    // the friends' results below.
    put("users.txt", "quelvaro-store users 1\n3\t1\tThree\n12\t1\tTwelve\n4\t0\tFour\n");

    struct Case {
        store::UserId        me;
        store::RowRequest    kind;
        int32_t              first, last;
        std::vector<int32_t> ranks;
    };
    // The range means something else for each kind. For global it is ranks, cut to the board: 14
    // to 20 gives 14 and 15. For aroundUser it is offsets from the user's rank: 8 - 4 to 8 + 5
    // gives 4 to 13, and user 2's -2 to 7 is cut to 1 to 7. For friends it is ignored: 1 to 1
    // still gives three rows, the user's own among them.
    const Case cases[] = {
        {8, store::RowRequest::global, 1, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {8, store::RowRequest::global, 14, 20, {14, 15}},
        {8, store::RowRequest::global, 0, 2, {1, 2}},
        {8, store::RowRequest::global, 16, 20, {}},
        {8, store::RowRequest::aroundUser, -4, 5, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {2, store::RowRequest::aroundUser, -4, 5, {1, 2, 3, 4, 5, 6, 7}},
        {14, store::RowRequest::aroundUser, -4, 5, {10, 11, 12, 13, 14, 15}},
        {99, store::RowRequest::aroundUser, -4, 5, {}}, // no row of the user's own
        {8, store::RowRequest::friends, 1, 1, {3, 8, 12}},
        {99, store::RowRequest::friends, 1, 10, {3, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("user " + std::to_string(c.me) + " kind " + std::to_string(int(c.kind)) + " range " +
                     std::to_string(c.first) + ".." + std::to_string(c.last));
        // Written before each start, since the signed-in user is read there; the shutdown at the
        // end makes room for the next one.
        putUser(c.me, "Me");
        ASSERT_TRUE(start());
        EXPECT_EQ(ranks(download(openBoard("b"), c.kind, c.first, c.last)), c.ranks);
        store::shutdown();
    }
}

TEST_F(StoreTest, NamesArriveWhenTheStoreHasThem)
{
    putUser(5, "Me");
    put("users.txt", "quelvaro-store users 1\n6\t0\tRobin\n7\t0\tSasha\n");
    ASSERT_TRUE(start());
    // A count of 2 holds the name back for two pumps, while the -1 below keeps it pending through
    // the whole test.
    st::setNamePending(6, 2);
    st::setNamePending(7, -1);
    EXPECT_EQ(store::displayName(5), "Me");
    EXPECT_EQ(store::displayName(8), store::kPendingName) << "a user the store never heard of";
    // False means that nothing is on its way. For an unknown user the name shown is still the
    // pending one, so the two answers have to be read together.
    EXPECT_FALSE(store::requestUserInformation(8, true));

    // Each step asks first and pumps last: step 0 has seen no pump, step 1 one, and step 2 two,
    // when Robin's name is there.
    const bool pendingAfter[] = {true, true, false};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(store::requestUserInformation(6, true), pendingAfter[step]);
        EXPECT_EQ(store::displayName(6), pendingAfter[step] ? store::kPendingName : "Robin");
        EXPECT_TRUE(store::requestUserInformation(7, true));
        store::pump();
    }
}

TEST_F(StoreTest, AchievementsNeedTheStatsAndAreKeptPerUser)
{
    putUser(5, "Me");
    ASSERT_TRUE(start());
    // The same call succeeds after the pump below, so the answer to requestStats is what opens the
    // achievements.
    EXPECT_FALSE(store::setAchievement("Ach_A")) << "no stats yet";
    ASSERT_TRUE(store::requestStats());
    store::pump();
    EXPECT_TRUE(store::setAchievement("Ach_A"));
    EXPECT_TRUE(store::storeStats());
    st::injectFault(st::Operation::storeStats, st::Fault::ioFailure);
    // Setting works in memory even though the write that follows will fail.
    EXPECT_TRUE(store::setAchievement("Ach_B"));
    EXPECT_FALSE(store::storeStats());
    store::shutdown();

    // User 5 keeps what was stored, and user 6 must not see it, as the achievements are filed
    // under the user's id. Ach_B is gone for both, because its write failed before the shutdown.
    const struct {
        store::UserId user;
        bool          hasA;
    } cases[] = {{5, true}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        putUser(c.user, "Someone");
        ASSERT_TRUE(start());
        ASSERT_TRUE(store::requestStats());
        store::pump();
        EXPECT_EQ(store::isAchievementUnlocked("Ach_A"), c.hasA);
        EXPECT_FALSE(store::isAchievementUnlocked("Ach_B"));
        store::shutdown();
    }
}

TEST_F(StoreTest, FilesThatCannotBeReadAreMovedAsideAndReadAsEmpty)
{
    const std::string goodBoard = "quelvaro-store leaderboard 1\ndescending\t1\n5\t10\n";
    // An array and not a plain string, because a conversion from a literal would stop at the zero
    // inside. The case below passes sizeof less 1, which keeps that zero and leaves out the
    // closing one.
    static const char kWithZero[] = "quelvaro-store leaderboard 1\ndescending\t1\n5\t1\0\n";
    struct Case {
        const char* file;
        std::string contents;
        bool        readable;
    };
    // One fault to a case. For boards: no header, a foreign one, a score that is no number or goes
    // beyond 32 bits, user 0, the same user twice, an unknown order and a zero byte. For the
    // others: a flag other than 0 or 1, a missing name, a field too many and a negative id.
    const Case cases[] = {
        {"board_b.txt", goodBoard, true},
        {"board_b.txt", "quelvaro-store leaderboard 1\r\ndescending\t1\r\n5\t10", true}, // CRLF, no last break
        {"board_b.txt", "", false},
        {"board_b.txt", "<xml/>\n", false},
        {"board_b.txt", "quelvaro-store leaderboard 1\ndescending\t1\n5\tten\n", false},
        {"board_b.txt", "quelvaro-store leaderboard 1\ndescending\t1\n5\t99999999999\n", false},
        {"board_b.txt", "quelvaro-store leaderboard 1\ndescending\t1\n0\t10\n", false},
        {"board_b.txt", "quelvaro-store leaderboard 1\ndescending\t1\n5\t10\n5\t20\n", false},
        {"board_b.txt", "quelvaro-store leaderboard 1\nsideways\t1\n", false},
        {"board_b.txt", std::string(kWithZero, sizeof kWithZero - 1), false},
        {"users.txt", "quelvaro-store users 1\n6\t2\tRobin\n", false},
        {"users.txt", "quelvaro-store users 1\n6\t1\n", false},
        {"achievements_5.txt", "quelvaro-store achievements 1\nAch_A\tAch_B\n", false},
        {"user.txt", "quelvaro-store user 1\n-5\tMe\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.contents);
        fs::remove_all(storeDir());
        // The signed-in user must be 5, or the store would not look at achievements_5.txt. When
        // user.txt is itself the damaged file it isn't written first.
        if (std::string(c.file) != "user.txt") putUser(5, "Me");
        put(c.file, c.contents);
        theLog.clear();
        ASSERT_TRUE(start());
        // Start, stats request and board lookup together make the store read each of the four
        // files, so a damaged one has been met before the checks.
        ASSERT_TRUE(store::requestStats());
        const store::BoardHandle board = openBoard("b");
        ASSERT_NE(board, 0u);
        EXPECT_EQ(fs::exists(storeFile(std::string(c.file) + ".bad")), !c.readable);
        // Good files, CRLF among them, pass without a word; a bad one gives a single line that
        // names it.
        EXPECT_EQ(theLog.size(), c.readable ? 0u : 1u);
        if (!c.readable) {
            EXPECT_NE(theLog[0].find(c.file), std::string::npos) << theLog[0];
            // Setting aside is a move: the contents stay byte for byte for someone to recover.
            EXPECT_EQ(readFile(storeFile(std::string(c.file) + ".bad")), c.contents);
        }
        const size_t rows = download(board, store::RowRequest::global, 1, 10).size();
        // The row count is tied to the contents in the board cases alone: one row when readable,
        // none after a damaged board was replaced by an empty one.
        if (std::string(c.file).rfind("board_", 0) == 0) {
            EXPECT_EQ(rows, c.readable ? 1u : 0u);
        }
        store::shutdown();
    }
}

// A named pipe under a file's name would hold the start (user.txt) or the
// level select's leaderboard (a board) for ever: each is read as a damaged
// file, at once, and kept aside.
TEST_F(StoreTest, ANamedPipeInTheFolderIsKeptAsideWithoutWaitingOnIt)
{
    for (const char* name : {"user.txt", "users.txt", "achievements_5.txt", "board_b.txt"}) {
        SCOPED_TRACE(name);
        fs::remove_all(storeDir());
        // Made by hand because in the user.txt case nothing has been written yet, and mkfifo needs
        // the folder to exist.
        fs::create_directories(storeDir());
        if (std::string(name) != "user.txt") putUser(5, "Me");
        ASSERT_EQ(mkfifo(storeFile(name).c_str(), 0644), 0);
        // In a child, so a read that waits fails the test instead of hanging it.
        const int code = testing_support::exitCodeInChild(
            [this] {
                // The exit code tells where it went wrong: 2 for the start or the stats, 3 for the
                // board or the upload, 0 when the whole run went through.
                if (!start() || !store::requestStats()) return 2;
                const store::BoardHandle board = openBoard("b");
                if (board == 0 || !upload(board, 40).success) return 3;
                store::shutdown();
                return 0;
            },
            20);
        EXPECT_EQ(code, 0) << "-1: the store hung";
        // The pipe was moved and not copied into a file, so what lies under the new name is still
        // a pipe.
        EXPECT_EQ(fs::symlink_status(storeFile(std::string(name) + ".bad")).type(), fs::file_type::fifo);
        // (Read only when it is a file: reading a pipe here would hang the test.)
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(storeFile("board_b.txt"))));
        // The upload went into a fresh regular file in the pipe's place; the tab and line break
        // make sure that 40 is a whole score field.
        EXPECT_NE(readFile(storeFile("board_b.txt")).find("\t40\n"), std::string::npos);
    }
}

// Links planted where the store's next temporaries would go (the files' and
// the probe of the folder at start) are stepped past, never written through:
// the file they point to stays as it was, and the links are left alone.
TEST_F(StoreTest, WritesNeverFollowALinkPlantedInTheFolder)
{
    for (const char* name : {".probe", "user.txt", "board_b.txt", "achievements_5.txt"}) {
        SCOPED_TRACE(name);
        fs::remove_all(storeDir());
        // The links' target lies in a folder of its own, out of reach of the store's ordinary
        // writes.
        testing_support::TempDir elsewhere;
        const std::string victim = elsewhere.write("victim.txt", "not the store's");
        fs::create_directories(storeDir());
        if (std::string(name) != "user.txt") putUser(5, "Me");
        // Every temporary of the run takes the next number, whatever its file.
        const std::vector<std::string> planted = testing_support::nextTemporaryNames(storeFile(name), 8);
        for (const std::string& link : planted) fs::create_symlink(victim, link);
        // From here to the shutdown the run goes through the writes that the links lie in wait
        // for: the probe and a missing user file at the start, then the achievements, then the
        // board.
        ASSERT_TRUE(start());
        ASSERT_TRUE(store::requestStats());
        store::pump();
        EXPECT_TRUE(store::setAchievement("Ach_A"));
        EXPECT_TRUE(store::storeStats());
        EXPECT_TRUE(upload(openBoard("b"), 40).success);
        store::shutdown();
        EXPECT_EQ(readFile(victim), "not the store's");
        // symlink_status looks at the link itself; fs::status would follow it and report the
        // target as a plain file.
        for (const std::string& link : planted) EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_NE(readFile(storeFile("board_b.txt")).find("\t40\n"), std::string::npos);
    }
}

TEST_F(StoreTest, ACopyAlreadySetAsideIsNeverOverwritten)
{
    putUser(5, "Me");
    // The first choice of name is already taken here, so the store has to move on to .bad1 and
    // keep both damaged copies.
    put("board_b.txt.bad", "the first damaged board");
    put("board_b.txt", "the second damaged board");
    ASSERT_TRUE(start());
    ASSERT_NE(openBoard("b"), 0u);
    EXPECT_EQ(readFile(storeFile("board_b.txt.bad")), "the first damaged board");
    EXPECT_EQ(readFile(storeFile("board_b.txt.bad1")), "the second damaged board");
    // The board is made anew and takes scores again.
    EXPECT_TRUE(upload(openBoard("b"), 7).success);
}

TEST_F(StoreTest, BoardNamesThatCouldLeaveTheFolderAreNotFound)
{
    ASSERT_TRUE(start());
    // A way out of the folder, a subfolder, an empty name, a space and a line break: each is
    // refused before a file is made.
    for (const char* name : {"../escape", "a/b", "", "a b", "x\n"}) {
        SCOPED_TRACE(name);
        Catcher<store::BoardFound> find;
        find.wait(store::findOrCreateBoard(name, store::SortOrder::descending, store::ScoreDisplay::numeric));
        store::pump();
        // The refusal comes as an ordinary result with found false, so a caller waiting on the
        // handle is not left without an answer.
        ASSERT_EQ(find.records.size(), 1u);
        EXPECT_FALSE(find.records[0].found);
    }
    size_t files = 0;
    // Adds 1 for each entry other than user.txt, which the start itself writes.
    for (const auto& entry : fs::directory_iterator(storeDir())) files += entry.path().filename() != "user.txt";
    EXPECT_EQ(files, 0u);
}

} // namespace
