// Entities draw their skeletons through the "sprite" program with the world's
// grading image on unit 1 and a mask colour, and put the program and unit back
// afterwards; tutorial labels find a place on screen or stay away.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ShaderProgram.h"
#include "game/save/SaveData.h"
#include "game/world/EntityDrawing.h"
#include "tests/world/WorldAssets.h"

using namespace world_test;

namespace {

// The edges start inside out, so the first vertex replaces all four. With no vertices left stays
// greater than right.
struct Bounds {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

// Takes in every draw recorded since the device was last cleared, so callers clear it before the
// picture they want to measure.
Bounds boundsOf(const RecordingRenderDevice& d)
{
    Bounds b;
    for (const auto& draw : d.draws) {
        for (const BatchVertex& v : draw.vertices) {
            b.left = std::min(b.left, v.x);
            b.right = std::max(b.right, v.x);
            b.top = std::min(b.top, v.y);
            b.bottom = std::max(b.bottom, v.y);
        }
    }
    return b;
}

// Reads a uniform back as the program last received it. A name that was never set makes at()
// throw, which fails the test instead of comparing made-up values.
std::vector<float> floatsOf(const ShaderProgram& program, const std::string& name)
{
    const UniformValue& v = program.uniformValues().at(name);
    return std::vector<float>(v.data, v.data + v.count);
}

} // namespace

// World index 2 pairs with grading_w3 because the image names count from one. Each case checks
// what the recorded draws carried and then what render left behind on the batch.
TEST_F(WorldAssetsTest, SkeletonsDrawGradedAndMaskedThroughTheSpriteProgram)
{
    world.setWorldIndex(2);
    Probe* p = probe({100, 100}, 48, 80);
    p->setSkeleton("grunt");
    ASSERT_TRUE(p->skeleton);
    p->skeleton->update(0.0f);
    ShaderProgram* sprite = store()->spriteShader();
    ASSERT_TRUE(sprite);
    struct Case {
        const char*        what;
        bool               graded;
        DrawMode           mode;
        const char*        grading;
        std::vector<float> mask;
    };
    // Mask channels reach the shader divided by 255, so {255, 0, 0, 51} becomes {1, 0, 0, 0.2}. An
    // ungraded entity still binds an image, the neutral one, so the unit is filled in every case.
    const Case cases[] = {
        {"graded", true, DrawMode::normal(), "grading_w3", {0, 0, 0, 0}},
        {"ungraded", false, DrawMode::normal(), "grading_none", {0, 0, 0, 0}},
        {"masked", true, DrawMode::masked({255, 0, 0, 51}), "grading_w3", {1, 0, 0, 0.2f}},
    };
    for (const Case& c : cases) {
        device().clear();
        p->graded = c.graded;
        p->drawMode = c.mode;
        p->render(*batch());
        // Restoring the default program flushed the sprite with its own uniforms.
        ASSERT_FALSE(device().draws.empty()) << c.what;
        // Program and texture units are read from the recorded calls, since by now render has
        // already put the batch's own state back.
        for (const auto& d : device().draws) {
            EXPECT_EQ(d.call.program, sprite) << c.what;
            EXPECT_EQ(d.call.textureUnits[kGradingTextureUnit], store()->region(c.grading)->textureId) << c.what;
        }
        // Uniform values stay with the program after the batch leaves it, so the mask can still be
        // read here.
        const std::vector<float> mask = floatsOf(*sprite, "maskColour");
        ASSERT_EQ(mask.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(mask[size_t(i)], c.mask[size_t(i)], 1e-3f) << c.what;
        const UniformValue& unit = sprite->uniformValues().at("grading");
        int32_t             gradingUnit = 0;
        // The integer's bits are copied unchanged; reading them through floatsOf would take them
        // for a float.
        std::memcpy(&gradingUnit, unit.data, sizeof gradingUnit);
        EXPECT_EQ(unit.kind, UniformValue::IntArray);
        EXPECT_EQ(gradingUnit, kGradingTextureUnit);
        EXPECT_EQ(batch()->currentShader(), store()->defaultShader()) << c.what;
        EXPECT_EQ(batch()->textureOnUnit(kGradingTextureUnit), 0) << c.what;
    }
    device().clear();
    p->drawMode = DrawMode::hidden();
    p->render(*batch());
    // Without this flush, vertices still waiting in the batch would go unseen and the emptiness
    // check would prove nothing.
    batch()->flushPending();
    EXPECT_TRUE(device().draws.empty());
}

// Mirroring about x = 200 sends a vertex at 210 to 190 and leaves its y alone. Vertices are
// compared by index, so both renders must emit them in the same order.
TEST_F(WorldAssetsTest, FlipMirrorsTheSkeletonAboutThePosition)
{
    Probe* p = probe({200, 50}, 48, 80);
    p->setSkeleton("grunt");
    p->skeleton->update(0.0f);
    auto vertices = [&](int32_t flips) {
        device().clear();
        p->flipFlags = flips;
        p->render(*batch());
        std::vector<BatchVertex> all;
        for (const auto& d : device().draws) all.insert(all.end(), d.vertices.begin(), d.vertices.end());
        return all;
    };
    const std::vector<BatchVertex> plain = vertices(0);
    const std::vector<BatchVertex> mirrored = vertices(1);
    ASSERT_EQ(plain.size(), mirrored.size());
    ASSERT_FALSE(plain.empty());
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(mirrored[i].x - 200.0f, -(plain[i].x - 200.0f), 1e-3f);
        EXPECT_NEAR(mirrored[i].y, plain[i].y, 1e-3f);
    }
    // The feet stand on the bottom of the box, not on its centre.
    EXPECT_NEAR(boundsOf(device()).bottom, 50.0f + 40.0f, 8.0f);
}

TEST_F(WorldAssetsTest, MissingGradingImageDrawsNeutralAndSaysSoOnce)
{
    // A store that has only the neutral grading image.
    testing_support::TempDir folder;
    std::filesystem::copy_file(dataPath() + folderGrading + "/grading_none.png", folder.file("grading_none.png"));
    AssetStore partial(batch().get());
    // Keeps messages from loading this sparse store out of the log examined later. This capture
    // has to end before the next one starts.
    testing::internal::CaptureStderr();
    if (ResourcePack* pack = openResourcePack(dataPath(), folderShaders)) {
        partial.loadShaders(pack);
        pack->release();
    }
    partial.addAtlas("spine", dataPath() + folderGfx + "/spine", true);
    partial.loadGradingImages(folder.path());
    testing::internal::GetCapturedStderr();
    AssetStore* full = theAssetStore;
    theAssetStore = &partial;
    // Puts the global store back even when an ASSERT leaves the test early. Being declared after
    // partial, it is destroyed first, so the global never points at a dead store.
    struct Restore {
        AssetStore* store;
        ~Restore() { theAssetStore = store; }
    } restore{full};
    // Index 3 asks for grading_w4, which the temporary folder lacks.
    world.setWorldIndex(3);
    Probe* p = probe({0, 0}, 48, 80);
    // The skeleton data comes directly from the full store, because theAssetStore now points at
    // the partial one.
    p->setSkeleton(full->skeletonData("grunt"));
    p->skeleton->update(0.0f);
    testing::internal::CaptureStderr();
    // Several renders give a repeated warning the chance to show up.
    for (int i = 0; i < 3; ++i) {
        device().clear();
        p->render(*batch());
        ASSERT_FALSE(device().draws.empty());
        EXPECT_EQ(device().draws[0].call.textureUnits[kGradingTextureUnit], partial.region("grading_none")->textureId);
    }
    // No arrow region in this store either: the label goes without it.
    world.camera() = Camera(nullptr, {0, 0, 1920, 1080}, Rect());
    currentSaveData().setShowTips(true);
    for (int i = 0; i < 2; ++i) {
        device().clear();
        p->drawTutorialArrow(*batch(), "", 1.0f, 1.0f);
        batch()->flushPending();
        EXPECT_TRUE(device().draws.empty());
    }
    currentSaveData().setDefaults();
    const std::string log = testing::internal::GetCapturedStderr();
    for (const char* name : {"grading_w4", "hud_tutorial_arrow"}) {
        EXPECT_NE(log.find(name), std::string::npos) << log;
        // Equal first and last positions mean a single occurrence. The check above is needed too,
        // as a missing name gives npos for both.
        EXPECT_EQ(log.find(name), log.rfind(name)) << "logged more than once: " << log;
    }
}

TEST_F(WorldAssetsTest, TutorialLabelsFindTheirCornerOnScreen)
{
    world.camera() = Camera(nullptr, {0, 0, 1920, 1080}, Rect());
    // A world point lands at (960 + 2x, 540 + 2y), so the 40 x 40 probe covers 80 x 80 on screen.
    world.camera().zoom = 2.0f; // (0, 0) at the screen's centre
    currentSaveData().setShowTips(true);
    struct Case {
        const char* what;
        Vec2        at;
        int32_t     frames; // world time
        bool        drawn;
        Vec2        arrow;  // top-left of the arrow on screen
        bool        flipX, flipY;
    };
    // Without fonts the label is 52 wide (text 0, gap 4, arrow 48) and 48 high.
    const Case cases[] = {
        {"above right", {0, 0}, 0, true, {1030, 430}, true, true},
        {"near the right edge: left", {350, 0}, 0, true, {1542, 430}, false, true},
        {"near the top: below", {0, -190}, 0, true, {1030, 238}, true, false},
        {"bobbing out to 45", {0, 0}, 47, true, {1045, 415}, true, true},
        {"nowhere fits", {2000, 0}, 0, false, {}, false, false},
    };
    for (const Case& c : cases) {
        device().clear();
        Probe p(&world, c.at, 40, 40);
        world.setFrameCount(c.frames);
        p.drawTutorialArrow(*batch(), "", 1.0f, 1.0f);
        batch()->flushPending();
        ASSERT_EQ(!device().draws.empty(), c.drawn) << c.what;
        // An undrawn label has no vertices, so there are no bounds or texture coordinates to
        // check.
        if (!c.drawn) continue;
        const Bounds b = boundsOf(device());
        EXPECT_NEAR(b.left, c.arrow.x, 1.0f) << c.what;
        EXPECT_NEAR(b.top, c.arrow.y, 1.0f) << c.what;
        EXPECT_NEAR(b.right - b.left, 48.0f, 1e-3f) << c.what;
        // The arrow's flips show in its texture coordinates.
        const auto& v = device().draws[0].vertices;
        const TextureRegion* arrow = store()->region("hud_tutorial_arrow");
        // The first vertex carries the region's right or bottom coordinate only when the arrow is
        // flipped on that axis.
        EXPECT_EQ(v[0].u == arrow->uRight, c.flipX) << c.what;
        EXPECT_EQ(v[0].v == arrow->vBottom, c.flipY) << c.what;
    }
    // Same position and frame as the first case, which did draw, so only the setting can keep the
    // label away.
    currentSaveData().setShowTips(false);
    device().clear();
    Probe p(&world, {0, 0}, 40, 40);
    p.drawTutorialArrow(*batch(), "", 1.0f, 1.0f);
    batch()->flushPending();
    EXPECT_TRUE(device().draws.empty());
    // The save data is shared by the tests, so the changed setting must not carry over.
    currentSaveData().setDefaults();
}
