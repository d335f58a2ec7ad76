#pragma once
// A wall beam (kind wallbeam): an emitter that slides along its track and
// watches a straight line to the first wall. When the player crosses the line
// it telegraphs for 45 steps, fires a laser for 120 and then ignores the
// player for 60 (its aiming line hidden meanwhile). An always-active beam
// fires from the start and never stops. It drives its Laserbeam every step
// and makes a new one whenever the old one is gone.

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"
#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"
#include "game/world/EntityList.h"

class Laserbeam;
struct AnimDef;
class TrackMoverComponent;

class WallBeam : public Entity, public ActivationDelegate {
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kAlert = 1;
    static constexpr int32_t kFiring = 2;
    static constexpr int32_t kAlertFrames = 45;
    static constexpr int32_t kFireFrames = 120;
    static constexpr int32_t kCooldownFrames = 60;
    static constexpr float   kReach = 2048.0f; // world units the line looks

    WallBeam(IWorld* world, Vec2 position, const std::string& path, Vec2 direction, bool alwaysActive);
    static WallBeam* create(IWorld* world, Vec2 position, const std::string& path, Vec2 direction,
                            bool alwaysActive);

    // ---- Entity
    EntityKind typeId() const override { return kKindWallbeam; }
    void       update(float dt) override;
    void       afterSkeletonUpdate() override;
    // The track, the aiming line while ready, then the skeleton.
    void       render(SpriteBatch& batch) override;
    int32_t    renderLayers() const override { return 2; }
    bool       isFrozen() const override { return true; }
    bool       affectedByGravity() const override { return false; }

    // ---- ActivationDelegate: the watched line counts.
    void onActivated() override {}
    Rect activationRect() override;

    // The beam, made anew (and added to the world's active list) when gone.
    Laserbeam* beam();
    // Idle with no cooldown: the aiming line shows and the player is watched.
    bool       isReady() const { return state == kIdle && cooldown == 0; }

    std::string          path;
    Vec2                 direction;
    bool                 alwaysActive;
    int32_t              state;
    int32_t              frame = 0;
    int32_t              cooldown = 0;
    EntityRef            beamRef;
    float                length = 0.0f; // to the first wall along the direction
    TrackMoverComponent* mover = nullptr; // owned by the entity's components

private:
    void playAnimation(const AnimDef& def);
};
