#include "game/fx/FxPool.h"

#include <algorithm>

FxPool::FxPool(int32_t capacity) : capacity_(std::max(capacity, 0)) { particles_.reserve(size_t(capacity_)); }

void FxPool::update(float dt)
{
    time_ += dt;
    const float now = time_;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [now](const FxParticle& p) { return now - p.startTime >= p.duration; }),
                     particles_.end());
}
