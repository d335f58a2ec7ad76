#pragma once
// Turrets: fixed guns of the level. TurretBase turns towards the player at
// most 108 degrees a second; once its aim is within 5 degrees it charges for
// 30 steps (no turning, so a moving player is not tracked), fires, and rests
// for 120. Outside the Active level state it shows "idle" and its charge
// counter stays at 0. Turret fires an ordinary enemy bullet; HomingTurret
// runs the same cycle in its own look but fires nothing.

#include <cstdint>

#include "engine/core/Vec2.h"
#include "game/world/Entity.h"
#include "game/world/EntityList.h"

struct AnimDef;

class TurretBase : public Entity {
public:
    static constexpr float   kTurnRate     = 1.8849558f; // radians per second
    static constexpr float   kAimTolerance = 0.08726646f; // radians (5 degrees)
    static constexpr int32_t kChargeFrames = 30;
    static constexpr int32_t kRestFrames   = 120;

    ~TurretBase() override = default;

    // ---- Entity
    void    update(float dt) override;
    // The skeleton turns with the aim.
    void    afterSkeletonUpdate() override;
    int32_t renderLayers() const override { return 0x2000; }
    bool    isFrozen() const override { return true; }
    bool    affectedByGravity() const override { return false; }

    // Whether a new charge may begin.
    virtual bool needsTarget() { return true; }
    // What the turret shoots at the end of its charge.
    virtual void fire() = 0;

    Vec2    direction; // unit: the current aim
    bool    firing = false;
    int32_t frame = 0;    // steps since the charge began
    int32_t cooldown = 0; // steps of rest left

protected:
    TurretBase(IWorld* world, Vec2 position, Vec2 direction, const char* skeletonName, bool worldSkin);
    void playAnimation(const AnimDef& def);
};

class Turret : public TurretBase {
public:
    Turret(IWorld* world, Vec2 position, Vec2 direction);
    static Turret* create(IWorld* world, Vec2 position, Vec2 direction);

    EntityKind typeId() const override { return kKindTurret; }
    // One default enemy bullet along the aim, with its flash.
    void       fire() override;
};

class HomingTurret : public TurretBase {
public:
    HomingTurret(IWorld* world, Vec2 position, Vec2 direction);
    static HomingTurret* create(IWorld* world, Vec2 position, Vec2 direction);

    EntityKind typeId() const override { return kKindHomingTurret; }
    // Only while its own projectile is gone; it has none yet, so always.
    bool       needsTarget() override;
    void       fire() override {}

    EntityRef tracked; // its projectile, when it has one
};
