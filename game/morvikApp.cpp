#include "game/morvikApp.h"

#include "engine/Constants.h"
#include "engine/Files.h"
#include "engine/FrameTiming.h"
#include "engine/Log.h"
#include "engine/ResourcePack.h"
#include "engine/ShaderProgram.h"
#include "engine/SpriteBatch.h"
#include "engine/ViewStack.h"
#include "game/screens/TitleView.h"

AppConfig gameAppConfig()
{
    AppConfig config;
    config.frameLimiter = true;
    config.vertexCapacity = 15000;
    config.multisampleCount = 0;
    config.logFileName = "";
    return config;
}

morvikApp::morvikApp() : FenwoldApp(gameAppConfig()) {}

morvikApp::~morvikApp() = default;

void morvikApp::createWindow()
{
    // Until the settings are saved, the window opens fullscreen at the monitor's mode.
    setVideoMode(0, 0, true);
}

void morvikApp::init()
{
    if (ResourcePack* shaders = openResourcePack(dataPath(), "shaders")) {
        batch().setDefaultShader(new ShaderProgram(shaders, "/glsl/default.vsh", "/glsl/default.fsh"));
        shaders->release();
    }
    viewStack_ = std::make_unique<ViewStack>(createMainMenuView());
}

void morvikApp::shutdown() {}

void morvikApp::update(float)
{
    // The views always advance by one 60 Hz step, whatever the real step length.
    viewStack_->update(static_cast<float>(kViewStepSeconds));
}

void morvikApp::render()
{
    beginVirtualScreen();
    viewStack_->render(batch());
    drawLetterbox();
}
