#pragma once
// Hit classes of attacks and damage sources (0..6): how hard a blow is, which
// decides how much of its impact an enemy takes (Enemy::filterImpact).
//
// Stand-in until the player's attack table arrives: "super" is class 6 and every
// other name class 1.

#include <cstdint>
#include <string>

inline constexpr int32_t kHitClassSuper = 6;
inline constexpr int32_t kHitClassDefault = 1;

int32_t attackHitClass(const std::string& source);
