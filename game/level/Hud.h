#pragma once
// The in-game HUD of one running level, owned by its GameWorld, which steps it
// in full and reduced steps and draws it after its own layers. Each step it
// takes a fresh snapshot (PlayerHudState) and advances what it presents on its
// own: the banners' timers, the energy meter's fading loss, a kept copy of the
// last running combo so that the panel can fade out, the hit counter, the
// low-health vignette, the super-ready sparkles and the off-screen enemies.
// It holds no game rules: everything comes from the snapshot or is pushed in
// through the show operations.
//
// Drawing (HudDraw.cpp, HudScore.cpp) is a function of this state and the
// HUD's clock; it changes nothing. The fields are public for the tests that
// set up what a frame shows.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/MeterTrail.h"
#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "game/player/PlayerHudState.h"
#include "game/world/IWorld.h"

class GameWorld;
class SpriteBatch;
struct TextureRegion;

// One bonus line of the stage-clear panel.
struct StageClearLine {
    std::string caption; // in the current language
    int64_t     points = 0;
    std::string icon;    // region name
};

class Hud {
public:
    explicit Hud(GameWorld& world);

    // Once, when the world is built: the first snapshot, and the energy meter
    // at its value without a trail.
    void  start();
    void  update(float dt);
    void  draw(SpriteBatch& batch);
    void  drawScreenFlash(SpriteBatch& batch);

    // Showing a banner again while it shows restarts it.
    void  showCheckpointBanner();
    // final: the level's last stage ("hud_alert_final" instead of "hud_alert_arena").
    void  showAlertBanner(bool final);
    void  showStageClear(const std::vector<StageClearLine>& lines);
    // The bonus of a hit chain that just ended.
    void  showComboBonus(int64_t points) { chainBonus = points; }
    bool  isAlertShown() const { return alertShown; }
    bool  isStageClearShown() const { return stageClearShown; }
    float stageClearTime() const { return stageClearTimer; }
    bool  isCheckpointShown() const { return checkpointShown; }

    // The pieces of the drawing, in virtual-screen units.
    void  drawOffscreenArrows(SpriteBatch& batch, const std::vector<Vec2>& positions);
    void  drawScore(SpriteBatch& batch, Vec2 position, int64_t score);
    void  drawCombo(SpriteBatch& batch);
    void  drawComboPanel(SpriteBatch& batch, const ComboTracker& combo, float timerFraction, Vec2 offset, float alpha);
    void  drawRankBadge(SpriteBatch& batch, Vec2 position, const ComboTracker& combo, float timerFraction,
                        float alpha);
    void  drawComboLine(SpriteBatch& batch, Vec2 cursor, const ComboEntry& entry, bool isBonus, float alpha);
    void  drawBonusPill(SpriteBatch& batch, Vec2 offset, const std::string& caption, const std::string& pointsText,
                        int32_t count, const std::string& icon, float alpha);
    // How far a bonus pill of these texts reaches left of its offset.
    static float bonusPillWidth(const std::string& caption, const std::string& pointsText, int32_t count);
    void  drawHitCounter(SpriteBatch& batch, Vec2 position);
    void  drawStageClear(SpriteBatch& batch);
    // The world palette's "hud_secondary" with alpha a (0..255, truncated).
    Colour accent(float a) const;
    // The screen area the tutorial box covers at most while it shows (its
    // glow at its widest, and the slide it leaves with); empty when no box
    // shows. Labels drawn over the world keep out of it.
    Rect  tutorialBoxArea() const;
    // What the entities' labels keep out of in the overlay pass (null outside
    // it): set at its start (the player's panel, the tutorial box, the combo
    // column), and each label placed in it; the last pass's stays readable.
    const HudKeepOut* overlayKeepOut() const { return overlayPass_ ? &overlayKeepOut_ : nullptr; }
    const HudKeepOut& lastOverlayKeepOut() const { return overlayKeepOut_; }
    void              keepOutLabel(const Rect& label)
    {
        if (overlayPass_) overlayKeepOut_.labels.push_back(label);
    }
    // The screen area the combo panel's lines and points cover at most while
    // the panel shows (its lines at the top of their pop); empty when none shows.
    Rect  comboColumnArea() const;
    // How far the right-hand column (combo panel, hit counter) moves down so
    // that its lines pass below the tutorial box: 0 without a box, in full
    // while the box is fully shown.
    float tutorialColumnDrop() const;

