#pragma once
// The named tricks the combo pays for. Each bonus is one constant, handed by
// reference to Player::addStyleBonus. Only the bonuses the player's movement
// already awards are here so far.

#include <cstdint>
#include <string>
#include <vector>

struct StyleBonusDef {
    std::string        key;
    int64_t            points = 0;
    int32_t            style = 0;
    int32_t            hold = 0;      // steps the bonus keeps the combo from timing out
    std::vector<float> repeatFactors; // value of the 1st, 2nd ... award in one combo; the last repeats
};

// Repeat factors.
inline const std::vector<float> kFalloffNone = {1.0f};
inline const std::vector<float> kFalloffSteep = {1.0f, 0.75f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.1f, 0.0f};

// Every enemy bullet a dash eats.
inline const StyleBonusDef kStyleBonusBulletEater{"bullet_eater", 10, 5, 0, kFalloffSteep};
