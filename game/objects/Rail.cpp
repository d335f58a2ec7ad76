/*
 * Draws the rail's shape in a single pass before the base drawing, and turns the two slope flags
 * into the slope kind.
 */
#include "game/objects/Rail.h"

#include "game/world/IWorld.h"
#include "game/world/SolidShape.h"

namespace {

constexpr int32_t kTrapPass = 4;
constexpr Colour  kRailColour{0, 255, 255, 255};

} // namespace

Rail::Rail(IWorld* world, Rect rect, bool slope, bool slopeFlip, bool platform)
    : Solid(world, rect), slope(slope), slopeFlip(slopeFlip), platform(platform)
{
}

Rail* Rail::create(IWorld* world, Rect rect, bool slope, bool slopeFlip, bool platform)
{
    return new Rail(world, rect, slope, slopeFlip, platform);
}

int32_t Rail::slopeKind() const
{
    // slopeFlip counts only when slope is set, so a rail with slopeFlip alone is still kSlopeFlat.
    if (!slope) return kSlopeFlat;
    return slopeFlip ? kSlopeUp : kSlopeDown;
}

void Rail::render(SpriteBatch& batch, int32_t pass)
{
    if (pass == kTrapPass) drawSolidShape(batch, *this, true, kRailColour);
    Solid::render(batch, pass);
}
