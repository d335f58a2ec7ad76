/*
 * Steps through a skill's pages in a cycle of three phases: turn in, shown, turn out, then in
 * again with the next index. update drives the cycle; render only derives fades and slides from
 * its two clocks. phaseTimer_ restarts with each phase, while clock_ keeps running and drives the
 * opening fade of the panel. Confirm is polled in the shown phase alone, so the turns do not react
 * to it.
 */
#include "game/screens/TutorialInfoView.h"

#include <algorithm>

#include "engine/app/ViewStack.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "game/input/MenuInput.h"
#include "game/level/GameWorld.h"
#include "game/save/SaveData.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/TutorialPage.h"

namespace {

constexpr float kPromptFadeFrom = 0.8f; // of a page's turn in
constexpr float kPromptFadeOut = 0.2f;  // of a page's turn out
// Steps of 1/60 s add up to a hair under a whole turn in float.
constexpr float kTurnDone = TutorialInfoView::kTurnSeconds - 1e-4f;

} // namespace

MusicState halfVolumeMusicOf(const GameWorld* world)
{
    if (!world) return {};
    MusicState music = world->music();
    // The halving works on a copy, so asking again does not lower the level's own volume further.
    music.volume *= 0.5f;
    return music;
}

TutorialInfoView::TutorialInfoView(GameWorld* world, std::string name)
    : AppView(kId), name_(std::move(name)), pages_(buildSkillInfoPages(name_)), world_(world)
{
    startDim(true);
}

TutorialInfoView* createTutorialInfoView(GameWorld* world, const std::string& name)
{
    return new TutorialInfoView(world, name);
}

// Phase changes in update go through here because each turn measures itself from 0; a leftover
// time would cut the next turn short.
void TutorialInfoView::setPhase(int32_t phase)
{
    phase_ = phase;
    phaseTimer_ = 0.0f;
}

void TutorialInfoView::update(float dt)
{
    if (pages_.pages.empty()) {
        // Nothing to teach: leave at once, and record nothing.
        logError("Tutorial \"%s\" has no pages", name_.c_str());
        // pop names no view, so the check makes sure that this one is on top before it is called.
        if (owner() && owner()->top() == this) owner()->pop();
        return;
    }
    switch (phase_) {
    case phaseIn:
        phaseTimer_ += dt;
        if (phaseTimer_ >= kTurnDone) setPhase(phaseShown);
        break;
    case phaseShown:
        if (pollMenuInput().confirm) {
            Audio::playUiSound(Audio::uiConfirm);
            if (pageIndex_ == int32_t(pages_.pages.size()) - 1) {
                currentSaveData().setTutorialViewSeen(name_, true);
                owner()->popTo("v_game");
                // Leaves at once, since this view may no longer exist after popTo and the lines
                // below touch its members.
                return;
            }
            setPhase(phaseOut);
        }
        break;
    case phaseOut:
        phaseTimer_ += dt;
        if (phaseTimer_ >= kTurnDone) {
            ++pageIndex_;
            setPhase(phaseIn);
        }
        break;
    }
    clock_ += dt;
    AppView::update(dt);
}

void TutorialInfoView::render(SpriteBatch& batch)
{
    AppView::render(batch);
    const float panelAlpha = inverseLerp(clock_, 0.0f, kFadeInSeconds);
    float       contentAlpha = 1.0f;
    float       promptAlpha = 1.0f;
    Vec2        offset;
    if (phase_ != phaseShown) {
        const float t = std::min(phaseTimer_, kTurnSeconds) / kTurnSeconds;
        // u reaches 1 at t = 0.4, which is 0.32 s into the 0.8 s turn, so the page settles well
        // before the prompt starts to appear at 0.64 s.
        const float u = inverseLerp(t, 0.0f, 0.4f);
        if (phase_ == phaseIn) {
            contentAlpha = u;
            // At u = 0.25 an entering page stands at 12 - 48 = -36. A leaving page goes from 0 to
            // 48, so both turns move the same way.
            offset = {u * kSlide - kSlide, 0.0f};
            promptAlpha = inverseLerp(t, kPromptFadeFrom, 1.0f);
        } else {
            contentAlpha = 1.0f - u;
            offset = {u * kSlide, 0.0f};
            promptAlpha = 1.0f - inverseLerp(t, 0.0f, kPromptFadeOut);
        }
    }
    drawTutorialPage(batch, 0, pages_, pageIndex_, panelAlpha, offset, contentAlpha, false, 0.0f);
    drawContinuePrompt(batch, promptAlpha);
}

void TutorialInfoView::getMusic(MusicState& out) const { out = halfVolumeMusicOf(world_); }
