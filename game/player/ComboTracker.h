#pragma once
// The player's running combo: points and style of the hits, kills and tricks
// since the combo began, the hit chain, and the small trick detectors. The
// player owns one and feeds it every step; the HUD keeps a copy.
// So far the tracker only remembers which of its operations were called and
// how often: scoring, the hit chain and the bonuses come with the combat code.

#include <cstdint>
#include <map>
#include <string>

#include "game/player/ComboHit.h"

class GameWorld;
struct StyleBonusDef;

class ComboTracker {
public:
    bool    isRunning() const { return points > 0 || style > 0; }
    int32_t rank() const { return 4; }
    int64_t scoreWithMultiplier() const { return points; }
    bool    hasHitChain() const { return hitCount > 0; }

    void    addHit(const ComboHit& hit);
    int64_t addBonus(const StyleBonusDef& def, bool visible);
    void    countChainHit();
    void    refreshHitChain();
    void    endHitChain(GameWorld& world);
    void    update(GameWorld& world, bool hitChainMayLapse, bool mayTimeOut);
    void    resetAirTime();
    void    onBulletEaten();
    void    onAirHit(int32_t step);
    void    onBulletJuggle(int32_t step);
    void    advanceAges(float dt);

    // How often an operation has been called since construction ("onBulletEaten").
    int32_t calls(const std::string& operation) const;

    int32_t holdFrames = 0;    // steps in which the combo cannot time out
    int32_t timeoutFrames = 0; // steps left before the combo ends
    int64_t points = 0;
    int32_t style = 0;
    int32_t hitCount = 0;      // hits of the running hit chain

private:
    void record(const char* operation) { ++calls_[operation]; }

    std::map<std::string, int32_t> calls_;
};
