#pragma once
// The fading image of a player shot where it ended: the shot's own sprite,
// stretched along its flight to one and a half times its length and thinned
// to half its height over its short life, at the "position", "angle" and
// "alpha" its creator sets (IWorld::spawnPlayerBulletFx).

#include "game/fx/FxParticle.h"

class FxPlayerBullet : public FxParticle {
public:
    // length: the shot's drawn length; heat: its level 0..1, which picks the art.
    FxPlayerBullet(float length, float heat);

    void draw(SpriteBatch& batch, const FxValues& values, float t) override;

    float length;
    float heat;
};

// Seconds an ended shot's image lasts.
inline constexpr float kFxPlayerBulletLife = 0.1f;
