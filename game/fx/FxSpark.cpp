/*
 * Turns two curve values into the end points of a capsule and draws it as a solid quad plus two
 * caps. The constructor fixes the shape; setTracks and setColours supply the curves and tints that
 * draw samples at t, and the speed then shifts both ends alike.
 */
#include "game/fx/FxSpark.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"

namespace {
constexpr float kCapPixels = 64.0f; // the circle region's size; the cap is its upper half
} // namespace

TextureRegion sparkCapRegion(const TextureRegion& circle)
{
    return TextureRegion::subRegion(circle, Rect(0.0f, 0.0f, kCapPixels, kCapPixels / 2.0f));
}

FxSpark::FxSpark(const TextureRegion& cap_, Vec2 root_, float direction_, float length_, float width_, float delay,
                 float life)
    : FxParticle(delay, life), cap(cap_), root(root_), direction(direction_), length(length_), width(width_)
{
}

void FxSpark::setTracks(const FxTrack& head_, const FxTrack& tail_)
{
    head = head_;
    tail = tail_;
}

void FxSpark::setColours(Colour from, Colour to)
{
    colourFrom = from;
    colourTo = to;
}

void FxSpark::draw(SpriteBatch& batch, const FxValues&, float t)
{
    const float h = evaluateTrack(head, t);
    const float l = evaluateTrack(tail, t);
    const Vec2  unit = Vec2::unitFromAngle(direction);
    // The back end may not pass the front: with h 0.4 and l 0.7 both sit at 0.4 of the length, and
    // the two caps close into a disc.
    Vec2        back = root + unit * (std::min(h, l) * length);
    Vec2        front = root + unit * (h * length);
    const float drift = t * speed * duration;
    if (drift > 0.0f) {
        back += unit * drift;
        front += unit * drift;
    }
    const Colour colour = Colour::lerp(colourFrom, colourTo, t);
    const Vec2   n = Vec2::unitFromAngle(direction + kHalfPi) * (width * 0.5f);
    batch.fillTriangle(back + n, back - n, front + n, colour);
    batch.fillTriangle(back - n, front + n, front - n, colour);

    // A width of 16 gives 0.25, which makes the 64-pixel cap exactly as wide as the body.
    const Vec2 capScale = Vec2::splat(width / kCapPixels);
    const Vec2 pivot(0.5f, 1.0f); // the flat edge of the half-disc sits on the end point
    batch.drawRegionTransformed(cap, back, direction - kHalfPi, pivot, capScale, colour, 0);
    batch.drawRegionTransformed(cap, front, direction + kHalfPi, pivot, capScale, colour, 0);
}
