#pragma once
// The size of a hit's impact effect, named in the attack table's hit-effect
// column and carried by each hit (HitImpact::effect).

#include <cstdint>
#include <string_view>

enum class HitFxKind : int32_t { None = 0, DirSmall, DirNormal, DirBig, SplashNormal, SplashBig, Omni, Count };

// "none", "dir_sm", "dir_nm", "dir_big", "splash_nm", "splash_big", "omni",
// matched whole and exactly; any other name is None.
HitFxKind hitFxKindFromName(std::string_view name);