    GameWorld&                  world;
    float                       time = 0.0f;  // seconds, the sum of all steps
    int32_t                     frameCount = 0;
    PlayerHudState              state;
    MeterTrail                  energyTrail;
    ComboTracker                keptCombo;
    float                       comboEndTime = 0.0f; // seconds since the combo stopped running
    float                       keptTimerFraction = 0.0f;
    bool                        checkpointShown = false;
    float                       checkpointTimer = 0.0f;
    bool                        alertShown = false;
    float                       alertTimer = 0.0f;
    bool                        alertFinal = false;
    bool                        stageClearShown = false;
    float                       stageClearTimer = 0.0f;
    std::vector<StageClearLine> stageClearLines;
    bool                        lowHealth = false;
    float                       vignetteAlpha = 0.0f;
    float                       superReadyTime = 0.0f;
    // The hit counter, reset as one group.
    int32_t                     shownHits = 0;
    float                       hitsAge = 0.0f;
    float                       hitsDropTime = 0.0f;
    int64_t                     chainBonus = 0;
    std::vector<Vec2>           offscreenEnemies; // world positions

private:
    HudKeepOut overlayKeepOut_; // the overlay pass's layout, nothing the HUD shows
    bool       overlayPass_ = false;

    void resetHitGroup();
    // The ability prompt the tutorial box shows, or -1.
    int32_t tutorialPrompt() const;
    // The tutorial box of prompt i at rest, and its alpha (the fades).
    Rect    tutorialBoxAtRest(int32_t i) const;
    float   tutorialBoxAlpha(int32_t i) const;
    void    drawVignette(SpriteBatch& batch);
    void    drawPlayerPanel(SpriteBatch& batch);
    void    drawCheckpointBanner(SpriteBatch& batch, bool promptShown);
    void    drawAlertBanner(SpriteBatch& batch);
    void    drawGoArrow(SpriteBatch& batch);
    void    drawTutorialBox(SpriteBatch& batch, int32_t prompt);
};

// The letter and badge background of a style rank 0 (S) .. 4 (D); null
// regions for another rank.
struct RankRegions {
    const TextureRegion* letter = nullptr;
    const TextureRegion* background = nullptr;
};
RankRegions rankRegions(int32_t rank);

// An alpha fraction times 255, truncated into a byte.
inline uint8_t hudAlpha(float a) { return uint8_t(a <= 0.0f ? 0.0f : a >= 255.0f ? 255.0f : a); }
inline Colour  hudWhite(float a) { return Colour(255, 255, 255, hudAlpha(a)); }

inline constexpr float   kHudEnergyMax = 400.0f;
inline constexpr int32_t kHudSuperFull = 360;
inline constexpr int32_t kHudComboFrames = 180; // a combo starts with this many steps on its timer
inline constexpr Vec2    kHudPlayerOrigin{10.0f, 12.0f};
inline constexpr Vec2    kHudScorePosition{1856.0f, 48.0f};      // its right edge
inline constexpr Vec2    kHudHitCounterPosition{1856.0f, 540.0f};
inline constexpr Vec2    kHudStageClearPosition{1856.0f, 540.0f};
inline constexpr float   kHudTilt = 0.17453293f;                 // radians (10 degrees): the combo pieces lean
// The combo column's highest point: its first line's capitals, lifted at the
// left end of a long caption by the tilt. While the tutorial box shows the
// column drops until this point passes below the box.
inline constexpr float   kHudComboColumnTop = 20.0f;

// The screen position of the portrait panel: the layout "player"'s origin
// plus the centre of its element "bg".
Vec2 hudPortraitAnchor();
