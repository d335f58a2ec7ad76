#include "tests/player/PlayerFixture.h"

#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/TargetableComponent.h"

namespace player_test {

Dummy::Dummy(GameWorld* world, Vec2 position, float size, EntityKind kind, int32_t hp)
    : Entity(world, position, size, size), kind(kind)
{
    addComponent(std::make_unique<TargetableComponent>(this, size, size, this));
    // A body box that the player's and the enemies' shots may hit.
    addComponent(std::make_unique<HitboxComponent>(this, nullptr, 0, kCategoryPlayer | kCategoryProjectile, 2));
    if (hp > 0) addComponent(std::make_unique<HitpointsComponent>(this, hp, this));
}

void PlayerTest::SetUp()
{
    seedRandomWith(17);
    world.setStageRect(kStage1);
    world.setStageFullRect(kStage1);
    world.setState(kStateActive);
    world.setInputSource([this]() { return current; });
    world.camera().zoom = 2.4f;
    world.camera().screen = Rect(0.0f, 0.0f, 1920.0f, 1080.0f);

    solid({0.0f, 0.0f, 1600.0f, 600.0f});            // floor, down to the stage's bottom
    solid({-1200.0f, 400.0f, 1200.0f, 200.0f});      // pit floor
    solid(kPitWall);
    solid(kPlatform, true);
    solid(kCeiling);
    solid(kSlope, false, true, true);                // rises to the right
    solid(kHighFloor);
    world.addSolid(std::make_unique<Rail>(&world, kRail, false, false, false));
    solid(kRailWall);
    solid({1600.0f, 300.0f, 600.0f, 200.0f});        // under the rail
    solid({2400.0f, 0.0f, 4000.0f, 200.0f});         // the scrolling stage's floor

    StageInfo first;
    first.stageType = kStageBasic;
    first.nextStage = "s2";
    world.addSolid(std::make_unique<StageZone>(&world, kStage1, first))->name = "s1";
    StageInfo second;
    second.stageType = kStageBasic;
    second.scrolling = true;
    world.addSolid(std::make_unique<StageZone>(&world, kStage2, second))->name = "s2";
}

SolidBasic* PlayerTest::solid(Rect r, bool oneWay, bool slope, bool flip)
{
    return static_cast<SolidBasic*>(world.addSolid(std::make_unique<SolidBasic>(
        &world, r, oneWay, slope, flip, -1, false, false, false, false, false, false, "")));
}

Player* PlayerTest::spawnPlayer(Vec2 at)
{
    // The view on the player: a scrolling stage holds the player inside it.
    world.camera().position = at;
    player = new Player(&world, at);
    world.entities().add(player);
    world.setPlayer(player);
    return player;
}

Dummy* PlayerTest::dummy(Vec2 at, float size, EntityKind kind)
{
    auto* d = new Dummy(&world, at, size, kind);
    world.entities().add(d);
    return d;
}

void PlayerTest::step(const Keys& keys)
{
    current = inputFrom(keys, held);
    held = keys;
    world.entities().update(kStep);
    world.setFrameCount(world.frameCount() + 1);
}

void PlayerTest::steps(int n, const Keys& keys)
{
    for (int i = 0; i < n; ++i) step(keys);
}

int PlayerTest::stepUntil(int n, const Keys& keys, const std::function<bool()>& done)
{
    for (int i = 1; i <= n; ++i) {
        step(keys);
        if (done()) return i;
    }
    return -1;
}

} // namespace player_test
