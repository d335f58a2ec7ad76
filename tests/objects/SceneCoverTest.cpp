// What the level's opaque brushes and fills hide is not drawn: the background
// under the ground, a solid's fill under nearer solid art. What is left out
// lies wholly under opaque colour drawn later in the frame, so the picture is
// the same (tests/window_render/SceneCoverWindowTest compares the pixels).

#include "game/level/RunState.h"
#include "tests/objects/SceneFixture.h"

using namespace scene_test;

class SceneCover : public SceneTest {
protected:
    // World 3's background (the measured "hill" on layers 5 and 6, see
    // SceneFixture), placed as BackgroundTest places it.
    void makeWorldWithBackground()
    {
        LevelData data;
        data.properties.setFloat("parallaxOriginX", 0.0f);
        data.properties.setFloat("parallaxBaselineY", 540.0f);
        data.properties.setInt("worldIndex", 2);
        testing::internal::CaptureStderr();
        world = std::make_unique<GameWorld>(data, RunState(), false, nullptr);
        testing::internal::GetCapturedStderr();
        world->setStageRect({-5000.0f, -5000.0f, 20000.0f, 10000.0f});
    }
    std::vector<DrawnQuad> drawn(const std::function<void(SpriteBatch&)>& draw)
    {
        frameVertices(draw);
        return drawnQuads(device());
    }
};

// A solid whose fill covers the screen from y 1000 down (the camera at
// (0, 540) puts world x 0 at screen x 960): the hill's bands from 1032 and
// 1064 go; the band from 1000 stays, as its top is not under the fill.
TEST_F(SceneCover, TheBackgroundLeavesOutWhatTheGroundHides)
{
    makeWorldWithBackground();
    lookAt({0.0f, 540.0f});
    auto background = [this](SpriteBatch& b) { world->renderBackground(b); };
    const std::vector<DrawnQuad> open = drawn(background);
    SolidBasic* ground = basic(Rect(-1000.0f, 1000.0f, 2000.0f, 200.0f));
    const std::vector<DrawnQuad> covered = drawn(background);

    const DrawnQuad solidBand{Rect(200, 1064, 512, 32), false}, lowBand{Rect(200, 1032, 512, 32), true};
    const DrawnQuad highBand{Rect(200, 1000, 512, 32), true};
    for (const DrawnQuad& q : {solidBand, lowBand, highBand}) EXPECT_TRUE(has(open, q));
    EXPECT_FALSE(has(covered, solidBand));
    EXPECT_FALSE(has(covered, lowBand));
    EXPECT_TRUE(has(covered, highBand));
    size_t left = 0;
    for (const DrawnQuad& q : open) {
        if (has(covered, q)) continue;
        ++left;
        EXPECT_GE(q.rect.y, 1000.0f) << "a quad left out above the ground";
    }
    EXPECT_GE(left, 3u) << "layer 5's lower bands too";

    // The fill that hides them is drawn over them later, unblended.
    const std::vector<DrawnQuad> level = drawn([this](SpriteBatch& b) { world->render(b); });
    EXPECT_TRUE(has(level, {Rect(-1000, 1000, 2000, 200), false}));

    // Turned off, or without a fill that is opaque, everything is drawn.
    world->setCullHidden(false);
    EXPECT_EQ(drawn(background), open);
    world->setCullHidden(true);
    ground->enabled = false; // drawn see-through
    EXPECT_EQ(drawn(background), open);
}

// In world units here (the camera at (960, 540)). "slab" is solid in every
// texel it reads (16 x 8 units); "tile" was never measured.
TEST_F(SceneCover, FillsUnderNearerSolidArtAreNotDrawnAndSolidArtDoesNotBlend)
{
    Brush* front = brush({100.0f, 100.0f}, kTextureBrushLayer, "slab");
    Brush* back = brush({300.0f, 100.0f}, "bg0", "slab");
    Brush* faded = brush({500.0f, 100.0f}, kTextureBrushLayer, "slab");
    faded->tint.a = 128;
    Brush* unmeasured = brush({700.0f, 100.0f}, kTextureBrushLayer, "tile");
    ASSERT_TRUE(front->opaque());
    ASSERT_FALSE(faded->opaque());
    ASSERT_FALSE(unmeasured->opaque());

    const Rect underFront(102, 101, 10, 6), pastFront(110, 101, 10, 6), underBack(302, 101, 10, 6);
    const Rect underFaded(502, 101, 10, 6);
    for (const Rect& r : {underFront, pastFront, underBack, underFaded}) basic(r);
    const std::vector<DrawnQuad> level = drawn([this](SpriteBatch& b) { world->render(b); });

    struct Case {
        const char* what;
        DrawnQuad   quad;
        bool        drawn;
    };
    const Case cases[] = {
        {"the texture layer's solid brush, unblended", {front->rect, false}, true},
        {"a back layer's solid brush, unblended", {back->rect, false}, true},
        {"a brush under a see-through tint blends", {faded->rect, true}, true},
        {"a brush of unmeasured art blends", {unmeasured->rect, true}, true},
        {"a fill under the texture layer's brush", {underFront, false}, false},
        {"a fill reaching past the brush, unblended", {pastFront, false}, true},
        {"a fill drawn before the back layer's brush", {underBack, false}, false},
        {"a fill under the see-through brush", {underFaded, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(has(level, c.quad), c.drawn);
    }
}
