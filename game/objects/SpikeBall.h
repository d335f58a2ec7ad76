#pragma once
// A spike ball (kind spikeball): a spinning ball that rides its track and
// hurts the player it touches. On a ping-pong track it moves for good; on a
// one-way track (noPingPong) it vanishes at the end over 45 steps and
// reappears at the start over 60. It hurts and travels only while moving.
// A missing or empty track keeps it where it stands.

#include <cstdint>
#include <string>

#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"

class TrackMoverComponent;

class SpikeBall : public Entity, public ActivationDelegate, public HitboxDelegate {
public:
    static constexpr int32_t kAppearing = 0;
    static constexpr int32_t kMoving = 1;
    static constexpr int32_t kVanishing = 2;
    static constexpr int32_t kAppearFrames = 60;
    static constexpr int32_t kVanishFrames = 45;

    SpikeBall(IWorld* world, Vec2 position, const std::string& path, bool big, bool fast, bool noPingPong);
    static SpikeBall* create(IWorld* world, Vec2 position, const std::string& path, bool big, bool fast,
                             bool noPingPong);

    // ---- Entity
    EntityKind typeId() const override { return kKindSpikeball; }
    void       update(float dt) override;
    void       render(SpriteBatch& batch) override;
    // Pass 2: its track.
    void       renderInLayer(SpriteBatch& batch, int32_t pass) override;
    int32_t    renderLayers() const override { return 0x2000; }
    bool       isFrozen() const override { return true; }
    bool       affectedByGravity() const override { return false; }

    // ---- ActivationDelegate: the whole track counts.
    void onActivated() override {}
    Rect activationRect() override;
    // ---- HitboxDelegate: 1 damage to the player it touches.
    void onHit(Entity& target, const std::vector<HitBox>& boxes) override;

    // 0..1: how much of the ball shows (it fades in and out).
    float visibility() const;

    int32_t              state;
    int32_t              frame = 0;
    float                spin = 0.0f; // seconds of travel
    TrackMoverComponent* mover = nullptr; // owned by the entity's components
    std::string          path;
    bool                 big;
    bool                 fast;
    bool                 noPingPong;
};
