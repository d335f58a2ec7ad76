// What entities ask the world: the player, entities of a kind, solids by name
// and kind, this step's input, and where a world point sounds.

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "tests/world/WorldFixture.h"

using namespace world_test;

// Asks a bare world about its entities, solids, input and sound positions without running an
// update step. Kind queries take a single kind, a category or several categories joined, and
// answer in the order in which things were added. The state set on the world decides whether the
// input source gets through, and the camera decides how a world point maps to a sound position.
TEST_F(WorldTest, EntitiesAndSolidsAreFoundByKindAndName)
{
    Probe* grunt = probe({}, 10, 10, kKindGrunt);
    Probe* tank = probe({}, 10, 10, kKindTank);
    Probe* spikes = probe({}, 10, 10, kKindSpikeball);
    Probe* player = probe({}, 10, 10, kKindPlayer);
    EXPECT_EQ(world.entitiesOfKind(kCategoryEnemy), (std::vector<Entity*>{grunt, tank}));
    EXPECT_EQ(world.entitiesOfKind(kKindTank), (std::vector<Entity*>{tank}));
    EXPECT_EQ(world.entitiesOfKind(kCategoryEnemy | kCategoryHazard), (std::vector<Entity*>{grunt, tank, spikes}));

    EXPECT_EQ(getPlayer(world), nullptr);
    world.setPlayer(player);
    EXPECT_EQ(getPlayer(world), player);
    player->remove();
    EXPECT_EQ(getPlayer(world), nullptr); // gone at once, not only after the update

    Solid* a = floor({0, 0, 10, 10});
    a->name = "s1";
    // The stage zone shares the floor's name but is added later, so the lookup by name has to pass
    // it over.
    Zone* stage = zone<StageZone>(Rect{0, 0, 100, 100}, StageInfo());
    stage->name = "s1";
    Zone* spawnA = zone<SpawnZone>(Rect{0, 0, 10, 10});
    Zone* spawnB = zone<SpawnZone>(Rect{0, 0, 10, 10});
    EXPECT_EQ(findSolid(world, "s1"), a); // the first of the name
    // Names are compared with their case, so "S1" finds nothing.
    EXPECT_EQ(findSolid(world, "S1"), nullptr);
    EXPECT_EQ(solidsOfKind(world, kSolidSpawnZone), (std::vector<Solid*>{spawnA, spawnB}));
    EXPECT_EQ(solidsOfKind(world, kSolidStageZone), (std::vector<Solid*>{stage}));
    EXPECT_TRUE(solidsOfKind(world, kSolidCameraZone).empty());
}

TEST_F(WorldTest, InputIsSampledOnlyWhileTheWorldTakesIt)
{
    GameInput scripted;
    scripted.moveX = -1;
    scripted.jump = buttonPressed;
    // The source reads the local variable by reference, and its values stay the same throughout.
    // Any difference in the samples therefore comes from the world's state.
    world.setInputSource([&] { return scripted; });
    for (int32_t state : {kStateInit, kStateLevelIntro, kStateGameOver, kStateGameWin}) {
        world.setState(state);
        EXPECT_EQ(world.sampleInput().moveX, 0) << state;
        EXPECT_EQ(world.sampleInput().jump, buttonUp) << state;
    }
    world.setState(kStateActive);
    EXPECT_EQ(world.sampleInput().moveX, -1);
    EXPECT_EQ(world.sampleInput().jump, buttonPressed);
}

TEST_F(WorldTest, WorldPointsSoundWhereTheCameraSeesThem)
{
    world.camera() = Camera(nullptr, {0, 0, 1920, 1080}, Rect());
    world.camera().reset({1000, 500}, {}, 2.0f); // a view 960 wide around (1000, 500)
    EXPECT_EQ(Audio::positionFromWorld(&world, {1000, 500}), Vec2(0, 0));
    // The point is 480 right of the centre, half of the 960 wide view, which gives 1.
    EXPECT_EQ(Audio::positionFromWorld(&world, {1480, 500}), Vec2(1, 0));
    // Both axes are divided by half the width: -240 / 480 = -0.5 and 240 / 480 = 0.5. Half the
    // height, 270, would give about 0.89 for y.
    EXPECT_EQ(Audio::positionFromWorld(&world, {760, 740}), Vec2(-0.5f, 0.5f));

    world.requestHitPause({120, 4});
    world.requestHitPause({75, 0}); // pending values only grow
    // Each field keeps its own larger value: 120 over 75, and 4 over 0.
    EXPECT_EQ(world.pendingHitPause().pauseFrames, 120);
    EXPECT_EQ(world.pendingHitPause().delayFrames, 4);
}
