// The parallax background: layout names by world, scrolling by layer with the
// level's origin and baseline, the wrap into [0, W), the clouds' drift, a
// region drawn at most once (in place or one wrap width right), missing
// layouts, and the tilted sky.

#include <cmath>

#include "engine/core/MathUtil.h"
#include "game/objects/Background.h"
#include "tests/objects/SceneFixture.h"

using namespace scene_test;

namespace {

// A level with these parallax settings applied to the world (no objects).
void applyParallax(GameWorld& world, float originX, float baselineY, int32_t worldIndex)
{
    LevelData data;
    data.properties.setFloat("parallaxOriginX", originX);
    data.properties.setFloat("parallaxBaselineY", baselineY);
    data.properties.setInt("worldIndex", worldIndex);
    applyLevelData(world, data);
}

// The x extents of the quads of a frame (one per drawn region).
std::vector<std::pair<float, float>> quadSpans(const std::vector<BatchVertex>& v)
{
    std::vector<std::pair<float, float>> spans;
    for (size_t i = 0; i + 6 <= v.size(); i += 6) {
        float lo = v[i].x, hi = v[i].x;
        for (size_t k = i; k < i + 6; ++k) lo = std::min(lo, v[k].x), hi = std::max(hi, v[k].x);
        spans.emplace_back(lo, hi);
    }
    return spans;
}

} // namespace

class BackgroundTest : public SceneTest {
protected:
    Background make(int32_t worldIndex = 0, float originX = 0.0f, float baselineY = 0.0f)
    {
        applyParallax(*world, originX, baselineY, worldIndex);
        return Background(*world, world->levelData());
    }
};

TEST_F(BackgroundTest, LayersTakeTheLayoutsOfTheirWorldWithTheirDrops)
{
    const char* suffixes[] = {"Stars", "Clouds_0", "Clouds_1", "0", "1", "2", "3"};
    for (int32_t i = 0; i < kParallaxLayerCount; ++i)
        EXPECT_EQ(Background::layoutName(0, i), std::string("World_1_Parallax_") + suffixes[i]);
    EXPECT_EQ(Background::layoutName(1, 1), "World_2_Parallax_Clouds_0");

    const Background first = make(0);
    for (int32_t i = 0; i < kParallaxLayerCount; ++i) ASSERT_EQ(first.layer(i).regions.size(), 1u) << i;
    EXPECT_EQ(first.layer(0).regions[0].centre, Vec2(960.0f, 100.0f)) << "the file's y axis points up";
    const float drops[] = {0.0f, 0.0f, 0.0f, 0.0f, 20.0f, 40.0f, 20.0f};
    for (int32_t i = 0; i < kParallaxLayerCount; ++i) EXPECT_EQ(first.layer(i).offset, Vec2(0.0f, drops[i])) << i;

    // World 2 has only its stars: the other layers are empty and draw nothing.
    const Background second = make(1);
    EXPECT_EQ(second.layer(0).regions.size(), 1u);
    for (int32_t i = 1; i < kParallaxLayerCount; ++i) EXPECT_TRUE(second.layer(i).regions.empty()) << i;
    lookAt({100.0f, 0.0f});
    EXPECT_EQ(frameVertices([&](SpriteBatch& b) { for (int32_t i = 1; i < 7; ++i) second.drawLayer(b, i); }).size(), 0u);
}

