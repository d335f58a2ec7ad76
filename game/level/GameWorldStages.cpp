// GameWorld: the level states (Init, LevelIntro, Active, GameOver, GameWin),
// the stage phases with their clears, exits and hit-pauses.
//
// Every stage change goes through Init again, so the intro plays on the first
// stage of a first attempt and on every boss stage. In Active an arena stage
// opens with a short intro phase (alert banner, pause), then the fight; a
// stage is cleared twice: once no enemy is alive (bonuses, sound, pause) and
// once none is left at all (combo banked, exit opened). Both may pass in one
// step.

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Easing.h"
#include "engine/core/Log.h"
#include "engine/core/Constants.h"
#include "engine/core/MathUtil.h"
#include "game/level/Hud.h"
#include "game/player/Player.h"
#include "game/tables/SoundDefs.h"
#include "game/level/GameWorld.h"
#include "game/world/Zone.h"

namespace {

// One call to updateStateMachine advances the level: it steps the state machine, then turns each
// queued Enter or Update event into a call of the matching handler. The handlers share the current
// stage, its two rectangles and the phase fields, so a new stage is set before Init is entered and
// Init fixes the bounds before the fight begins. Within Active, a phase value and a step counter
// move the stage from intro to fighting to leaving. Leaving ends either in Init with the next
// stage or, on the last stage, in GameWin.
constexpr float   kIntroSeconds        = 2.8f;
constexpr float   kGameOverReportDelay = 2.0f;       // seconds in GameOver before the level is reported lost
constexpr float   kWinPoseSeconds      = 0.9333333f; // level-clear pose before the win is reported
constexpr int32_t kArenaIntroSteps     = 12;
constexpr int32_t kArenaHoldComboSteps = 90;
constexpr HitPauseRequest kArenaIntroPause{75, 0};
constexpr HitPauseRequest kLastStageClearPause{180, 4};
constexpr HitPauseRequest kBonusClearPause{120, 4};
constexpr HitPauseRequest kPlainClearPause{90, 4};
constexpr HitPauseRequest kStageTransitionPause{30, 0};
constexpr float   kReservationFadePerSecond = 0.4f;
constexpr float   kExitWidth                = 80.0f;  // how far past its right edge a cleared stage lets the player walk
constexpr float   kOverlapInset             = 122.0f; // two stages overlap when they share more than this
constexpr float   kWinCloseUpZoom           = 2.0f;
constexpr float   kWinCloseUpRaise          = 72.0f;
constexpr int32_t kCelebrateSteps           = 150;

} // namespace

void GameWorld::updateStateMachine(float dt)
{
    stateMachine_.update(dt);
    // The queue is checked again after each handler, so an event queued by a handler is dealt with
    // in this same call and not one step later.
    while (stateMachine_.hasEvents()) {
        const StateEvent event = stateMachine_.popEvent();
        const int32_t state = event.state;
        if (event.kind == StateEventKind::Enter) {
            switch (state) {
            case kStateInit: enterStage(); break;
            case kStateLevelIntro: enterLevelIntro(); break;
            case kStateActive: enterActive(); break;
            case kStateGameWin: enterGameWin(); break;
            case kStateGameOver: break;
            }
        } else if (event.kind == StateEventKind::Update) {
            switch (state) {
            case kStateInit: updateInit(); break;
            case kStateLevelIntro: updateLevelIntro(); break;
            case kStateActive: updateActive(dt); break;
            case kStateGameOver: updateGameOver(); break;
            case kStateGameWin: updateGameWin(dt); break;
            }
        }
    }
}

// ---- Init

void GameWorld::enterStage()
{
    removeAllBullets();
    if (!currentStage_) return;
    // Both rectangles start as the whole stage. A scrolling stage then narrows stageRect_ to one
    // screen width at the stage's zoom, while stageFullRect_ keeps the full extent. The camera
    // bounds come last so that they take the narrowed width.
    stageFullRect_ = stageRect_ = currentStage_->rect();
    if (isScrollingStage()) stageRect_.w = kVirtualWidth / stageZoom();
    camera_.setBounds(stageRect_);
    startStageInitScript();
}

