#pragma once
// The part of the virtual screen that every display shows: text and HUD that
// must be read stay inside it.

#include "engine/core/Constants.h"
#include "engine/core/Rect.h"

inline constexpr float kSafeInsetX = 96.0f; // virtual units
inline constexpr float kSafeInsetY = 54.0f; // virtual units

// The virtual screen inset by 96 units left and right and 54 top and bottom.
inline Rect safeAreaRect()
{
    return {kSafeInsetX, kSafeInsetY, kVirtualWidth - 2.0f * kSafeInsetX, kVirtualHeight - 2.0f * kSafeInsetY};
}
