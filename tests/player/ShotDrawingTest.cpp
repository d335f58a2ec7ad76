// What the shots, beams and the reticle put into the batch, with the sample
// data's sprites: extents, sprites and alpha as they grow, pulse and fade.

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/core/MathUtil.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/player/EnemyBullet.h"
#include "game/player/Laserbeam.h"
#include "game/player/PlayerBullet.h"
#include "tests/player/PlayerFixture.h"
#include "tests/support/SampleStore.h"

namespace player_test {
namespace {

// Draws shots, beams and the reticle into the sample store's batch and checks the pending vertices
// instead of pixels. take() reduces them to a bounding box, a u range, an alpha and a count, then
// flushes, so each draw is measured alone if a take() follows it. inside() uses the u range to
// tell which sprite was drawn. The bounds start inverted, so the first vertex sets them all; with
// no vertices they mean nothing and only the count can be used.
struct Extent {
    float   left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    float   uMin = 1e9f, uMax = -1e9f;
    uint8_t alpha = 0;
    int     vertices = 0;
};

class ShotDrawing : public PlayerTest {
protected:
    void TearDown() override { world.entities().clear(); } // before the store and its rigs go

    // The pending vertices, then cleared.
    Extent take()
    {
        Extent e;
        e.vertices = int(batch->vertexCount());
        for (int i = 0; i < e.vertices; ++i) {
            const BatchVertex* v = batch->vertexAt(i);
            e.left = std::min(e.left, v->x);
            e.right = std::max(e.right, v->x);
            e.top = std::min(e.top, v->y);
            e.bottom = std::max(e.bottom, v->y);
            e.uMin = std::min(e.uMin, v->u);
            e.uMax = std::max(e.uMax, v->u);
            // Each vertex overwrites the last, so this is the final vertex's alpha. Rounding gets
            // back the byte from its float form.
            e.alpha = uint8_t(std::lround(v->a * 255.0f));
        }
        // Must come after the loop, which reads the vertices while they are pending.
        batch->flushPending();
        return e;
    }
    bool inside(const Extent& e, const char* region)
    {
        const TextureRegion* r = store->region(region);
        // Only u is compared, with a little slack for float error. An unknown region gives false,
        // so a missing sprite fails the check.
        return r && e.uMin >= r->uLeft - 1e-5f && e.uMax <= r->uRight + 1e-5f;
    }

