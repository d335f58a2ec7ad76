#pragma once
// The player tests' fixture: the fixture level (FixtureLevel.h) in an empty
// world, the player spawned on it, and keys scripted per step that reach the
// player through the world's input hook, as the bindings' sampling would
// deliver them.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/player/Player.h"
#include "game/world/ComponentDelegates.h"
#include "tests/player/FixtureLevel.h"

namespace player_test {

using namespace fixture_level;

constexpr float kStep = 1.0f / 60.0f;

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
