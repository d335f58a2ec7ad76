/*
 * Draws the random values of each particle from the definition's ranges and turns them into tracks
 * on a new sprite particle, which the pool then owns. The checks that can cancel the whole
 * emission and the sprite lookup run once, before the loop. Inside it the order matters: direction
 * first, then the start and end points that depend on it, then scale, angle, colour and alpha.
 */
#include "game/fx/FxEmitter.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/fx/FxPool.h"
#include "game/fx/FxSprite2.h"
#include "game/fx/SpriteLookup.h"

namespace {

// Above 0.5, so neighbouring particles can stray a little into each other's slots and the fan does
// not look regular.
constexpr float kSlotJitter = 0.6f; // of a slot, either way

float draw(const FxRange& range) { return randomRange(range.min, range.max); }

// A definition emitted in a rectangle needs one; said once per sprite.
void reportMissingRect(const std::string& sprite)
{
    static std::set<std::string> reported;
    if (reported.insert(sprite).second)
        logError("effects: \"%s\" is emitted in a rectangle but none was given; nothing is drawn", sprite.c_str());
}

} // namespace

void spawnFx(FxPool& pool, Vec2 position, const Rect* rect, const Entity* follow, Vec2 direction,
             const FxInfo& info)
{
    // {16, 20} gives 16 to 19 particles. Equal bounds would leave randomInt an empty range, so
    // they are taken as the count itself.
    const int32_t count = info.count.x != info.count.y ? randomInt(info.count.x, info.count.y) : info.count.x;
    if (count <= 0) return;
    if (info.mode == FxEmitMode::InRect && !rect) {
        reportMissingRect(info.sprite);
        return;
    }
    // The art once per call: a missing sprite makes no particle at all.
    const SpriteFrames*  frames = info.isSequence ? sprite::sequence(info.sprite) : nullptr;
    const TextureRegion* region = info.isSequence ? nullptr : sprite::region(info.sprite);
    if (!frames && !region) return;

    // A random colour is drawn per particle in the loop; white only fills in until then.
    const Colour baseColour =
        info.colour.empty() || info.randomColour ? colourWhite : sprite::colour(info.colour);
    const float a0 = direction.angle();
    // Each particle gets an equal share of the arc. Four over 120 degrees have slots of 30,
    // centred at -45, -15, 15 and 45 from the direction, each moved by up to 18. A single particle
    // strays by up to 0.6 of the spread, and a spread of 0 keeps the direction exactly.
    const float slot = info.spread / float(count);

    for (int32_t i = 0; i < count; ++i) {
        const float delay = draw(info.delay);
        const float life = draw(info.life);
        const float theta = a0 - info.spread * 0.5f + (float(i) + 0.5f) * slot +
                            float(randomSign()) * random01() * slot * kSlotJitter;
        const Vec2 u = Vec2::unitFromAngle(theta);

        Vec2 start, end;
        switch (info.mode) {
            case FxEmitMode::Radial: {
                start = u * draw(info.radius);
                // The end is computed before the ellipse is applied, so the whole path is
                // flattened and not just the ring. Radius 24, travel 32 and ellipse {1.2, 0.6} run
                // from 28.8 to 67.2 sideways, but from 14.4 to 33.6 vertically.
                end = start + u * draw(info.travel);
                start = Vec2(start.x * info.ellipse.x, start.y * info.ellipse.y) + position;
                end = Vec2(end.x * info.ellipse.x, end.y * info.ellipse.y) + position;
                break;
            }
            case FxEmitMode::InRect:
                // The rectangle was checked before the loop. Direction and spread still decide
                // where the particle travels.
                start = Rect::randomPoint(*rect);
                end = start + u * draw(info.travel);
                break;
            case FxEmitMode::Scatter:
            default:
                // The random direction here only places the start; the travel still follows u.
                start = position + randomDirection() * draw(info.offset);
                end = start + u * draw(info.travel);
                break;
        }

        const float g = draw(info.scale);
        const Vec2  s0(g * draw(info.xScale), g * draw(info.yScale));
        Vec2        s1;
        if (info.additiveEndScale) {
            // One k serves both axes, so the random part of the end size keeps the proportions;
            // only the per-axis ranges can stretch the sprite.
            const float k = draw(info.endScale);
            s1 = Vec2(s0.x + k + draw(info.endXScale), s0.y + k + draw(info.endYScale));
        } else {
            const float k = draw(info.endScale);
            s1 = Vec2(s0.x * k * draw(info.endXScale), s0.y * k * draw(info.endYScale));
        }

        std::unique_ptr<FxSprite2> particle;
        if (frames && info.randomFrame)
            particle = FxSprite2::fromFrame(*frames->randomFrame(), delay, life);
        else if (frames)
            particle = std::make_unique<FxSprite2>(*frames, delay, life);
        else
            particle = FxSprite2::fromFrame(*region, delay, life);

        particle->origin = info.origin;
        // Tracks take a start and a change, not a target, hence the subtraction here and for scale
        // and alpha.
        particle->setVec2Track(FxTrackName::Position, start, end - start, info.positionTrack);
        particle->setVec2Track(FxTrackName::Scale, s0, s1 - s0, info.scaleTrack);
        if (info.alignToDirection) {
            // A fixed angle: the definition's angle, spin and angleTrack are not read for an
            // aligned particle.
            particle->setFloat(FxTrackName::Angle, theta);
        } else {
            const float angle = draw(info.angle);
            particle->setFloatTrack(FxTrackName::Angle, angle, draw(info.spin), info.angleTrack);
        }
        particle->setColour(FxTrackName::Colour, info.randomColour ? sprite::randomColour(info.colour) : baseColour);
        // Drawn once and kept, because the change to alphaEnd must be measured from the very alpha
        // the particle starts with.
        const float alpha = draw(info.alpha);
        if (info.fadeAlpha)
            particle->setFloatTrack(FxTrackName::Alpha, alpha, draw(info.alphaEnd) - alpha, info.alphaTrack);
        else
            particle->setFloat(FxTrackName::Alpha, alpha);
        // Has to come before the add, which moves the particle out of this pointer.
        if (follow) particle->followEntity(*follow);
        pool.add(std::move(particle));
    }
}
