/*
 * Ties the save data, the view stack and the service calls into one running game. The constructor
 * publishes the app and its save data through global pointers, startGame loads the save and builds
 * the first view, and step then advances that view stack before the services. A change to the save
 * is written from step through checkDeferredSave, and a failure there is handed by flags to
 * tellOfFailedSave. Until startGame has run there is no view stack, so step, render and
 * showMessageBox must not be called before it.
 */
#include "game/morvikApp.h"

#include "engine/app/FrameTiming.h"
#include "engine/app/ViewStack.h"
#include "engine/core/Constants.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteBatch.h"
#include "game/SaveChecks.h"
#include "game/input/GameInput.h"
#include "game/level/GameWorld.h"
#include "game/screens/AbilityInfoView.h"
#include "game/screens/AppMenuView.h"
#include "game/screens/NoticeBox.h"
#include "game/screens/TutorialInfoView.h"
#include "game/text/TextLookup.h"

namespace {

// Matched against the top view only, so a pause view with a message box over it no longer counts
// as an overlay.
constexpr const char* kOverlayViews[] = {"v_pause", "v_tutorialinfo", "v_abilityinfo"};
// Views a message box may cover: menus and the screens over a stopped level.
// A running level, loading screens and scenes go on to one of these first.
constexpr const char* kNoticeViews[] = {"v_mainmenu", "v_pause",   "v_gamelose",
                                        "v_gameover", "v_gamewin", "v_app_msgbox"};
constexpr int kSaveFailedText = 324;

} // namespace

morvikApp* morvikApp::running_ = nullptr;

AppConfig gameAppConfig()
{
    AppConfig config;
    config.frameLimiter = true;
    config.vertexCapacity = 15000;
    config.multisampleCount = 0;
    config.logFileName = "";
    return config;
}

morvikApp::morvikApp(std::unique_ptr<GameServices> services, const AppConfig& config)
    : FenwoldApp(config), services_(services ? std::move(services) : std::make_unique<GameServices>())
{
    running_ = this;
    setLevelHost(this);
    setScreenHost(this);
    setCurrentSaveData(&saveData_);
    setInputSaveData(&saveData_);
    // Values of the save that only the game can judge are checked as it loads.
    setSaveRules(&gameSaveRules());
}

morvikApp::~morvikApp()
{
    // The views go first, while the hosts and save data they may reach through the global pointers
    // are still set.
    viewStack_.reset();
    setInputSaveData(nullptr);
    // If a later app has been constructed meanwhile, running_ points to that one, and the pointers
    // cleared below now belong to it.
    if (running_ != this) return;
    running_ = nullptr;
    setLevelHost(nullptr);
    setScreenHost(nullptr);
    setCurrentSaveData(nullptr);
    setSaveRules(nullptr);
}

void reloadSaveData()
{
    if (morvikApp* app = morvikApp::running()) app->reloadSaveData();
}

void morvikApp::reloadSaveData()
{
    // Assigned in place, so the addresses given out in the constructor stay valid; the defaults
    // remain for whatever loadSave does not fill in.
    saveData_ = SaveData();
    services_->loadSave(saveData_);
}

void morvikApp::createWindow()
{
    reloadSaveData();
    setVideoMode(saveData_.screenWidth(), saveData_.screenHeight(), saveData_.fullscreen());
}

void morvikApp::init() { startGame(batch()); }

void morvikApp::startGame(SpriteBatch& batch)
{
    services_->initAudio();
    services_->seedRandom();
    services_->loadAssets();
    if (!services_->setDefaultShader(batch))
        failStartUp("The default shader program is missing or did not build (see above); the game cannot draw");
    services_->initStore();
    // Loaded here as well as in createWindow, because startGame may run without a window, and the
    // language choice below reads the save.
    reloadSaveData();
    services_->chooseLanguage(saveData_);
    services_->selectFonts();
    services_->buildLevelList();
    viewStack_ = std::make_unique<ViewStack>(services_->createFirstView());
}

void morvikApp::update(float stepSeconds) { step(stepSeconds); }

void morvikApp::step(float stepSeconds)
{
    // The views always advance by one 60 Hz step, whatever the real step length.
    viewStack_->update(static_cast<float>(kViewStepSeconds));
    services_->updateActivePad(stepSeconds);
    services_->runStoreCallbacks();
    services_->applySoundSettings(saveData_);
    services_->updateAudio();
    // This order lets a write that fails in this step be told in the same step.
    checkDeferredSave();
    tellOfFailedSave();
}

