#pragma once
// The view of one level run: builds the world from the level data, steps it at
// 60 Hz, draws it (background, then the world under the camera, then the HUD)
// and answers its reports: the pause input, a lost focus or pad open the pause
// screen (after the world's step, while the game view is still on top); a lost
// level opens the lose screen while lives are left, else the game-over screen;
// a won level is scored, graded, stored as the level's record and shown on the
// level-clear screen. Each of these lies above it on
// its view stack and reads its world, which lives as long as the view.

#include <memory>

#include "game/world/GameDelegate.h"
#include "game/level/LevelData.h"
#include "game/level/RunState.h"
#include "engine/app/AppView.h"

class GameWorld;
class ViewStack;

class GameView : public AppView, public GameDelegate {
public:
    static constexpr const char* kViewId = "v_game";

    GameView(const LevelData& level, const RunState& run);
    ~GameView() override;

    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    void getMusic(MusicState& out) const override;

    void onLevelLost() override;
    void onLevelWon() override;
    void onRunStep(const RunFacts& facts) override;

    GameWorld*       world() const { return world_.get(); }
    const LevelData& levelData() const { return level_; }
    bool             isWon() const { return won_; }

private:
    LevelData                  level_;
    std::unique_ptr<GameWorld> world_;
    bool                       won_ = false;
};

GameView* createGameView(const LevelData& level, const RunState& run);

// Starts the level over in a new game view: the sounds but the music stop, every
// view from the game view up goes, and the new view takes one step at once so
// its world has moved before it is first drawn. level and run may belong to the
// old world: popped views live until the stack's update is over.
void restartLevel(ViewStack& views, const LevelData& level, const RunState& run);
