/*
 * Holds the effect definitions as code and finds them by name. The table is built on the first
 * call of fxInfoTable; the first findFxInfo builds a sorted index on top of it, whose keys view
 * the names and whose values point into the table's elements. That is why the vector must not
 * grow, shrink or be reordered after it is built. The shorthands below only shape the literals,
 * and the meaning of each value comes from spawnFx.
 */
#include "game/fx/FxInfoTable.h"

#include <map>

#include "engine/core/MathUtil.h"

namespace {

// Shorthands that keep each definition readable as one block. Angles are
// written in degrees and stored in radians.
constexpr Vec2i   n(int32_t v) { return {v, v}; }
// The upper bound is excluded when the emitter draws, so n(12, 16) gives 12 to 15 particles and
// n(1, 2) gives exactly one. To allow two, write n(1, 3).
constexpr Vec2i   n(int32_t min, int32_t max) { return {min, max}; }
// A fixed value, also used to fill a range that the row's mode or switches leave unread. It may be
// negative: the travel r(-4) of the hover jump halo moves it 4 units against its direction while
// it stays aligned with that direction.
constexpr FxRange r(float v) { return {v, v}; }
constexpr FxRange r(float min, float max) { return {min, max}; }
// For angle and spin only; the spread is a plain float and so uses toRadians directly. Spin is the
// amount turned, not a final angle: angle deg(0, 360) with spin deg(-90, 90) starts anywhere and
// turns up to a quarter circle either way.
FxRange           deg(float v) { return {toRadians(v), toRadians(v)}; }
FxRange           deg(float min, float max) { return {toRadians(min), toRadians(max)}; }
// A track supplies only the weight; the values it moves between come from the ranges in the same
// row. Where those do not differ, as with a spin of deg(0), the curve has no effect and lin(0, 1)
// merely fills the place that the constructor requires.
FxTrack           lin(float start, float end) { return FxTrack::linear(start, end); }
// The curve need not end at 1. The skull's spin of deg(3) with easeWobble swings it up to 3
// degrees to either side and brings it back to the angle it started with, since the weight is 0
// again at the end.
FxTrack           eased(EasingFunction f, float start, float end) { return FxTrack::eased(f, start, end); }
// The weight rises, holds and falls again, so the end value is the peak and not the last value.
// With alpha r(0) and alphaEnd r(1) the particle appears and then vanishes again.
FxTrack           pulse(float attack, float hold, float release) { return FxTrack::pulsed(attack, hold, release); }

// The mode decides which ranges of the first line count: radius and ellipse for Radial, offset for
// Scatter, neither for InRect. Travel and spread count in all three.
constexpr auto Radial = FxEmitMode::Radial;
// Rows with this mode need a rectangle from the caller of spawnFx. The spikes have one particle
// and a spread of 360 degrees, so its heading is moved by up to 216 degrees either way and can be
// any direction.
constexpr auto InRect = FxEmitMode::InRect;
// With a spread of 0 these still travel straight along the emission direction: the dash portal's
// particle moves exactly 40 units that way.
constexpr auto Scatter = FxEmitMode::Scatter;
// In the sprite line the pair reads as follows: yes, yes shows one random frame of a sequence;
// yes, no plays it; no, no is a single region.
constexpr bool yes = true;
constexpr bool no = false;
constexpr Vec2 kCentre{0.5f, 0.5f};
// Puts the middle of the sprite's left edge on the position track. Each row with this pivot is
// also aligned to its direction, so the picture reaches forward from the point, and a growing
// width extends it away from there instead of to both sides.
constexpr Vec2 kLeftMiddle{0.0f, 0.5f};
constexpr Vec2 kRound{1.0f, 1.0f};   // no ellipse
// The landing dust starts on a ring of 24, which this turns into 28.8 units sideways and 14.4 up
// and down.
constexpr Vec2 kFlat{1.2f, 0.6f};    // a puff along the ground

// Each definition in the constructor's order, one line per group:
//   count, delay, life, mode, spread, radius, ellipse, offset, travel
//   sprite, isSequence, randomFrame, origin
//   positionTrack, alignToDirection, angle, spin, angleTrack
//   scale, xScale, yScale, endScale, endXScale, endYScale, additiveEndScale, scaleTrack
//   colour, randomColour, fadeAlpha, alpha, alphaEnd, alphaTrack
std::vector<NamedFxInfo> buildTable()
{
    // Read the end scales together with additiveEndScale, because r(1) is neutral only when they
    // multiply. The health glow adds: it starts at 0 x 1 = 0 and its end size is 0 + 3 + 1 = 4,
    // not 3. The skull also adds, but has r(0) per axis and so ends at 0 + 1.2 + 0 = 1.2. Names
    // must be string literals, or otherwise outlive the table, since an entry keeps only the
    // pointer. They must also be unique, as the index holds one entry per name.
    return {
        {"FxInfo_dashportal",
         FxInfo(n(1), r(0, 0.2f), r(1.2f, 1.6f), Scatter, toRadians(0), r(0, 60), kRound, r(0), r(40),
                "fx_dashportal_", yes, yes, kCentre,
                lin(0, 1), no, deg(0, 360), deg(-72, 72), lin(0, 1),
                r(1), r(1), r(1), r(1), r(1), r(1), no, lin(0.7f, 1),
                "trap_dashportal_fx", no, yes, r(0), r(0.7f, 0.9f), pulse(0.4f, 0.4f, 0.2f))},
        {"FxInfo_enemyBullet_fired",
         FxInfo(n(1), r(0), r(0.3f), Scatter, toRadians(0), r(0), kRound, r(0, 16), r(0),
                "fx_enemyBullet_fired", no, no, kCentre,
                lin(0, 1), no, deg(0), deg(0), lin(0, 1),
                r(1.15f), r(1), r(1), r(1.6f), r(1), r(1), no, pulse(0.6f, 0.2f, 0.6f),
                "fx_enemyBullet_fired", no, yes, r(1), r(0), lin(0.85f, 1))},
        {"FxInfo_enemy_pokey_kill",
         FxInfo(n(1), r(0), r(0.4f), Scatter, toRadians(0), r(0), kRound, r(0), r(0),
                "fx_pokey_kill", no, no, kCentre,
                lin(0, 1), no, deg(0), deg(0), lin(0, 1),
                r(0.2f), r(1), r(1), r(1.2f, 1.6f), r(1), r(1), yes, eased(easeOutSine, 0, 1),
                "", no, yes, r(0.8f), r(0), lin(0.7f, 1))},
        {"FxInfo_enemy_spawn_major",
         FxInfo(n(1), r(0), r(0.4f), InRect, toRadians(0), r(0), kRound, r(0), r(80),
                "fx_vline", no, no, kCentre,
                eased(easeOutCubic, 0, 1), no, deg(0), deg(0), lin(0, 1),
                r(1), r(1), r(1), r(1), r(1), r(1), no, lin(0, 1),
                "fx_enemySpawn_major", no, yes, r(0), r(1), pulse(0.4f, 0.4f, 0.2f))},
        {"FxInfo_enemy_spawn_minor",
         FxInfo(n(1, 2), r(0), r(0.2f), InRect, toRadians(0), r(0), kRound, r(0), r(48),
                "fx_sparkle", no, no, kCentre,
                eased(easeInOutSine, 0, 1), no, deg(0), deg(0), lin(0, 1),
                r(1), r(1), r(1), r(1), r(1), r(1), no, lin(0, 1),
                "fx_enemySpawn_minor", no, yes, r(0), r(1), pulse(0.4f, 0.4f, 0.2f))},
        {"FxInfo_enemy_stun_floorBounce",
         FxInfo(n(7), r(0, 0.1f), r(0.4f, 0.6f), Radial, toRadians(120), r(24), kFlat, r(0), r(32, 48),
                "fx_dust", yes, no, kCentre,
                eased(easeOutSine, 0, 1), no, deg(0, 360), deg(-90, 90), lin(0, 1),
                r(1.2f), r(1), r(1), r(1.2f, 1.4f), r(1), r(1), no, lin(0, 1),
                "fx_dust", no, yes, r(1), r(0), lin(0.7f, 1))},
        {"FxInfo_enemy_warning",
         FxInfo(n(1), r(0), r(0.4f), Scatter, toRadians(0), r(0), kRound, r(0), r(20),
                "fx_enemy_warning", no, no, kCentre,
                lin(0, 1), yes, deg(0), deg(0), lin(0, 1),
                r(1), r(1), r(1), r(0.1f), r(1), r(1), yes, pulse(0.3f, 0.3f, 0.5f),
                "fx_enemyWarning", no, yes, r(0.75f), r(0), lin(0.8f, 1))},
        {"FxInfo_healthUp_glow",
         FxInfo(n(1), r(0), r(0.7f), Scatter, toRadians(0), r(0), kRound, r(0), r(0),
                "ability_rays", no, no, kCentre,
                lin(0, 1), no, deg(0), deg(120), lin(0, 1),
                r(0), r(1), r(1), r(3), r(1), r(1), yes, pulse(0.1f, 0.6f, 0.3f),
                "fx_healthup_rays", no, no, r(1), r(0), lin(0, 1))},
        {"FxInfo_healthUp_sparkles",
         FxInfo(n(16, 20), r(0, 0.3f), r(0.4f, 0.6f), Radial, toRadians(360), r(0, 80), kRound, r(0), r(12, 24),
                "fx_healthUpSparkles_", yes, yes, kCentre,
                eased(easeOutSine, 0, 1), no, deg(0), deg(0), lin(0, 1),
                r(1), r(1), r(1), r(1), r(1), r(1), no, lin(0, 1),
                "powerup_healthup_sparkles", yes, yes, r(0), r(0.8f, 1), eased(easePulse, 0, 1))},
        {"FxInfo_hitSpark",
         FxInfo(n(1), r(0), r(0.3f, 0.4f), Radial, toRadians(0), r(32, 96), kRound, r(0), r(120, 240),
                "fx_hitspark", no, no, kLeftMiddle,
                lin(0.85f, 1), yes, deg(0), deg(0), lin(0, 1),
                r(1, 1.5f), r(1.5f), r(1, 1.5f), r(1), r(1), r(0), no, lin(0.95f, 1),
                "", no, no, r(0.8f, 1), r(0), lin(0.8f, 1))},
        {"FxInfo_hudSuperbeamReady",
         FxInfo(n(1), r(0, 1), r(1.5f, 2), Radial, toRadians(360), r(72), kRound, r(0), r(48, 96),
                "hud_super_sparkles", yes, yes, kCentre,
                eased(easeOutSine, 0, 1), no, deg(0), deg(0), lin(0, 1),
                r(3, 4), r(1), r(1), r(1), r(1), r(1), no, lin(0, 1),
                "", no, yes, r(0.7f, 0.9f), r(0), lin(0.85f, 1))},
        {"FxInfo_levelClear_confetti",
         FxInfo(n(12, 16), r(0, 0.2f), r(0.5f, 0.75f), Radial, toRadians(360), r(0, 20), kRound, r(0),
                r(40, 120),
                "fx_confetti_", yes, yes, kCentre,
                eased(easeOutSine, 0, 1), no, deg(0, 360), deg(-90, 90), lin(0, 1),
                r(1, 1.2f), r(1), r(1), r(1), r(1), r(1), no, lin(0, 1),
                "fx_confetti", yes, yes, r(1), r(0), lin(0.8f, 1))},
        {"FxInfo_player_boost",
         FxInfo(n(1, 2), r(0, 0.1f), r(0.4f, 0.6f), Radial, toRadians(360), r(0, 32), kRound, r(0), r(0, 12),
                "fx_player_boost_", yes, yes, kCentre,
                lin(0, 1), no, deg(0), deg(0), lin(0, 1),
                r(0), r(1), r(1), r(1, 1.25f), r(1), r(1), yes, eased(easePulse, 0, 1),
                "fx_player_boost_jumppad", yes, yes, r(1), r(0), lin(0.7f, 1))},
        {"FxInfo_player_hitImpact_base",
         FxInfo(n(1), r(0), r(0.4f), Radial, toRadians(10), r(16), kRound, r(0), r(0),
                "fx_player_hitImpact_base_", yes, no, kLeftMiddle,
                eased(easeOutSine, 0, 1), yes, deg(0), deg(0), lin(0, 1),
                r(1.2f), r(1), r(1), r(1.2f, 1.4f), r(1), r(1), no, lin(0, 1),
                "", no, no, r(1), r(0), lin(0.8f, 1))},
        {"FxInfo_player_hitImpact_main_big",
         FxInfo(n(1), r(0), r(0.3f), Radial, toRadians(5), r(16), kRound, r(0), r(8),
                "fx_player_hitImpact_main_big_", yes, no, kLeftMiddle,
                lin(0, 1), yes, deg(0), deg(0), lin(0, 1),
                r(1), r(1), r(1), r(1), r(1.2f), r(1), no, eased(easeOutSine, 0, 1),
                "", no, no, r(1), r(0), lin(0.9f, 1))},
        {"FxInfo_player_hitImpact_main_normal",
         FxInfo(n(1), r(0), r(0.3f), Radial, toRadians(30), r(16), kRound, r(0), r(16, 24),
                "fx_player_hitImpact_main_normal_", yes, no, kLeftMiddle,
                lin(0, 1), yes, deg(0), deg(0), lin(0, 1),
                r(1), r(1), r(1), r(1), r(1), r(1), no, lin(0, 1),
                "", no, no, r(1), r(0), lin(0.9f, 1))},
        {"FxInfo_player_hitImpact_main_small",
         FxInfo(n(1), r(0), r(0.2f), Radial, toRadians(15), r(24), kRound, r(0), r(16, 24),
                "fx_player_hitImpact_main_small_", yes, no, kLeftMiddle,
                lin(0, 1), yes, deg(0), deg(0), lin(0, 1),
                r(1), r(1), r(1), r(1), r(1, 1.2f), r(1), no, lin(0, 1),
                "", no, no, r(1), r(0), lin(0.9f, 1))},
        {"FxInfo_player_hitImpact_splash",
         FxInfo(n(1), r(0), r(0.3f, 0.4f), Scatter, toRadians(0), r(0), kRound, r(0, 16), r(0),
                "fx_player_hitImpact_splash_", yes, no, kCentre,
                lin(0, 1), no, deg(0, 360), deg(0), lin(0, 1),
                r(1.2f), r(1), r(1), r(1.2f, 1.4f), r(1), r(1), no, lin(0, 1),
                "", no, no, r(1), r(0), lin(0, 1))},
        {"FxInfo_player_hoverJump_halo",
         FxInfo(n(1), r(0), r(0.3f), Scatter, toRadians(0), r(0), kRound, r(0), r(-4),
                "fx_jumpHover_halo_", yes, no, kCentre,
                lin(0, 1), yes, deg(0), deg(0), lin(0, 1),
                r(1), r(1), r(1), r(1.4f, 1.5f), r(1), r(1.2f), no, eased(easeOutSine, 0, 1),
                "fx_jumpHover_halo", no, yes, r(1), r(0), lin(0.7f, 1))},
        {"FxInfo_player_jump",
         FxInfo(n(1), r(0, 0.1f), r(0.3f, 0.5f), Scatter, toRadians(0), r(0), kRound, r(0, 12), r(0),
                "fx_dust", yes, no, kCentre,
                lin(0, 1), no, deg(0, 360), deg(0, 90), lin(0, 1),
                r(1.2f, 1.5f), r(1), r(1), r(1.4f, 1.8f), r(1), r(1), no, lin(0, 1),
                "fx_dust", no, yes, r(1), r(0), lin(0.7f, 1))},
        {"FxInfo_player_kill_ring",
         FxInfo(n(1), r(0), r(0.3f), Scatter, toRadians(0), r(128), kRound, r(0), r(0),
                "fx_playerKill_ring_", yes, no, kCentre,
                eased(easeZero, 0, 1), no, deg(0), deg(0), lin(0, 1),
                r(1), r(1), r(1), r(2), r(1), r(1), no, eased(easeOutSine, 0, 1),
                "", no, yes, r(1), r(0), lin(0.9f, 1))},
        {"FxInfo_player_kill_skull",
         FxInfo(n(1), r(0.2f), r(1.8f), Scatter, toRadians(0), r(0), kRound, r(0), r(40),
                "fx_playerKill_skull", no, no, kCentre,
                lin(0, 1), no, deg(0), deg(3), eased(easeWobble, 0, 1),
                r(0), r(0), r(0), r(1.2f), r(0), r(0), yes, pulse(0.2f, 0.6f, 0.2f),
                "", no, yes, r(1), r(0), lin(0.9f, 1))},
        {"FxInfo_player_kill_sparkles",
         FxInfo(n(8), r(0, 0.4f), r(0.8f, 1.2f), Radial, toRadians(360), r(48, 64), kRound, r(0, 72), r(8, 48),
                "fx_playerKill_sparkles_", yes, yes, kCentre,
                lin(0, 1), no, deg(0), deg(0), lin(0, 1),
                r(0), r(0), r(0), r(1), r(0), r(0), yes, eased(easeOutSine, 0, 0.2f),
                "fx_playerKill_sparkles", yes, yes, r(1), r(0), lin(0.8f, 1))},
        {"FxInfo_player_land",
         FxInfo(n(4), r(0, 0.1f), r(0.25f, 0.4f), Radial, toRadians(120), r(24), kFlat, r(0), r(8, 24),
                "fx_dust", yes, no, kCentre,
                eased(easeOutSine, 0, 1), no, deg(0, 360), deg(-90, 90), lin(0, 1),
                r(1), r(1), r(1), r(1, 1.2f), r(1), r(1), no, lin(0, 1),
                "fx_dust", no, yes, r(1), r(0), lin(0.7f, 1))},
        {"FxInfo_player_shoot",
         FxInfo(n(1), r(0), r(0.15f), Radial, toRadians(6), r(32), kRound, r(0), r(0),
                "fx_player_shoot_flash_", yes, no, kLeftMiddle,
                eased(easeOutSine, 0, 1), yes, deg(0), deg(0), lin(0, 1),
                r(1), r(1), r(1), r(1), r(1), r(1), no, lin(0, 1),
                "", no, no, r(0.8f, 1), r(0), lin(0.4f, 1))},
        {"FxInfo_spikes",
         FxInfo(n(1), r(0, 0.5f), r(0.8f, 1.2f), InRect, toRadians(360), r(0), kRound, r(0), r(0, 8),
                "fx_trap_spikes_", yes, yes, kCentre,
                lin(0, 1), no, deg(0, 360), deg(-45, 45), lin(0, 1),
                r(1), r(1), r(1), r(1), r(1), r(1), no, lin(0, 1),
                "trap_spikes_idle", yes, yes, r(0), r(0.6f, 0.8f), pulse(0.45f, 0.1f, 0.45f))},
    };
}

} // namespace

const std::vector<NamedFxInfo>& fxInfoTable()
{
    // A local static and not a global, so the table is ready even when another static initialiser
    // is the first to ask for it.
    static const std::vector<NamedFxInfo> table = buildTable();
    return table;
}

// The pointer stays valid as long as the table does, so a caller may keep it, but must check it
// for null first. To adjust the effect, copy the FxInfo it points to.
const FxInfo* findFxInfo(std::string_view name)
{
    // Keys view the table's own literal names, so a lookup never allocates.
    static const std::map<std::string_view, const FxInfo*> index = [] {
        std::map<std::string_view, const FxInfo*> byName;
        // The loop variable has to be a reference: with a copy, the stored address would point to
        // an object that is gone after each step. For a repeated name emplace keeps the first
        // entry and ignores later ones.
        for (const NamedFxInfo& entry : fxInfoTable()) byName.emplace(entry.name, &entry.info);
        return byName;
    }();
    // The prefix is part of the key and case counts: "FxInfo_player_jump" is found, "player_jump"
    // gives null.
    const auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}