// The "_init" block is optional: a stage without one starts no script here.
void GameWorld::startStageInitScript()
{
    if (!currentStage_) return;
    const std::string block = currentStage_->name + "_init";
    if (findScriptBlock(block) >= 0) startScript(block, block, true);
}

// Init lasts only until its first update. enterLevelIntro clears firstAttempt, so later stages and
// retries that keep the flag cleared go straight to Active unless they are boss stages.
void GameWorld::updateInit()
{
    if (runState_.firstAttempt || isBossStage()) stateMachine_.changeState(kStateLevelIntro, true);
    else stateMachine_.changeState(kStateActive, true);
}

// ---- LevelIntro

void GameWorld::enterLevelIntro()
{
    runState_.firstAttempt = false;
    if (Player* player = this->player()) {
        if (isBossStage()) player->playBossIntro();
        else player->playAreaIntro();
    }
}

// Both variants end at x 0 and zoom 1 before the state is left, so the picture doesn't jump when
// the fight starts. With inverseLerp held to 0..1, a boss intro waits at x -60 until 1.0 s,
// reaches 180 - 60 = 120 at 1.5 s and returns to 0 between 2.0 and 2.4 s. The other intro slides
// from -120 to 0 over 2.5 s, slowing as it arrives.
void GameWorld::updateLevelIntro()
{
    const float t = stateMachine_.timeInState();
    float       x;
    float       zoom;
    if (isBossStage()) {
        x    = 180.0f * easeInOutSine(inverseLerp(t, 1.0f, 1.5f)) - 60.0f - 120.0f * inverseLerp(t, 2.0f, 2.4f);
        zoom = 1.2f - 0.2f * easeInOutSine(inverseLerp(t, 2.0f, 2.4f));
    } else {
        x    = 120.0f * std::sin(inverseLerp(t, 0.0f, 2.5f) * kHalfPi) - 120.0f;
        zoom = 1.2f - 0.2f * easeInOutSine(inverseLerp(t, 1.6f, 2.2f));
    }
    camera_.setOverride(Vec2(x, 0.0f), zoom, inverseLerp(t, 1.6f, 2.2f));
    if (t > kIntroSeconds) stateMachine_.changeState(kStateActive, true);
}

// Init must test the same condition as updateInit: full cover only if LevelIntro follows, which
// then lifts it between 0.2 and 0.6 s (half gone at 0.4 s). Otherwise the cover would flash on a
// direct change to Active.
float GameWorld::introFade() const
{
    switch (state()) {
    case kStateInit: return (runState_.firstAttempt || isBossStage()) ? 1.0f : 0.0f;
    case kStateLevelIntro: return 1.0f - inverseLerp(stateMachine_.timeInState(), 0.2f, 0.6f);
    default: return 0.0f;
    }
}

// ---- Active

void GameWorld::enterActive()
{
    // In an arena the script is started here, but updateActive doesn't advance it until the intro
    // phase has ended.
    startStageScript();
    const bool arena = currentStage_ && currentStage_->info.stageType == kStageArena;
    stagePhase_      = arena ? kPhaseIntro : kPhaseFighting;
    phaseSteps_      = 0;
    clearHandled_    = false;
}

void GameWorld::startStageScript()
{
    if (!currentStage_) return;
    const std::string& block = currentStage_->name;
    if (findScriptBlock(block) >= 0) startScript(block, block, true);
}

