// The sample data has every name the level objects build at run time, the
// traps' rigs with their animations and skins, and the colour lists the
// levels index; a missing rig, skin, region or track is reported once and the
// object runs on. Spawn patterns skip kinds that make no enemy.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "game/enemies/Enemy.h"
#include "game/fx/SpriteLookup.h"
#include "game/objects/Checkpoint.h"
#include "game/objects/PadSprite.h"
#include "game/objects/SolidPressureActivated.h"
#include "game/objects/SpawnPattern.h"
#include "game/objects/SpikeBall.h"
#include "game/objects/TrapArt.h"
#include "game/objects/Turret.h"
#include "tests/objects/TrapFixture.h"
#include "tests/support/TestSupport.h"

namespace trap_test {
namespace {

using TrapAssets = TrapTest;

// Counts occurrences of part, not lines, so two on one line count twice. The search resumes one
// character after each hit, so overlapping matches count as well: "aa" occurs twice in "aaa".
int countLines(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(TrapAssets, EveryRegionNameBuiltAtRunTimeExists)
{
    // The names come from the same helpers and objects that build them in the game wherever such a
    // helper exists, so a change to the naming there is checked against the atlas here.
    std::vector<std::string> names;
    for (bool jump : {false, true})
        for (int32_t variant : {kPadFlat1x3, kPadSlope1x3, kPadSlope2x3}) {
            if (!jump && variant == kPadSlope2x3) continue; // dash pads have no 2 x 3 sprite
            for (int32_t frames = 0; frames < 80; frames += 20)
                for (const char* active : {"", "_active"})
                    names.push_back(std::string(jump ? "trap_jumppad_" : "trap_dashpad_") + padVariantShape(variant) +
                                    "_" + std::to_string(padFrameNumber(frames, jump)) + active);
        }
    for (const char* size : {"big", "small"})
        for (const char* on : {"on", "off"}) names.push_back(std::string("trap_spikeball_") + size + "_" + on);
    for (const char* piece : {"top", "middle", "bottom"}) {
        names.push_back(std::string("trap_destroywall_fill_") + piece);
        names.push_back(std::string("trap_destroywall_outline_") + piece);
    }
    for (int32_t worldIndex = 0; worldIndex < kWorldCount; ++worldIndex) {
        world.setWorldIndex(worldIndex);
        // The platform lives on the stack and is never added to the world; it serves only to build
        // names. It is made after setWorldIndex, so each round has a platform made under its own
        // world.
        SolidDisolvingPlatform platform(&world, {0, 0, 120, 20});
        for (int32_t state : {0, 1, 2})
            for (int32_t frame : {0, 6}) {
                platform.state = state;
                platform.frame = frame;
                for (int32_t i = 0; i < 3; ++i) names.push_back(platform.tileName(i, 3));
            }
    }
    // The twelve combinations of state, extension and frame count lead to only four different
    // sprites.
    SolidSpikes spikes(&world, {0, 0, 40, 40});
    for (int32_t state : {0, 1, 2})
        for (int32_t extension : {0, 5})
            for (int32_t frames : {0, 5}) {
                spikes.state = state;
                spikes.extension = extension;
                world.setFrameCount(frames);
                names.push_back(spikes.spikeSprite());
            }
    // Many combinations share a name, so duplicates are folded before counting.
    std::set<std::string> unique(names.begin(), names.end());
    // The pads give 40: dash pads 2 shapes * 4 frames * 2 active states = 16, and jump pads 3 * 4
    // * 2 = 24. Then come 4 spike ball, 6 destroy wall, 18 platform and 4 spike names. A lower
    // total means that two states have collapsed into one name, which the lookup below would not
    // notice.
    EXPECT_EQ(unique.size(), 40u + 4u + 6u + 18u + 4u);
    for (const std::string& name : unique) EXPECT_TRUE(store().hasRegion(name)) << name;

    // The destroy wall's beam scrolls 160 pixels through a square window.
    const TextureRegion* beam = store().region("trap_destroywall_beam");
    ASSERT_NE(beam, nullptr);
    // The window is as high as the region is wide, so a region 40 wide would have to be at least
    // 200 high to keep the last scroll position inside it.
    EXPECT_GE(beam->height, beam->width + 160.0f);
}

TEST_F(TrapAssets, TheRigsHaveTheirAnimationsAndEachWorldsSkin)
{
    struct Rig {
        const char*              name;
        std::vector<const char*> animations;
        bool                     worldSkins;
    };
    for (const Rig& rig : {Rig{"checkpoint", {"idle", "checked", "activate"}, true},
                           Rig{"turret", {"idle", "charge", "attack"}, true},
                           Rig{"wallbeam", {"idle", "charge", "attack"}, true},
                           Rig{"homing_turret", {"idle", "charge", "attack"}, false}}) {
        const skel::SkeletonData* data = store().skeletonData(rig.name);
        // This must stop the test, because the skeleton on the next line is built from data.
        ASSERT_NE(data, nullptr) << rig.name;
        SkeletonAnimation skeleton(data);
        for (const char* animation : rig.animations)
            EXPECT_GT(skeleton.animationDuration(animation), 0.0f) << rig.name << " " << animation;
        // The check works both ways: a rig with worldSkins must accept every world's skin, and
        // homing_turret must refuse every one of them. The missing-skin test below relies on that
        // refusal.
        for (const char* skin : worldSkinNames) EXPECT_EQ(skeleton.setSkin(skin), rig.worldSkins) << rig.name << " " << skin;
    }
}

TEST_F(TrapAssets, TheColourListsHaveAnEntryForEveryIndexTheLevelsUse)
{
    for (const char* list : {"trap_destroywall_fill", "trap_destroywall_outline"})
        EXPECT_EQ(store().palette().colourCount(list), 3) << list;
    std::set<int> used;
    // The pattern needs the attributes in exactly this order and spacing. It also accepts negative
    // values, which cannot raise the maximum taken below.
    const std::regex palette(R"re(name="palette" type="int" value="(-?\d+)")re");
    for (const char* level : {"0_tutorial", "1_1", "1_2", "1_boss"}) {
        std::ifstream      in(testing_support::sourceDir() + "/data/levels/" + level + ".xml");
        std::ostringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), palette), e; m != e; ++m) used.insert(std::stoi((*m)[1]));
    }
    // rbegin() of an empty set must not be read, so the test stops here if no palette was found.
    ASSERT_FALSE(used.empty());
    for (int32_t worldIndex = 0; worldIndex < kWorldCount; ++worldIndex)
        for (const char* list : {"solid", "outline", "trap_track"})
            EXPECT_GT(store().worldPalette(worldIndex).colourCount(list), *used.rbegin()) << worldIndex << " " << list;
}

