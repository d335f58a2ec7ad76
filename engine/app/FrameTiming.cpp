/*
 * Computes the letterboxed rectangle of the virtual screen.
 */
#include "engine/app/FrameTiming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Constants.h"

Rect letterboxRect(Vec2i windowSize)
{
    const float w = static_cast<float>(windowSize.x);
    const float h = static_cast<float>(windowSize.y);
    // The smaller ratio fits both sides: 1920 x 1200 gives s = 1 and y = 60.
    const float s = std::min(w / kVirtualWidth, h / kVirtualHeight);
    return {std::round((w - kVirtualWidth * s) / 2.0f), std::round((h - kVirtualHeight * s) / 2.0f),
            kVirtualWidth * s, kVirtualHeight * s};
}