void morvikApp::shutdown() { stopGame(); }

void morvikApp::stopGame()
{
    // A change still waiting for a convenient moment is written now, not lost.
    if (saveData_.dirtyLevel() > 0 && services_->writeSave(saveData_)) saveData_.clearDirty();
    services_->shutdownStore();
    services_->shutdownAudio();
}

void morvikApp::render()
{
    beginVirtualScreen();
    viewStack_->render(batch());
    drawLetterbox();
}

void morvikApp::checkDeferredSave()
{
    // Counted down once per call: after a failure sets 300, the next 299 calls return early and
    // the 300th tries the write again.
    if (saveRetryWait_ > 0) --saveRetryWait_;
    const int32_t level = saveData_.dirtyLevel();
    if (level == 0 || saveRetryWait_ > 0) return;
    // Level 1 can wait until play or the settings menu is left; any other non-zero level is
    // written at once.
    if (level == 1 && (gameViewOnTop() || settingsMenuOpen())) return;
    // A failed write keeps the level and is tried again after a wait.
    if (services_->writeSave(saveData_)) {
        saveData_.clearDirty();
        saveFailing_ = false;
    } else {
        saveRetryWait_ = kSaveRetrySteps;
        // Only the first failure of a run sets this: fail, fail, succeed, fail raises it twice,
        // not three times.
        if (!saveFailing_) saveFailureUntold_ = true;
        saveFailing_ = true;
    }
}

void morvikApp::tellOfFailedSave()
{
    // The flag stays set until a coverable view is on top, so the notice is delayed rather than
    // dropped.
    if (!saveFailureUntold_ || !viewStack_) return;
    const std::string& top = viewStack_->top()->id();
    bool               coverable = false;
    for (const char* id : kNoticeViews) coverable = coverable || top == id;
    if (!coverable) return;
    saveFailureUntold_ = false;
    showMessageBox(new NoticeBox("m_save_failed", getText(kSaveFailedText)));
}

// The views read the running level's music: the world is the level's.
bool morvikApp::openTutorialInfo(IWorld* world, const std::string& viewName)
{
    if (!viewStack_) return false;
    viewStack_->push(createTutorialInfoView(dynamic_cast<GameWorld*>(world), viewName));
    return true;
}

bool morvikApp::openAbilityInfo(IWorld* world, const std::string& ability)
{
    if (!viewStack_) return false;
    viewStack_->push(createAbilityInfoView(dynamic_cast<GameWorld*>(world), ability));
    return true;
}

bool morvikApp::noOverlayViewOnTop() const
{
    if (!viewStack_) return true;
    const std::string& id = viewStack_->top()->id();
    for (const char* overlay : kOverlayViews) {
        if (id == overlay) return false;
    }
    return true;
}

bool morvikApp::gameViewOnTop() const { return viewStack_ && viewStack_->top()->id() == "v_game"; }

bool morvikApp::settingsMenuOpen() const
{
    if (!viewStack_) return false;
    AppView* top = viewStack_->top();
    if (top->id() != "v_mainmenu" && top->id() != "v_pause") return false;
    auto* menuView = dynamic_cast<AppMenuView*>(top);
    // The check by id does not prove the type, so a view of another class counts as having no
    // settings open.
    if (!menuView) return false;
    const Menu* menu = menuView->menuStack().top();
    return menu && (menu->id() == "m_options" || menu->id() == "m_language");
}

void morvikApp::showMessageBox(Menu* menu)
{
    AppView* top = viewStack_->top();
    if (top->id() != "v_app_msgbox") {
        auto* box = new MsgboxMenuView(menu);
        box->startDim(true);
        viewStack_->push(box);
        return;
    }
    // A box is already open, so the new menu goes onto that view's own menu stack. The cast is
    // unchecked: any view with this id must be an AppMenuView.
    static_cast<AppMenuView*>(top)->menuStack().push(menu, true);
}

DisplayMode morvikApp::currentDisplayMode() const { return queryDisplayMode(); }

void morvikApp::applyDisplayMode(const DisplayMode& mode)
{
    // Asking for the mode already in use leaves the window untouched.
    if (mode == currentDisplayMode()) return;
    logMessage("Setting window to %s", mode.label().c_str());
    setVideoMode(mode.width, mode.height, mode.fullscreen);
}
