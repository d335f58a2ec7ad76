#pragma once
// The portrait dialogue before a boss level ("v_talkie"). It plays a copy of
// its script line by line over the district's background: the portraits of the
// two slots slide in, the dialogue box with the speaker's name and the wrapped
// line fades in, confirm moves on. After the last line, or at once on the third
// button, it pushes a fade that removes both the fade and the talkie, and the
// level's loading view below carries on.
//
// The talkie's loading view makes it (createTalkieView); the view stack owns it.
// A name outside the four scripts leaves nothing to play: the view fades out on
// its first step.

#include <set>
#include <string>
#include <vector>

#include "engine/app/AppView.h"
#include "engine/render/RenderTypes.h"
#include "game/story/SceneShake.h"
#include "game/story/TalkieLine.h"

enum class TalkiePhase : int32_t { Opening = 0, LineOut = 1, LineIn = 2, AwaitConfirm = 3 };

class TalkieView : public AppView {
public:
    explicit TalkieView(const std::string& name);

    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    void getMusic(MusicState& out) const override;

    // The voice of a new line: its speaker's name and mood, unless the speaking
    // slot showed the same name and mood on the line before.
    void playSpeakerSound();
    // A fresh kShakeNormal shake.
    void resetSceneShake();

    TalkiePhase       phase() const { return phase_; }
    float             phaseTime() const { return phaseTime_; }
    int32_t           lineIndex() const { return lineIndex_; }
    float             elapsed() const { return elapsed_; }
    float             cosmicOverlay() const { return cosmicOverlay_; }
    const SceneShake& shake() const { return shake_; }
    const std::vector<TalkieLine>& script() const { return script_; }

private:
    void              setPhase(TalkiePhase phase);
    bool              stepPhase(bool confirm); // true when the talkie has finished
    const TalkieLine& line(int32_t index) const;
    void              finish();
    void              drawPortraits(SpriteBatch& batch, float alpha, float slide) const;
    void              drawDialogueBox(SpriteBatch& batch, float alpha, float slide) const;
    const TextureRegion* findRegion(const std::string& name) const;

    std::string                   backgroundRegion_;
    std::vector<TalkieLine>       script_;
    float                         elapsed_ = 0.0f;
    int32_t                       lineIndex_ = 0;
    TalkiePhase                   phase_ = TalkiePhase::Opening;
    float                         phaseTime_ = 0.0f;
    SceneShake                    shake_{kShakeNone};
    float                         cosmicOverlay_ = 0.0f;
    bool                          finished_ = false;
    mutable std::set<std::string> missingRegions_; // each logged once
};

AppView* createTalkieView(const std::string& name);
