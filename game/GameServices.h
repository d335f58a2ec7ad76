#pragma once
// The services the application starts, drives every step and stops, behind one
// interface so tests can record the order of calls or fail a save write. The
// real set calls audio, the asset store, the store platform, the localisation,
// the level list, input sampling and the save file.

#include "engine/render/SpriteBatch.h"

class AppView;
class SaveData;

class GameServices {
public:
    virtual ~GameServices() = default;

    // Start-up, in the application's order.
    virtual void     initAudio();
    virtual void     seedRandom();
    virtual void     loadAssets();
    // False when there is no default program that built: the game cannot draw.
    virtual bool     setDefaultShader(SpriteBatch& batch);
    virtual void     initStore();
    virtual bool     loadSave(SaveData& save);
    virtual void     chooseLanguage(const SaveData& save);
    virtual void     selectFonts();
    virtual void     buildLevelList();
    virtual AppView* createFirstView();

    // Every step, after the views.
    virtual void     applySoundSettings(const SaveData& save);
    virtual void     updateActivePad(float step);
    virtual void     runStoreCallbacks();
    virtual void     updateAudio();
    virtual bool     writeSave(SaveData& save);

    // Shutdown.
    virtual void     shutdownStore();
    virtual void     shutdownAudio();
};
