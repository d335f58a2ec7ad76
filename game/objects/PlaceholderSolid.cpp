/*
 * Gives five kinds of special solid the behaviour of SolidBasic while remembering which kind each
 * one is. The create functions differ only in the kind and in which shape flags they pass on; make
 * returns a plain new, which the caller has to take over.
 */
#include "game/objects/PlaceholderSolid.h"

namespace {

constexpr int32_t kNoPalette = -1;

Solid* make(GameWorld* world, Rect rect, SolidKind kind, bool oneWay, bool slope, bool slopeFlip)
{
    return new PlaceholderSolid(world, rect, kind, oneWay, slope, slopeFlip);
}

} // namespace

// The base gets palette index -1 and its six further flags switched off.
PlaceholderSolid::PlaceholderSolid(GameWorld* world, Rect rect, SolidKind kind, bool oneWay, bool slope, bool slopeFlip)
    : SolidBasic(world, rect, oneWay, slope, slopeFlip, kNoPalette, false, false, false, false, false, false, ""),
      kind_(kind)
{
}

Solid* SolidDisolvingPlatform::create(GameWorld* world, Rect rect)
{
    return make(world, rect, kSolidDisolvingPlatform, false, false, false);
}

Solid* SolidSpikes::create(GameWorld* world, Rect rect) { return make(world, rect, kSolidSpikes, false, false, false); }

Solid* DashPortal::create(GameWorld* world, Rect rect) { return make(world, rect, kSolidDashportal, false, false, false); }

Solid* JumpPad::create(GameWorld* world, Rect rect, bool slope, bool slopeFlip)
{
    return make(world, rect, kSolidJumppad, false, slope, slopeFlip);
}

Solid* DashPad::create(GameWorld* world, Rect rect, bool slope, bool slopeFlip, bool platform)
{
    // platform becomes the one-way flag; the other four kinds pass false there.
    return make(world, rect, kSolidDashpad, platform, slope, slopeFlip);
}