TEST_F(TrapAssets, AMissingRigSkinOrTrackIsReportedOnceAndTheObjectRunsOn)
{
    testing::internal::CaptureStderr();
    HomingTurret* a = add(HomingTurret::create(&world, {0, 0}, {1, 0}));
    HomingTurret* b = add(HomingTurret::create(&world, {100, 0}, {1, 0}));
    // Two turrets ask for the same missing skin, so a single line in the log shows that the report
    // is kept per name and not per object.
    setTrapSkeleton(*a, "homing_turret", true); // it has no world skins
    setTrapSkeleton(*b, "homing_turret", true);
    // The missing rig comes last on purpose: it leaves both turrets without a skeleton, and the
    // 200 steps below then show that they can be updated in that state.
    setTrapSkeleton(*a, "no_such_rig", false);
    setTrapSkeleton(*b, "no_such_rig", false);
    SpikeBall* ball = add(SpikeBall::create(&world, {300, 0}, "", false, false, true));
    standIn({0, 200});
    steps(200);
    sprite::region("trap_no_such_sprite");
    sprite::region("trap_no_such_sprite");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(log, "has no skin \"World01\""), 1) << log;
    EXPECT_EQ(countLines(log, "no skeleton \"no_such_rig\""), 1) << log;
    // The ball is stepped 200 times, so a report made in each update would show up here as a count
    // far above 1.
    EXPECT_EQ(countLines(log, "no \"path\""), 1) << log;
    EXPECT_EQ(countLines(log, "trap_no_such_sprite"), 1) << log;
    EXPECT_EQ(a->skeleton, nullptr);
    EXPECT_EQ(ball->position, Vec2(300, 0)) << "no track: it stays put";
    // Drawing has to cope with the missing track as well as updating does.
    ball->render(batch());
    takeVertices();
}

TEST_F(TrapAssets, ASpawnPatternSpawnsEnemiesOnlyAndSkipsOtherKinds)
{
    auto* line = add(new SpawnPatternLine(&world, {0, 0}, 3, 200.0f, {-1, 0}));
    EXPECT_EQ(line->width, 32.0f);
    for (const SpawnPattern::Point& p : line->points()) EXPECT_EQ(p.direction, Vec2(-1, 0));
    testing::internal::CaptureStderr();
    // Each wave has three points but may log only one line, so three refused kinds give three
    // lines and not nine.
    for (EntityKind kind : {kKindTurret, EntityKind(0), kKindBullet}) line->spawnWave(kind, 5);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(world.entities().size(), 1u) << "only the pattern";
    EXPECT_EQ(countLines(log, "makes no enemy"), 3) << "one line per wave, naming the kind\n" << log;
    EXPECT_EQ(countLines(log, "\"turret\""), 1);
    line->spawnWave(kKindGrunt, 5);
    // The wave that does make enemies places one at each of the three points, and each carries the
    // group number handed to spawnWave.
    const std::vector<Entity*> enemies = world.entitiesOfKind(kCategoryEnemy);
    ASSERT_EQ(enemies.size(), 3u);
    for (Entity* e : enemies) EXPECT_EQ(static_cast<Enemy*>(e)->groupId, 5);
    // A spacing worked out by dividing by the number of points less one would divide by zero here.
    // This pattern stays on the stack and is not added to the world.
    SpawnPatternLine single(&world, {10, 20}, 1, 500.0f, {1, 0});
    ASSERT_EQ(single.points().size(), 1u);
    EXPECT_EQ(single.points()[0].offset, Vec2(0, 0)) << "one point stands at the pattern, not at NaN";
}

} // namespace
} // namespace trap_test
