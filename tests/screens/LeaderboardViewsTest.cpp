// The waiting view over store requests (its timing, its failed and cancelled
// ways out, what it draws when) on requests the test finishes by hand, then the
// leaderboard pages over a seeded store: opened from the level select, the
// filter switch in its cycle, a switch that fails or is cancelled, names that
// arrive late, and a new best sent from the level-clear screen; the page on its
// panel, a long name cut short of the scores, in every language.

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/app/ViewStack.h"
#include "engine/assets/AssetStore.h"
#include "engine/text/Font.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelList.h"
#include "game/level/LevelResult.h"
#include "game/online/Leaderboards.h"
#include "game/online/SteamServices.h"
#include "game/screens/GameWinView.h"
#include "game/screens/LeaderboardMenu.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/NetworkRequestView.h"
#include "game/text/Language.h"
#include "game/text/TextLookup.h"
#include "platform/store/Store.h"
#include "platform/store/StoreTesting.h"
#include "tests/screens/ViewStackHarness.h"
#include "tests/support/TestSupport.h"

using namespace screens_test;
namespace st = store::testing;

namespace {

// What a hand request was asked and what it answers; kept by the test, since
// the view deletes its requests when it goes.
struct HandState {
    bool          startable = true;
    int           starts = 0;
    int           cancels = 0;
    RequestStatus state = RequestStatus::Pending;
};

// A request the test finishes by hand.
struct HandRequest : NetworkRequest {
    explicit HandRequest(HandState& s) : hand(s) {}
    bool start() override
    {
        ++hand.starts;
        return hand.startable;
    }
    void          cancel() override { ++hand.cancels; }
    RequestStatus status() const override { return hand.state; }
    void          onFailure() override {}

    HandState& hand;
};

class HandView : public NetworkRequestView {
public:
    HandView(std::vector<std::unique_ptr<NetworkRequest>> queue, int* done)
        : NetworkRequestView(std::move(queue)), done_(done)
    {
    }
    void onAllDone() override
    {
        ++*done_;
        popSelf();
    }

private:
    int* done_;
};

} // namespace

class NetworkRequestViewTest : public ScreensTest {
protected:
    // A view over two hand requests, pushed over the harness's bottom view.
    HandView* open(bool firstStarts = true)
    {
        hands[0] = HandState();
        hands[1] = HandState();
        hands[0].startable = firstStarts;
        std::vector<std::unique_ptr<NetworkRequest>> queue;
        queue.push_back(std::make_unique<HandRequest>(hands[0]));
        queue.push_back(std::make_unique<HandRequest>(hands[1]));
        auto* view = new HandView(std::move(queue), &done);
        views.push(view);
        startedSounds();
        return view;
    }
    bool open_() { return views.size() == 2; }

    ViewHarness  views;
    HandState    hands[2];
    HandState*   first = &hands[0];
    HandState*   second = &hands[1];
    int          done = 0;
};

