#pragma once
// The follow drone ("follow_drone"): a small flier that follows the player
// and now and then locks on with an alert, then shoots at the player in a
// turbo: three seconds straight along its last aim at up to four times its
// cruise, body armed, slowing back to the cruise, until it runs into
// something, reaches the top of the stage flying up, or is hit. It never shows
// a health bar; one placed with the level property "tutorial" shows the
// tutorial arrow with the prompt to shoot in its place.

#include "game/enemies/FlyingEnemy.h"
#include "game/tables/SoundDefs.h"

// A flight, Idle, or during a turbo straight on and armed (Attack); it plays
// "idle" or "follow" itself.
class EnemyActionFollowDroneScout : public EnemyActionFlyScout {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionFollowDroneScout)
    EnemyActionFollowDroneScout(int32_t frames, Vec2 direction);
};

// The lock-on: 45 frames hanging in place with the alert; the turbo follows.
class EnemyActionFollowDroneTurbo : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionFollowDroneTurbo)
    explicit EnemyActionFollowDroneTurbo(Vec2 direction);
    Vec2 direction;
};

inline constexpr int32_t kFollowDroneTurboFrames = 180;
// Held every frame of a turbo.
inline const SoundDef kFollowDroneTurboSound{"enemy/follow_drone/follow", kSoundPriorityCommon};

class FollowDroneEnemy : public FlyingEnemy {
public:
    FollowDroneEnemy(IWorld* world, Vec2 position, bool tutorial);

    // The turbo runs down and ends on a blocked move (turning the drone away
    // along the block's normal) or at the stage's top; then the enemy's update.
    void update(float dt) override;
    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // A hit ends the turbo and holds off the next lock-on for 30 frames.
    void onDamaged(Entity* source, const DamageInfo& info, const DamageResult& result, int amount) override;
    // No health bar: the tutorial arrow ("SHOOT") while in play, when placed as
    // a tutorial drone and tips are on.
    void drawHudOverlay(SpriteBatch& batch) override;
    // Within 40 of the stage's top, flying up, with no player above.
    bool turboBlockedAtTop() const;
    // Of the cruise: 4 at the start of a turbo down to 1 at its end.
    float speedMultiplier() const { return float(turboFrames) / float(kFollowDroneTurboFrames) * 3.0f + 1.0f; }

    float   flySpeed;        // units per second
    int32_t turboFrames = 0; // left of the turbo
    bool    tutorial;
};
