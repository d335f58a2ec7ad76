#pragma once
// The one entity the person at the keyboard or pad controls, created by the
// world at the level start on the starting stage's player spawn.
//
// Stand-in until the player's own issue: it walks, jumps and drops through
// one-way platforms from the world's sampled input and plays "idle", "run",
// "jump", "fall" and "land". The services the world and the level calls ask of
// it answer neutral values (no camera lead, no freeze frames, no combo).

#include <cstdint>
#include <string>

#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"

struct RunState;

inline constexpr float kPlayerWidth = 36.0f;  // world units
inline constexpr float kPlayerHeight = 72.0f;
inline constexpr int32_t kPlayerHitPoints = 8;
inline constexpr int32_t kPlayerRenderLayer = 4096;

class Player : public Entity, public HitboxDelegate, public HitpointsDelegate {
public:
    // Box 36 x 72, 8 hit points, hit box (targets 24, attackers 56, priority 4),
    // skeleton "dodov" at half scale, snapped to the floor below.
    Player(GameWorld* world, Vec2 position);

    // Entity
    EntityKind typeId() const override { return kKindPlayer; }
    void       update(float dt) override;
    int32_t    renderLayers() const override { return kPlayerRenderLayer; }

    // HitboxDelegate: the stand-in has no attacks.
    void onHit(Entity&, const std::vector<HitBox>&) override {}
    // HitpointsDelegate: a hit makes the player blink and ignore hits for a moment.
    void onDamaged(Entity* source, const DamageInfo& info, const DamageResult& result, int amount) override;
    bool canTakeDamage(Entity* source, const DamageInfo& info, int amount) override;
    void onKilled(Entity&) override {}

    // What the world and the level states ask of the player.
    void  restoreSuperMeter(const RunState& run);
    void  storeSuperMeter(RunState& run) const;
    Vec2  cameraLead() const { return Vec2(); }
    bool  isFreezeFrameActive() const { return false; }
    void  updatePaused(float dt);
    bool  isIdleOnGround() const;
    void  playLevelClear();
    void  playBossIntro();
    void  playAreaIntro();
    void  celebrateLevelClear();
    void  showMessage(const std::string& name, int32_t frames);
    void  holdCombo(int32_t frames);
    void  commitCombo() {}
    float comboMusicIntensity() const { return 0.0f; }

    int32_t facing() const { return facing_; }
    int32_t superMeter() const { return superMeter_; }
    int32_t invincibleFrames() const { return invincibleFrames_; }

private:
    void updateAnimation(bool onGround);

    int32_t facing_ = 1;
    int32_t jumpFrame_ = -1;       // steps into the current jump; -1 when not rising
    bool    airborne_ = false;     // in the air since the last landing
    bool    moveHeld_ = false;     // this step's input moves the player
    bool    inputLocked_ = false;  // the level-clear pose takes no more input
    int32_t superMeter_ = 0;
    int32_t invincibleFrames_ = 0;
    int32_t comboHoldFrames_ = 0;
    std::string message_;
    int32_t     messageFrames_ = 0;
};