void GameWorld::updateActive(float dt)
{
    // Both choices are fixed before the phase can change below, so a step finishes under the phase
    // it began with. Waves and scripts first run on the step after the intro ends.
    const bool runScripts  = stagePhase_ == kPhaseFighting || stagePhase_ == kPhaseLeaving;
    const bool checkScroll = stagePhase_ == kPhaseFighting;

    runState_.activeFrames += 1;
    Player* player = this->player();
    if (player) player->storeSuperMeter(runState_);
    if (runScripts) {
        updateScripts(dt);
        updateWaves(dt);
        // A reservation loses 0.4 of its life per second, so one with life 1 lasts 2.5 s. It ages
        // only while scripts and waves run, so the arena intro uses up none of it.
        for (SpawnReservation& r : spawnReservations_) r.life -= dt * kReservationFadePerSecond;
        spawnReservations_.erase(std::remove_if(spawnReservations_.begin(), spawnReservations_.end(),
                                                [](const SpawnReservation& r) { return r.life <= 0.0f; }),
                                 spawnReservations_.end());
    }
    if (checkScroll && isScrollingStage()) updateScroll(dt);
    // Losing the player, or having no stage, ends the level here, and the code below may use both
    // without further checks.
    if (!player || !currentStage_) {
        stateMachine_.changeState(kStateGameOver, false);
        return;
    }

    const StageInfo& info  = currentStage_->info;
    const bool       arena = info.stageType == kStageArena;
    const bool       last  = info.isLastStage();

    if (stagePhase_ == kPhaseIntro) {
        if (phaseSteps_ == 0) {
            // The flags are emptied before the fight so that the bonuses at the clear judge this
            // arena alone.
            comboFlags_ = ComboFlags();
            hud_->showAlertBanner(last);
            Audio::play(sndHudArenaIntro, vec2Zero);
            if (!info.bossStage) requestHitPause(kArenaIntroPause);
        }
        player->holdCombo(kArenaHoldComboSteps);
        // The counter goes up before the test, so the intro takes 12 updates, the first of which
        // also shows the banner.
        if (++phaseSteps_ >= kArenaIntroSteps) {
            stagePhase_   = kPhaseFighting;
            phaseSteps_   = 0;
            clearHandled_ = false;
        }
    } else if (stagePhase_ == kPhaseFighting) {
        ++phaseSteps_;
        // clearHandled_ makes this first clear happen once, although the condition can hold for
        // many steps before the second clear.
        if (!clearHandled_ && isStageClear(false)) {
            clearHandled_ = true;
            if (arena) {
                settledAtClear_ = secondsSinceCameraOverride_ > 1.0f;
                const int32_t bonuses = awardStageBonuses(comboFlags_);
                runState_.stageFlags.push_back(comboFlags_);
                // The last stage comes first in the choice: it gets its own pause even when
                // bonuses were earned. Stages that aren't arenas request no pause here.
                requestHitPause(last ? kLastStageClearPause : bonuses > 0 ? kBonusClearPause : kPlainClearPause);
            }
            if (last) {
                player->celebrateLevelClear();
                Audio::play(sndHudLevelComplete1, vec2Zero);
            } else if (arena) {
                Audio::play(sndHudStageCompleteArena, vec2Zero);
            } else if (info.stageType == kStageBasic && !nextStageOverlaps()) {
                Audio::play(sndHudStageCompleteBasic, vec2Zero);
            }
        }
        // This is a separate test, not an else, so that a stage with nothing left passes both
        // clears in the same step.
        if (isStageClear(true)) {
            if (last || arena) player->commitCombo();
            openStageExit();
            if (last || arena) player->setExpression("celebrate", kCelebrateSteps);
            stageClearTime_ = clock_;
            stagePhase_     = kPhaseLeaving;
            phaseSteps_     = 0;
            clearHandled_   = false;
        }
    } else {
        ++phaseSteps_;
        // The last stage has no exit to walk through, so the win begins on the first step after
        // the second clear.
        if (last) {
            stateMachine_.changeState(kStateGameWin, false);
            return;
        }
        StageZone* next = nextStageZone();
        if (!next) return;
        // Read this before setCurrentStage: afterwards the same call would compare the new stage
        // with the one after it.
        const bool overlap  = nextStageOverlaps();
        const Rect box      = player->collisionBox();
        // The whole collision box must be inside the next stage; touching its edge isn't enough.
        // Where stages overlap, the player's position must also have reached the next stage's left
        // edge.
        const bool entered  = next->rect().containsRect(box) && (!overlap || player->position.x >= next->rect().x);
        if (entered) {
            // The stage is switched before Init is requested because enterStage takes its
            // rectangle and script from currentStage_.
            setCurrentStage(info.nextStage);
            stateMachine_.changeState(kStateInit, true);
            if (!overlap) {
                stageTransition_ = true;
                requestHitPause(kStageTransitionPause);
            }
        }
    }
}

