#pragma once
// Services that start nothing, with a plain first view "v_first": a running
// application whose view stack the game code under test can push onto.

#include "engine/app/AppView.h"
#include "game/GameServices.h"

namespace testing_support {

class QuietServices : public GameServices {
public:
    void     initAudio() override {}
    void     seedRandom() override {}
    void     loadAssets() override {}
    bool     setDefaultShader(SpriteBatch&) override { return true; }
    void     initStore() override {}
    bool     loadSave(SaveData&) override { return true; }
    void     chooseLanguage(const SaveData&) override {}
    void     selectFonts() override {}
    void     buildLevelList() override {}
    AppView* createFirstView() override { return new AppView("v_first"); }
    void     applySoundSettings(const SaveData&) override {}
    void     updateActivePad(float) override {}
    void     runStoreCallbacks() override {}
    void     updateAudio() override {}
    bool     writeSave(SaveData&) override { return true; }
    void     shutdownStore() override {}
    void     shutdownAudio() override {}
};

} // namespace testing_support
