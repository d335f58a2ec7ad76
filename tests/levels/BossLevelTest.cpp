// A boss level of each index: the boss enters at the arena's right side, its
// phase changes start the script blocks named after its index and phase, whose
// reinforcements spawn, and the world's boss music follows its phase.

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "game/enemies/BossEnemy.h"
#include "game/level/GameWorld.h"
#include "game/world/Zone.h"
#include "tests/levels/LevelFixture.h"

using namespace level_test;

namespace {

// The arena "a" (the last stage, a boss stage) with the boss, a spawn zone
// and both phase blocks, each adding grunts and reaching "end".
LevelBuilder bossLevel(int32_t index)
{
    LevelBuilder b = lastStage("arena", 1600.0f);
    b.data.solids[0].setBool("bossStage", true);
    b.entity("boss", {900, 400}).setInt("bossIndex", index);
    b.solid("spawn_zone", "sp", {300, 300, 900, 200});
    const std::string k = "boss" + std::to_string(index);
    b.script("script " + k + "_phase0\nspeed instant\nadd [ 2 grunt ] at sp\nend\n" + "script " + k +
             "_phase1\nspeed instant\nadd [ 3 grunt ] at sp\nend\n");
    return b;
}

BossEnemy* findBoss(GameWorld& world)
{
    for (Entity* e : world.entitiesOfKind(kKindBoss))
        if (auto* b = dynamic_cast<BossEnemy*>(e)) return b;
    return nullptr;
}

// The live enemies in the current stage other than the boss.
size_t reinforcementsInStage(GameWorld& world)
{
    size_t n = 0;
    for (Entity* e : world.entitiesOfKind(kCategoryEnemy))
        if (e->typeId() != kKindBoss && static_cast<const Enemy*>(e)->isActiveState() &&
            world.stageFullRect().intersects(e->collisionBox()))
            ++n;
    return n;
}

} // namespace

TEST(BossLevel, PhaseChangesSpawnTheirBlocksAndTheMusicClimbs)
{
    StoreScope store;
    for (int32_t index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        LevelBuilder b = bossLevel(index);
        World        w(b.data);
        for (int i = 0; i < 1200 && !(w.world.isActive() && findBoss(w.world)); ++i) w.steps(1);
        BossEnemy* boss = findBoss(w.world);
        ASSERT_TRUE(boss);
        EXPECT_EQ(boss->bossIndex, index);
        EXPECT_EQ(boss->facing(), -1);
        EXPECT_NEAR(boss->position.x, 1600.0f - boss->width / 2.0f - 40.0f, 1.0f);
        EXPECT_FLOAT_EQ(w.world.musicIntensity(), 0.5f);

        size_t grunts = 0;
        for (int phase = 0; phase < 2; ++phase) {
            boss->clearActions();
            boss->introPending = false;
            boss->phaseChangePending = true;
            w.steps(200); // the summon starts the block on its frame 50
            const size_t now = w.world.entitiesOfKind(kKindGrunt).size();
            EXPECT_EQ(now - grunts, phase == 0 ? 2u : 3u) << "phase " << phase;
            grunts = now;
            EXPECT_FLOAT_EQ(w.world.musicIntensity(), phase == 0 ? 0.75f : 1.0f);
        }
    }
}

// Each boss level of the campaign, started in its boss stage: the boss of the
// level's world enters, and each of its guard breaks brings reinforcements
// into the arena through the level's own blocks.
TEST(BossLevel, EachCampaignBossSummonsItsWorldsReinforcements)
{
    StoreScope store;
    for (int32_t world = 1; world <= 4; ++world) {
        const std::string id = std::to_string(world) + "_boss";
        SCOPED_TRACE(id);
        ASSERT_TRUE(fileExists(levelFilePath(id))) << "the campaign ships every boss level";
        LevelData data = loadLevelData(levelFilePath(id));
        // Straight into the arena, the player at its left side.
        for (const PropertyMap& solid : data.solids)
            if (solid.getString("type", "") == "stage_zone" && solid.getBool("bossStage", false)) {
                data.properties.setString("firstStage", solid.getString("name", ""));
                for (PropertyMap& e : data.entities)
                    if (e.getString("type", "") == "player_spawn") e.setInt("x", solid.getInt("x", 0) + 120);
            }
        World w(data);
        ASSERT_TRUE(w.world.currentStage() && w.world.currentStage()->info.bossStage);
        for (int i = 0; i < 1200 && !(w.world.isActive() && findBoss(w.world)); ++i) w.steps(1);
        BossEnemy* boss = findBoss(w.world);
        ASSERT_TRUE(boss);
        EXPECT_EQ(boss->bossIndex, world - 1);
        EXPECT_EQ(w.world.worldIndex(), world - 1);
        for (int phase = 0; phase < 2; ++phase) {
            const size_t before = reinforcementsInStage(w.world);
            boss->clearActions();
            boss->introPending = false;
            boss->phaseChangePending = true;
            w.steps(240);
            EXPECT_GT(reinforcementsInStage(w.world), before) << "phase " << phase;
        }
    }
}
