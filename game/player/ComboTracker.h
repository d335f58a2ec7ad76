#pragma once
// The player's running combo: the points and style of the hits, kills and
// tricks since the combo began, the hit chain, and the small trick detectors
// (kill streaks, bullets eaten, air time, multi-hit attacks, bullet juggles).
//
// A plain record: the player owns one, feeds it every step and forwards its
// attacks' and bullets' events; enemies report kills; the world banks it and
// reads its rank; the HUD keeps a copy (plain copy assignment). A combo runs
// while it has points or style. It ends when 180 steps pass without a hit
// while nothing holds it, when the player is hurt, or when the world ends it;
// ending banks points x the rank's multiplier (Player::commitCombo).
//
// The hit chain is a counter inside a running combo: every hit that reaches a
// first enemy counts, and the chain closes 30 steps after the last count
// (counted only outside the Dash and Attack states), paying a hit-counter
// bonus from 5 hits up as a score popup.

#include <cstdint>
#include <string>
#include <vector>

#include "game/player/ComboHit.h"

class Entity;
class IWorld;
struct StyleBonusDef;

inline constexpr int32_t kComboTimeoutFrames = 180;  // steps without a hit before the combo ends
inline constexpr int32_t kHitChainFrames = 30;       // steps without a counted hit before the chain closes
inline constexpr int32_t kComboHitEntries = 3;       // hits kept for the HUD
inline constexpr int32_t kRankCount = 5;             // S (0) .. D (4)

// One line of the combo's hit or bonus list.
struct ComboEntry {
    std::string key;
    int64_t     points = 0;  // summed over the awards under this key
    int32_t     count = 0;   // awards under this key
    int32_t     visible = 1; // 1: listed on the HUD's bonus list
    float       age = 0.0f;  // seconds since the last award
};

// 6, 4, 3, 2 for ranks 0..3; 1 for any other value.
int32_t rankMultiplier(int32_t rank);
// The combo music's intensity at a rank: 1, 0.75, 0.5, 0.25 for ranks 0..3, else 0.
float   rankMusicIntensity(int32_t rank);

class ComboTracker {
public:
    bool    isRunning() const { return points > 0 || style > 0; }
    // 0 (S) from style 800, 1 from 400, 2 from 150, 3 from 75, else 4 (D).
    int32_t rank() const;
    int64_t scoreWithMultiplier() const { return points * rankMultiplier(rank()); }
    bool    hasHitChain() const { return hitCount > 0; }

    // A landed hit: points, style, hold; renews the timeout; merges into the
    // newest hit entry when its key matches, else a new entry (three kept).
    void    addHit(const ComboHit& hit);
    // Awards a bonus at its repeat factor; returns the points given. A bonus
    // starts the timeout only when no combo runs.
    int64_t addBonus(const StyleBonusDef& def, bool visible);
    // A hit of the player's attack reached its first enemy.
    void    countChainHit();
    // Keeps an open hit chain open without counting (player shots).
    void    refreshHitChain();
    // Closes the hit chain, paying its hit-counter bonus from 5 hits up.
    void    endHitChain(IWorld& world);
    // The player's step. stateAllowsTimeout: the player is neither dashing nor
    // in a cutscene. Returns true when the timeout ran out on this step: the
    // player then commits the combo.
    bool    update(IWorld& world, bool hitChainMayLapse, bool stateAllowsTimeout);
    // A new attack started: its name, and no enemy hit by it yet.
    void    setAttack(const std::string& name);
    // An enemy the current attack reached; pays the attack's multi-hit bonus
    // at its count.
    void    onAttackHitEnemy(const Entity& enemy);
    void    onEnemyKilled();
    void    onBulletEaten();
    // Air hits and bullet juggles at the world's step number.
    void    onAirHit(int32_t step);
    void    resetAirTime() { airStart = -1; }
    void    onBulletJuggle(int32_t step);
    // Ages of the entries and of the rank, in seconds.
    void    advanceAges(float dt);
    // Back to the state of a new tracker.
    void    reset() { *this = ComboTracker(); }

    int32_t                 holdFrames = 0;    // steps in which the combo cannot time out
    int32_t                 timeoutFrames = 0; // steps left before the combo ends
    int64_t                 points = 0;
    int32_t                 style = 0;
    std::vector<ComboEntry> hits;              // newest first, at most kComboHitEntries
    std::vector<ComboEntry> bonuses;           // newest first, one per key
    int32_t                 hitCount = 0;      // hits of the running hit chain
    int32_t                 hitChainFrames = 0;
    int32_t                 kills = 0;
    int32_t                 bulletsEaten = 0;
    int32_t                 airStart = -1;     // step of the first air hit of this air time; -1 none
    int32_t                 airLast = 0;
    int32_t                 juggleStart = -1;  // step of the first hit of the juggle; -1 none
    int32_t                 juggleLast = 0;
    std::string             attackName;
    std::vector<int64_t>    attackTargets;     // ids the current attack has reached
    float                   rankAge = 0.0f;    // seconds since the rank last changed
    int32_t                 lastRank = kRankCount - 1;
};
