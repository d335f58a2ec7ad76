/*
 * Plays a scripted dialogue scene line by line. After the opening, each line slides in, waits for
 * a confirm and slides out, until the last one has gone or the player skips. update advances the
 * phase first and then applies the current line's flags to the shake and the dark veil; render
 * derives all positions and alphas from the phase and its time. The script begins and ends with an
 * empty sentinel line, so each spoken line has a neighbour to be compared with. Both endings go
 * through finish, which brings in the fade that replaces the scene.
 */
#include "game/screens/TalkieView.h"

#include <cmath>

#include "engine/app/ViewStack.h"
#include "engine/audio/Audio.h"
#include "engine/core/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "engine/text/WordWrap.h"
#include "game/input/KeyGlyphs.h"
#include "game/input/MenuInput.h"
#include "game/save/SaveData.h"
#include "game/screens/FadeOutView.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuDrawing.h"
#include "game/story/TalkieScripts.h"
#include "game/tables/SafeArea.h"
#include "game/tables/SoundDefs.h"
#include "game/text/TextLookup.h"

namespace {

constexpr float kOpeningSeconds = 1.0f;   // black, then the scene fades in, then the first line
constexpr float kLineSeconds = 0.6f;      // a line's slide in, and its slide out
constexpr float kCosmicRisePerSecond = 0.8f;
constexpr float kCosmicFallPerSecond = 6.4f;

// Phase curves: p drives the portraits, q the box and its text.
constexpr float kPortraitCurve = 0.6f;    // of the line's time
// Of a 0.6 s slide the portraits use 0.36 s, and the box with its text 0.24 s.
constexpr float kTextCurve = 0.4f;
constexpr float kPortraitSlide = 320.0f;  // virtual units
constexpr float kBoxSlide = 40.0f;

// Layout (virtual units of the 1920 x 1080 screen).
const Rect      kBackgroundRect{-20.0f, -20.0f, 1960.0f, 1120.0f};
constexpr float kBackgroundShake = 16.0f;
constexpr float kPortraitShake = -16.0f;
constexpr float kBoxShake = 32.0f;
constexpr float kPortraitX = 40.0f;        // from the screen's side
constexpr float kReruvuPortraitX = -100.0f;
constexpr float kCosmicZidShift = 136.0f;  // towards the screen's side
constexpr float kPortraitFloor = 1120.0f;  // portraits stand 40 below the screen's bottom
constexpr float kCosmicBob = 20.0f;
constexpr float kCosmicBobSpeed = 0.5f;    // turns of pi per second
constexpr float kLeftBoxX = 220.0f;
constexpr float kRightBoxX = 600.0f;
constexpr float kBoxY = 780.0f;
constexpr float kTextWidth = 1100.0f;
constexpr float kTextHeight = 192.0f;
const Vec2      kBoxArtOffset{-100.0f, -100.0f};
const Vec2      kSpeakerOffset{-20.0f, -80.0f};
constexpr float kSpeakerSize = 64.0f;
constexpr float kTextSize = 64.0f;
constexpr float kSmallTextSize = 40.0f;
constexpr float kSmallTextDrop = 6.0f;
constexpr int   kSpeakerFontSlot = 1;
constexpr int   kTextFontSlot = 2;
constexpr int   kVeilAlpha = 160;
constexpr float kGlyphGap = 16.0f;         // next-line glyph from the text's corner
constexpr float kSkipPromptY = 30.0f;      // below the safe area's top

constexpr float kSkipPromptFrom = 1.0f;    // seconds
constexpr float kSkipPromptFade = 0.4f;
constexpr float kGlyphFade = 0.2f;
constexpr float kOpeningFadeFrom = 0.2f;
constexpr float kOpeningFade = 0.4f;

constexpr int kSkipText = 13; // "Skip"

const char* const kDarkColour = "screen_overlay_dark";
const char* const kDialogueRegion = "talkie_dialogue";
const char* const kTalkieMusic = "talkie/music";

// The music index of each mood of a line.
struct MoodMusic {
    const char* mood;
    int32_t     index;
};
constexpr MoodMusic kMoodMusic[] = {{"none", 0}, {"normal", 1}, {"cosmic", 2}, {"sad", 3}};

// An actor "zid" in the mood "cosmic" needs the region "talkie_actor_zid_cosmic"; a new mood in a
// script needs art under the matching name.
std::string portraitRegionName(const TalkieActor& actor) { return "talkie_actor_" + actor.name + "_" + actor.mood; }
std::string voiceEventPath(const TalkieActor& actor) { return "talkie/" + actor.name + "/" + actor.mood; }

bool isCosmicZid(const TalkieActor& actor) { return actor.name == "zid" && actor.mood == "cosmic"; }

// The cast keeps only the low eight bits, so alpha must lie in 0..255.
Colour dark(int alpha) { return Colour::withAlpha(paletteEntry(kDarkColour), uint8_t(alpha)); }

// line() returns a reference, so its fallback has to outlive the call.
const TalkieLine kEmptyLine;

} // namespace

