#pragma once
// The standing test the trap solids share: pads, rails and the pressure
// solids act on a player who stands on them in the Active level state and is
// not rising. The world's services for a dashing or jumping player (pads,
// portals, breakable walls) are IWorld members, defined in
// game/objects/TrapServices.cpp. Their launch numbers stand here, where the
// level checker's reach reads them too.

#include <cstdint>

class Entity;
class Solid;

// The entity exists, the world is Active, the entity stands on the solid and
// its last step's vertical speed is at least -0.001 (not rising).
bool isPlayerStandingOn(const Solid* solid, const Entity* entity);

// The pads' launches and the portal's pass.
inline constexpr float   kDashPadSpeed      = 240.0f;  // length of the forced move's vector
inline constexpr int32_t kDashPadFrames     = 40;
inline constexpr float   kJumpPadSpeed      = 160.0f;
inline constexpr float   kJumpPadStretchX   = 1.5f;
inline constexpr int32_t kJumpPadFrames     = 30;
inline constexpr float   kPortalClearance   = 8.0f;   // beyond the far side after a pass
