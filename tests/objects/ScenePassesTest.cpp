// The world's draw passes: one frame of a world with one tagged item per entity
// pass, solid pass, brush layer and effect pool arrives in the fixed order;
// game-over and "drawSolids" off drop exactly their passes; culling margins;
// visibility flags that grow with the solids; the super beam's streaks.

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "game/fx/FxPool.h"
#include "game/objects/SuperBeamTrail.h"
#include "tests/objects/SceneFixture.h"

using namespace scene_test;

namespace {

// Sixteen of the 18 pass bits from 0x1 to 0x20000; 0x4 and 0x4000 get no tagged entity. The
// position in this list, not the bit, makes the tag, so the expected lists count in indices: index
// 10 is 0x800, index 11 is 0x1000 and index 15 is 0x20000.
constexpr int32_t kPasses[] = {0x1,   0x2,   0x8,    0x10,   0x20,   0x40,    0x80,    0x100,
                               0x200, 0x400, 0x800,  0x1000, 0x2000, 0x8000, 0x10000, 0x20000};
// The tag ranges must stay apart, or a frame could not tell two sources from each other: entities
// take 10 to 25, solid passes 30 to 35, brushes 40 to 50 and pools 70 to 76. A tag is stored in
// the colour's red byte, so it must also stay below 256.
constexpr int kEntityTag = 10; // + index in kPasses
constexpr int kSolidTag = 30;  // + solid pass
constexpr int kBrushTag = 40;  // + index in kBrushLayers
constexpr int kPoolTag = 70;   // + pool
constexpr int kStrayTag = 60;  // a brush on no known layer
// Black quads read back as -(100 + alpha), so a veil of alpha 96 appears in a frame as -196 and
// can never equal a tag.
constexpr int kVeil96 = -(100 + 96);

// Both ends are included: entityTags(1, 10) yields the tags 11 to 20.
std::vector<int> entityTags(int first, int last)
{
    std::vector<int> tags;
    for (int i = first; i <= last; ++i) tags.push_back(kEntityTag + i);
    return tags;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

class ScenePasses : public SceneTest {
protected:
    // The base SetUp has to run first because it makes the world that everything below is added
    // to. The tagged items all lie inside the view, so a tag missing from a frame was left out by
    // its pass and not by culling.
    void SetUp() override
    {
        SceneTest::SetUp();
        for (size_t i = 0; i < std::size(kPasses); ++i) {
            auto* e = new TagEntity(world.get(), {900.0f + 30.0f * float(i), 500.0f}, kPasses[i], kEntityTag + int(i));
            // The entity goes to the world's list, while tagged keeps a plain pointer to it so
            // that a test can read its layerCalls after drawing.
            world->entities().add(e);
            tagged.push_back(e);
        }
        world->addSolid(std::make_unique<TagSolid>(world.get(), Rect(100.0f, 800.0f, 200.0f, 40.0f), kSolidTag));
        // The brush list runs front to back; the pass walks it back to front.
        for (int32_t i = 0; i < kBrushLayerCount; ++i) brush({400.0f, 300.0f}, kBrushLayers[i])->tint = tagColour(kBrushTag + i);
        // It stands exactly where the brushes on known layers stand, so only its layer name can
        // keep it out of the frame.
        brush({400.0f, 300.0f}, "fg9")->tint = tagColour(kStrayTag);
        for (int32_t pool = 0; pool < 7; ++pool)
            world->fxPool(pool).add(std::make_unique<TagParticle>(Rect(10.0f, 10.0f, 5.0f, 5.0f), kPoolTag + pool));
        world->fxPool(7).add(std::make_unique<TagParticle>(Rect(10.0f, 10.0f, 5.0f, 5.0f), 99)); // the HUD's
    }
    // Each call draws a whole frame and so also appends to every active entity's layerCalls. Tests
    // that check the number of those calls draw exactly one frame beforehand.
    std::vector<int> frame()
    {
        return frameTags([this](SpriteBatch& b) { world->render(b); });
    }
    std::vector<int> backToTexture()
    {
        // bg0, bg1, bg2, then fxBehind and solid passes 2 and 3 before the texture layer.
        return {kBrushTag + 10, kBrushTag + 9, kBrushTag + 8, kPoolTag + 0, kSolidTag + 2, kSolidTag + 3};
    }
    std::vector<int> textureToFront()
    {
        std::vector<int> tags;
        for (int i = 7; i >= 0; --i) tags.push_back(kBrushTag + i);
        return tags;
    }
    std::vector<TagEntity*> tagged;
};

TEST_F(ScenePasses, OneFrameDrawsEveryPassInItsOrder)
{
    // The list holds 40 tags: 16 entity passes, 6 solid passes, 11 brush layers and 7 pools, each
    // once. As the whole vector is compared, an extra item such as the stray brush or the HUD's
    // particle fails the test just as a wrong order does.
    const std::vector<int> expected = join({
        {kEntityTag + 0, kSolidTag + 0, kSolidTag + 1},
        backToTexture(),
        textureToFront(),
        {kSolidTag + 4, kPoolTag + 1, kPoolTag + 2, kPoolTag + 3},
        entityTags(1, 10),                 // passes 2 to 2048
        entityTags(11, 11),                // the player's pass
        entityTags(12, 15),                // 8192 to 0x20000
        {kSolidTag + 5, kPoolTag + 4, kPoolTag + 5, kPoolTag + 6},
    });
    EXPECT_EQ(frame(), expected);
    // Every active entity hears every pass bit, whatever it draws in.
    for (TagEntity* e : tagged) {
        // The count is 18, not 16, because the two bits without a tagged entity are announced too.
        // It is an ASSERT so that front() and back() are not read from an empty vector.
        ASSERT_EQ(e->layerCalls.size(), 18u);
        EXPECT_EQ(e->layerCalls.front(), 0x1);
        EXPECT_EQ(e->layerCalls.back(), 0x20000);
    }
}

TEST_F(ScenePasses, GameOverDarkensTheSceneUnderThePlayerAndDropsTheFrontPasses)
{
    world->setState(kStateGameOver);
    world->updateStateMachine(0.2f);
    // Compared with the ordinary frame, the veil comes in just before the player's pass, and
    // entity passes 12 to 15 and solid pass 5 are gone. Pools 4 to 6 are still drawn, on top of
    // the player.
    const std::vector<int> expected = join({
        {kEntityTag + 0, kSolidTag + 0, kSolidTag + 1},
        backToTexture(),
        textureToFront(),
        {kSolidTag + 4, kPoolTag + 1, kPoolTag + 2, kPoolTag + 3},
        entityTags(1, 10),
        {kVeil96},
        entityTags(11, 11),
        {kPoolTag + 4, kPoolTag + 5, kPoolTag + 6},
    });
    EXPECT_EQ(frame(), expected);
    // Bits 0x1 to 0x1000 make 13 calls, so the dropped passes are not even announced to the
    // entities.
    EXPECT_EQ(tagged.front()->layerCalls.size(), 13u) << "passes 1 to 4096 only";
}

TEST_F(ScenePasses, TheVeilDeepensFromAFiftiethToAThirdOfASecond)
{
    world->setState(kStateGameOver);
    const struct {
        // The times count from the moment the state is set. 0.2 lies halfway between 0.05 and
        // 0.35, and 96 is half of 192, which fits an even ramp; the 3-second case shows that the
        // veil stays at 192.
        float seconds;
        int   alpha;
    } cases[] = {{0.0f, 0}, {0.05f, 0}, {0.2f, 96}, {0.35f, 192}, {3.0f, 192}};
    float elapsed = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The state machine takes a time step, not a total, so only the difference is passed on:
        // 0.05, then 0.15, then 0.15 again.
        world->updateStateMachine(c.seconds - elapsed);
        elapsed = c.seconds;
        const std::vector<int> tags = frame();
        const int veil = -(100 + c.alpha);
        // At alpha 0 the search is for -100, so the veil quad has to be in the frame even while it
        // is fully transparent.
        EXPECT_NE(std::find(tags.begin(), tags.end(), veil), tags.end());
    }
}

TEST_F(ScenePasses, DrawSolidsOffLeavesOutOnlySolidPassesZeroAndOne)
{
    LevelData data;
    data.properties.setBool("drawSolids", false);
    applyLevelData(*world, data);
    ASSERT_FALSE(world->drawSolids());
    const std::vector<int> tags = frame();
    for (int pass = 0; pass < 6; ++pass) {
        const bool drawn = std::find(tags.begin(), tags.end(), kSolidTag + pass) != tags.end();
        EXPECT_EQ(drawn, pass >= 2) << "solid pass " << pass;
    }
    EXPECT_EQ(tags.front(), kEntityTag + 0);
    // With solid passes 0 and 1 gone, the rearmost brush layer follows the first entity pass
    // directly.
    EXPECT_EQ(tags[1], kBrushTag + 10);
}

TEST_F(ScenePasses, CullingMarginsOfSolidsBrushesAndParkedEntities)
{
    // The view is (0, 0) to (1920, 1080).
    auto near = std::make_unique<TagSolid>(world.get(), Rect(-300.0f, 100.0f, 150.0f, 40.0f), 80); // 150 out
    // The right edges are at -150 and -170, so the margin for solids must lie between these two
    // distances.
    auto far = std::make_unique<TagSolid>(world.get(), Rect(-400.0f, 100.0f, 230.0f, 40.0f), 90);  // 170 out
    world->addSolid(std::move(near));
    world->addSolid(std::move(far));
    brush({-70.0f, 100.0f}, "bg0")->tint = tagColour(81);  // 40 wide: reaches 30 out
    brush({-90.0f, 100.0f}, "bg0")->tint = tagColour(91);  // reaches 50 out
    auto* parkedNear = new TagEntity(world.get(), {-80.0f, 100.0f}, 0x2, 82); // box grown by 80 meets the view
    // Entities are placed by their centre and are 20 wide. The near one's right edge is at -70 and
    // reaches 10 when grown by 80; this one's is at -90 and reaches only -10, short of the view.
    auto* parkedFar = new TagEntity(world.get(), {-100.0f, 100.0f}, 0x2, 92);
    world->deactivated().add(parkedNear);
    world->deactivated().add(parkedFar);

    const std::vector<int> tags = frame();
    auto drawn = [&](int tag) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); };
    EXPECT_TRUE(drawn(80));
    EXPECT_FALSE(drawn(90));
    EXPECT_TRUE(drawn(81));
    EXPECT_FALSE(drawn(91));
    EXPECT_TRUE(drawn(82));
    EXPECT_FALSE(drawn(92));
    EXPECT_TRUE(parkedNear->layerCalls.empty()) << "only active entities hear every pass";
    EXPECT_FALSE(drawn(kStrayTag)) << "a brush on no known layer is never drawn";
    EXPECT_FALSE(drawn(99)) << "the HUD's pool is the HUD's";
}

