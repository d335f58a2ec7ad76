#pragma once
// The in-game HUD of a world. The full HUD (layouts, meters, banners, combo
// panel) comes with the effects and HUD code; until then it keeps the timers
// the world reads (the 2 s arena alert, the 2.5 s checkpoint banner, the 3.5 s
// stage-clear panel) and draws the intro's dark overlay, the score and every
// active entity's HUD overlay. Owned by its GameWorld.

#include <cstdint>
#include <string>
#include <vector>

#include "game/fx/HudState.h"

class GameWorld;
class SpriteBatch;

// One line of the stage-clear panel.
struct StageBonusLine {
    std::string text;
    int32_t     points = 0;
    std::string icon; // region name
};

class Hud {
public:
    explicit Hud(GameWorld& world);

    void  start();
    void  update(float dt);
    void  draw(SpriteBatch& batch);
    void  drawScreenFlash(SpriteBatch& batch);

    void  showCheckpointBanner();
    // A closed hit chain's bonus as a score popup (drawn with the full HUD).
    void  showComboBonus(int64_t points) { (void)points; }
    void  showAlertBanner(bool lastStage);
    bool  isAlertShown() const { return alertTime_ >= 0.0f; }
    void  showStageClear(const std::vector<StageBonusLine>& lines);
    bool  isStageClearShown() const { return stageClearTime_ >= 0.0f; }
    // Seconds the stage-clear panel has been shown (0 when it is not).
    float stageClearTime() const { return isStageClearShown() ? stageClearTime_ : 0.0f; }

    bool  isCheckpointShown() const { return checkpointTime_ >= 0.0f; }
    bool  alertIsLastStage() const { return alertLastStage_; }
    const HudState& state() const { return state_; }
    const std::vector<StageBonusLine>& stageClearLines() const { return stageClearLines_; }

private:
    GameWorld&                  world_;
    HudState                    state_;
    float                       alertTime_      = -1.0f; // seconds shown; below 0 when hidden
    bool                        alertLastStage_ = false;
    float                       checkpointTime_ = -1.0f;
    float                       stageClearTime_ = -1.0f;
    std::vector<StageBonusLine> stageClearLines_;
};
