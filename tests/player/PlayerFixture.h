#pragma once
// The player's fixture level, built by hand: a floor with a ledge over a pit,
// a wall, a one-way platform, a ceiling block, a 2:1 slope up to a higher
// floor, a rail bridge ending at a wall, and a second, scrolling stage. Keys
// are scripted per step and reach the player through the world's input hook,
// as the bindings' sampling would deliver them.
//
//   y = -220 ceiling (500..700)
//   y = -120 platform (200..400)        slope 900..1140 up to the high floor (1140..1600), rail (1600..2200) | wall 2200
//   y =    0 floor (0..1600), spawn at x 100
//   y =  400 pit floor (-1200..0), wall at its left end
//   stage s1: x -1200..2400; stage s2 (scrolling): x 2400..6400, its floor at y 0

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/objects/Rail.h"
#include "game/player/Player.h"
#include "game/world/GameWorld.h"
#include "game/world/Solid.h"
#include "game/world/StageInfo.h"
#include "game/world/Zone.h"

namespace player_test {

constexpr float kStep = 1.0f / 60.0f;

// Fixture landmarks.
constexpr Vec2  kSpawn{100.0f, -40.0f};   // the spawn marker: 4 units above the floor
constexpr float kFloorTop = 0.0f;
constexpr float kStandY = -36.01f;        // centre y of the player standing on the floor (0.01 above it)
constexpr float kPlatformTop = -120.0f;
constexpr Rect  kPlatform{200.0f, -120.0f, 200.0f, 20.0f};
constexpr Rect  kCeiling{500.0f, -220.0f, 200.0f, 40.0f};
constexpr Rect  kSlope{900.0f, -120.0f, 240.0f, 120.0f};
constexpr Rect  kHighFloor{1140.0f, -120.0f, 460.0f, 120.0f};
constexpr Rect  kRail{1600.0f, -120.0f, 600.0f, 20.0f};
constexpr Rect  kRailWall{2200.0f, -520.0f, 40.0f, 720.0f};
constexpr Rect  kPitWall{-1200.0f, -400.0f, 40.0f, 800.0f};
constexpr Rect  kStage1{-1200.0f, -800.0f, 3600.0f, 1400.0f};
constexpr Rect  kStage2{2400.0f, -800.0f, 4000.0f, 1400.0f};

// What is held on one step.
struct Keys {
    bool left = false, right = false, up = false, down = false;
    bool jump = false, dash = false, attack = false, special = false, shoot = false, superbeam = false;
};

inline ButtonState buttonFrom(bool now, bool before)
{
    if (now) return before ? buttonHeld : buttonPressed;
    return before ? buttonReleased : buttonUp;
}

// One step of game input as the bindings' sampling builds it.
inline GameInput inputFrom(const Keys& now, const Keys& before)
{
    GameInput in;
    in.moveX = now.right ? 1 : now.left ? -1 : 0;
    in.moveY = now.down ? 1 : now.up ? -1 : 0;
    in.jump = buttonFrom(now.jump, before.jump);
    in.dash = buttonFrom(now.dash, before.dash);
    in.attack = buttonFrom(now.attack, before.attack);
    in.special = buttonFrom(now.special, before.special);
    in.shoot = buttonFrom(now.shoot, before.shoot);
    in.superbeam = buttonFrom(now.superbeam, before.superbeam);
    in.hasDirection = in.moveX != 0 || in.moveY != 0;
    in.direction = Vec2(float(in.moveX), float(in.moveY)).normalized();
    return in;
}

// A stand-in target: an entity of some kind with a targetable component (it
// is a target while `targetable` holds) and optionally hit points.
class Dummy : public Entity, public TargetableDelegate, public HitpointsDelegate {
public:
    Dummy(GameWorld* world, Vec2 position, float size = 40.0f, EntityKind kind = kKindGrunt, int32_t hp = 10);

    EntityKind typeId() const override { return kind; }
    int32_t    renderLayers() const override { return 1; }
    bool       affectedByGravity() const override { return false; }
    bool       countsForCombo() const override { return kind == kKindGrunt; }
    bool       targetClass() override { return targetable; }
    bool       canTakeDamage(Entity*, const DamageInfo&, int) override { return acceptsDamage; }
    void       onKilled(Entity&) override {}
    void       update(float dt) override
    {
        velocity += drift;
        Entity::update(dt);
    }

    EntityKind kind;
    bool       targetable = true;
    bool       acceptsDamage = true;
    Vec2       drift; // units per second every step
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override;

    SolidBasic* solid(Rect r, bool oneWay = false, bool slope = false, bool flip = false);
    Player*     spawnPlayer(Vec2 at = kSpawn);
    Dummy*      dummy(Vec2 at, float size = 40.0f, EntityKind kind = kKindGrunt);

    // One world step with these keys held (the list updates every entity).
    void step(const Keys& keys = Keys());
    void steps(int n, const Keys& keys = Keys());
    // Steps until the predicate holds, at most n; the steps taken, or -1.
    int  stepUntil(int n, const Keys& keys, const std::function<bool()>& done);

    GameWorld world;
    Player*   player = nullptr;
    Keys      held;     // what the last step held
    GameInput current;  // the input of the step being run
};

} // namespace player_test
