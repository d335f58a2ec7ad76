#include "game/fx/FxPool.h"

#include <algorithm>

FxPool::FxPool(int32_t capacity) : capacity_(std::max(capacity, 0)) { particles_.reserve(size_t(capacity_)); }

void FxPool::add(std::unique_ptr<FxParticle> particle)
{
    if (!particle) return;
    particle->start += time_;
    particles_.push_back(std::move(particle));
}

void FxPool::update(float dt)
{
    time_ += dt;
    const float now = time_;
    // One pass that keeps the order of the living ones.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [now](const std::unique_ptr<FxParticle>& p) {
                                        return now > p->start + p->duration;
                                    }),
                     particles_.end());
}

void FxPool::draw(SpriteBatch& batch)
{
    FxValues values;
    for (const std::unique_ptr<FxParticle>& particle : particles_) {
        const float age = time_ - particle->start;
        if (age < 0.0f) continue; // its delay has not run out
        // A particle without a life shows its end state for the instant it has.
        const float t = particle->duration > 0.0f ? age / particle->duration : 1.0f;
        if (t > 1.0f) continue;
        particle->evaluate(t, values);
        particle->draw(batch, values, t);
    }
}