TEST_F(BackgroundTest, LayersScrollByTheirFactorsAndWrap)
{
    const Background bg = make(0, 0.0f, 560.0f);
    lookAt({1000.0f, 560.0f});
    // Sideways: layer 6 by -(640 mod 3840), layer 4 by -40; layers 0 to 3 stay.
    EXPECT_FLOAT_EQ(bg.layerScroll(6).x, -640.0f);
    EXPECT_FLOAT_EQ(bg.layerScroll(5).x, -160.0f);
    EXPECT_FLOAT_EQ(bg.layerScroll(4).x, -40.0f);
    for (int32_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(bg.layerScroll(i).x, 0.0f) << i;
    // At the baseline every layer sits at its offset; 100 lower, the stars
    // come down 16 and the nearest layer stays.
    for (int32_t i = 0; i < kParallaxLayerCount; ++i) EXPECT_FLOAT_EQ(bg.layerScroll(i).y, bg.layer(i).offset.y) << i;
    lookAt({1000.0f, 660.0f});
    EXPECT_FLOAT_EQ(bg.layerScroll(0).y, 16.0f);
    EXPECT_FLOAT_EQ(bg.layerScroll(6).y, 20.0f);

    // Left of the origin the position still wraps into [0, W).
    lookAt({-1000.0f, 560.0f});
    EXPECT_FLOAT_EQ(bg.layerScroll(6).x, -(3840.0f - 640.0f));
    EXPECT_FLOAT_EQ(bg.layerScroll(4).x, -(2880.0f - 40.0f));

    // The level's origin shifts every layer alike, the factor-0 ones too.
    const Background shifted = make(0, 100.0f, 560.0f);
    lookAt({1000.0f, 560.0f});
    EXPECT_FLOAT_EQ(shifted.layerScroll(6).x, -740.0f);
    EXPECT_FLOAT_EQ(shifted.layerScroll(0).x, -100.0f);
}

TEST_F(BackgroundTest, CloudsDriftWithTheClockTheirLayoutOffsetsGiveWay)
{
    Background bg = make(0);
    for (int i = 0; i < 600; ++i) bg.update(kStep);
    EXPECT_NEAR(bg.clock(), 10.0f, 1e-3f);
    EXPECT_NEAR(bg.layer(1).offset.x, 40.0f, 1e-2f);
    EXPECT_NEAR(bg.layer(1).offset.y, 12.0f * std::sin(5.0f), 1e-3f);
    EXPECT_NEAR(bg.layer(2).offset.x, 80.0f, 1e-2f);
    EXPECT_NEAR(bg.layer(2).offset.y, -8.0f * std::sin(6.0f), 1e-3f);
    EXPECT_EQ(bg.layer(4).offset, Vec2(0.0f, 20.0f)) << "only the clouds move";
}

TEST_F(BackgroundTest, ARegionIsDrawnInPlaceOrOneWrapWidthRightNeverTwice)
{
    const Background bg = make(0);
    // Scroll x -3000 on layer 6: the region 200 wide at 500 lies at -2600..-2400
    // and comes back centred at 1340.
    lookAt({3000.0f / 0.64f, 0.0f});
    ASSERT_NEAR(bg.layerScroll(6).x, -3000.0f, 0.01f);
    auto spans = quadSpans(frameVertices([&](SpriteBatch& b) { bg.drawLayer(b, 6); }));
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].first, 1240.0f, 0.01f);
    EXPECT_NEAR(spans[0].second, 1440.0f, 0.01f);

    // In place (scroll -400: 0..200 on screen): drawn once, there.
    lookAt({400.0f / 0.64f, 0.0f});
    spans = quadSpans(frameVertices([&](SpriteBatch& b) { bg.drawLayer(b, 6); }));
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].first, 0.0f, 0.01f);

    // Neither place meets the screen: not drawn (scroll -1500: -1100 and 2740).
    lookAt({1500.0f / 0.64f, 0.0f});
    EXPECT_TRUE(frameVertices([&](SpriteBatch& b) { bg.drawLayer(b, 6); }).empty());
}

TEST_F(BackgroundTest, TheSkyIsATiltedGradientOverItsLastColour)
{
    for (const bool bySpans : {false, true}) {
        SCOPED_TRACE(bySpans ? "by spans" : "whole");
        Background bg = make(0);
        bg.setDrawBySpans(bySpans);
        device().clear();
        const std::vector<BatchVertex> all = frameVertices([&](SpriteBatch& b) { bg.drawSky(b); });
        const Palette& palette = store()->worldPalette(0);
        auto sameColour = [](const BatchVertex& v, const Colour& c) {
            return std::fabs(v.r - c.r / 255.0f) < 1e-3f && std::fabs(v.g - c.g / 255.0f) < 1e-3f &&
                   std::fabs(v.b - c.b / 255.0f) < 1e-3f;
        };
        const Colour sky0 = palette.colour("sky", 0), sky1 = palette.colour("sky", 1), sky2 = palette.colour("sky", 2);
        ASSERT_EQ(sky2.a, 255);
        // Whole: the last colour over the screen, then the bands. By spans the
        // last colour is a clear of the window and the bands are drawn alone,
        // unblended.
        std::vector<BatchVertex> v = all;
        if (bySpans) {
            ASSERT_EQ(device().clears.size(), 1u);
            EXPECT_EQ(device().clears[0].colour, sky2);
            EXPECT_EQ(device().clears[0].drawsBefore, 0u);
            for (const auto& d : device().draws) EXPECT_EQ(d.call.blendMode, BlendMode::None);
            ASSERT_EQ(all.size(), 6u * 2u) << "two bands";
            v.insert(v.begin(), 6, BatchVertex());
        } else {
            EXPECT_TRUE(device().clears.empty());
            ASSERT_EQ(all.size(), 6u * 3u) << "the ground and two bands";
            for (int i = 0; i < 6; ++i) EXPECT_TRUE(sameColour(v[size_t(i)], sky2));
        }
    // Each band's top edge runs at 20 degrees through a point on the line
    // from the screen's top-right corner along 110 degrees: the first at the
    // corner in sky0 down to sky1, the second 400 units further from sky1.
    const float a = toRadians(110.0f);
    for (int band = 0; band < 2; ++band) {
        SCOPED_TRACE(band);
        const BatchVertex& topLeft = v[size_t(6 + 6 * band)];
        const BatchVertex& topRight = v[size_t(7 + 6 * band)];
        const BatchVertex& bottomRight = v[size_t(8 + 6 * band)];
        EXPECT_NEAR(std::atan2(topRight.y - topLeft.y, topRight.x - topLeft.x), toRadians(20.0f), 1e-4f);
        const Vec2 pivot = Vec2(1920.0f, 0.0f) + Vec2(std::cos(a), std::sin(a)) * (400.0f * float(band));
        const Vec2 along = Vec2(topRight.x - topLeft.x, topRight.y - topLeft.y).normalized();
        const Vec2 rel(pivot.x - topLeft.x, pivot.y - topLeft.y);
        EXPECT_NEAR(rel.x * along.y - rel.y * along.x, 0.0f, 0.05f) << "the pivot lies on the top edge";
        EXPECT_TRUE(sameColour(topLeft, band == 0 ? sky0 : sky1));
        EXPECT_TRUE(sameColour(bottomRight, band == 0 ? sky1 : sky2));
    }
    }
}

