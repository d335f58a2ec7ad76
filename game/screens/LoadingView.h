#pragma once
// The black "Loading" screen through which every level, dialogue scene and
// cutscene is entered: it swaps the scene atlases (unloads the on-demand ones
// the next view does not need, loads the ones it does) in one blocking step at
// its tenth frame, and replaces itself with the next view at its twentieth, or
// on its first step when nothing needs swapping. Frames count only while the
// view is on top, so a scene's loading view pushed above a game's loading view
// runs first and the game's continues when the scene is gone. The frames
// before the swap have time to spare, which the swap's cost is moved into:
// the first reads the skeletons when the store has left them for the first
// ask, so the next view does not, and the next ones fault in the heap pages
// the driver's new textures will take (os::HeapWarmer), which otherwise fault
// one by one inside the blocking load.

#include <string>
#include <vector>

#include "engine/app/AppView.h"
#include "game/level/LevelData.h"
#include "game/level/RunState.h"
#include "platform/os/HeapWarmer.h"

class LoadingView : public AppView {
public:
    static constexpr int32_t kSkeletonFrame = 1;
    static constexpr int32_t kLoadFrame = 10;
    static constexpr int32_t kSwitchFrame = 20;

    explicit LoadingView(const std::vector<std::string>& atlasesToLoad);

    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    // The view that replaces this one.
    virtual AppView* createNextView() = 0;

    const std::vector<std::string>& atlasesToLoad() const { return load_; }
    const std::vector<std::string>& atlasesToUnload() const { return unload_; }
    int32_t                         frame() const { return frame_; }

private:
    void switchToNext();

    std::vector<std::string> load_;   // sorted, no duplicates
    std::vector<std::string> unload_; // every on-demand atlas not in load_
    int32_t                  frame_ = 0;
    os::HeapWarmer           warmer_;  // heap for the load's textures, freed just before it
};

class GameLoadingView : public LoadingView {
public:
    GameLoadingView(const LevelData& level, const RunState& run);
    AppView* createNextView() override;

private:
    LevelData levelData_;
    RunState  runState_;
};

class CutsceneLoadingView : public LoadingView {
public:
    CutsceneLoadingView(const std::string& name, bool skippable);
    AppView* createNextView() override;

private:
    std::string name_;
    bool        skippable_;
};

class TalkieLoadingView : public LoadingView {
public:
    explicit TalkieLoadingView(const std::string& name);
    AppView* createNextView() override;

private:
    std::string name_;
};

GameLoadingView*     createGameLoadingView(const LevelData& level, const RunState& run);
CutsceneLoadingView* createCutsceneLoadingView(const std::string& name, bool skippable);
TalkieLoadingView*   createTalkieLoadingView(const std::string& name);

// The atlas groups: a world's ("brush", "background", "sceneprop" + its
// number), a level's (its world's), a cutscene's own, a dialogue scene's
// ("talkie", and before a boss its world's), and every on-demand atlas.
std::vector<std::string> worldAtlases(int worldIndex);
std::vector<std::string> levelAtlases(const LevelData& level);
std::vector<std::string> cutsceneAtlases(const std::string& name);
std::vector<std::string> talkieAtlases(const std::string& name);
std::vector<std::string> onDemandAtlases();