// An unknown name leaves the script empty, which the first update takes as a reason to finish.
TalkieView::TalkieView(const std::string& name) : AppView("v_talkie")
{
    if (const TalkieScript* found = findTalkieScript(name)) {
        backgroundRegion_ = found->backgroundRegion;
        script_ = found->lines;
    } else {
        logError("Talkie \"%s\" has no script; the scene ends at once", name.c_str());
    }
}

AppView* createTalkieView(const std::string& name) { return new TalkieView(name); }

// Any index is allowed, so callers may ask for the line before or after the current one without
// checking the ends.
const TalkieLine& TalkieView::line(int32_t index) const
{
    return index >= 0 && size_t(index) < script_.size() ? script_[size_t(index)] : kEmptyLine;
}

// Each phase counts from zero. Time past the end of the old phase is dropped, not carried over.
void TalkieView::setPhase(TalkiePhase phase)
{
    phase_ = phase;
    phaseTime_ = 0.0f;
}

void TalkieView::resetSceneShake() { shake_ = SceneShake(kShakeNormal); }

// Compares the speaker's slot with the same slot one line earlier, and is silent if name and mood
// are unchanged. So a second line in the same mood has no voice, a change of mood has one, and an
// actor who already stood there in that mood starts talking without one.
void TalkieView::playSpeakerSound()
{
    const TalkieLine& current = line(lineIndex_);
    const TalkieLine& before = line(lineIndex_ - 1);
    // Any value but 1 means slot 0, which keeps the index within the two actors.
    const int         s = current.speaker == 1 ? 1 : 0;
    const TalkieActor& speaker = current.actors[s];
    if (speaker.name == before.actors[s].name && speaker.mood == before.actors[s].mood) return;
    Audio::play(SoundDef(voiceEventPath(speaker), kSoundPriorityCommon), Vec2());
}

// Makes at most one phase change per call, and returns true only once the last spoken line has
// slid out.
bool TalkieView::stepPhase(bool confirm)
{
    switch (phase_) {
    case TalkiePhase::Opening:
        if (phaseTime_ >= kOpeningSeconds) {
            ++lineIndex_; // the first line comes without a voice
            resetSceneShake();
            setPhase(TalkiePhase::LineIn);
        }
        break;
    case TalkiePhase::LineOut:
        if (phaseTime_ >= kLineSeconds) {
            // With five entries the spoken lines are 1 to 3: at index 2 the sum is 4 and the scene
            // goes on, at index 3 it is 5 and the scene is done. Adding on the left avoids
            // subtracting from an unsigned size.
            if (size_t(lineIndex_ + 1) + 1 >= script_.size()) {
                // The phase stays LineOut at its full time, so the last line remains faded out
                // while the closing fade runs.
                phaseTime_ = kLineSeconds; // the trailing empty line is never shown
                return true;
            }
            ++lineIndex_;
            resetSceneShake();
            // The index must have moved on already, since the voice check compares the current
            // line with the one before.
            playSpeakerSound();
            setPhase(TalkiePhase::LineIn);
        }
        break;
    case TalkiePhase::LineIn:
        if (phaseTime_ >= kLineSeconds) setPhase(TalkiePhase::AwaitConfirm);
        break;
    case TalkiePhase::AwaitConfirm:
        // Confirm is looked at only here; a press during a slide is ignored and not remembered.
        if (confirm) {
            setPhase(TalkiePhase::LineOut);
            Audio::play(sndTalkieAdvance, Vec2());
        }
        break;
    }
    return false;
}

// The flag lets the fade be pushed only once, and it also freezes update from then on.
void TalkieView::finish()
{
    if (finished_) return;
    finished_ = true;
    if (owner()) owner()->push(createFadeOutView(true, nullptr));
}

