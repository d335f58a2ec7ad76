#pragma once
// A straight beam that another entity (the boss, the HBeam enemy, a wall beam)
// owns and drives frame by frame: off, an alert telegraph, the attack that
// hurts the player, and a fade. drawLaserbeam draws it, and the player's super
// beam too.

#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"
#include "game/world/EntityList.h"

class SpriteBatch;

enum class LaserbeamState : int32_t { Off, Alert, Attack, Fade };

// The beam from origin along direction: it shoots out over the first fifth of
// grow and widens over its first four fifths; fade narrows and clears it; in
// the attack state the width pulses 1.5 times a second (time in seconds).
// Sprites "laserbeam_player_*" or "laserbeam_enemy_*" by side.
void drawLaserbeam(SpriteBatch& batch, Vec2 origin, float length, Vec2 direction, float thickness, int32_t state,
                   bool playerSide, float grow, float fade, float time);

inline constexpr float   kLaserbeamMaxLength = 2048.0f; // units
inline constexpr int32_t kLaserbeamDamage = 2;

// The owner makes the beam, adds it to the world's active list and keeps an
// EntityRef to it (a new beam when the old one is gone). It calls setState in
// every step the beam should exist; a step without the call turns it off. The
// beam removes itself once its owner is gone.
class Laserbeam : public Entity, public HitboxDelegate {
public:
    Laserbeam(IWorld* world, Entity& owner, float thickness, int32_t alertFrames, int32_t fadeFrames,
              bool stopsAtSolids);

    // ---- Entity
    EntityKind typeId() const override { return kKindLaserbeam; }
    void       update(float dt) override;
    void       render(SpriteBatch& batch) override;
    int32_t    renderLayers() const override;
    // Never moves by velocity: its position comes from the owner.
    bool       affectedByGravity() const override { return true; }
    bool       isFrozen() const override { return true; }

    // ---- HitboxDelegate: 2 damage to whatever its attack boxes touch.
    void onHit(Entity& target, const std::vector<HitBox>& boxes) override;

    // The same state goes on counting; a new one restarts frame at 0.
    void           setState(LaserbeamState newState, Vec2 newOffset, Vec2 newDirection);
    LaserbeamState getState() const { return state; }

    EntityRef      owner;
    float          thickness;
    int32_t        alertFrames;
    int32_t        fadeFrames;
    bool           stopsAtSolids; // trap beams: end at the first solid, quieter and positional sounds
    LaserbeamState state = LaserbeamState::Off;
    int32_t        frame = 0;     // steps since the state began
    bool           visible = false; // setState was called since the last update
    Vec2           offset;        // origin relative to the owner
    Vec2           direction;     // unit
    float          length = 0.0f; // units

private:
    void playSounds();
};