// World 3's "hill" has a coverage (see SceneFixture): of its top band only the
// last column (next to the half see-through texels) shows, its partial bands
// blend, its solid bottom band does not. Layer 6 lies at 200..712 x 968..1096
// on the screen, 16 units a texel across and 4 down (32 a band).
TEST_F(BackgroundTest, AMeasuredPieceDrawsItsShownColumnsAndItsSolidBandUnblended)
{
    const Background bg = make(2, 0.0f, 540.0f);
    lookAt({0.0f, 540.0f});
    device().clear();
    bg.drawLayer(*batch(), 6);
    batch()->flushPending();
    const std::vector<DrawnQuad> quads = drawnQuads(device());
    const std::vector<DrawnQuad> expected = {
        {Rect(200, 1064, 512, 32), false}, // the solid band, first
        {Rect(696, 968, 16, 32), true},    // the top band's one partial column
        {Rect(200, 1000, 512, 32), true},
        {Rect(200, 1032, 512, 32), true},
    };
    EXPECT_EQ(quads, expected);
    EXPECT_EQ(batch()->blendMode(), BlendMode::Alpha) << "the batch blends again after the layer";
}

// Drawn whole, the same piece is one blended quad; the layer's coverage changes
// which pixels are filled, not the picture (the window test compares pixels).
TEST_F(BackgroundTest, WithoutSpansAPieceIsOneBlendedQuad)
{
    Background bg = make(2, 0.0f, 540.0f);
    bg.setDrawBySpans(false);
    lookAt({0.0f, 540.0f});
    device().clear();
    bg.drawLayer(*batch(), 6);
    batch()->flushPending();
    const std::vector<DrawnQuad> expected = {{Rect(200, 968, 512, 128), true}};
    EXPECT_EQ(drawnQuads(device()), expected);
}

// Layer 6's solid row reaches below the screen, so nothing behind it from its
// top (1064) down shows: layer 5's third row (400..528 x 1064..1096) is left
// out of the whole frame.
TEST_F(BackgroundTest, WhatANearerSolidRowHidesIsLeftOut)
{
    const Background bg = make(2, 0.0f, 540.0f);
    lookAt({0.0f, 540.0f});
    device().clear();
    bg.drawLayer(*batch(), 5);
    batch()->flushPending();
    const std::vector<DrawnQuad> alone = drawnQuads(device());
    EXPECT_TRUE(has(alone, {Rect(400, 1064, 128, 32), true}));

    device().clear();
    bg.draw(*batch());
    batch()->flushPending();
    const std::vector<DrawnQuad> frame = drawnQuads(device());
    EXPECT_FALSE(has(frame, {Rect(400, 1064, 128, 32), true}));
    EXPECT_TRUE(has(frame, {Rect(400, 1032, 128, 32), true}));
    EXPECT_TRUE(has(frame, {Rect(200, 1064, 512, 32), false}));
}