    testing_support::SampleStore sample;
    // Declared after the sample store because this and the next member are initialized from it.
    SpriteBatch*                 batch = &sample.batch();
    AssetStore*                  store = &sample.store();
};

// Names the code builds at run time are in the sample data.
TEST_F(ShotDrawing, EveryRegionTheShotsAskForExists)
{
    // Heat picks the number in the name and length the variant: 0.5 at 128 units gives
    // playerbullet1, 0.9 at 40 units gives playerbullet2_sm.
    for (float heat : {0.0f, 0.5f, 1.0f})
        for (float length : {24.0f, 128.0f}) EXPECT_TRUE(store->hasRegion(playerBulletRegionName(heat, length)));
    const std::vector<TextureRegion>* flames = store->regionSequence("enemybullet_flame_");
    ASSERT_NE(flames, nullptr);
    EXPECT_EQ(flames->size(), 4u);
    for (const char* name : {"enemybullet0", "enemybullet1", "enemybullet2", "enemybullet_short", "enemybullet_big",
                             "laserbeam_player_alert", "laserbeam_player_attack", "laserbeam_enemy_alert",
                             "laserbeam_enemy_attack", "hud_target", "hud_lockon"})
        EXPECT_TRUE(store->hasRegion(name)) << name;
    for (const char* name : {"hud_reticle", "player_mask_low_energy", "player_mask_dash", "hud_bullet_green",
                             "hud_bullet_yellow", "hud_bullet_red"})
        EXPECT_TRUE(store->palette().hasColour(name)) << name;
    EXPECT_LT(store->palette().colour("player_mask_dash").a, 255) << "tints carry alpha";
    EXPECT_LT(store->palette().colour("player_mask_low_energy").a, 255);
}

TEST_F(ShotDrawing, BeamShootsOutWidensPulsesAndFades)
{
    struct Case {
        const char*    name;
        LaserbeamState state;
        bool           playerSide;
        float          grow, fade, time;
        float          length, width, alpha;
        const char*    region;
    };
    const float s45 = std::sin(kHalfPi * 0.5f);
    // A beam of width 100 is drawn 125 wide. At grow 0.1 its length is already at sin 45, about
    // 707 of 1000, but its width only at sin 11.25, about 24. The pulse adds 15 percent a sixth of
    // a second in. While fading, alpha reaches 0 before the width does, and the alert sprite is
    // used again.
    const Case cases[] = {
        {"alert early", LaserbeamState::Alert, false, 0.1f, 0.0f, 0.0f, 1000.0f * s45,
         125.0f * std::sin(kHalfPi * 0.125f), 0.1f, "laserbeam_enemy_alert"},
        {"attack pulse", LaserbeamState::Attack, false, 1.0f, 0.0f, 1.0f / 6.0f, 1000.0f, 125.0f * 1.15f, 1.0f,
         "laserbeam_enemy_attack"},
        {"super beam", LaserbeamState::Attack, true, 1.0f, 0.0f, 0.0f, 1000.0f, 125.0f, 1.0f,
         "laserbeam_player_attack"},
        {"fading", LaserbeamState::Fade, false, 1.0f, 0.5f, 0.0f, 1000.0f, 62.5f, 0.25f, "laserbeam_enemy_alert"},
        {"faded out", LaserbeamState::Fade, false, 1.0f, 0.9f, 0.0f, 1000.0f, 12.5f, 0.0f, "laserbeam_enemy_alert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawLaserbeam(*batch, Vec2(100.0f, 200.0f), 1000.0f, Vec2(1.0f, 0.0f), 100.0f, int32_t(c.state), c.playerSide,
                      c.grow, c.fade, c.time);
        const Extent e = take();
        ASSERT_GT(e.vertices, 0);
        // The near end stays at the start point in every state; only the far end moves as the beam
        // grows.
        EXPECT_NEAR(e.left, 100.0f, 0.01f);
        EXPECT_NEAR(e.right - e.left, c.length, 0.05f);
        EXPECT_NEAR(e.bottom - e.top, c.width, 0.05f);
        EXPECT_NEAR((e.top + e.bottom) / 2.0f, 200.0f, 0.01f);
        // The cast cuts off the fraction, so an alpha of 0.25 is expected as 63, not 64.
        EXPECT_EQ(e.alpha, uint8_t(255.0f * c.alpha));
        EXPECT_TRUE(inside(e, c.region));
    }
    drawLaserbeam(*batch, Vec2(), 1000.0f, Vec2(1.0f, 0.0f), 100.0f, int32_t(LaserbeamState::Off), false, 1.0f, 0.0f,
                  0.0f);
    EXPECT_EQ(take().vertices, 0) << "an off beam draws nothing";
}

TEST_F(ShotDrawing, PlayerShotStreakEndsSixteenAheadInItsHeatColour)
{
    drawPlayerBulletSprite(*batch, Vec2(100.0f, 50.0f), 0.0f, vec2One, 128.0f, 0.5f, 1.0f);
    Extent e = take();
    // The tip is 16 ahead of the position, at 116, and the streak's 128 units reach back from
    // there to -12.
    EXPECT_NEAR(e.left, 100.0f + 16.0f - 128.0f, 0.01f);
    EXPECT_NEAR(e.right, 116.0f, 0.01f);
    EXPECT_NEAR(e.bottom - e.top, 24.0f, 0.01f);
    EXPECT_TRUE(inside(e, "playerbullet1"));

    // Pointing down: the streak turns with it.
    drawPlayerBulletSprite(*batch, Vec2(100.0f, 50.0f), kHalfPi, vec2One, 40.0f, 0.9f, 0.5f);
    e = take();
    // Turned to point down, the tip is at 50 + 16 = 66 and the tail 40 units above it, at 26.
    EXPECT_NEAR(e.bottom, 66.0f, 0.01f);
    EXPECT_NEAR(e.top, 26.0f, 0.01f);
    EXPECT_TRUE(inside(e, "playerbullet2_sm"));
    EXPECT_EQ(e.alpha, 127);

    EXPECT_EQ(playerBulletHudColour(0.5f).r, store->palette().colour("hud_bullet_yellow").r);
    EXPECT_EQ(playerBulletHitColour(0.9f).g, store->palette().colour("fx_playerBullet_hit", 2).g);
}

TEST_F(ShotDrawing, EnemyShotsDrawByKindAfterPoppingIn)
{
    struct Case {
        BulletDef   def;
        int         quads;
        const char* region;
    };
    BulletDef flame = kEnemyBulletFlame;
    // Set on a copy, giving the flame a known full range: with all 100 left it shows frame 0, with
    // 1 left frame 3.
    flame.range = 100.0f;
    const Case cases[] = {
        {kEnemyBulletDefault, 3, "enemybullet0"}, {kEnemyBulletShort, 1, "enemybullet_short"},
        {kEnemyBulletBig, 1, "enemybullet_big"},  {flame, 1, "enemybullet_flame_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        // Never added to the world; it is drawn by calling render() directly, so no step changes
        // its age between the two draws.
        EnemyBullet shot(&world, Vec2(500.0f, 300.0f), Vec2(1.0f, 0.0f), c.def);
        shot.render(*batch);
        const Extent newborn = take();
        if (c.def.kind != int32_t(EnemyBulletKind::Flame)) {
            EXPECT_NEAR(newborn.right - newborn.left, 0.0f, 1e-3f) << "newborn shots pop in from nothing";
        }
        // Old enough for the popping in to be over, so the sprite has its full size.
        shot.age = 1.0f;
        shot.render(*batch);
        const Extent e = take();
        // A quad is two triangles, six vertices, so the default shot's three quads make 18.
        EXPECT_EQ(e.vertices, 6 * c.quads);
        const float centreX = (e.left + e.right) / 2.0f;
        if (c.def.kind != int32_t(EnemyBulletKind::Orb)) {
            EXPECT_NEAR(centreX, 500.0f, 0.5f);
        }
        EXPECT_LT(e.right - e.left, 60.0f) << "a quarter of the sprite";
    }
    // A flame runs through its frames as its range is used.
    EnemyBullet burning(&world, Vec2(), Vec2(1.0f, 0.0f), flame);
    burning.range = 1.0f;
    burning.render(*batch);
    EXPECT_TRUE(inside(take(), "enemybullet_flame_3"));
}

TEST_F(ShotDrawing, ReticleDrawsFourCornersAndFourMoreWhileShooting)
{
    spawnPlayer();
    // Fully faded in. The last draw below sets this to 0 while the player is still shooting, which
    // shows that the fade hides all eight corners.
    player->lockFade = 1.0f;
    // Position and trail are given the same point, so no lag between them affects what is drawn.
    player->reticlePos = player->reticleTrail = Vec2(300.0f, -36.0f);
    player->reticleSize = 40.0f;
    player->drawHudOverlay(*batch);
    Extent e = take();
    EXPECT_EQ(e.vertices, 4 * 6);
    EXPECT_TRUE(inside(e, "hud_target"));
    player->state = PlayerState::Shoot;
    player->drawHudOverlay(*batch);
    EXPECT_EQ(take().vertices, 8 * 6);
    player->lockFade = 0.0f;
    player->drawHudOverlay(*batch);
    EXPECT_EQ(take().vertices, 0);
}

} // namespace
} // namespace player_test
