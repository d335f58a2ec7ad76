#pragma once
// A decoration brush of the level: a named piece of scenery drawn in one of
// the brush layers. Brush drawing comes with the scene code; until then the
// world keeps the records (owned by its brush list).

#include <string>

#include "engine/core/Vec2.h"

class GameWorld;

class Brush {
public:
    Brush(GameWorld& world, Vec2 position, std::string name, std::string layer, std::string brushId, bool hflip,
          bool vflip);

    GameWorld*  world = nullptr;
    Vec2        position;
    std::string name;
    std::string layer;
    std::string brushId;
    bool        hflip = false;
    bool        vflip = false;
};
