// The game application without a window: start-up order, the per-step order,
// the deferred save rules and the box that tells of failed saves, message
// boxes and overlay tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <GLFW/glfw3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/ViewStack.h"
#include "engine/input/Keyboard.h"
#include "game/morvikApp.h"
#include "game/screens/AppMenuView.h"
#include "platform/os/OsServices.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

class RecordingServices : public GameServices {
public:
    explicit RecordingServices(std::vector<std::string>& journal) : journal_(journal) {}

    void     initAudio() override { journal_.push_back("audio"); }
    void     seedRandom() override { journal_.push_back("random"); }
    void     loadAssets() override { journal_.push_back("assets"); }
    bool     setDefaultShader(SpriteBatch&) override
    {
        journal_.push_back("shader");
        return true;
    }
    void     initStore() override { journal_.push_back("store"); }
    bool     loadSave(SaveData&) override
    {
        journal_.push_back("load save");
        return true;
    }
    void     chooseLanguage(const SaveData&) override { journal_.push_back("language"); }
    void     selectFonts() override { journal_.push_back("fonts"); }
    void     buildLevelList() override { journal_.push_back("levels"); }
    AppView* createFirstView() override
    {
        journal_.push_back("first view");
        return new AppView("v_mainmenu");
    }
    void     applySoundSettings(const SaveData&) override { journal_.push_back("volumes"); }
    void     updateActivePad(float) override { journal_.push_back("pad"); }
    void     runStoreCallbacks() override { journal_.push_back("callbacks"); }
    void     updateAudio() override { journal_.push_back("audio update"); }
    bool     writeSave(SaveData&) override
    {
        journal_.push_back("write");
        return writeSucceeds;
    }
    void     shutdownStore() override { journal_.push_back("store off"); }
    void     shutdownAudio() override { journal_.push_back("audio off"); }

    bool writeSucceeds = true;

private:
    std::vector<std::string>& journal_;
};

class NamedMenu : public Menu {
public:
    using Menu::Menu;
};

struct AppFixture : ::testing::Test {
    std::vector<std::string> journal;
    RecordingServices*       services = nullptr;
    std::unique_ptr<morvikApp> app;
    SpriteBatch              batch{600};

    void SetUp() override
    {
        auto owned = std::make_unique<RecordingServices>(journal);
        services = owned.get();
        app = std::make_unique<morvikApp>(std::move(owned));
        app->startGame(batch);
        journal.clear();
    }

    int writes() const { return int(std::count(journal.begin(), journal.end(), "write")); }
};

} // namespace

TEST(Application, StartsAndStopsItsServicesInOrder)
{
    std::vector<std::string> journal;
    morvikApp app(std::make_unique<RecordingServices>(journal));
    SpriteBatch batch(600);
    app.startGame(batch);
    app.stopGame();
    EXPECT_EQ(journal, (std::vector<std::string>{"audio", "random", "assets", "shader", "store", "load save",
                                                 "language", "fonts", "levels", "first view", "store off",
                                                 "audio off"}));
    EXPECT_EQ(app.viewStack()->top()->id(), "v_mainmenu");
    EXPECT_EQ(&currentSaveData(), &app.saveData());
}

TEST_F(AppFixture, StepDrivesServicesAfterTheViews)
{
    app->step(1.0f / 60.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"pad", "callbacks", "volumes", "audio update"}));
}

TEST_F(AppFixture, UrgentSaveWritesAtOnceEvenDuringPlay)
{
    app->viewStack()->push(new AppView("v_game"));
    app->saveData().raiseDirty(2);
    app->step(1.0f / 60.0f);
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(app->saveData().dirtyLevel(), 0);
}

TEST_F(AppFixture, ConvenientSaveWaitsForTheGameViewToLeave)
{
    app->viewStack()->push(new AppView("v_game"));
    app->saveData().raiseDirty(1);
    for (int i = 0; i < 3; ++i) app->step(1.0f / 60.0f);
    EXPECT_EQ(writes(), 0);
    app->viewStack()->pop();
    app->step(1.0f / 60.0f);
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(app->saveData().dirtyLevel(), 0);
}

