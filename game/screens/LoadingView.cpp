#include "game/screens/LoadingView.h"

#include <algorithm>

#include "engine/app/FenwoldApp.h"
#include "engine/app/ViewStack.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/screens/CutsceneView.h"
#include "game/screens/GameView.h"
#include "game/screens/MenuArt.h"
#include "game/screens/ScreenHost.h"
#include "game/screens/TalkieView.h"
#include "game/tables/SafeArea.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int   kLoadingText = 15;
constexpr float kTextSize = 64.0f;
constexpr float kTextInset = 16.0f; // from the safe area's bottom-right corner
constexpr int   kBossTalkies = 4;   // "preboss1" to "preboss4"
// Of a 16.7 ms frame whose drawing is a fill and a line of text: the rest of
// the frame limiter's wait stays, so a loaded machine makes the frames little
// longer (a frame longer than 1/30 s is caught up with a second step).
constexpr double kWarmSecondsPerFrame = 0.009;

constexpr const char* kCutscenes[][2] = {
    {"intro", "cutscene_intro"},         {"postboss1", "cutscene_postboss1"}, {"postboss2", "cutscene_postboss2"},
    {"postboss3", "cutscene_postboss3"}, {"outro", "cutscene_outro"},
};

std::vector<std::string> sortedUnique(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace

std::vector<std::string> worldAtlases(int worldIndex)
{
    const std::string number = std::to_string(worldIndex + 1);
    return {"brush" + number, "background" + number, "sceneprop" + number};
}

std::vector<std::string> levelAtlases(const LevelData& level)
{
    return worldAtlases(level.properties.getInt("worldIndex", 0));
}

std::vector<std::string> cutsceneAtlases(const std::string& name)
{
    for (const auto& entry : kCutscenes) {
        if (name == entry[0]) return {entry[1]};
    }
    return {""};
}

std::vector<std::string> talkieAtlases(const std::string& name)
{
    std::vector<std::string> atlases = {"talkie"};
    for (int i = 1; i <= kBossTalkies; ++i) {
        if (name == "preboss" + std::to_string(i)) {
            for (const std::string& atlas : worldAtlases(i - 1)) atlases.push_back(atlas);
        }
    }
    return atlases;
}

std::vector<std::string> onDemandAtlases()
{
    std::vector<std::string> all;
    for (const auto& entry : kCutscenes) all.push_back(entry[1]);
    for (int i = 1; i <= kBossTalkies; ++i) {
        for (const std::string& atlas : talkieAtlases("preboss" + std::to_string(i))) all.push_back(atlas);
    }
    for (int world = 0; world < kBossTalkies; ++world) {
        for (const std::string& atlas : worldAtlases(world)) all.push_back(atlas);
    }
    return sortedUnique(all);
}

// ---------------------------------------------------------------------------

LoadingView::LoadingView(const std::vector<std::string>& atlasesToLoad)
    : AppView("v_loading"), load_(sortedUnique(atlasesToLoad))
{
    for (const std::string& atlas : onDemandAtlases()) {
        if (!std::binary_search(load_.begin(), load_.end(), atlas)) unload_.push_back(atlas);
    }
}

void LoadingView::switchToNext()
{
    ViewStack* views = owner();
    ++frame_;
    if (!views) return;
    views->pop();
    views->push(createNextView());
    // The next view may build a whole level now (the game view builds its
    // world): that time must not be caught up in steps nobody sees either.
    if (ScreenHost* host = screenHost()) host->engineApp().skipCatchUp();
}

void LoadingView::update(float)
{
    if (frame_ == 0) {
        // Nothing to swap: on at once, without a visible loading screen.
        if (!theAssetStore || (theAssetStore->atlasesLoaded(load_) && theAssetStore->atlasesUnloaded(unload_))) {
            switchToNext();
            return;
        }
    } else if (frame_ == kSkeletonFrame) {
        // The game view's first frame would read them otherwise, on top of
        // building its world; here the frame limiter's wait hides most of it.
        if (theAssetStore) {
            theAssetStore->ensureSkeletons();
            // A quarter more: the driver's blocks carry alignment and
            // bookkeeping, and the freed pieces do not all line up with them.
            const size_t bytes = theAssetStore->newTextureBytes(load_);
            warmer_.begin(bytes + bytes / 4);
        }
    } else if (frame_ < kLoadFrame) {
        warmer_.touchFor(kWarmSecondsPerFrame);
    } else if (frame_ == kLoadFrame) {
        ScreenHost* host = screenHost();
        if (host && host->engineApp().batchIfOpen()) host->engineApp().batchIfOpen()->flushPending();
        theAssetStore->unloadAtlases(unload_);
        warmer_.release(); // its pages now hold the textures about to be made
        theAssetStore->loadAtlases(load_);
        // The load blocked the loop: its time must not be caught up.
        if (host) host->engineApp().skipCatchUp();
    } else if (frame_ == kSwitchFrame) {
        switchToNext();
        return;
    }
    ++frame_;
}

void LoadingView::render(SpriteBatch& batch)
{
    batch.fillRect({0.0f, 0.0f, 1920.0f, 1080.0f}, paletteEntry("screen_overlay_dark"));
    const float a = inverseLerp(float(frame_), 2.0f, 8.0f) - inverseLerp(float(frame_), 12.0f, 18.0f);
    if (a <= 0.001f) return;
    const Rect safe = safeAreaRect();
    drawText(&batch, getText(kLoadingText), {safe.right() - kTextInset, safe.bottom() - kTextInset}, 1, kTextSize,
             kTextRight | kTextBottom, whiteAlpha(a));
}

// ---------------------------------------------------------------------------

GameLoadingView::GameLoadingView(const LevelData& level, const RunState& run)
    : LoadingView(levelAtlases(level)), levelData_(level), runState_(run)
{
}

AppView* GameLoadingView::createNextView() { return createGameView(levelData_, runState_); }

CutsceneLoadingView::CutsceneLoadingView(const std::string& name, bool skippable)
    : LoadingView(cutsceneAtlases(name)), name_(name), skippable_(skippable)
{
}

AppView* CutsceneLoadingView::createNextView() { return createCutsceneView(name_, skippable_); }

TalkieLoadingView::TalkieLoadingView(const std::string& name) : LoadingView(talkieAtlases(name)), name_(name) {}

AppView* TalkieLoadingView::createNextView() { return createTalkieView(name_); }

GameLoadingView* createGameLoadingView(const LevelData& level, const RunState& run)
{
    return new GameLoadingView(level, run);
}

CutsceneLoadingView* createCutsceneLoadingView(const std::string& name, bool skippable)
{
    return new CutsceneLoadingView(name, skippable);
}

TalkieLoadingView* createTalkieLoadingView(const std::string& name) { return new TalkieLoadingView(name); }
