#pragma once
// What the trap solids do for a dashing, jumping or grinding player. The
// standing test holds for the pads and rails alike: the player stands on the
// solid in the Active level state and is not rising.
//
// Pads, portals and breakable walls come with the level objects; until then
// the services below find none and answer false.

#include <cstdint>

class Entity;
class GameWorld;
class Player;
class Solid;

// The entity exists, the world is Active, the entity stands on the solid and
// its last step's vertical speed is at least -0.001 (not rising).
bool isPlayerStandingOn(const Solid* solid, const Entity* entity);

// A dash pad under the player starts its launch; true when there was one.
bool tryDashPad(GameWorld& world, Player& player, int32_t dashDir, bool starting);
// A jump pad under the player launches it; side: the pad's slope side -1, 0 or +1.
bool tryJumpPad(GameWorld& world, Player& player, int32_t& side);
// A dash portal ahead lets the dashing entity through.
bool tryDashPortal(GameWorld& world, Entity& entity, int32_t dashDir);
// Breakable walls ahead of the dash break.
bool dashBreakWalls(GameWorld& world, Entity& entity, int32_t dashDir);
