#pragma once
// A small pickup that fills the player's special meter, super meter or hit
// points. Levels place some; defeated enemies, the boss, checkpoints and the
// hookshot drop most (PowerupDropper).
//
// A placed powerup floats where it is, with no lifetime, until a magnet first
// pulls it (only the innermost ring pulls a placed one). A dropped powerup is
// flung out, cannot be taken while its fling timer runs down, drifts to a
// stop, is pulled by the player's magnet rings and blinks out when its
// lifetime (about 8 s) ends; the "max" kinds and health_up practically never
// end. The player takes powerups in its own step (Player::collectPowerups).

#include <cstdint>
#include <string>

#include "game/world/Entity.h"

enum class PowerupKind : int32_t { Special, SpecialBig, SpecialMax, Super, SuperBig, SuperMax, HealthUp, Count };

inline constexpr int32_t kPowerupRenderLayer = 16;
inline constexpr int32_t kHealthPowerupRenderLayer = 65536;
inline constexpr int32_t kMagnetRings = 3;

// What a kind gives and how it behaves.
struct PowerupKindInfo {
    const char* name;          // level files' "powerupType"
    const char* sprite;
    int32_t     special;       // meter points given
    int32_t     super;
    int32_t     health;        // hit points given
    float       lifetime;      // seconds, before the random spread
    float       size;          // box side, units
    float       magnetFactor;  // 0: never pulled
};

const PowerupKindInfo& powerupKindInfo(int32_t kind);

class Powerup : public Entity {
public:
    // kind 0..6 (PowerupKind; another value behaves as special). Placed, with
    // its lifetime drawn now.
    Powerup(IWorld* world, Vec2 position, int32_t kind);

    EntityKind typeId() const override { return kKindPowerup; }
    void       update(float dt) override;
    void       render(SpriteBatch& batch) override;
    int32_t    renderLayers() const override;
    int32_t    solidMask() const override { return 0; }
    bool       affectedByGravity() const override { return false; }

    // Thrown upwards at 432 units per second, leaning up to 31 degrees aside.
    void fling();
    // Thrown along a random direction at 240..360 units per second (drops).
    void flingRandomly();
    // The fling timer has run down far enough.
    bool isCollectable() const;
    // One magnet step of ring 0..2 towards the player; false when the ring does
    // not reach or may not start a pull.
    bool attractTo(const Entity& player, int32_t ring);
    // The pickup sound, then the powerup is removed.
    void collect();
    bool isHealth() const { return kind == int32_t(PowerupKind::HealthUp); }
    const PowerupKindInfo& info() const { return powerupKindInfo(kind); }

    int32_t kind = 0;
    bool    placed = true;     // not flung or pulled yet: no lifetime countdown
    float   lifetime = 0.0f;   // seconds left
    Vec2    flingVelocity;     // units per second, damped by 0.95 a step
    float   flingTimer = 0.0f; // 1 after a fling, down to 0
    Vec2    magnetVelocity;    // units per second
    Vec2    magnetTarget;      // the pull magnetVelocity approaches, damped by 0.85 a step
    float   attractTime = 0.0f; // seconds of the current pull
};

// "special" 0 .. "health_up" 6; any other name 0.
int32_t     powerupKindFromName(const std::string& name);
// The inverse; "special" for any other kind.
std::string powerupKindName(int32_t kind);
// The alpha of a powerup with t seconds to live: 1 down to 1.6 s, three
// blinks until 0.4 s, then a fade to nothing at 0.1 s.
float       powerupBlink(float t);
