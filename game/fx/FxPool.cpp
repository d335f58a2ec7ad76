/*
 * Runs a clock in seconds over a list of owned particles. Adding turns a particle's delay into a
 * start time on that clock, updating advances the clock and removes the expired, and drawing
 * evaluates the rest at their normalised age into one reused record. The bullet-hit spawn builds a
 * sprite and goes through the same adding step.
 */
#include "game/fx/FxPool.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/fx/FxSprite2.h"
#include "game/fx/SpriteLookup.h"

namespace {
constexpr float kBulletHitLife = 0.2f;   // seconds
constexpr float kBulletHitScatter = 16.0f; // units at scale 1
} // namespace

FxPool::FxPool(int32_t capacity) : capacity_(std::max(capacity, 0)) { particles_.reserve(size_t(capacity_)); }

void FxPool::add(std::unique_ptr<FxParticle> particle)
{
    if (!particle) return;
    // Until here start is a delay: 0.5 added at pool time 3.0 becomes 3.5, so a particle must be
    // added just once.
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

void FxPool::spawnBulletHit(Vec2 point, float scale, Colour colour)
{
    const SpriteFrames* frames = sprite::sequence("fx_bulletHit");
    if (!frames) return;
    auto        flash = std::make_unique<FxSprite2>(*frames, 0.0f, kBulletHitLife);
    const float s = scale * (1.0f + float(randomSign()) * random01() * 0.2f);
    flash->setVec2(FxTrackName::Position, point + randomDirection() * (random01() * kBulletHitScatter * scale));
    flash->setFloat(FxTrackName::Angle, randomAngle());
    // The growth ends halfway through the life: with s at 1, the scale is 1.125 at t 0.25 and
    // holds 1.25 from t 0.5, which is 0.1 seconds in.
    flash->setVec2Track(FxTrackName::Scale, Vec2::splat(s), Vec2::splat(0.25f * s), FxTrack::linear(0.0f, 0.5f));
    flash->setColour(FxTrackName::Colour, colour);
    add(std::move(flash));
}
