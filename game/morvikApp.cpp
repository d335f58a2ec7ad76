#include "game/morvikApp.h"

#include "engine/AssetStore.h"
#include "engine/Audio.h"
#include "engine/Constants.h"
#include "engine/Files.h"
#include "engine/FrameTiming.h"
#include "engine/Log.h"
#include "engine/SpriteBatch.h"
#include "engine/ViewStack.h"
#include "game/ActivePad.h"
#include "game/GameInput.h"
#include "game/screens/TitleView.h"
#include "game/tables/SoundDefs.h"

AppConfig gameAppConfig()
{
    AppConfig config;
    config.frameLimiter = true;
    config.vertexCapacity = 15000;
    config.multisampleCount = 0;
    config.logFileName = "";
    return config;
}

morvikApp::morvikApp() : FenwoldApp(gameAppConfig()) { setInputSaveData(&saveData_); }

morvikApp::~morvikApp() { setInputSaveData(nullptr); }

void morvikApp::createWindow()
{
    // The saved display mode; with the defaults (nothing chosen yet) the window
    // opens fullscreen at the monitor's current mode.
    saveData_ = SaveData();
    loadSaveFile(saveData_);
    setVideoMode(saveData_.screenWidth(), saveData_.screenHeight(), saveData_.fullscreen());
}

void morvikApp::init()
{
    // Audio first: the asset store hands it the banks.
    Audio::init();
    Audio::setVolumeLookup(soundVolumeFor);
    // The store is reachable before it loads: HUD layouts look their sprites up through it.
    theAssetStore = new AssetStore();
    theAssetStore->loadAll();
    theAssetStore->handOverDefaultShader(batch());
    viewStack_ = std::make_unique<ViewStack>(createMainMenuView());
}

void morvikApp::shutdown()
{
    // A change still waiting for a convenient moment is written now, not lost.
    flushSaveData(saveData_);
    Audio::shutdown();
}

void morvikApp::update(float stepSeconds)
{
    // The views always advance by one 60 Hz step, whatever the real step length.
    viewStack_->update(static_cast<float>(kViewStepSeconds));
    updateActivePad(stepSeconds);
    Audio::setBusVolumes(saveData_.soundGain(), saveData_.musicGain());
    Audio::update();
    checkDeferredSave();
}

void morvikApp::checkDeferredSave()
{
    // No game view or settings menu exists yet, so every change is written at
    // once; those screens will hold back level-1 changes while they are on top.
    flushSaveData(saveData_);
}

void morvikApp::render()
{
    beginVirtualScreen();
    viewStack_->render(batch());
    drawLetterbox();
}
