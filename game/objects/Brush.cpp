#include "game/objects/Brush.h"

#include <utility>

Brush::Brush(GameWorld& world_, Vec2 position_, std::string name_, std::string layer_, std::string brushId_,
             bool hflip_, bool vflip_)
    : world(&world_), position(position_), name(std::move(name_)), layer(std::move(layer_)),
      brushId(std::move(brushId_)), hflip(hflip_), vflip(vflip_)
{
}
