/*
 * Animates the title logo and opens the main menu on a press of start. Three clocks drive the
 * picture: logosClock_ runs on from creation, sparkleClock_ wraps with each logo cycle, and
 * stateClock_ restarts at a state change. The state goes from starting to waiting, then to pressed
 * and back to waiting. drawTitleLogo keeps no state of its own, so its motion depends only on the
 * times the caller passes.
 */
#include "game/screens/SplashMenu.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Easing.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "game/input/ActivePad.h"
#include "game/input/KeyGlyphs.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuStack.h"
#include "game/screens/MenuTransition.h"
#include "game/screens/ScreenHost.h"
#include "game/tables/SafeArea.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int   kContinueText = 2;
constexpr float kLogoDelay = 0.2f;         // seconds before the logo starts to pop in
constexpr float kSinkFrom = 19.6f;         // seconds into the cycle the logo starts to sink
constexpr float kSinkDepth = 16.0f;        // pixels
constexpr float kCornerLogosFrom = 0.4f;   // seconds
constexpr float kCornerLogosTo = 0.8f;
constexpr float kCornerLogosAlpha = 216.75f / 255.0f; // at most 85 %
// The top left corner of the logo art, seen from the batch's origin; the sparkle offsets count
// from here.
const Vec2      kLogoOrigin{-540.0f, -185.0f};

// The three sparkles in drawing order: region, offset, bob amplitude.
struct Sparkle {
    const char* region;
    Vec2        offset;
    float       amplitude;
};
constexpr Sparkle kSparkles[] = {
    {"logo_sparkle1", {90.0f, 50.0f}, 6.0f},
    {"logo_sparkle2", {872.0f, 45.0f}, 8.0f},
    {"logo_sparkle0", {49.0f, 19.0f}, 4.0f},
};

// The offset gives the piece's top left corner; adding half its size finds the centre, so scaling
// grows it around its middle. A missing region is skipped.
void drawLogoPiece(SpriteBatch& batch, const char* name, Vec2 offset, float scale, float visibility, float bob,
                   float alpha)
{
    const TextureRegion* piece = menuRegion(name);
    if (!piece || scale <= 0.001f || visibility <= 0.001f) return;
    const Vec2 centre = kLogoOrigin + offset + Vec2{piece->width / 2.0f, piece->height / 2.0f + bob};
    batch.drawRegionCentred(*piece, centre, 0.0f, {scale, scale}, whiteAlpha(alpha * visibility));
}

} // namespace

Menu* createSplashMenu() { return new SplashMenu(); }

void drawTitleLogo(SpriteBatch& batch, float t, float f, float a)
{
    const bool  sinking = f > 0.001f;
    const float sink = sinking ? kSinkDepth * f : 0.0f;
    const float fade = sinking ? 1.0f - f : 1.0f;

    // The main piece pops in over 0.5 s but is fully visible after 0.25 s. Its bob takes 5 s, so a
    // 20 s cycle holds four whole bobs.
    const float c = inverseLerp(t, 0.0f, 0.5f);
    drawLogoPiece(batch, "logo_nosparkles", {0.0f, 0.0f}, easeOvershoot(c, 0.8f) * 0.5f + 0.5f,
                  std::min(2.0f * c, 1.0f) * fade, std::sin(t * 0.4f * kPi) * 8.0f + sink, a);
    for (int i = 1; i <= 3; ++i) {
        const Sparkle& sparkle = kSparkles[i - 1];
        // The sparkles start at 0.4, 0.6 and 0.8 s and take 0.6 s each, so the last is in place at
        // 1.4 s.
        const float    start = 0.4f + 0.2f * float(i - 1);
        const float    h = inverseLerp(t, start, start + 0.6f);
        // The term with i shifts each sparkle's phase, which keeps the three from bobbing in step.
        const float    bob = std::sin((0.2f * kPi * float(i) + t) * kPi / 2.0f) * sparkle.amplitude + sink;
        drawLogoPiece(batch, sparkle.region, sparkle.offset, easeOvershoot(h, 1.2f) * 0.6f + 0.4f,
                      std::min(2.0f * std::sin(h * kPi / 2.0f), 1.0f) * fade, bob, a);
    }
}

void SplashMenu::update(float dt, MenuInput&)
{
    logosClock_ += dt;
    sparkleClock_ += dt;
    // Subtracting keeps the remainder, so 20.01 goes on at 0.01 without a hitch.
    if (sparkleClock_ >= kSparkleCycle) sparkleClock_ -= kSparkleCycle;
    bool changed = false;
    switch (state_) {
    case starting:
        // The first update does not look for a press.
        state_ = waiting;
        changed = true;
        break;
    case waiting:
        if (pollPressStart()) {
            state_ = pressed;
            changed = true;
        }
        break;
    case pressed:
        // The press shows for a step before the main menu comes.
        owner()->push(createMainMenu(), true);
        Audio::playUiSound(Audio::uiConfirm);
        // Ready for the next press should the main menu be closed again.
        state_ = waiting;
        changed = true;
        break;
    }
    // A changing step starts the clock at zero without adding dt, so the prompt fades in afresh on
    // each return to waiting.
    if (changed) {
        stateClock_ = 0.0f;
    } else {
        stateClock_ += dt;
    }
}

void SplashMenu::render(SpriteBatch& batch, const MenuTransition* transition)
{
    // The splash shows only in the second half of a transition.
    const float a = inverseLerp(menuTransitionAlpha(this, transition, 1.0f), 0.5f, 1.0f);
    // Negative for the first 0.2 s, which keeps the logo hidden until then.
    const float t = sparkleClock_ - kLogoDelay;
    batch.pushTransform();
    batch.translate({960.0f, 540.0f});
    drawTitleLogo(batch, t, inverseLerp(t, kSinkFrom, kSparkleCycle), a);
    // The corner logos below are placed in screen coordinates, so the shift to the centre must be
    // gone first.
    batch.popTransform();

    const Rect   area = safeAreaRect().inflatedXY(0.0f, 10.0f);
    // Uses the clock that never wraps, so the corner logos fade in once and not with every logo
    // cycle.
    const Colour corner = whiteAlpha(inverseLerp(logosClock_, kCornerLogosFrom, kCornerLogosTo) * a * kCornerLogosAlpha);
    if (const TextureRegion* maker = menuRegion("logo_ondrimel"))
        batch.drawRegionAt(*maker, {area.x, area.bottom() - maker->height}, corner);
    if (const TextureRegion* sound = menuRegion("logo_soundlayer"))
        batch.drawRegionAt(*sound, {area.right() - sound->width, area.bottom() - sound->height}, corner);

    // Leaving the prompt out in the pressed state is what makes the press visible.
    if (state_ == waiting)
        drawCentredPrompt(batch, inverseLerp(stateClock_, 0.0f, kPromptFadeSeconds) * a, getText(kContinueText),
                          promptConfirm);
}