// If the name isn't that of a stage zone, the run state and the current stage both keep their old
// values, so the two stay in step.
void GameWorld::setCurrentStage(const std::string& name)
{
    StageZone* zone = dynamic_cast<StageZone*>(findSolid(*this, name));
    if (!zone) {
        logError("Level %s: the next stage \"%s\" is no stage zone", levelData_.name.c_str(), name.c_str());
        return;
    }
    runState_.stageName = name;
    currentStage_       = zone;
}

StageZone* GameWorld::nextStageZone() const
{
    if (!currentStage_ || currentStage_->info.nextStage.empty()) return nullptr;
    return dynamic_cast<StageZone*>(findSolid(*this, currentStage_->info.nextStage));
}

// Only a gap between stages needs the extra 80 units of walkway; overlapping stages already
// connect. stageFullRect_ is rebuilt from the zone on each call, but stageRect_ grows by 80 each
// time, so call this once per stage.
void GameWorld::openStageExit()
{
    if (!currentStage_) return;
    stageFullRect_ = currentStage_->rect();
    if (nextStageZone() && !nextStageOverlaps()) {
        stageFullRect_ = stageWithExit(stageFullRect_);
        stageRect_.w += kExitWidth;
    }
    camera_.setBounds(stageRect_);
}

// A next zone is found only when there is a current stage, so currentStage_ can be used here
// without its own check.
bool GameWorld::nextStageOverlaps() const
{
    const StageZone* next = nextStageZone();
    if (!next) return false;
    return stagesOverlap(currentStage_->rect(), next->rect());
}

// Negative inflation shrinks the rectangles on each side, and the two insets add up: side by side,
// stages must share more than 122 + 2 = 124. If the current one ends at 2000 and the next starts
// at 1870, the shrunk edges are 1998 and 1992, which overlap; a start at 1900 gives 2022, which
// doesn't.
bool GameWorld::stagesOverlap(const Rect& current, const Rect& next)
{
    return next.inflated(-kOverlapInset).intersects(current.inflated(-2.0f));
}

Rect GameWorld::stageWithExit(const Rect& current) { return Rect(current.x, current.y, current.w + kExitWidth, current.h); }

bool GameWorld::isBossStage() const { return currentStage_ && currentStage_->info.bossStage; }

// The scrolling flag counts only on basic stages; an arena that has it set still shows its full
// rectangle.
bool GameWorld::isScrollingStage() const
{
    return currentStage_ && currentStage_->info.stageType == kStageBasic && currentStage_->info.scrolling;
}

// ---- GameOver and GameWin

void GameWorld::updateGameOver()
{
    // The test holds on every update from 2 s on, so the delegate may be told more than once while
    // this state lasts.
    if (stateMachine_.timeInState() >= kGameOverReportDelay && delegate_) delegate_->onLevelLost();
}

void GameWorld::enterGameWin()
{
    removeAllBullets();
    winPoseStarted_ = winReported_ = false;
    winTimer_                      = 0.0f;
}

// The win waits until the player stands idle on the ground, and only then does winTimer_ start, so
// the pose gets its full length however late the landing.
void GameWorld::updateGameWin(float dt)
{
    Player* player = this->player();
    if (!winPoseStarted_) {
        // Without a player there is no pose to wait for: the timer runs at once.
        if (player && !player->isIdleOnGround()) return;
        if (player) player->playLevelClear();
        Audio::play(sndHudLevelComplete2, vec2Zero);
        winPoseStarted_ = true;
    }
    winTimer_ += dt;
    const float x = std::min(winTimer_ / kWinPoseSeconds, 1.0f);
    if (player) {
        // The plain override is set first and focusCamera then closes in by x. The upward shift
        // waits for the second half: at 0.7 s x is 0.75, so the focus lies 36 units above the
        // player's position.
        camera_.setOverride(vec2Zero, 1.0f, 1.0f);
        focusCamera(player->position + Vec2(0.0f, -kWinCloseUpRaise) * inverseLerp(x, 0.5f, 1.0f), kWinCloseUpZoom, x);
    }
    // winReported_ limits the report to one, since the timer keeps running and the pose stays at
    // its end while the state lasts.
    if (winTimer_ >= kWinPoseSeconds && !winReported_) {
        winReported_ = true;
        if (delegate_) delegate_->onLevelWon();
    }
}
