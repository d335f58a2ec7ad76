#pragma once
// What follows a lost level. With lives left, the lose screen ("v_gamelose")
// asks "Try Again?": retry restarts at once when no life is taken, else first
// plays the life-decrement animation (the lives counter beside the player icon
// counting down by one); exit, or the back input the prompt bar names, asks
// before leaving for the title. With no lives
// left, the game-over screen ("v_gameover") shows a wobbling skull and returns
// to the title on confirm. Both lie over the frozen game, its music quieter.

#include "engine/core/Timeline.h"
#include "game/level/LevelData.h"
#include "game/level/RunState.h"
#include "game/screens/AppMenuView.h"
#include "game/screens/ListMenu.h"
#include "game/screens/MsgboxMenu.h"

class GameWorld;
class ViewStack;

class GameLoseView : public AppMenuView, public ListMenuDelegate, public MsgboxMenuDelegate {
public:
    static constexpr const char* kId = "v_gamelose";

    explicit GameLoseView(GameWorld* world);

    bool drawsBelow() const override { return true; }
    bool freezesBelow() const override { return true; }
    void getMusic(MusicState& out) const override;

    void onItemChosen(MenuStack* owner, ListMenu* menu, ListMenuItem* item) override;
    void onButton(MenuStack* owner, MsgboxMenu* box, int button) override;

private:
    GameWorld* world_; // not owned
};

std::vector<ListMenuItem> buildGameLoseItems();

// The lives counter counting down by one, then the restart with the given run.
class LifeDecrementMenu : public Menu {
public:
    static constexpr const char* kId = "m_life_decrement";
    static constexpr float       kConfirmFrom = 0.2f; // seconds before confirm cuts it short

    // views: where the level restarts (not owned).
    LifeDecrementMenu(ViewStack* views, const LevelData& level, const RunState& run);

    int32_t kind() const override { return menuSelfDrawn; }
    void    update(float dt, MenuInput& input) override;
    void    render(SpriteBatch& batch, const MenuTransition* transition) override;

    float           timer() const { return timer_; }
    bool            restartPending() const { return restartPending_; }
    const Timeline& timeline() const { return timeline_; }

private:
    ViewStack* views_;
    LevelData level_;
    RunState  run_;
    float     timer_ = 0.0f;
    Timeline  timeline_;
    bool      restartPending_ = false;
    bool      warnedIcon_ = false;
};

class GameOverView : public AppView {
public:
    static constexpr const char* kId = "v_gameover";
    static constexpr float       kConfirmAfter = 0.6f; // seconds

    explicit GameOverView(GameWorld* world);

    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    bool drawsBelow() const override { return true; }
    bool freezesBelow() const override { return true; }
    void getMusic(MusicState& out) const override;

    float timer() const { return timer_; }

private:
    float      timer_ = 0.0f;
    GameWorld* world_; // not owned
};

// The game-over skull at p, popping in and then breathing and rocking.
void drawGameOverSkull(SpriteBatch& batch, Vec2 p, float t, float alpha);
// The level's music, still and quieter, as the lose screens play it.
MusicState loseMusicOf(const GameWorld* world);
