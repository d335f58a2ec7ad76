/*
 * Covers what follows a lost level: the retry or exit menu, the animation of a life being spent,
 * and the game-over screen. On retry, GameLoseView takes the next run state from the world and
 * either restarts at once or pushes LifeDecrementMenu, which restarts when its timeline has run.
 * GameOverView only fades in and waits for confirm. Both ways out stop all sounds but the music
 * and pop to "v_mainmenu", and both views take their music from loseMusicOf.
 */
#include "game/screens/GameLoseView.h"

#include <cmath>
#include <cstdio>

#include "engine/app/ViewStack.h"
#include "engine/core/Easing.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/input/KeyGlyphs.h"
#include "game/input/MenuInput.h"
#include "game/level/GameWorld.h"
#include "game/screens/EmptyMenu.h"
#include "game/screens/GameView.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuStack.h"
#include "game/screens/MenuTransition.h"
#include "game/screens/PauseView.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int   kTryAgainText = 77;
constexpr int   kRetryText = 3;
constexpr int   kExitToMenuText = 74;
constexpr int   kGameOverText = 78;
constexpr int   kContinueText = 1;
constexpr float kLoseMusicVolume = 0.5f;

// The life-decrement animation.
constexpr float kSlideIn = 64.0f;   // pixels the group comes in from the left
constexpr float kSlideOut = 96.0f;  // pixels it leaves to the right
constexpr float kCountRise = 48.0f; // pixels the old count rises, the new one comes up
constexpr float kCountGap = 14.0f;  // icon's right edge to the count
constexpr float kCountSize = 64.0f;
constexpr int   kCountFontSlot = 3;

// The game-over screen.
constexpr Vec2  kSkullAt{960.0f, 480.0f};
constexpr float kSkullAlpha = 0.75f;
constexpr float kTitleSize = 128.0f;

} // namespace

MusicState loseMusicOf(const GameWorld* world)
{
    MusicState music = world ? world->music() : MusicState();
    music.intensity = 0.0f;
    music.multiplier = 0.0f;
    music.volume *= kLoseMusicVolume;
    return music;
}

// The keys must match those tested in onItemChosen.
std::vector<ListMenuItem> buildGameLoseItems()
{
    return {ListMenuItem::button("retry", getText(kRetryText)),
            ListMenuItem::button("exit", getText(kExitToMenuText))};
}

GameLoseView::GameLoseView(GameWorld* world) : AppMenuView(kId, createEmptyMenu()), world_(world)
{
    auto* menu = new ListMenu("m_gamelose", "", buildGameLoseItems(), static_cast<ListMenuDelegate*>(this));
    menu->setTitle(getText(kTryAgainText));
    // Back asks to exit, as "Exit to Menu" does; the bar says so.
    menu->addBackItem("back");
    menu->setPrompts("", getText(kExitToMenuText), "");
    // The base class was given an empty menu to start with; the real one goes on top of it.
    menuStack().push(menu, true);
}

void GameLoseView::getMusic(MusicState& out) const { out = loseMusicOf(world_); }

// The owner parameter is the menu stack and hides the view's owner(), so the view stack has to be
// reached as this->owner().
void GameLoseView::onItemChosen(MenuStack* owner, ListMenu*, ListMenuItem* item)
{
    const std::string& key = item->key;
    if (key == "retry") {
        if (!world_) return;
        const int32_t  lives = world_->livesLeft();
        const RunState retry = world_->retryRunState();
        // Equal counts mean the retry costs no life, so there is nothing to animate. With 3 lives
        // left and 2 in the retry state, the decrement menu runs first.
        if (retry.lives == lives) {
            restartLevel(*this->owner(), world_->levelData(), retry);
        } else {
            owner->push(new LifeDecrementMenu(this->owner(), world_->levelData(), retry), true);
        }
    } else if (key == "exit" || key == "back") {
        pushExitConfirm(owner, this);
    }
}

void GameLoseView::onButton(MenuStack* owner, MsgboxMenu* box, int button)
{
    // Other message boxes are ignored. Button 0 leaves for the main menu, and any other button
    // just closes the box.
    if (box->id() != "m_exit_to_menu") return;
    if (button == 0) {
        Audio::stopAllButMusic();
        this->owner()->popTo("v_mainmenu");
    } else {
        owner->pop(true);
    }
}

LifeDecrementMenu::LifeDecrementMenu(ViewStack* views, const LevelData& level, const RunState& run)
    : Menu(kId), views_(views), level_(level), run_(run)
{
    // Names and durations pair up by position and add up to 2.3 s. render looks the steps up by
    // these names, so a renamed step must change there too.
    timeline_.setSteps({"slide_in", "life_out", "wait0", "life_in", "wait1", "slide_out", "wait2"},
                       {0.3f, 0.4f, 0.2f, 0.3f, 0.5f, 0.2f, 0.4f}, 0.0f);
}

void LifeDecrementMenu::update(float dt, MenuInput& input)
{
    timer_ += dt;
    // Tested before the timer, so the restart happens one update after it was decided. Without a
    // view stack the menu just stays here.
    if (restartPending_) {
        if (views_) restartLevel(*views_, level_, run_);
        return;
    }
    // The restart comes in the next update, so the last frame is drawn once more.
    if (timer_ > timeline_.length() || (input.confirm && timer_ >= kConfirmFrom)) restartPending_ = true;
}