TEST_F(AppFixture, ConvenientSaveWaitsWhileOptionsOrLanguageMenuIsOpen)
{
    for (const char* menuId : {"m_options", "m_language"}) {
        journal.clear();
        auto* view = new AppMenuView("v_pause", new NamedMenu(menuId));
        app->viewStack()->push(view);
        app->saveData().raiseDirty(1);
        app->step(1.0f / 60.0f);
        EXPECT_EQ(writes(), 0) << menuId;
        view->menuStack().push(new NamedMenu("m_controls"), false);
        app->step(1.0f / 60.0f);
        EXPECT_EQ(writes(), 1) << menuId;
        app->viewStack()->pop();
        app->step(1.0f / 60.0f);
    }
}

// A failed write keeps the dirty level and is tried again, but not every step
// while the disk stays full: only once the retry wait has passed.
TEST_F(AppFixture, FailedWriteKeepsTheDirtyLevelAndRetriesAfterAWait)
{
    constexpr float kStep = 1.0f / 60.0f;
    constexpr int   waitSteps = kSaveRetrySteps;
    services->writeSucceeds = false;
    app->saveData().raiseDirty(2);
    for (int i = 0; i < waitSteps; ++i) app->step(kStep);
    EXPECT_EQ(writes(), 1) << "no second try within the wait";
    EXPECT_EQ(app->saveData().dirtyLevel(), 2);
    app->step(kStep);
    app->step(kStep);
    EXPECT_EQ(writes(), 2);
    services->writeSucceeds = true;
    for (int i = 0; i <= waitSteps; ++i) app->step(kStep);
    EXPECT_EQ(writes(), 3);
    EXPECT_EQ(app->saveData().dirtyLevel(), 0);
    // After a success the next change is written at once.
    app->saveData().raiseDirty(2);
    app->step(kStep);
    EXPECT_EQ(writes(), 4);
}

// A failed save is said on screen once per run of failures (until a write
// succeeds), and never over a running level: the box waits for a view it may
// cover.
TEST_F(AppFixture, AFailedSaveIsToldOncePerRunOfFailures)
{
    constexpr float kStep = 1.0f / 60.0f;
    auto boxesShown = [&] {
        auto* top = dynamic_cast<AppMenuView*>(app->viewStack()->top());
        return top && top->id() == "v_app_msgbox" && top->menuStack().top()->id() == "m_save_failed";
    };
    services->writeSucceeds = false;
    app->viewStack()->push(new AppView("v_game"));
    app->saveData().raiseDirty(2);
    app->step(kStep);
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(app->viewStack()->top()->id(), "v_game") << "not over the running level";
    app->viewStack()->pop();
    app->step(kStep);
    ASSERT_TRUE(boxesShown());
    // The player closes it with confirm, and the box's view goes with it.
    keyCallback(nullptr, GLFW_KEY_ENTER, 0, GLFW_PRESS, 0);
    app->step(kStep);
    advanceInputStep();
    keyCallback(nullptr, GLFW_KEY_ENTER, 0, GLFW_RELEASE, 0);
    app->step(kStep);
    advanceInputStep();
    EXPECT_EQ(app->viewStack()->top()->id(), "v_mainmenu");

    for (int i = 0; i < 3 * kSaveRetrySteps; ++i) app->step(kStep);
    EXPECT_GE(writes(), 3);
    EXPECT_EQ(app->viewStack()->top()->id(), "v_mainmenu") << "the same run of failures is told once";

    services->writeSucceeds = true;
    for (int i = 0; i <= kSaveRetrySteps; ++i) app->step(kStep);
    EXPECT_EQ(app->saveData().dirtyLevel(), 0);
    services->writeSucceeds = false;
    app->saveData().raiseDirty(2);
    app->step(kStep);
    EXPECT_TRUE(boxesShown()) << "a new run of failures is told again";
}

namespace {

// Services that read the real save file, for whole starts of the application.
class SaveFileServices : public RecordingServices {
public:
    using RecordingServices::RecordingServices;
    bool loadSave(SaveData& save) override
    {
        RecordingServices::loadSave(save);
        return GameServices::loadSave(save);
    }
};

// The contents of the save files kept aside in the folder.
std::set<std::string> keptSaveFiles(const std::string& folder)
{
    std::set<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("savedata.xml.bad", 0) == 0) kept.insert(readFile(entry.path()));
    return kept;
}

} // namespace

