#pragma once
// A destroy wall (kind destroy_wall): a barrier that only the player's shots
// hurt. It takes eight shots, heals one every 15 quiet steps (each shot
// restarts the count), and when the eighth lands it breaks for good, with a
// shake and a sound, fading out over 0.3 s. Its solid is on layer 8, which
// the boss passes. It is a lock-on target while it stands, and can show the
// "SHOOT" hint.

#include "game/objects/TrapBlock.h"

class DestroyWall : public TrapBlock, public TargetableDelegate {
public:
    static constexpr int32_t kHits        = 8;
    static constexpr int32_t kRegenFrames = 15;   // quiet steps per healed hit
    static constexpr float   kFadeSeconds = 0.3f; // its drawing after it broke

    DestroyWall(IWorld* world, Vec2 position, float width, float height, bool tutorial);
    static DestroyWall* create(IWorld* world, Vec2 position, float width, float height, bool tutorial);

    // ---- Entity
    EntityKind typeId() const override { return kKindDestroyWall; }
    void       onLevelStart() override;
    void       update(float dt) override;
    void       render(SpriteBatch& batch) override;
    // The "SHOOT" hint while tips are on and the wall stands.
    void       drawHudOverlay(SpriteBatch& batch) override;

    // ---- HitpointsDelegate: only the player's shots count.
    bool canTakeDamage(Entity* source, const DamageInfo& info, int amount) override;
    void onDamaged(Entity* source, const DamageInfo& info, const DamageResult& result, int amount) override;
    // ---- TargetableDelegate
    bool targetClass() override { return isStanding(); }

    int32_t hits = kHits;
    int32_t regenFrames = 0;
    float   brokenTime = 0.0f; // seconds since it broke
    bool    tutorial;
};
