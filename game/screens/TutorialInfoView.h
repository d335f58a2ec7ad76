#pragma once
// The tutorial information view that a level script's "tutorial_info" line
// pushes over the running level ("v_tutorialinfo"). Stand-in until the
// screens' own tutorial pages arrive: a panel naming the tutorial over the
// dimmed level, closed by confirm, which marks the tutorial seen in the save
// data. The level below stands still while it is on top.

#include <string>

#include "engine/app/AppView.h"

class GameWorld;

class TutorialInfoView : public AppView {
public:
    static constexpr const char* kViewId = "v_tutorialinfo";

    TutorialInfoView(GameWorld& world, std::string tutorialName);

    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    bool drawsBelow() const override { return true; }
    bool musicFromBelow() const override { return true; }

    const std::string& tutorialName() const { return tutorialName_; }

private:
    GameWorld&  world_;
    std::string tutorialName_;
    bool        closing_ = false;
};

// A new view for the named tutorial; the caller pushes it (the stack owns it).
AppView* createTutorialInfoView(GameWorld& world, const std::string& tutorialName);
