/*
 * Keeps a copy of the world's HUD record and three banner timers. Showing a banner sets its timer
 * to 0, updates count it up, and reaching its length hides it again, so a timer at or above 0
 * means shown. Drawing uses the record and the entities, not the timers.
 */
#include "game/fx/Hud.h"

#include "engine/core/TextUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/world/Entity.h"
#include "game/world/GameWorld.h"

namespace {

constexpr float kAlertSeconds      = 2.0f;
constexpr float kCheckpointSeconds = 2.5f;
constexpr float kStageClearSeconds = 3.5f;
constexpr float kScreenWidth       = 1920.0f;
constexpr float kScreenHeight      = 1080.0f;
constexpr float kScoreSize         = 48.0f;
constexpr Vec2  kScorePosition{1880.0f, 40.0f}; // right-aligned, top right of the screen
constexpr int   kScoreFontSlot     = 1;

// Advances a banner timer; it hides itself (below 0) when its time is over.
void advance(float& timer, float dt, float length)
{
    if (timer < 0.0f) return;
    timer += dt;
    // An alert at 1.99 stepped by 0.02 passes 2.0 and hides; the -1 also stops further counting.
    if (timer >= length) timer = -1.0f;
}

} // namespace

Hud::Hud(GameWorld& world) : world_(world) {}

void Hud::start() { world_.fillHudState(state_); }

void Hud::update(float dt)
{
    world_.fillHudState(state_);
    advance(alertTime_, dt, kAlertSeconds);
    advance(checkpointTime_, dt, kCheckpointSeconds);
    advance(stageClearTime_, dt, kStageClearSeconds);
}

void Hud::draw(SpriteBatch& batch)
{
    // Refilled here too, so the picture shows the world as it is now even when no update ran
    // before.
    world_.fillHudState(state_);
    // Drawn first, so the score and the entity overlays stay above the darkening.
    if (state_.fade) batch.fillRect(Rect(0.0f, 0.0f, kScreenWidth, kScreenHeight), state_.fadeColour);
    drawText(&batch, int64ToString(state_.score), kScorePosition, kScoreFontSlot, kScoreSize,
             kTextRight, colourWhite);
    EntityList& entities = world_.entities();
    for (int32_t i = 0; i < entities.size(); ++i) entities.at(i)->drawHudOverlay(batch);
}

void Hud::drawScreenFlash(SpriteBatch& batch) { (void)batch; }

void Hud::showCheckpointBanner() { checkpointTime_ = 0.0f; }

void Hud::showAlertBanner(bool lastStage)
{
    alertTime_      = 0.0f;
    alertLastStage_ = lastStage;
}

void Hud::showStageClear(const std::vector<StageBonusLine>& lines)
{
    stageClearLines_ = lines;
    stageClearTime_  = 0.0f;
}