TEST_F(ScenePasses, VisibilityFlagsGrowWithTheSolids)
{
    // More solids than a fixed table of 1024 would hold, and one appended after
    // the first frame (as trap blocks do at the level start).
    for (int i = 0; i < 1100; ++i) world->addSolid(std::make_unique<TagSolid>(world.get(), Rect(5000.0f, 0.0f, 1.0f, 1.0f), 1));
    // The first frame sizes the flags for 1101 solids, the one from SetUp included. The solid
    // added next has index 1101, so it can be seen only if the flags grow again before the second
    // frame.
    frame();
    EXPECT_EQ(world->solidVisible().size(), world->solids().size());
    world->addSolid(std::make_unique<TagSolid>(world.get(), Rect(500.0f, 500.0f, 40.0f, 40.0f), 110));
    const std::vector<int> tags = frame();
    EXPECT_EQ(world->solidVisible().size(), world->solids().size());
    EXPECT_NE(std::find(tags.begin(), tags.end(), 110), tags.end());
}

TEST_F(SceneTest, SuperBeamStreaksAreMadeOnceAndSlideAlongTheFacing)
{
    const auto& streaks = superBeamStreaks();
    // Equal addresses show that both calls hand out the same table, so the streaks do not change
    // from frame to frame.
    EXPECT_EQ(&streaks, &superBeamStreaks());
    const float lengths[] = {240.0f, 320.0f, 480.0f, 960.0f};
    for (int i = 0; i < kSuperBeamStreakCount; ++i) {
        const SuperBeamStreak& s = streaks[size_t(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.lane, i % 4);
        EXPECT_NE(std::find(std::begin(lengths), std::end(lengths), s.length), std::end(lengths));
        EXPECT_GE(s.travel, 4.0f * s.length);
        EXPECT_LE(s.travel, 8.0f * s.length);
        // The period may stray a quarter either way from its lane's base. In lane 0 the base is
        // 1.3 * 1.4 = 1.82, which allows 1.365 to 2.275.
        const float base = std::array<float, 4>{1.3f, 1.1f, 0.9f, 0.8f}[size_t(s.lane)] * 1.4f;
        EXPECT_GE(s.period, base * 0.75f - 1e-4f);
        EXPECT_LE(s.period, base * 1.25f + 1e-4f);
        EXPECT_GE(s.phase, 0.0f);
        EXPECT_LE(s.phase, s.period);
        EXPECT_LE(std::fabs(s.offset.x), 480.0f);
        EXPECT_LE(std::fabs(s.offset.y), 240.0f);
    }

    // One veil quad, then one thick line per streak; facing left mirrors every
    // streak's run about its own offset.
    const Rect rect(0.0f, 0.0f, 1000.0f, 600.0f);
    auto heads = [&](int facing) {
        const std::vector<BatchVertex> v =
            frameVertices([&](SpriteBatch& b) { world->drawSuperBeamTrail(b, rect, facing, 1.0f); });
        return v;
    };
    const std::vector<BatchVertex> right = heads(1), left = heads(-1);
    ASSERT_EQ(right.size(), left.size());
    ASSERT_EQ(right.size(), 6u * (1u + kSuperBeamStreakCount));
    const Colour bg = store()->palette().colour("superbeam_bg");
    EXPECT_NEAR(right[0].r, bg.r / 255.0f, 1e-3f);
    for (int i = 0; i < kSuperBeamStreakCount; ++i) {
        const SuperBeamStreak& s = streaks[size_t(i)];
        // The phase is added to the clock, so streaks with equal periods can still be at different
        // points of their run.
        const float h = cyclePhase(world->clock() + s.phase, s.period);
        // The run is centred on the rectangle's middle, 500, plus the streak's offset. With offset
        // 0, length 240, travel 960 and h = 0.25, the streak starts at 500 - 480 + 240 = 260 and
        // ends at 500.
        const float startX = 500.0f + s.offset.x - s.travel / 2.0f + s.travel * h;
        float       minX = 1e9f, maxX = -1e9f;
        for (int k = 0; k < 6; ++k) {
            // The first six vertices are the veil, hence i + 1: streak 0 owns vertices 6 to 11.
            // Taking the smallest and largest x makes the check independent of the vertex order
            // within the quad.
            minX = std::min(minX, right[size_t(6 * (i + 1) + k)].x);
            maxX = std::max(maxX, right[size_t(6 * (i + 1) + k)].x);
        }
        EXPECT_NEAR(minX, startX, 0.01f) << "streak " << i;
        EXPECT_NEAR(maxX, startX + s.length, 0.01f) << "streak " << i;
    }
}
