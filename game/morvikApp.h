#pragma once
// The game's application: hands the engine its configuration, opens the window,
// and drives the view stack. (Minimal for now: one view that shows the frame
// works end to end.)

#include <memory>

#include "engine/FenwoldApp.h"
#include "game/SaveData.h"

class ViewStack;

class morvikApp : public FenwoldApp {
public:
    morvikApp();
    ~morvikApp() override;

    ViewStack* viewStack() const { return viewStack_.get(); }
    SaveData&  saveData() { return saveData_; }
    // Writes the save data when it changed; a failed write stays pending.
    void       checkDeferredSave();

protected:
    void init() override;
    void shutdown() override;
    void update(float stepSeconds) override;
    void render() override;
    void createWindow() override;

private:
    std::unique_ptr<ViewStack> viewStack_;
    SaveData                   saveData_;
};

AppConfig gameAppConfig();
