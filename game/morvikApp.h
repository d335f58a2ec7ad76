#pragma once
// The game's application: opens the window from the saved settings, starts every
// service in a fixed order, creates the view stack with the main menu, drives the
// stack, input, store platform, audio and the deferred save once per step, draws
// the views into the letterboxed virtual screen, and stops the services at the
// end. Also the global services views use: message boxes, overlay tests, the
// safe area and the display-mode switch.

#include <memory>

#include "engine/app/DisplayMode.h"
#include "engine/app/FenwoldApp.h"
#include "engine/core/Rect.h"
#include "game/GameServices.h"
#include "game/save/SaveData.h"
#include "game/screens/ScreenHost.h"
#include "game/tables/SafeArea.h"
#include "game/world/LevelHost.h"

class Menu;
class ViewStack;

AppConfig gameAppConfig();

// After a failed save the next try waits this long, so a full or read-only disk
// is not written to every step; the change stays dirty meanwhile. The player
// hears of a run of failures (until a write succeeds) once, in a message box.
inline constexpr int kSaveRetrySteps = 300; // steps of 1/60 s: 5 s

class morvikApp : public FenwoldApp, public LevelHost, public ScreenHost {
public:
    // services: null for the real ones; tests pass recording ones. Benchmarks
    // may pass a frame of their own (the frame limiter off).
    explicit morvikApp(std::unique_ptr<GameServices> services = nullptr, const AppConfig& config = gameAppConfig());
    ~morvikApp() override;

    ViewStack*  viewStack() const override { return viewStack_.get(); }
    SaveData&   saveData() { return saveData_; }
    void        reloadSaveData();
    void        showMessageBox(Menu* menu);
    bool        noOverlayViewOnTop() const override;
    bool        gameViewOnTop() const;
    bool        settingsMenuOpen() const;
    void        checkDeferredSave();
    DisplayMode currentDisplayMode() const override;
    void        applyDisplayMode(const DisplayMode& mode) override;
    FenwoldApp& engineApp() override { return *this; }
    // The level's views, pushed on the view stack.
    bool        openTutorialInfo(IWorld* world, const std::string& viewName) override;
    bool        openAbilityInfo(IWorld* world, const std::string& ability) override;

    // The game's start-up and one step, callable without a window (tests).
    void startGame(SpriteBatch& batch);
    void step(float stepSeconds);
    void stopGame();

    static morvikApp* running() { return running_; }

protected:
    void init() override;
    void shutdown() override;
    void update(float stepSeconds) override;
    void render() override;
    void createWindow() override;

private:
    static morvikApp*             running_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<ViewStack>    viewStack_;
    // The box that says a save failed, once per run of failures, as soon as
    // the top view is one it may cover (not a running level or a loading screen).
    void tellOfFailedSave();

    SaveData                      saveData_;
    int                           saveRetryWait_ = 0; // steps left before a failed save is tried again
    bool                          saveFailing_ = false;     // the last write failed
    bool                          saveFailureUntold_ = false; // its run has not been told yet
};

void      reloadSaveData();
