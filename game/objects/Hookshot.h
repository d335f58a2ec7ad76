#pragma once
// A hookshot anchor (kind hookshot): a small floating target. The player's
// dash attack that hits it bursts it into powerups; then it rests for 60
// steps (no target, refuses hits, the "off" sprite and a pulse). It can show
// the "AIR POP" hint.

#include <cstdint>

#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"

class Hookshot : public Entity, public HitboxDelegate, public HitpointsDelegate, public TargetableDelegate {
public:
    static constexpr int32_t kRestFrames = 60;    // steps after a burst
    static constexpr float   kPulseSeconds = 4.0f; // the pulse's clock stops here
    static constexpr float   kTargetReach = 320.0f; // world units from the player

    Hookshot(IWorld* world, Vec2 position, bool tutorial);
    static Hookshot* create(IWorld* world, Vec2 position, bool tutorial);

    // ---- Entity
    EntityKind typeId() const override { return kKindHookshot; }
    // Counts its rest down; the player's attacks find it, it scans nothing.
    void       update(float dt) override;
    void       render(SpriteBatch& batch) override;
    void       drawHudOverlay(SpriteBatch& batch) override;
    int32_t    renderLayers() const override { return 2; }
    bool       isFrozen() const override { return true; }
    bool       affectedByGravity() const override { return false; }

    // ---- HitboxDelegate, HitpointsDelegate: a dash attack while ready bursts it.
    void onHit(Entity&, const std::vector<HitBox>&) override {}
    bool canTakeDamage(Entity* source, const DamageInfo& info, int amount) override;
    bool damageApplies(Entity*, const DamageInfo&, int) override { return false; }
    void onDamaged(Entity* source, const DamageInfo& info, const DamageResult& result, int amount) override;
    // ---- TargetableDelegate: ready, and the player within reach.
    bool targetClass() override;

    int32_t cooldown = 0;
    float   pulseTime = kPulseSeconds;
    bool    tutorial;
};
