#pragma once
// The sample data loaded as the game's start-up loads it: every asset behind
// theAssetStore (its fonts drawing through batch), English texts and fonts,
// and the level list. For harnesses that run screens and levels headless (the
// screen tests, the fuzz targets); the caller keeps the store and the batch.

#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "game/level/LevelList.h"
#include "game/text/Language.h"

namespace testing_support {

inline std::unique_ptr<AssetStore> loadSampleGame(const std::string& root, SpriteBatch* batch)
{
    setDataFolders(root);
    auto store = std::make_unique<AssetStore>(batch);
    theAssetStore = store.get(); // skeletons find their regions through it while loading
    store->loadAll();
    chooseLanguage("en");
    store->selectFontsForLanguageCode("en");
    levelEntries.build();
    return store;
}

} // namespace testing_support
