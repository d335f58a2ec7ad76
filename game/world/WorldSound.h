#pragma once
// Sound positions of world points: the audio service places emitters by where
// they are seen, so a world point goes through the world's camera first.

#include "engine/core/Vec2.h"

class GameWorld;

namespace Audio {

// (point - view centre) / (half the view width): the visible width spans x
// from -1 to 1, y on the same scale; (0, 0) for a view of no width.
Vec2 positionFromWorld(const GameWorld& world, Vec2 point);

} // namespace Audio
