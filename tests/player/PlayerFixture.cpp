#include "tests/player/PlayerFixture.h"

#include "engine/audio/Audio.h"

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
    build(world);
    world.setInputSource([this]() { return current; });
    world.camera().zoom = 2.4f;
    world.camera().screen = Rect(0.0f, 0.0f, 1920.0f, 1080.0f);
}

SolidBasic* PlayerTest::solid(Rect r, bool oneWay, bool slope, bool flip)
{
    return addBasic(world, r, oneWay, slope, flip);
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
    // The audio's step comes first, so the sounds of this step are the newest
    // (nothing happens without an audio service).
    Audio::update();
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
