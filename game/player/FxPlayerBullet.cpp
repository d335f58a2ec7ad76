/*
 * Draws through drawPlayerBulletSprite() with the particle's current track values, adding only a
 * stretch that depends on t.
 */
#include "game/player/FxPlayerBullet.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "game/player/PlayerBullet.h"

FxPlayerBullet::FxPlayerBullet(float length_, float heat_)
    : FxParticle(0.0f, kFxPlayerBulletLife), length(length_), heat(heat_)
{
}

void FxPlayerBullet::draw(SpriteBatch& batch, const FxValues& values, float t)
{
    // The sine stretches fastest at first: at t = 0.5 the scale is already about 1.35 by 0.65.
    const float w = std::sin(t * kHalfPi) * 0.5f;
    drawPlayerBulletSprite(batch, values[FxTrackName::Position].asVec2(), values[FxTrackName::Angle].asFloat(),
                           Vec2(1.0f + w, 1.0f - w), length, heat, values[FxTrackName::Alpha].asFloat());
}
