#pragma once
// The standing test the trap solids share: pads, rails and the pressure
// solids act on a player who stands on them in the Active level state and is
// not rising. The world's services for a dashing or jumping player (pads,
// portals, breakable walls) are IWorld members, defined in
// game/objects/TrapServices.cpp.

class Entity;
class Solid;

// The entity exists, the world is Active, the entity stands on the solid and
// its last step's vertical speed is at least -0.001 (not rising).
bool isPlayerStandingOn(const Solid* solid, const Entity* entity);
