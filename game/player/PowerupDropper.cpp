#include "game/player/PowerupDropper.h"

namespace {

constexpr float kShortTermResetSeconds = 3.0f;
constexpr float kWorldHealthFactor     = 1.0f; // every world alike until the drop rules come

} // namespace

PowerupDropper::PowerupDropper(GameWorld& world) : world_(world) { (void)world_; }

void PowerupDropper::update(float dt)
{
    secondsSinceDrop_ += dt;
    if (secondsSinceDrop_ >= kShortTermResetSeconds) shortTermDrops_ = 0.0f;
}

void PowerupDropper::applyWorldHealthFactor() { healthAccumulator_ *= kWorldHealthFactor; }
