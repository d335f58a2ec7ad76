#include "game/player/AbilityPickup.h"

#include <utility>

#include "engine/core/Shapes.h"
#include "engine/render/SpriteBatch.h"

namespace {

constexpr float  kPickupSize = 40.0f;
constexpr Colour kPickupColour{60, 220, 240, 255};

} // namespace

AbilityPickup::AbilityPickup(GameWorld* world, Vec2 position, std::string ability_)
    : Entity(world, position, kPickupSize, kPickupSize), ability(std::move(ability_))
{
}

void AbilityPickup::render(SpriteBatch& batch)
{
    batch.drawCircle(Circle{position, kPickupSize / 2.0f}, kPickupColour);
    batch.drawCircle(Circle{position, kPickupSize / 4.0f}, kPickupColour);
}
