#pragma once
// The pages of one skill tutorial over the paused level ("v_tutorialinfo"):
// each page slides in, waits for confirm and slides out; confirm on the last
// page records the tutorial as seen (saved at once) and returns to the game.
// The level script and the ability view open it. The game shows through,
// darkened, and its music plays at half volume.

#include <string>

#include "engine/app/AppView.h"
#include "game/objects/SkillInfo.h"

class GameWorld;

class TutorialInfoView : public AppView {
public:
    static constexpr const char* kId = "v_tutorialinfo";
    static constexpr float       kTurnSeconds = 0.8f;  // a page coming in, or going out
    static constexpr float       kFadeInSeconds = 0.4f; // the title and first page
    static constexpr float       kSlide = 48.0f;        // pixels a page slides

    enum Phase : int32_t { phaseIn = 0, phaseShown = 1, phaseOut = 2 };

    TutorialInfoView(GameWorld* world, std::string name);

    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    bool drawsBelow() const override { return true; }
    bool freezesBelow() const override { return true; }
    void getMusic(MusicState& out) const override;

    const std::string& name() const { return name_; }
    const SkillInfo&   pages() const { return pages_; }
    int32_t            pageIndex() const { return pageIndex_; }
    int32_t            phase() const { return phase_; }

private:
    void setPhase(int32_t phase);

    std::string name_;
    SkillInfo   pages_;
    int32_t     pageIndex_ = 0;
    GameWorld*  world_;          // not owned
    float       clock_ = 0.0f;
    int32_t     phase_ = phaseIn;
    float       phaseTimer_ = 0.0f;
};

TutorialInfoView* createTutorialInfoView(GameWorld* world, const std::string& name);
// The level's music at half volume, as the views over a paused level play it.
MusicState halfVolumeMusicOf(const GameWorld* world);