void TalkieView::update(float dt)
{
    if (finished_) return; // the fade on top removes this view
    const MenuInput input = pollMenuInput();
    // A script shorter than its two sentinels and one line has nothing to show.
    if (script_.size() < 3) {
        finish();
        return;
    }
    phaseTime_ += dt;
    // Runs before the flags are read, so a new line's shake and veil begin in the same step as the
    // line.
    const bool done = stepPhase(input.confirm);

    const TalkieLine& current = line(lineIndex_);
    if (current.flags & kTalkieFlagShake) {
        // Tested before shake_.update() moves the shake on, so the sound belongs to frame 0 and
        // does not repeat on later frames.
        if (shake_.frame == 0) Audio::play(sndTalkieScreenshake, Vec2());
        shake_.update();
    } else {
        resetSceneShake();
    }
    if (current.flags & kTalkieFlagCosmic) {
        // The veil needs 1.25 s to close but only about 0.16 s to lift. Both limits matter, as
        // render turns the value into an alpha byte.
        cosmicOverlay_ = std::min(cosmicOverlay_ + kCosmicRisePerSecond * dt, 1.0f);
    } else {
        cosmicOverlay_ = std::max(cosmicOverlay_ - kCosmicFallPerSecond * dt, 0.0f);
    }

    // Skipping works in every phase, the opening included.
    if (input.third || done) {
        finish();
        return;
    }
    // Not reset between lines: it times the skip prompt and keeps the portrait's bob smooth from
    // one line to the next.
    elapsed_ += dt;
    AppView::update(dt);
}

void TalkieView::getMusic(MusicState& out) const
{
    out = MusicState();
    out.talkie = true;
    out.track = kTalkieMusic;
    // A mood not in the table leaves the index as MusicState set it.
    for (const MoodMusic& m : kMoodMusic)
        if (line(lineIndex_).musicMood == m.mood) out.index = m.index;
}

// render asks for the same regions every frame, so a missing one is remembered and logged only the
// first time.
const TextureRegion* TalkieView::findRegion(const std::string& name) const
{
    const TextureRegion* region = menuRegion(name);
    if (!region && missingRegions_.insert(name).second) logError("Talkie: no region \"%s\"", name.c_str());
    return region;
}

