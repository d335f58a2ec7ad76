#pragma once
// One animated cutscene ("v_cutscene"): the skeleton of the cutscene's name,
// playing its one animation once, framed in a 1600 x 800 window on a dark
// screen. The animation drives the scene through its events: "wait" and "end"
// hold the picture until confirm (after "end", confirm ends the scene), "music"
// picks the music section, "sfx" plays a sound, "screenshake" shakes the frame
// and "transition" slides the picture out and back in.
//
// Events arrive inside the skeleton's update, so a hold or an end raised there
// is seen later in the same step. The view pops itself when it ends (after the
// intro it marks the save's intro as played); replays from the extras are
// skippable with the third button. A cutscene whose skeleton data or animation
// is missing logs a line and ends on its first step, as a normal end would.
// Made by the cutscene's loading view (createCutsceneView); the stack owns it.

#include <memory>
#include <string>

#include "engine/anim/SpriteDelegate.h"
#include "engine/app/AppView.h"
#include "game/story/SceneShake.h"

class SkeletonAnimation;
namespace skel {
class SkeletonData;
}

inline constexpr const char* kCutsceneAnimation = "animation";

class CutsceneView : public AppView, public SpriteDelegate {
public:
    // The skeleton data of the name from the asset store.
    CutsceneView(const std::string& name, bool skippable);
    // The given skeleton data (tests play their own rigs).
    CutsceneView(const std::string& name, bool skippable, const skel::SkeletonData* data);
    ~CutsceneView() override;

    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    void getMusic(MusicState& out) const override;
    void onSpriteEvent(const std::string& name, const SpriteEvent& event) override;

    const std::string& name() const { return name_; }
    bool               waiting() const { return waiting_; }
    bool               endAfterWait() const { return endAfterWait_; }
    bool               shaking() const { return shaking_; }
    const SceneShake&  shake() const { return shake_; }
    bool               transitionActive() const { return transitionActive_; }
    float              transitionTime() const { return transitionTime_; }
    float              waitTime() const { return waitTime_; }
    float              skipPromptTime() const { return skipPromptTime_; }
    float              elapsed() const { return elapsed_; }
    int32_t            musicIndex() const { return musicIndex_; }
    const SkeletonAnimation* skeleton() const { return skeleton_.get(); }

private:
    void end();

    std::string                        name_;
    bool                               skippable_ = false;
    std::unique_ptr<SkeletonAnimation> skeleton_; // null when the data or its animation is missing
    bool                               waiting_ = false;
    bool                               endAfterWait_ = false;
    float                              skipPromptTime_ = 0.0f;
    float                              waitTime_ = 0.0f;
    float                              elapsed_ = 0.0f;
    SceneShake                         shake_{kShakeNone};
    bool                               shaking_ = false;
    bool                               transitionActive_ = false;
    float                              transitionTime_ = 0.0f;
    std::string                        musicKey_;
    int32_t                            musicIndex_ = 0;
    bool                               ended_ = false;
};

AppView* createCutsceneView(const std::string& name, bool skippable);
