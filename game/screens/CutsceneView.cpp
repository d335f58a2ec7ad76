/*
 * Plays one skeleton-driven scene in which the animation's own events set flags on the view, and
 * update then acts on them. Each update polls the menu input, advances the skeleton unless a hold
 * is on, then handles the hold, the shake and the transition, and calls end at most once. render
 * reads that state without changing it: frame and skeleton first, then the dark surround that
 * hides what sticks out, then the fades and prompts. getMusic combines the track chosen at
 * construction with the section last set by an event.
 */
#include "game/screens/CutsceneView.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/ViewStack.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "game/input/KeyGlyphs.h"
#include "game/input/MenuInput.h"
#include "game/save/SaveData.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuDrawing.h"
#include "game/tables/SoundDefs.h"
#include "game/text/TextLookup.h"

namespace {

constexpr float kTransitionSeconds = 0.8f; // the picture slides out and back in
constexpr float kTransitionSlide = 128.0f; // virtual units
// The part of each 0.4 s half spent fading. The picture is fully covered after 0.24 s, stays
// covered across the middle and starts to clear at 0.56 s.
constexpr float kTransitionFadeShare = 0.6f;
constexpr float kOpeningFade = 0.3f;       // seconds from dark
constexpr float kSkipPromptFrom = 1.0f;    // seconds
constexpr float kSkipPromptFade = 0.4f;
constexpr float kWaitPromptFade = 0.2f;

// The frame the scene plays in, centred on the screen and raised a little.
constexpr float kFrameWidth = 1600.0f;
constexpr float kFrameHeight = 800.0f;
// Upward is negative, so the margin below the frame is 48 units larger than the one above.
const Vec2      kFrameRaise{0.0f, -24.0f};
// Virtual units for a shake offset of 1, before the player's screenshake scale.
constexpr float kFrameShake = 32.0f;
constexpr float kBorder = 24.0f;          // of the frame's nine-slice
const Colour    kBackdrop{235, 215, 225, 255};

constexpr int kContinueText = 1; // after "end"
constexpr int kNextText = 12;    // after "wait"
constexpr int kSkipText = 13;

const char* const kDarkColour = "screen_overlay_dark";
const char* const kBorderRegion = "cutscene_border";
const char* const kIntro = "intro";

struct CutsceneMusic {
    const char* name;
    const char* musicKey;
};
constexpr CutsceneMusic kCutsceneMusic[] = {
    {"intro", "1_intro"},         {"postboss1", "2_postboss1"}, {"postboss2", "3_postboss2"},
    {"postboss3", "4_postboss3"}, {"outro", "5_outro"},
};

const skel::SkeletonData* storeSkeleton(const std::string& name)
{
    // Having no asset store counts as having no data, so the constructor logs it and the scene
    // ends the same way.
    return theAssetStore ? theAssetStore->skeletonData(name) : nullptr;
}

} // namespace

CutsceneView::CutsceneView(const std::string& name, bool skippable)
    : CutsceneView(name, skippable, storeSkeleton(name))
{
}

// Both early returns leave skeleton_ null, which update takes as a finished scene and render
// skips. A name outside kCutsceneMusic leaves musicKey_ empty. The listener is set before the
// first update, so events raised from then on reach onSpriteEvent.
CutsceneView::CutsceneView(const std::string& name, bool skippable, const skel::SkeletonData* data)
    : AppView("v_cutscene"), name_(name), skippable_(skippable)
{
    for (const CutsceneMusic& m : kCutsceneMusic)
        if (name == m.name) musicKey_ = m.musicKey;
    if (!data) {
        logError("Cutscene \"%s\" has no skeleton data; it ends at once", name.c_str());
        return;
    }
    if (!data->findAnimation(kCutsceneAnimation)) {
        logError("Cutscene \"%s\" has no animation \"%s\"; it ends at once", name.c_str(), kCutsceneAnimation);
        return;
    }
    skeleton_ = std::make_unique<SkeletonAnimation>(data);
    skeleton_->listener = this;
    skeleton_->setAnimation(kCutsceneAnimation, false, 0, 1.0f);
    skeleton_->update(0.0f); // the first pose at once
}

CutsceneView::~CutsceneView() = default;

AppView* createCutsceneView(const std::string& name, bool skippable) { return new CutsceneView(name, skippable); }

// Called from inside skeleton_->update, so it only records state and plays sounds; ending the
// scene here would pop the view in the middle of its animation step. Names it doesn't know are
// ignored.
void CutsceneView::onSpriteEvent(const std::string& name, const SpriteEvent& event)
{
    if (name == "wait") {
        waiting_ = true;
        waitTime_ = 0.0f;
    } else if (name == "end") {
        waiting_ = true;
        // Never cleared again, so the next confirm finishes the scene even if a "wait" event
        // follows.
        endAfterWait_ = true;
        waitTime_ = 0.0f;
    } else if (name == "music") {
        musicIndex_ = event.intValue;
    } else if (name == "sfx") {
        Audio::play(SoundDef("cutscene/" + event.stringValue, kSoundPriorityCommon), Vec2());
    } else if (name == "screenshake") {
        // An unknown strength keeps the current shake going.
        if (const ShakePreset* preset = findShakePreset(event.stringValue)) shake_ = SceneShake(*preset);
        shaking_ = true;
    } else if (name == "transition") {
        // A transition already running starts over from its first half.
        transitionActive_ = true;
        transitionTime_ = 0.0f;
    }
}