// A start reads the save file twice (for the window, then for the game). The
// first read moves a broken file aside, so a start keeps one copy, and copies
// kept by earlier starts are never overwritten, past the numbered names too.
TEST(ApplicationSave, EachStartKeepsItsBrokenSaveFileOnce)
{
    TempDir home;
    ScopedEnv dataHome("XDG_DATA_HOME", home.path());
    constexpr int kStarts = 12; // two more than the numbered names
    std::set<std::string> broken;
    for (int start = 0; start < kStarts; ++start) {
        const std::string text = "<savedata><version>11</version><broken start=\"" + std::to_string(start) + "\"";
        broken.insert(text);
        home.write("Quelvaro/savedata.xml", text);
        std::vector<std::string> journal;
        morvikApp app(std::make_unique<SaveFileServices>(journal));
        SpriteBatch batch(600);
        app.reloadSaveData(); // the window's read
        app.startGame(batch);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "load save"), 2);
        EXPECT_EQ(app.saveData().soundVolume(), 10) << "the defaults";

        EXPECT_EQ(keptSaveFiles(home.path() + "/Quelvaro").size(), size_t(start + 1)) << "start " << start;
        app.stopGame();
    }
    EXPECT_EQ(keptSaveFiles(home.path() + "/Quelvaro"), broken);
}

TEST_F(AppFixture, SecondMessageBoxStacksInTheSameView)
{
    app->showMessageBox(new NamedMenu("m_first"));
    app->showMessageBox(new NamedMenu("m_second"));
    ASSERT_EQ(app->viewStack()->size(), 2u);
    auto* box = dynamic_cast<AppMenuView*>(app->viewStack()->top());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->id(), "v_app_msgbox");
    EXPECT_TRUE(box->drawsBelow());
    EXPECT_TRUE(box->musicFromBelow());
    EXPECT_EQ(box->menuStack().size(), 2u);
}

TEST_F(AppFixture, OverlayViewsHideTheHud)
{
    app->viewStack()->push(new AppView("v_game"));
    EXPECT_TRUE(app->noOverlayViewOnTop());
    app->viewStack()->push(new AppView("v_pause"));
    EXPECT_FALSE(app->noOverlayViewOnTop());
}

TEST(Application, SafeArea) { EXPECT_EQ(safeAreaRect(), Rect(96, 54, 1728, 972)); }

// A request to end (logout, Ctrl+C, a closed terminal) only raises the flag the
// loop quits on; a second one while the game quits ends it at once. A signal
// the game was started to ignore stays ignored.
TEST(QuitSignals, TheFirstAsksTheSecondEnds)
{
    // The second ends the process by that signal, the status a shell reads as
    // such (128 + its number), whichever of the three came first.
    const std::pair<int, int> pairs[] = {{SIGTERM, SIGTERM}, {SIGINT, SIGINT}, {SIGHUP, SIGHUP}, {SIGTERM, SIGINT}};
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(std::string(strsignal(first)) + ", then " + strsignal(second));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);
            // As a game started from a desktop (the test may run under nohup).
            for (const int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, SIG_DFL);
            os::installQuitSignalHandlers();
            if (os::quitSignalled()) _exit(1);
            raise(first);
            if (!os::quitSignalled()) _exit(2);
            raise(second);
            _exit(3); // not reached: the second signal ends the process
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_FALSE(WIFEXITED(status)) << "exit code " << WEXITSTATUS(status);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), second);
    }
    // Started under nohup: the hang-up stays ignored, neither a quit nor an end.
    const int ignored = exitCodeInChild(
        [] {
            std::signal(SIGHUP, SIG_IGN);
            os::installQuitSignalHandlers();
            raise(SIGHUP);
            raise(SIGHUP);
            return os::quitSignalled() ? 1 : 0;
        },
        20);
    EXPECT_EQ(ignored, 0);
}
