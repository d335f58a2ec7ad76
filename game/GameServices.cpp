/*
 * Forwards the application's start-up, per-step and shutdown calls to the modules that do the
 * work. The state the methods share here is theAssetStore: loadAssets creates it, and
 * setDefaultShader and selectFonts use it, each coping when there is none. The language has to be
 * chosen before selectFonts, which asks for the current language code.
 */
#include "game/GameServices.h"

#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "game/input/ActivePad.h"
#include "game/level/LevelList.h"
#include "game/online/SteamServices.h"
#include "game/save/SaveData.h"
#include "game/screens/MainMenuView.h"
#include "game/tables/SoundDefs.h"
#include "game/text/Language.h"

void GameServices::initAudio()
{
    // Audio first: the asset store hands it the banks.
    Audio::init();
    Audio::setVolumeLookup(soundVolumeFor);
}

// The leading :: picks the free function; without it the method would call itself without end.
void GameServices::seedRandom() { ::seedRandom(); }

void GameServices::loadAssets()
{
    // The store is reachable before it loads: HUD layouts look their sprites up through it.
    delete theAssetStore;
    // Deleting a null pointer does nothing, so a first load and a reload take the same path.
    theAssetStore = new AssetStore();
    theAssetStore->loadAll();
}

bool GameServices::setDefaultShader(SpriteBatch& batch)
{
    // A missing store gives false too, just like a store that cannot hand over a shader.
    return theAssetStore && theAssetStore->handOverDefaultShader(batch);
}

void GameServices::initStore()
{
    initSteam();
    // A running level pauses while the store's overlay is up.
    setOverlayActiveHook(isSteamOverlayActive);
}

bool GameServices::loadSave(SaveData& save) { return loadSaveFile(save); }

void GameServices::chooseLanguage(const SaveData& save) { ::chooseLanguage(save.language()); }

void GameServices::selectFonts()
{
    if (theAssetStore) theAssetStore->selectFontsForLanguageCode(currentLanguageCode());
}

void GameServices::buildLevelList() { levelEntries.build(); }

AppView* GameServices::createFirstView() { return createMainMenuView(); }

void GameServices::applySoundSettings(const SaveData& save)
{
    Audio::setBusVolumes(save.soundGain(), save.musicGain());
}

void GameServices::updateActivePad(float step) { ::updateActivePad(step); }

void GameServices::runStoreCallbacks() { runSteamCallbacks(); }

void GameServices::updateAudio() { Audio::update(); }

bool GameServices::writeSave(SaveData& save) { return flushSaveData(save); }

void GameServices::shutdownStore() { shutdownSteam(); }

void GameServices::shutdownAudio() { Audio::shutdown(); }
