// The game application without a window: start-up order, the per-step order,
// the deferred save rules, message boxes and overlay tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/ViewStack.h"
#include "game/morvikApp.h"
#include "game/screens/AppMenuView.h"

namespace {

class RecordingServices : public GameServices {
public:
    explicit RecordingServices(std::vector<std::string>& journal) : journal_(journal) {}

    void     initAudio() override { journal_.push_back("audio"); }
    void     seedRandom() override { journal_.push_back("random"); }
    void     loadAssets() override { journal_.push_back("assets"); }
    void     setDefaultShader(SpriteBatch&) override { journal_.push_back("shader"); }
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

TEST_F(AppFixture, FailedWriteKeepsTheDirtyLevelAndRetries)
{
    services->writeSucceeds = false;
    app->saveData().raiseDirty(2);
    app->step(1.0f / 60.0f);
    EXPECT_EQ(app->saveData().dirtyLevel(), 2);
    services->writeSucceeds = true;
    app->step(1.0f / 60.0f);
    EXPECT_EQ(writes(), 2);
    EXPECT_EQ(app->saveData().dirtyLevel(), 0);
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
