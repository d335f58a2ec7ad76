#pragma once
// The game's application: hands the engine its configuration, opens the window,
// and drives the view stack. (Minimal for now: one view that shows the frame
// works end to end.)

#include <memory>

#include "engine/FenwoldApp.h"

class ViewStack;

class morvikApp : public FenwoldApp {
public:
    morvikApp();
    ~morvikApp() override;

    ViewStack* viewStack() const { return viewStack_.get(); }

protected:
    void init() override;
    void shutdown() override;
    void update(float stepSeconds) override;
    void render() override;
    void createWindow() override;

private:
    std::unique_ptr<ViewStack> viewStack_;
};

AppConfig gameAppConfig();
