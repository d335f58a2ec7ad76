// A boss level of each index: the boss enters at the arena's right side, its
// phase changes start the script blocks named after its index and phase, whose
// reinforcements spawn, and the world's boss music follows its phase.

#include <gtest/gtest.h>

#include "game/enemies/BossEnemy.h"
#include "game/world/GameWorld.h"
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