TEST_F(NetworkRequestViewTest, AQuickQueueMovesOneRequestAStepAndStaysATenthOfASecond)
{
    open();
    views.step();
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(second->starts, 0);
    first->state = RequestStatus::Done;
    views.step();
    EXPECT_EQ(second->starts, 1) << "the next request starts on the step the first is seen done";
    second->state = RequestStatus::Done;
    int steps = 2;
    while (open_() && steps < 20) {
        views.step();
        ++steps;
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(steps, 6) << "six steps of 1/60 s make the tenth of a second";
    EXPECT_FALSE(open_());
}

TEST_F(NetworkRequestViewTest, BackCancelsTheRunningRequestOnlyFromThreeAndAHalfSeconds)
{
    open();
    views.wait(3.4f);
    views.escape();
    ASSERT_TRUE(open_()) << "back is ignored while the view is young";
    EXPECT_EQ(first->cancels, 0);
    EXPECT_TRUE(startedSounds().empty());
    views.wait(0.1f);
    views.escape();
    EXPECT_FALSE(open_());
    EXPECT_EQ(first->cancels, 1);
    EXPECT_EQ(second->starts, 0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(startedSounds(), std::vector<std::string>{"menu/back"});
}

TEST_F(NetworkRequestViewTest, AQueueThatCannotStartWaitsForConfirmAndAFailedRequestClosesAtOnce)
{
    HandView* view = open(false);
    views.step();
    ASSERT_TRUE(view->failed());
    views.wait(4.0f);
    views.escape();
    ASSERT_TRUE(open_()) << "back does nothing on the error";
    views.confirm();
    EXPECT_FALSE(open_());
    EXPECT_EQ(startedSounds(), std::vector<std::string>{"menu/confirm"});

    // Confirm also works before anything of the error is drawn.
    open(false);
    views.step();
    views.confirm();
    EXPECT_FALSE(open_());

    // A request that ends in failure: the view goes without a word.
    open();
    views.step();
    first->state = RequestStatus::Failed;
    views.step();
    EXPECT_FALSE(open_());
    EXPECT_EQ(second->starts, 0);
    EXPECT_EQ(done, 0);
}

TEST_F(NetworkRequestViewTest, VeilSpinnerAndPromptsComeInTheirTime)
{
    struct Case {
        float t;
        bool  failed;
        int   veilAlpha; // -1: no veil
        bool  spinner;
        bool  cancel;    // the back glyph of "Cancel"
        bool  error;     // the confirm glyph of "Continue"
    };
    const Case cases[] = {
        {0.1f, false, -1, false, false, false}, {0.3f, false, 80, true, false, false},
        {0.4f, false, 160, true, false, false}, {3.4f, false, 160, true, false, false},
        {3.5f, false, 160, true, true, false},  {0.1f, true, -1, false, false, false},
        {0.25f, true, 40, false, false, true},    {5.0f, true, 160, false, false, true},
    };
    for (const Case& c : cases) {
        // Each look at the drawing takes it away: draw again before the next.
        const auto drawn = [&](const std::string& region) {
            forgetDrawing();
            drawNetworkWaitOverlay(batch(), c.t, c.failed);
            return !drawnRegion(region).empty();
        };
        const bool spinner = drawn("spinner");
        const bool cancel = drawn("key_escape");
        const bool error = drawn("key_enter");
        forgetDrawing();
        drawNetworkWaitOverlay(batch(), c.t, c.failed);
        const std::vector<DrawnQuad> veil = fullScreenFills();
        const std::string at = "t " + std::to_string(c.t) + (c.failed ? " failed" : "");
        if (c.veilAlpha < 0) {
            EXPECT_TRUE(veil.empty()) << at;
        } else {
            ASSERT_EQ(veil.size(), 1u) << at;
            EXPECT_NEAR(veil[0].alpha * 255.0f, float(c.veilAlpha), 1.0f) << at;
        }
        EXPECT_EQ(spinner, c.spinner) << at;
        EXPECT_EQ(cancel, c.cancel) << at;
        EXPECT_EQ(error, c.error) << at;
    }
}

// ---------------------------------------------------------------------------
// Leaderboard pages and the score submission over a seeded store.

namespace {

constexpr store::UserId kMe = 8;

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<int32_t> ranks(const LeaderboardMenu* page)
{
    std::vector<int32_t> out;
    for (const LeaderboardEntry& entry : page->entries()) out.push_back(entry.globalRank);
    return out;
}

} // namespace

class LeaderboardPagesTest : public GameScreensTest {
protected:
    LeaderboardPagesTest() : dataHome_("XDG_DATA_HOME", home_.path()) {}

    void SetUp() override
    {
        resetStore();
        GameScreensTest::SetUp();
    }
    void TearDown() override
    {
        GameScreensTest::TearDown();
        resetStore();
    }

    void put(const std::string& name, const std::string& contents)
    {
        home_.write("Quelvaro/store/" + name, contents);
    }
    // The tutorial's board: users 1 to 15, user n at rank n with 1000 - 10 n;
    // the player is user 8 and has users 3 and 12 as friends.
    void seedAndStart()
    {
        std::string board = "quelvaro-store leaderboard 1\ndescending\t1\n";
        for (int n = 1; n <= 15; ++n) board += std::to_string(n) + "\t" + std::to_string(1000 - 10 * n) + "\n";
        put("board_leaderboard_0.txt", board);
        put("user.txt", "quelvaro-store user 1\n8\tPlayer\n");
        put("users.txt", "quelvaro-store users 1\n3\t1\tThree\n12\t1\tTwelve\n");
        initSteam();
        ASSERT_TRUE(store::isRunning());
        runSteamCallbacks();
    }

    // One step of the game with the store's callbacks after the views.
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            step();
            runSteamCallbacks();
        }
    }
    void pressAndTick(int key)
    {
        press(key);
        tick();
    }
    // Steps while a request view is up; the steps it took.
    int waitForRequest()
    {
        int steps = 0;
        while (views().top()->id() == NetworkRequestView::kId && steps < 600) {
            tick();
            ++steps;
        }
        return steps;
    }
    void settle() { tick(40); }

    LeaderboardMenu* page() { return dynamic_cast<LeaderboardMenu*>(titleMenus().top()); }

    // The level select over the title, its leaderboard opened with the third button.
    LeaderboardMenu* openFromLevelSelect()
    {
        titleMenus().push(createLevelSelectMenu(), false);
        tick();
        pressAndTick(GLFW_KEY_SPACE);
        EXPECT_EQ(views().top()->id(), NetworkRequestView::kId);
        waitForRequest();
        return page();
    }

    testing_support::TempDir home_;

private:
    static void resetStore()
    {
        shutdownSteam();
        st::resetInjections();
        leaderboardHandles.clear();
        leaderboardFilter = kLeaderboardFilterWorld;
    }

    testing_support::ScopedEnv dataHome_;
};

