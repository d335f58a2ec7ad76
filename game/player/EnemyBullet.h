#pragma once
// A shot of an enemy, the boss or a turret, made from a BulletDef through
// IWorld::fireEnemyBullet or, for flames, fireBulletPair. Enemy shots pass
// through every solid (only the stage bounds and their range end them); the
// big one homes in on the player; flames burn through targets and cannot be
// eaten by a dash.

#include "game/player/Bullet.h"
#include "game/player/BulletDef.h"

class EnemyBullet : public Bullet {
public:
    // direction is a unit vector.
    EnemyBullet(IWorld* world, Vec2 position, Vec2 direction, const BulletDef& def);

    void    update(float dt) override;
    void    render(SpriteBatch& batch) override;
    int32_t solidMask() const override { return 0; }
    void    onImpact(Entity* other) override;
    bool    isOrdinary() const override;
    void    onDestroyed() override;
    bool    isFlame() const override { return def.kind == int32_t(EnemyBulletKind::Flame); }

    BulletDef def;
    float     spin = 0.0f; // radians; a random angle for flames

private:
    // A sprite along the flight that wobbles in x and y (spinRate radians per
    // second, wobble a share of its size), grown by grow.
    void drawWobbling(SpriteBatch& batch, const char* regionName, float spinRate, float wobble, float grow) const;
};
