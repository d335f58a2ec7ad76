#pragma once
// Hit classes of attacks and damage sources (0..6): how hard a blow is, which
// decides how much of its impact an enemy takes (Enemy::filterImpact). Shots
// are 0, plain punches 1, chain finishers and traps 2, the launcher 3, the
// specials 4 and 5, the super 6.

#include <cstdint>
#include <string>

inline constexpr int32_t kHitClassShoot = 0;
inline constexpr int32_t kHitClassDefault = 1;
inline constexpr int32_t kHitClassSuper = 6;

// The class of an attack or damage-source name; 1 for a name it does not know.
int32_t attackHitClass(const std::string& source);
