// The level select on the title screen: one update (no input, no queued event)
// and one draw of the whole menu (21 cells with thumbnails, locks, labels and
// badges, the banner, the panel with a record, the prompts) into the sprite
// batch, flushed to the null render device. The sample data's store supplies
// regions, palette and fonts; the save has the first world complete with
// records. Goal: together a small share of a 16.7 ms frame (under 1 ms in
// Release).

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/render/SpriteBatch.h"
#include "game/level/LevelList.h"
#include "game/save/SaveData.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/MenuStack.h"
#include "game/text/Language.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The store, the language, the level list and a save with progress, once.
struct LevelSelectScene {
    LevelSelectScene() : batch(15000)
    {
        setDataFolders(QV_SOURCE_DIR);
        store = std::make_unique<AssetStore>(&batch);
        theAssetStore = store.get();
        store->loadAll();
        chooseLanguage("en");
        store->selectFontsForLanguageCode("en");
        levelEntries.build();
        SaveData& save = currentSaveData();
        for (int level = 0; level < levelEntries.levelCount(0); ++level)
            save.submitLevelRecord(levelEntries.levelId(0, level),
                                   LevelRecord::withValues(20000 + level, level % 6, 3000, {true, false, true}, true, ""));
        menus = std::make_unique<MenuStack>(createLevelSelectMenu());
        for (int i = 0; i < 60; ++i) menus->update(kStep, MenuInput()); // settled: panel shown
    }
    ~LevelSelectScene()
    {
        menus.reset();
        theAssetStore = nullptr;
    }

    SpriteBatch                batch;
    std::unique_ptr<AssetStore> store;
    std::unique_ptr<MenuStack> menus;
};

LevelSelectScene& scene()
{
    static LevelSelectScene theScene;
    return theScene;
}

void BM_LevelSelectUpdate(benchmark::State& state)
{
    LevelSelectScene& s = scene();
    for (auto _ : state) s.menus->update(kStep, MenuInput());
}
BENCHMARK(BM_LevelSelectUpdate)->Unit(benchmark::kMicrosecond);

void BM_LevelSelectDraw(benchmark::State& state)
{
    LevelSelectScene& s = scene();
    for (auto _ : state) {
        s.menus->render(s.batch);
        s.batch.flushPending();
    }
}
BENCHMARK(BM_LevelSelectDraw)->Unit(benchmark::kMicrosecond);

} // namespace
