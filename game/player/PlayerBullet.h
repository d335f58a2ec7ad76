#pragma once
// The player's shot: a fast bullet whose streak grows from 24 to 128 units in
// its first 0.15 s and whose colour tells the heat of the gun when it was
// fired (green, yellow, red). The HUD's ammo icons and the hit flash use the
// same heat colours.

#include "engine/core/Colour.h"
#include "engine/core/Vec2.h"
#include "game/player/Bullet.h"

class SpriteBatch;
struct TextureRegion;

inline constexpr float kPlayerBulletHotHeat = 0.85f;  // heat from which shots are red
inline constexpr float kPlayerBulletWarmHeat = 0.4f;  // heat from which shots are yellow
inline constexpr float kPlayerBulletShortLength = 72.0f; // below this the short sprite draws

// "playerbullet0" .. "playerbullet2" by heat, with "_sm" below the short length.
const char*          playerBulletRegionName(float heat, float length);
const TextureRegion* playerBulletRegion(float heat, float length);
// The streak with its head 16 units ahead of position, drawn back along angle.
void   drawPlayerBulletSprite(SpriteBatch& batch, Vec2 position, float angle, Vec2 scale, float length, float heat,
                              float alpha);
Colour playerBulletHudColour(float heat);
Colour playerBulletHitColour(float heat);

inline constexpr float   kPlayerBulletSpeed = 2048.0f; // units per second
inline constexpr float   kPlayerBulletRange = 512.0f;  // units
inline constexpr int32_t kPlayerBulletSize = 16;       // box side, units
inline constexpr int32_t kPlayerBulletDamage = 1;

class PlayerBullet : public Bullet {
public:
    // angle in radians; heat of the gun before this shot's bullet was spent.
    PlayerBullet(IWorld* world, Vec2 position, float angle, float heat);

    void render(SpriteBatch& batch) override;
    // Whether or not it hit: the hit flash, and a push away from where it ended
    // for a player standing close (a shot into a wall at point-blank pushes back).
    void onImpact(Entity* other) override;

    // The streak's drawn length: 24 units at birth, 128 from 0.15 s on.
    float drawnLength() const;

    float heat;
};
