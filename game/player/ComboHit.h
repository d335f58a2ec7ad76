#pragma once
// The combo record of one hit: the attack's key, its points, style and the
// frames it holds the combo. A player bullet's hits all use kShootComboHit.

#include <cstdint>
#include <string>

struct ComboHit {
    std::string key;
    int64_t     points = 0;
    int32_t     style = 0;
    int32_t     hold = 0; // frames
};

inline const ComboHit kShootComboHit{"shoot", 2, 0, 0};
