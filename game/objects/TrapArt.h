#pragma once
// What the level objects share for drawing and set-up: the solid passes and
// entity render bits they draw in, the world palette's colours, and the
// skeleton set-up of the traps with skeletons. A
// missing skeleton or skin is reported once per name and the object runs on
// without it (a missing region is reported by the sprite lookup).

#include <cstdint>
#include <string>

#include "engine/core/Colour.h"

class Entity;
class IWorld;

// Solid passes the traps draw in (WorldRender.cpp places each pass in the frame).
inline constexpr int32_t kSolidPassGlow  = 3; // the spikes' glow, the jump pad's shadow
inline constexpr int32_t kSolidPassTraps = 4; // pads, portal doors, rails, spikes, dissolving tiles
inline constexpr int32_t kSolidPassOver  = 5; // the portal's glow, over the entities

// Entity render bits of the traps.
inline constexpr int32_t kRenderObjects = 0x2;    // walls, checkpoints, anchors, wall beams
inline constexpr int32_t kRenderFront   = 0x2000; // turrets and spike balls

// A colour of the world's palette ("world1".."world4"); the palette's missing
// colour without a store. (Regions and root colours: game/fx/SpriteLookup.h.)
Colour worldColour(const IWorld* world, const std::string& name, int32_t index = 0);

// Gives the entity the store's skeleton of the name and, with worldSkin, the
// skin of its world. False (and one log line per missing name) when the
// skeleton is missing; a missing skin leaves the default one. Safe to call
// from a base class's constructor (it asks the entity nothing virtual).
bool setTrapSkeleton(Entity& entity, const std::string& skeletonName, bool worldSkin);