// Draws from back to front. The veil comes before the portraits and so darkens only the
// background; the opening's black comes after everything else in the scene and covers it all.
void TalkieView::render(SpriteBatch& batch)
{
    const float shakeScale = currentSaveData().screenshakeScale();
    if (!backgroundRegion_.empty()) {
        if (const TextureRegion* background = findRegion(backgroundRegion_)) {
            // Offset 2 is the background's own; 0 and 1 belong to the portrait slots. The picture
            // reaches 20 units past each edge of the screen, so a shift up to that size bares no
            // border.
            const Vec2 shift = shake_.offsets[2] * shakeScale * kBackgroundShake;
            batch.drawRegion(*background, kBackgroundRect.translated(shift.x, shift.y), colourWhite);
        }
    }
    if (cosmicOverlay_ > 0.001f) {
        batch.fillRect({0.0f, 0.0f, kVirtualWidth, kVirtualHeight},
                       Colour(0, 0, 0, uint8_t(int(float(kVeilAlpha) * cosmicOverlay_))));
    }

    const float t = std::min(phaseTime_ / kLineSeconds, 1.0f);
    const float p = clamp(t / kPortraitCurve, 0.0f, 1.0f);
    const float q = clamp(t / kTextCurve, 0.0f, 1.0f);
    // These resting values hold in Opening and AwaitConfirm; only the two sliding phases replace
    // them.
    float portraitAlpha = 1.0f, portraitSlide = 0.0f, textAlpha = 1.0f, boxSlide = 0.0f;
    if (phase_ == TalkiePhase::LineIn) {
        // The fade is done halfway through the movement: at 0.18 s a portrait is fully opaque and
        // still about 94 of its 320 units out.
        portraitAlpha = std::min(2.0f * p, 1.0f);
        portraitSlide = kPortraitSlide * std::sin(p * kPi / 2.0f) - kPortraitSlide;
        textAlpha = std::min(2.0f * q, 1.0f);
        boxSlide = kBoxSlide * std::sin(q * kPi / 2.0f) - kBoxSlide;
    } else if (phase_ == TalkiePhase::LineOut) {
        // The reverse: alpha reaches zero halfway, while the slide goes on outwards to -320.
        portraitAlpha = 1.0f - std::min(2.0f * p, 1.0f);
        portraitSlide = -kPortraitSlide * std::sin(p * kPi / 2.0f);
        textAlpha = 1.0f - std::min(2.0f * q, 1.0f);
        boxSlide = -kBoxSlide * std::sin(q * kPi / 2.0f);
    }
    drawPortraits(batch, portraitAlpha, portraitSlide);
    drawDialogueBox(batch, textAlpha, boxSlide);

    const Rect  safe = safeAreaRect();
    const float skipAlpha = clamp((elapsed_ - kSkipPromptFrom) / kSkipPromptFade, 0.0f, 1.0f);
    if (skipAlpha > 0.001f) {
        drawPromptBarAt(batch, skipAlpha, safe.y + kSkipPromptY, safe.x, getText(kSkipText), promptThird, "", 0,
                        {}, {});
    }
    if (phase_ == TalkiePhase::Opening) {
        // Black until 0.2 s and clear at 0.6 s, which leaves 0.4 s of bare scene before the first
        // line.
        const float clear = clamp((phaseTime_ - kOpeningFadeFrom) / kOpeningFade, 0.0f, 1.0f);
        batch.fillRect({0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, dark(int(255.0f * (1.0f - clear))));
    }
    AppView::render(batch);
}

void TalkieView::drawPortraits(SpriteBatch& batch, float alpha, float slide) const
{
    const float       shakeScale = currentSaveData().screenshakeScale();
    const TalkieLine& current = line(lineIndex_);
    // While a line comes in, a slot moves when its actor differs from the line
    // before; while it goes out, when it differs from the line after.
    const TalkieLine* other = phase_ == TalkiePhase::LineIn    ? &line(lineIndex_ - 1)
                              : phase_ == TalkiePhase::LineOut ? &line(lineIndex_ + 1)
                                                               : nullptr;
    for (int slot = 0; slot < 2; ++slot) {
        const TalkieActor& actor = current.actors[slot];
        if (actor.name.empty()) continue;
        const TextureRegion* region = findRegion(portraitRegionName(actor));
        if (!region) continue;
        float x = actor.name == "reruvu" ? kReruvuPortraitX : kPortraitX;
        if (isCosmicZid(actor)) x -= kCosmicZidShift;
        // Mirrors the distance for the right side: a 600 wide portrait at 40 gets x = 1920 - 600 -
        // 40 = 1280. Any shift towards the screen's side must therefore be made before this line.
        if (slot == 1) x = kVirtualWidth - region->width - x;
        float       y = kPortraitFloor - region->height;
        Colour      colour = colourWhite;
        // Only names count, so a change of mood swaps the picture in place. A sentinel's empty
        // name differs from any actor's, so the first line's actors slide in and the last line's
        // slide out.
        const bool  moves = other && other->actors[slot].name != actor.name;
        if (moves) {
            // Slide is zero or negative, so the left portrait moves off to the left and the right
            // one to the right.
            x += slot == 0 ? slide : -slide;
            colour = Colour::grey(255, uint8_t(int(255.0f * alpha)));
        }
        // One full bob takes 4 s.
        if (isCosmicZid(actor)) y += kCosmicBob * std::sin(elapsed_ * kPi * kCosmicBobSpeed);
        const Vec2 at = Vec2{x, y} + shake_.offsets[slot] * shakeScale * kPortraitShake;
        batch.drawRegionAt(*region, at, colour, slot == 1 ? 1 : 0);
    }
}

void TalkieView::drawDialogueBox(SpriteBatch& batch, float alpha, float slide) const
{
    const TalkieLine& current = line(lineIndex_);
    const std::string text = current.text();
    if (text.empty()) return; // the sentinels show no box
    const int   s = current.speaker == 1 ? 1 : 0;
    const float shakeScale = currentSaveData().screenshakeScale();
    // Takes the offset of the slot that is not speaking, so the box does not shake in step with
    // the speaker's portrait.
    const Vec2  box = Vec2{(s == 0 ? kLeftBoxX + slide : kRightBoxX - slide), kBoxY} +
                     shake_.offsets[1 - s] * shakeScale * kBoxShake;
    const int a = int(255.0f * alpha);
    if (const TextureRegion* art = findRegion(kDialogueRegion))
        batch.drawRegionAt(*art, box + kBoxArtOffset, Colour::grey(255, uint8_t(a)));
    drawText(&batch, current.actors[s].displayName(), box + kSpeakerOffset, kSpeakerFontSlot, kSpeakerSize, 0,
             Colour::grey(255, uint8_t(a)));
    const bool  small = (current.flags & kTalkieFlagSmallText) != 0;
    const float size = small ? kSmallTextSize : kTextSize;
    // Lines are spaced by the font size, so three lines of 64 fill the 192 high text area.
    const std::vector<std::string> lines = wrapText(text, kTextFontSlot, size, kTextWidth);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Vec2 at = box + Vec2{0.0f, float(i) * size + (small ? kSmallTextDrop : 0.0f)};
        drawText(&batch, lines[i], at, kTextFontSlot, size, 0, dark(a));
    }
    // phaseTime_ restarted with this phase, so the glyph fades in over the first 0.2 s of waiting.
    // It is placed from the box and shakes along with it.
    if (phase_ == TalkiePhase::AwaitConfirm) {
        const float glyphAlpha = clamp(phaseTime_ / kGlyphFade, 0.0f, 1.0f);
        if (glyphAlpha > 0.001f) {
            const Rect glyphs = promptGlyphsSize(promptConfirm);
            const Vec2 corner = box + Vec2{kTextWidth, kTextHeight};
            drawPromptAlpha(batch, promptConfirm, corner - Vec2{glyphs.w + kGlyphGap, glyphs.h}, glyphAlpha);
        }
    }
}