void LifeDecrementMenu::render(SpriteBatch& batch, const MenuTransition* transition)
{
    const float a = menuTransitionAlpha(this, transition, 1.0f);
    const float sIn = timeline_.progress("slide_in", timer_, easeOutSine);
    const float sOut = timeline_.progress("slide_out", timer_, easeOutSine);
    const float lOut = timeline_.progress("life_out", timer_, easeOutSine);
    const float lIn = timeline_.progress("life_in", timer_, easeOutSine);
    // Starts 64 units to the left, reaches the centre when slide_in is done and ends 96 to the
    // right.
    const Vec2  offset{kSlideOut * sOut - kSlideIn * (1.0f - sIn), 0.0f};
    // The product is zero before slide_in and after slide_out, so the group is invisible at both
    // ends.
    const float g = a * (1.0f - sOut) * sIn;

    // A missing icon is left out with its size; the count keeps its place.
    const TextureRegion* icon = menuRegion("hud_offscreen_player");
    if (!icon && !warnedIcon_) {
        logError("Life counter: no region \"hud_offscreen_player\", drawn without the icon");
        // render runs every frame, so the flag keeps this to one log line per menu.
        warnedIcon_ = true;
    }
    const float          w = icon ? icon->width : 0.0f;
    const float          h = icon ? icon->height : 0.0f;
    // The right edge lies at offset.x whatever the width, which keeps the count in place when w is
    // 0.
    const Rect           iconRect{offset.x - w, offset.y - h / 2.0f, w, h};

    Timeline  starts = timeline_;
    const int lives = run_.lives;
    // The old count is taken to be one more than the retry's: with run_.lives at 2, "x 3" gives
    // way to "x 2".
    int       shown = lives + 1;
    Vec2      textOffset;
    float     factor = 1.0f;
    // The later step is tested first, since its times also pass the life_out test. Halfway through
    // life_in the new count is 24 units below its place; between the two steps the old count has
    // faded out completely.
    if (timer_ >= starts.startOf("life_in")) {
        shown = lives;
        textOffset = {0.0f, kCountRise * (1.0f - lIn)};
        factor = lIn;
    } else if (timer_ >= starts.startOf("life_out")) {
        textOffset = {0.0f, -kCountRise * lOut};
        factor = 1.0f - lOut;
    }

    batch.pushTransform();
    batch.transform({960.0f, 540.0f}, 0.0f, {1.0f, 1.0f});
    if (icon) batch.drawRegion(*icon, iconRect, whiteAlpha(g));
    char count[24];
    std::snprintf(count, sizeof count, "x %d", shown);
    drawText(&batch, count, Vec2{iconRect.right() + kCountGap, iconRect.y + h / 2.0f} + textOffset, kCountFontSlot,
             kCountSize, kTextMiddle, whiteAlpha(g * factor));
    batch.popTransform();
}

GameOverView::GameOverView(GameWorld* world) : AppView(kId), world_(world) {}

void GameOverView::update(float dt)
{
    // A confirm pressed too early is dropped, not remembered. After popTo the function returns
    // without touching the view again.
    if (pollMenuInput().confirm && timer_ > kConfirmAfter) {
        Audio::stopAllButMusic();
        owner()->popTo("v_mainmenu");
        return;
    }
    timer_ += dt;
    AppView::update(dt);
}

void GameOverView::render(SpriteBatch& batch)
{
    // The skull and title start to appear at 0.4 s, are halfway at 0.9 s and complete at 1.4 s.
    const float a = inverseLerp(timer_, 0.4f, 1.4f);
    AppView::render(batch);
    drawGameOverSkull(batch, kSkullAt, timer_, kSkullAlpha * a);
    drawText(&batch, getText(kGameOverText), {960.0f, 540.0f}, 1, kTitleSize, kTextCentre | kTextMiddle,
             whiteAlpha(a));
    drawCentredPrompt(batch, a, getText(kContinueText), promptConfirm);
}

void GameOverView::getMusic(MusicState& out) const { out = loseMusicOf(world_); }

// Draws nothing when the region is missing. The skull pops in over 0.6 s, then sways between -8
// and 0 degrees. Width and height pulse a quarter turn apart, so it squashes and stretches: around
// a base of 0.9, the width varies by 4 percent and the height by 12.
void drawGameOverSkull(SpriteBatch& batch, Vec2 p, float t, float alpha)
{
    const TextureRegion* skull = menuRegion("fx_playerKill_skull");
    if (!skull) return;
    const float pop = easeOvershoot(inverseLerp(t, 0.0f, 0.6f), 0.5f);
    const Vec2  scale = Vec2{1.0f + 0.04f * std::sin(2.2f * t), 1.0f + 0.12f * std::cos(2.2f * t)} * (0.9f * pop);
    const float rotation = toRadians(-4.0f) + toRadians(4.0f) * std::sin(t);
    batch.drawRegionCentred(*skull, p, rotation, scale, whiteAlpha(alpha));
}
