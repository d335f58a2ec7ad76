#include "game/player/Powerup.h"

#include <iterator>

#include "engine/render/SpriteBatch.h"

namespace {

constexpr float  kPowerupSize = 32.0f;
constexpr Colour kPowerupColour{80, 230, 110, 255};

const char* const kPowerupNames[] = {"special", "special_big", "special_max", "super",
                                     "super_big", "super_max", "health_up"};

} // namespace

Powerup::Powerup(GameWorld* world, Vec2 position, int32_t kind_)
    : Entity(world, position, kPowerupSize, kPowerupSize), kind(kind_)
{
}

void Powerup::render(SpriteBatch& batch)
{
    const Rect b = collisionBox();
    const Vec2 top(b.centre().x, b.y), bottom(b.centre().x, b.bottom());
    const Vec2 left(b.x, b.centre().y), right(b.right(), b.centre().y);
    batch.fillTriangle(top, right, bottom, kPowerupColour);
    batch.fillTriangle(top, bottom, left, kPowerupColour);
}

int32_t powerupKindFromName(const std::string& name)
{
    for (int32_t i = 0; i < int32_t(std::size(kPowerupNames)); ++i)
        if (name == kPowerupNames[i]) return i;
    return 0;
}
