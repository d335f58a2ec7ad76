#pragma once
// Stand-ins for the solids of the level objects (dissolving platforms, spikes,
// jump and dash pads, dash portals) until their own code comes: each
// keeps its kind id and collides and draws as a plain solid with the same
// platform and slope flags.

#include "game/world/Solid.h"

class PlaceholderSolid : public SolidBasic {
public:
    PlaceholderSolid(GameWorld* world, Rect rect, SolidKind kind, bool oneWay, bool slope, bool slopeFlip);
    SolidKind typeId() const override { return kind_; }

private:
    SolidKind kind_;
};

namespace SolidDisolvingPlatform {
Solid* create(GameWorld* world, Rect rect);
}
namespace SolidSpikes {
Solid* create(GameWorld* world, Rect rect);
}
namespace DashPortal {
Solid* create(GameWorld* world, Rect rect);
}
namespace JumpPad {
Solid* create(GameWorld* world, Rect rect, bool slope, bool slopeFlip);
}
namespace DashPad {
Solid* create(GameWorld* world, Rect rect, bool slope, bool slopeFlip, bool platform);
}
