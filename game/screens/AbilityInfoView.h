#pragma once
// The new ability just picked up, over the paused level ("v_abilityinfo"):
// after 0.6 s the game darkens, the pickup sound plays and the ability's
// picture pops in beside its name on a layout tilted by 10 degrees; confirm,
// taken from 2.6 s on, returns to the game and opens the ability's tutorial.

#include <string>

#include "engine/app/AppView.h"

class GameWorld;

struct AbilityInfo {
    const char* ability;
    int         leadIn;   // text ids
    int         name;
    int         trailing;
    const char* tutorial; // the skill whose pages follow
};

// The row of an ability name; null for a name that is none of the five.
const AbilityInfo* findAbilityInfo(const std::string& ability);

class AbilityInfoView : public AppView {
public:
    static constexpr const char* kId = "v_abilityinfo";
    static constexpr float       kStartDelay = 0.6f;   // seconds before anything shows
    static constexpr float       kConfirmFrom = 2.0f;  // timer, seconds

    AbilityInfoView(GameWorld* world, std::string ability);

    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    bool drawsBelow() const override { return true; }
    bool freezesBelow() const override { return true; }
    void getMusic(MusicState& out) const override;

    const std::string& ability() const { return ability_; }
    float              timer() const { return timer_; }

private:
    GameWorld*  world_; // not owned
    std::string ability_;
    float       timer_ = -kStartDelay;
    bool        started_ = false;
};

AbilityInfoView* createAbilityInfoView(GameWorld* world, const std::string& ability);
