#pragma once
// A spike raised from the ground by the tank's smash (and, larger, by the
// boss): a frozen hazard that stands where it rose for 47 frames. It is
// harmless for 6, its lower three quarters hurt on frames 6 and 7, the whole
// box on frames 8 to 35, then it is harmless again until it goes. One of the
// rig's four spike drawings shows, chosen at random.

#include <cstdint>

#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"

class TankSpike : public Entity, public HitboxDelegate {
public:
    // A box of 40 x 100 times scale centred on the position; the rig is drawn
    // at skeletonFactor x scale with a small random tilt.
    TankSpike(IWorld* world, Vec2 position, float scale, float skeletonFactor);

    EntityKind typeId() const override { return kKindTankSpike; }
    void       update(float dt) override;
    // Hides every spike drawing but the chosen one.
    void       afterSkeletonUpdate() override;
    int32_t    renderLayers() const override;
    bool       isFrozen() const override { return true; }
    // A launching hit of 2 hit points.
    void       onHit(Entity& target, const std::vector<HitBox>& boxes) override;

    int32_t lifeFrames = 0; // updates since it rose
    int32_t variant = 0;    // the drawing shown, 0..3
};

// Where the next spike of a row stands: 40 x scale on along direction (+1 or
// -1) from the last one, resting on the ground found within 80 + 50 x scale
// below; past a ledge it floats at the height of the one before.
Vec2 tankSpikePosition(IWorld& world, int32_t direction, Vec2 from, float scale);
// Raises one spike there (in the world's active list, with its sound) and
// returns its position, the next call's from.
Vec2 spawnTankSpike(IWorld& world, int32_t direction, Vec2 from, float scale, float skeletonFactor);
// The boss's larger spike.
Vec2 spawnLargeTankSpike(IWorld& world, int32_t direction, Vec2 from);