void CutsceneView::update(float dt)
{
    // A view that has ended must not reach end again, as that would pop the stack a second time.
    if (ended_) return;
    const MenuInput input = pollMenuInput();
    // Without a skeleton there is nothing to hold on: the scene ends as it would.
    bool finish = !skeleton_;
    // A hold freezes the animation by not stepping it, so it resumes from the same pose after
    // confirm.
    if (skeleton_ && !waiting_) skeleton_->update(dt);
    if (skippable_) {
        // The third button ends the scene even during a hold. The prompt's clock runs only here,
        // so a scene that can't be skipped never shows the prompt.
        finish = finish || input.third;
        skipPromptTime_ += dt;
    }
    // Also when an event of this step's animation just set the hold.
    if (waiting_) {
        waitTime_ += dt;
        if (input.confirm) {
            // Releasing a hold also stops any shake, and the zeroed waitTime_ hides the prompt at
            // once. The scene goes on unless "end" raised this hold.
            waiting_ = false;
            waitTime_ = 0.0f;
            shake_ = SceneShake(kShakeNone);
            shaking_ = false;
            finish = finish || endAfterWait_;
        }
    }
    // The shake takes no dt: it moves one step for each update, also during a hold.
    if (shaking_) shake_.update();
    if (transitionActive_) {
        transitionTime_ += dt;
        if (transitionTime_ >= kTransitionSeconds) {
            transitionTime_ = kTransitionSeconds;
            transitionActive_ = false;
        }
    }
    // The lines after this still use the view's members, so the stack's pop has to leave the view
    // alive until update returns.
    if (finish) end();
    elapsed_ += dt;
    AppView::update(dt);
}

void CutsceneView::end()
{
    // Reached by confirm, by skipping and by missing data alike, so the intro counts as played in
    // all three cases.
    ended_ = true;
    if (name_ == kIntro) currentSaveData().setHasPlayedIntro(true);
    Audio::stopAllButMusic();
    if (owner()) owner()->pop();
}

void CutsceneView::getMusic(MusicState& out) const
{
    out = MusicState();
    out.cutscene = true;
    out.track = musicKey_;
    out.index = musicIndex_;
}

void CutsceneView::render(SpriteBatch& batch)
{
    Vec2  slide;
    float fade = 0.0f;
    if (transitionActive_) {
        // For example, 0.2 s in, t is 0.25 and u 0.5: the picture sits 128 * sin(45 degrees),
        // about 90.5 units, to the left with a fade of 0.83. At the middle the slide jumps from
        // -128 to +128, which the full fade hides.
        const float t = transitionTime_ / kTransitionSeconds;
        if (t < 0.5f) {
            const float u = clamp(t / 0.5f, 0.0f, 1.0f);
            slide = {-kTransitionSlide * std::sin(u * kPi / 2.0f), 0.0f};
            fade = clamp(u / kTransitionFadeShare, 0.0f, 1.0f);
        } else {
            const float u = clamp((t - 0.5f) / 0.5f, 0.0f, 1.0f);
            slide = {kTransitionSlide - kTransitionSlide * std::sin(u * kPi / 2.0f), 0.0f};
            fade = clamp((1.0f - u) / kTransitionFadeShare, 0.0f, 1.0f);
        }
    }
    const float shakeScale = currentSaveData().screenshakeScale();
    // Frame, skeleton, surround and border all follow this one position, so a shake or slide opens
    // no gap between them.
    const Vec2  position = kFrameRaise + shake_.offsets[0] * shakeScale * kFrameShake + slide;
    const Rect  frame{(kVirtualWidth - kFrameWidth) / 2.0f + position.x, (kVirtualHeight - kFrameHeight) / 2.0f + position.y,
                     kFrameWidth, kFrameHeight};
    batch.fillRect(frame, kBackdrop);
    if (skeleton_) {
        batch.pushTransform();
        batch.translate(position);
        skeleton_->draw(&batch, colourWhite);
        batch.popTransform();
    }

    const Colour darkColour = paletteEntry(kDarkColour);
    const float  bottom = frame.y + frame.h, right = frame.x + frame.w;
    // Four bars from the moved frame's edges to the screen's. They come after the skeleton because
    // its parts can reach outside the frame.
    batch.fillRect({0.0f, 0.0f, frame.x, kVirtualHeight}, darkColour);
    batch.fillRect({0.0f, 0.0f, kVirtualWidth, frame.y}, darkColour);
    batch.fillRect({0.0f, bottom, kVirtualWidth, kVirtualHeight - bottom + 1.0f}, darkColour);
    batch.fillRect({right, 0.0f, kVirtualWidth - right + 1.0f, kVirtualHeight}, darkColour);
    if (const TextureRegion* border = menuRegion(kBorderRegion))
        batch.drawNineSliceXY(*border, frame, kBorder, kBorder, darkColour);
    if (fade > 0.001f) batch.fillRect(frame, Colour::withAlpha(darkColour, uint8_t(int(255.0f * fade))));

    // Zero for the first second, half at 1.2 s and full from 1.4 s.
    const float skipAlpha = clamp((skipPromptTime_ - kSkipPromptFrom) / kSkipPromptFade, 0.0f, 1.0f);
    if (skipAlpha > 0.001f) drawPromptBar(batch, skipAlpha, "", 0, getText(kSkipText), promptThird, {}, {});
    const float waitAlpha = clamp(waitTime_ / kWaitPromptFade, 0.0f, 1.0f);
    if (waitAlpha > 0.001f) {
        drawPromptBar(batch, waitAlpha, getText(endAfterWait_ ? kContinueText : kNextText), promptConfirm, "", 0, {},
                      {});
    }
    // Drawn over the prompts as well, so the whole screen comes up from dark together.
    if (elapsed_ < kOpeningFade) {
        batch.fillRect({0.0f, 0.0f, kVirtualWidth, kVirtualHeight},
                       Colour::withAlpha(darkColour, uint8_t(int(255.0f * (1.0f - elapsed_ / kOpeningFade)))));
    }
    AppView::render(batch);
}
