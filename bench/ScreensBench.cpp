// One step and one frame of the level-clear tally and of the credits, the two
// screens that draw the most text and shapes a frame: the tally mid-count (rows,
// badges, the rays behind, the number and the one-liner) and the credits
// mid-scroll, each drawn into the recording device with vertex copying off.
// Goal: a step under 0.1 ms and a frame under 2 ms in Release, far inside the
// 16.7 ms of a frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelList.h"
#include "game/level/LevelResult.h"
#include "game/screens/CreditsMenu.h"
#include "game/screens/GameWinView.h"
#include "game/screens/MenuStack.h"
#include "game/text/Language.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The sample data on a recording device that keeps no vertices, silent audio.
struct ScreensBenchSetup {
    ScreensBenchSetup()
    {
        device.keepVertices = false;
        setRenderDevice(&device);
        AudioSystemSettings silent;
        silent.output = AudioSystemSettings::Output::Silent;
        Audio::init(silent);
        setDataFolders(QV_SOURCE_DIR);
        theAssetStore = &store;
        store.loadAll();
        chooseLanguage("en");
        store.selectFontsForLanguageCode("en");
        levelEntries.build();
    }
    ~ScreensBenchSetup()
    {
        theAssetStore = nullptr;
        Audio::shutdown();
        setRenderDevice(nullptr);
    }
    RecordingRenderDevice device;
    AssetStore            store;
};

LevelResult benchResult()
{
    LevelResult r;
    r.baseScore = 123456;
    r.timeBonus = true;
    r.timeMultiplier = 1.1f;
    r.continueMultiplier = 0.8f;
    r.continues = 1;
    r.hitsTaken = 4;
    r.perfectStages.assign(12, true);
    r.finalScore = applyScoreMultipliers(r.baseScore, {1.1f, 0.8f});
    r.grade = 2;
    r.frames = 4530;
    return r;
}

void BM_TallyStep(benchmark::State& state)
{
    ScreensBenchSetup setup;
    GameWorld         world;
    // A tally that never ends: a fresh one once the prompt is reached.
    std::unique_ptr<GameWinView> view;
    auto open = [&] {
        view = std::make_unique<GameWinView>(&world, LevelRecord(), true, false);
        view->buildRows(benchResult());
        view->buildTimeline();
    };
    open();
    for (auto _ : state) {
        view->update(kStep);
        Audio::update();
        if (view->tallyTime() > 12.9f) {
            state.PauseTiming();
            open();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TallyStep)->Unit(benchmark::kMicrosecond);

void BM_TallyFrame(benchmark::State& state)
{
    ScreensBenchSetup setup;
    GameWorld         world;
    GameWinView       view(&world, LevelRecord(), true, false);
    view.buildRows(benchResult());
    view.buildTimeline();
    for (int i = 0; i < 60 * 14; ++i) view.update(kStep); // everything shown, the count done
    SpriteBatch batch(15000);
    for (auto _ : state) {
        view.render(batch);
        batch.flushPending();
        setup.device.clear();
    }
}
BENCHMARK(BM_TallyFrame)->Unit(benchmark::kMicrosecond);

void BM_CreditsStep(benchmark::State& state)
{
    ScreensBenchSetup setup;
    // Credits that never run out: a fresh list before the end closes it.
    std::unique_ptr<MenuStack> menus;
    CreditsMenu*               credits = nullptr;
    auto open = [&] {
        menus = std::make_unique<MenuStack>(new Menu("m_splash"));
        menus->push(createCreditsMenu(false), false);
        credits = static_cast<CreditsMenu*>(menus->top());
    };
    open();
    MenuInput none;
    for (auto _ : state) {
        credits->update(kStep, none);
        if (credits->scroll() > credits->totalHeight()) {
            state.PauseTiming();
            open();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CreditsStep)->Unit(benchmark::kMicrosecond);

void BM_CreditsFrame(benchmark::State& state)
{
    ScreensBenchSetup setup;
    MenuStack         menus(new Menu("m_splash"));
    menus.push(createCreditsMenu(false), false);
    Menu* credits = menus.top();
    MenuInput none;
    for (int i = 0; i < 60 * 20; ++i) credits->update(kStep, none); // mid-scroll, fully faded in
    SpriteBatch batch(15000);
    for (auto _ : state) {
        credits->render(batch, nullptr);
        batch.flushPending();
        setup.device.clear();
    }
}
BENCHMARK(BM_CreditsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
