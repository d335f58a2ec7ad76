#pragma once
// The factories behind the kind tables: a kind and a property map make a new
// entity or solid. The level loader, the world's spawning and the spawn
// patterns all go through them. Unknown entity kinds (and the kinds made only
// at run time by their owners: bullets, laser beams, tank spikes, the debug
// force) make nothing; unknown solid kinds never reach here (they read as
// basic), the trap-block kind makes nothing.

#include <string>

#include "engine/core/Vec2.h"
#include "game/world/EntityKind.h"
#include "game/world/PropertyMap.h"

class Entity;
class GameWorld;
class Solid;

// A new entity (owned by the caller) or null.
Entity*     createEntity(EntityKind kind, GameWorld& world, const PropertyMap& map);
// A new solid (owned by the caller) or null.
Solid*      createSolid(SolidKind kind, GameWorld& world, const PropertyMap& map);
// The map of an entity spawned at run time: name, type, position and the
// sizes a few kinds need.
PropertyMap defaultObjectProperties(EntityKind kind, Vec2 position, const std::string& name);
// A world coordinate as the level files store it: truncated toward zero,
// clamped to the int range (NaN reads as 0).
int32_t     truncatedCoordinate(float value);
