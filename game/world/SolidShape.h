#pragma once
// Fills the shape of a solid: its rect, or its triangle when sloped. Drawn not
// full, a one-way solid shows only a 10-unit band along its top (or under its
// slope line). A free function beside the world code: the engine's batch knows
// nothing of solids.

#include "engine/core/Colour.h"

class Solid;
class SpriteBatch;

inline constexpr float kOneWayBand = 10.0f; // world units

void drawSolidShape(SpriteBatch& batch, const Solid& solid, bool full, Colour colour);