TEST_F(LeaderboardPagesTest, TheLevelSelectOpensTheLevelsWorldPageWithItsTenBestRows)
{
    seedAndStart();
    titleMenus().push(createLevelSelectMenu(), false);
    tick();
    pressAndTick(GLFW_KEY_SPACE);
    ASSERT_EQ(views().top()->id(), NetworkRequestView::kId);
    EXPECT_GE(waitForRequest(), 5) << "the view stays a tenth of a second";
    LeaderboardMenu* world = page();
    ASSERT_NE(world, nullptr);
    EXPECT_NE(titleMenus().transition(), nullptr) << "opened from the level select with the stack's animation";
    EXPECT_EQ(world->levelId(), "0_tutorial");
    EXPECT_EQ(world->pageTitle(), levelEntries.levelName(0, 0));
    EXPECT_EQ(world->filter(), kLeaderboardFilterWorld);
    EXPECT_EQ(ranks(world), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(world->entries()[7].isMe);
    EXPECT_EQ(world->entries()[7].name, "Player");
    EXPECT_EQ(world->filterPrompt(), getText(63) + " (" + getText(65) + ")") << "the switch names the your-score tab";

    // Ranks "9." and "10." of different widths: every name starts past the widest.
    const float widest = std::max(textWidth("10.", 2, 40.0f), textWidth("8.", 3, 40.0f));
    EXPECT_EQ(world->nameColumn(), 640.0f + std::round(widest + 20.0f));

    MenuBackdrop backdrop;
    world->backgroundState(backdrop);
    EXPECT_EQ(backdrop.world, 0);
    EXPECT_FLOAT_EQ(backdrop.scroll, levelBackdropScroll(0, 0));
    EXPECT_FALSE(backdrop.showCharacter);

    settle();
    pressAndTick(GLFW_KEY_ESCAPE);
    settle();
    EXPECT_EQ(titleMenus().top()->id(), "m_levelselect") << "back returns to the level select";
}

TEST_F(LeaderboardPagesTest, TheSwitchCyclesWorldYourScoreFriendsReplacingThePage)
{
    seedAndStart();
    ASSERT_NE(openFromLevelSelect(), nullptr);
    settle();
    const size_t depth = titleMenus().size();
    struct Expected {
        int                  filter;
        std::vector<int32_t> ranks;
    };
    const Expected cycle[] = {
        {kLeaderboardFilterAroundUser, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {kLeaderboardFilterFriends, {3, 8, 12}},
        {kLeaderboardFilterWorld, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Expected& next : cycle) {
        // What the page before shows: the page that replaces it (and deletes
        // it, so its address may come back) shows another tab.
        const LeaderboardMenu* before = page();
        ASSERT_NE(before, nullptr);
        const int                  filterBefore = before->filter();
        const std::vector<int32_t> ranksBefore = ranks(before);
        pressAndTick(GLFW_KEY_SPACE);
        ASSERT_EQ(views().top()->id(), NetworkRequestView::kId);
        EXPECT_EQ(leaderboardFilter, filterBefore) << "moves once the page opens";
        waitForRequest();
        LeaderboardMenu* now = page();
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now->filter(), filterBefore);
        EXPECT_NE(ranks(now), ranksBefore);
        EXPECT_EQ(now->filter(), next.filter);
        EXPECT_EQ(ranks(now), next.ranks);
        EXPECT_EQ(leaderboardFilter, next.filter);
        EXPECT_EQ(titleMenus().size(), depth) << "the page is replaced, not stacked";
        EXPECT_EQ(titleMenus().transition(), nullptr) << "without animation";
        tick();
    }
}

TEST_F(LeaderboardPagesTest, AFailedOrCancelledSwitchKeepsThePageAndTheFilterItNames)
{
    seedAndStart();
    LeaderboardMenu* world = openFromLevelSelect();
    ASSERT_NE(world, nullptr);
    settle();

    // The page kept is the world page as it was (a new page would show another tab).
    const std::vector<int32_t> worldRanks = ranks(world);
    const auto keptWorldPage = [&]() {
        return page() && page()->filter() == kLeaderboardFilterWorld && ranks(page()) == worldRanks;
    };
    const size_t depth = titleMenus().size();
    st::injectFault(st::Operation::findBoard, st::Fault::notFound);
    pressAndTick(GLFW_KEY_SPACE);
    waitForRequest();
    EXPECT_TRUE(keptWorldPage()) << "a failed switch leaves the page";
    EXPECT_EQ(titleMenus().size(), depth);
    EXPECT_EQ(leaderboardFilter, kLeaderboardFilterWorld);

    st::injectFault(st::Operation::findBoard, st::Fault::neverAnswers);
    pressAndTick(GLFW_KEY_SPACE);
    tick(int(3.5f * 60.0f));
    pressAndTick(GLFW_KEY_ESCAPE);
    EXPECT_NE(views().top()->id(), NetworkRequestView::kId) << "back cancels after 3.5 s";
    EXPECT_TRUE(keptWorldPage());
    EXPECT_EQ(titleMenus().size(), depth);
    EXPECT_EQ(leaderboardFilter, kLeaderboardFilterWorld);
    tick();

    // The next switch opens the tab the page's prompt names.
    pressAndTick(GLFW_KEY_SPACE);
    waitForRequest();
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->filter(), kLeaderboardFilterAroundUser);
}

TEST_F(LeaderboardPagesTest, NamesStillOnTheirWayAppearOnceTheStoreHasThem)
{
    st::setNamePending(3, 20);
    seedAndStart();
    LeaderboardMenu* world = openFromLevelSelect();
    ASSERT_NE(world, nullptr);
    const std::string interim = world->entries()[2].name;
    EXPECT_TRUE(world->entries()[2].namePending);
    EXPECT_NE(interim, "Three");
    tick(40);
    EXPECT_EQ(world->entries()[2].name, "Three");
    EXPECT_FALSE(world->entries()[2].namePending);
}

TEST_F(LeaderboardPagesTest, WithoutTheStoreTheLevelSelectShowsTheErrorAndConfirmReturns)
{
    titleMenus().push(createLevelSelectMenu(), false);
    tick();
    pressAndTick(GLFW_KEY_SPACE);
    auto* view = dynamic_cast<NetworkRequestView*>(views().top());
    ASSERT_NE(view, nullptr);
    tick();
    EXPECT_TRUE(view->failed());
    pressAndTick(GLFW_KEY_ENTER);
    EXPECT_NE(views().top()->id(), NetworkRequestView::kId);
    EXPECT_EQ(titleMenus().top()->id(), "m_levelselect");
}

// The level-clear screen's submission over the same store.
class SubmitScoreTest : public LeaderboardPagesTest {
protected:
    // A won "0_tutorial" with a new best of score on the tally, at its prompt.
    GameWinView* tallyAtPrompt(int64_t score)
    {
        LevelData level;
        level.name = "0_tutorial";
        world = std::make_unique<GameWorld>(level, RunState(), false, nullptr);
        views().push(new AppView("v_game"));
        auto* view = new GameWinView(world.get(), LevelRecord::withValues(score, gradeA, 3000, {true}, true, ""),
                                     true, false);
        LevelResult result;
        result.finalScore = score;
        view->buildRows(result);
        view->buildTimeline();
        views().push(view);
        for (int i = 0; i < 2000 && view->tallyTime() < 13.1f; ++i) tick();
        return view;
    }

    std::unique_ptr<GameWorld> world;
};

TEST_F(SubmitScoreTest, ASubmittedBestLeavesItsRowAndTheLevel)
{
    seedAndStart();
    tallyAtPrompt(int64_t(1) << 33);
    pressAndTick(GLFW_KEY_ENTER);
    ASSERT_EQ(views().top()->id(), NetworkRequestView::kId);
    waitForRequest();
    EXPECT_EQ(views().top()->id(), "v_mainmenu") << "the level is left once the store took the score";
    EXPECT_NE(readFile(home_.path() + "/Quelvaro/store/board_leaderboard_0.txt").find("8\t2147483647\n"),
              std::string::npos)
        << "a score past 32 bits is kept as the largest the board holds";
}

TEST_F(SubmitScoreTest, AFailedSubmissionReturnsToThePrompt)
{
    struct Case {
        const char* why;
        bool        store;
        bool        failUpload;
    };
    const Case cases[] = {{"no store", false, false}, {"the upload fails", true, true}};
    for (const Case& c : cases) {
        if (c.store) seedAndStart();
        if (c.failUpload) st::injectFault(st::Operation::uploadScore, st::Fault::notFound);
        GameWinView* tally = tallyAtPrompt(700);
        pressAndTick(GLFW_KEY_ENTER);
        auto* view = dynamic_cast<NetworkRequestView*>(views().top());
        ASSERT_NE(view, nullptr) << c.why;
        if (!c.store) {
            tick();
            EXPECT_TRUE(view->failed()) << c.why;
            pressAndTick(GLFW_KEY_ENTER);
        } else {
            waitForRequest();
        }
        EXPECT_EQ(views().top(), tally) << c.why << ": back on the tally, still at its prompt";
        pressAndTick(GLFW_KEY_ESCAPE);
        EXPECT_EQ(views().top()->id(), "v_mainmenu") << c.why << ": skip still leaves";
    }
}

class LeaderboardPageTest : public ScreensTest {};

// Ten rows, one of them the player's with a long name: in every language the
// title, the tabs and the rows stand on the page's panel, and the long name is
// cut short of the widest score.
TEST_F(LeaderboardPageTest, ThePageStandsOnItsPanelAndALongNameStopsShortOfTheScores)
{
    std::vector<LeaderboardEntry> rows;
    for (int i = 0; i < 10; ++i) {
        LeaderboardEntry row;
        row.globalRank = i + 1;
        row.name = i == 3 ? "Quelvaro-Spielerin mit einem sehr langen Namen" : "Player " + std::to_string(i + 1);
        row.score = 8888888 - 1111 * i;
        row.isMe = i == 3;
        rows.push_back(row);
    }
    for (const LanguageRow& language : kLanguageTable) {
        SCOPED_TRACE(language.code);
        chooseLanguage(std::string(language.code));
        theAssetStore->selectFontsForLanguageCode(std::string(language.code));
        std::unique_ptr<LeaderboardMenu> page(createLeaderboardMenu("1_2", kLeaderboardFilterWorld, "Level 1-2", rows));
        std::vector<DrawnText> texts;
        setTextDrawObserver([&](const DrawnText& t) { texts.push_back(t); });
        forgetDrawing();
        page->render(batch(), nullptr);
        setTextDrawObserver(nullptr);
        const std::vector<Rect> panel = joined(drawnRegionPieces("menu_board_bg"));
        ASSERT_EQ(panel.size(), 1u);
        float scoresLeft = 1e9f;
        for (const DrawnText& t : texts)
            if (!t.text.empty() && t.text.find_first_not_of("0123456789") == std::string::npos)
                scoresLeft = std::min(scoresLeft, t.corners[0].x);
        int names = 0;
        for (const DrawnText& t : texts) {
            if (t.corners[0].y >= 900.0f) continue; // the prompts along the screen's foot
            for (const Vec2& c : t.corners)
                EXPECT_TRUE(panel[0].containsPoint(c)) << "\"" << t.text << "\" leaves the panel";
            if (t.text.rfind("Player ", 0) == 0 || t.text.rfind("Quelvaro", 0) == 0) {
                ++names;
                EXPECT_LE(t.corners[1].x, scoresLeft - 16.0f) << "\"" << t.text << "\" runs into the scores";
            }
        }
        EXPECT_EQ(names, 10);
    }
    chooseLanguage("en");
    theAssetStore->selectFontsForLanguageCode("en");
}
