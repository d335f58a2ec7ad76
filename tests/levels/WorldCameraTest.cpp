// The world's camera driver: the sticky target, zones by priority, headroom,
// bounds changes without jumps, stage-width centring, scrolling stages, and the
// zoom each stage asks for.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "game/level/ObjectFactory.h"
#include "game/player/Player.h"
#include "game/world/Entity.h"
#include "game/world/Zone.h"
#include "tests/levels/LevelFixture.h"

using namespace level_test;

namespace {

// Stage "a" and, far to its right, the next stage (so "a" is never won).
LevelBuilder oneStage(Rect stage, const std::string& type = "basic")
{
    LevelBuilder b;
    b.level().setString("firstStage", "a");
    b.stage("a", stage, type, "b");
    b.stage("b", {stage.right() + 2000, stage.y, 1000, stage.h}, "basic");
    b.solid("basic", "floor", {stage.x - 200, stage.bottom() - 80, stage.w + 400, 80});
    b.entity("player_spawn", {stage.x + 200, stage.bottom() - 120});
    return b;
}

} // namespace

TEST(WorldCamera, AStageNarrowerThanTheViewCentresIt)
{
    StoreScope store;
    // Normal zoom 2.4: the view is 800 x 450 world units.
    LevelBuilder b = oneStage({100, 0, 600, 600});
    b.entity("grunt", {400, 480}); // keeps the stage from clearing (and its exit from widening it)
    World w(b.data);
    w.steps(30);
    const Rect view = w.world.camera().viewRect();
    EXPECT_NEAR(view.w, 800.0f, 0.5f);
    EXPECT_NEAR(view.centre().x, 400.0f, 0.5f);
    EXPECT_GE(view.y, -0.01f);
    EXPECT_LE(view.bottom(), 600.01f);
}

TEST(WorldCamera, TheZoomIsTheStagesFactorTimesTheDisplaysOwn)
{
    StoreScope store;
    struct Case {
        const char* stageZoom;
        float       zoom;
    };
    const Case cases[] = {{"normal", 2.4f}, {"wide", 2.0f}, {"close", 3.0f}, {"huge", 2.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageZoom);
        LevelBuilder b = oneStage({0, 0, 3000, 600});
        b.data.solids.front().setString("stageZoom", c.stageZoom);
        b.entity("grunt", {1500, 480}); // keeps the stage from clearing (and zooming in on the win)
        World w(b.data);
        const Entity* player = w.world.player();
        ASSERT_NE(player, nullptr);
        // The display adds nothing of its own, for the player or for nobody.
        EXPECT_FLOAT_EQ(displayZoomFactor(player), 1.0f);
        EXPECT_FLOAT_EQ(displayZoomFactor(nullptr), 1.0f);
        // So the camera starts at the stage's zoom and keeps following it there.
        EXPECT_FLOAT_EQ(w.world.camera().zoom, c.zoom);
        w.steps(60);
        EXPECT_NEAR(w.world.camera().zoom, c.zoom, 1e-4f);
    }
}

TEST(WorldCamera, BoundsAndZonesNeverMoveThePictureInTheirStep)
{
    StoreScope   store;
    LevelBuilder b = oneStage({0, 0, 3000, 600});
    World        w(b.data);
    w.steps(10);
    Camera&    camera = w.world.camera();
    const Vec2 before = camera.viewCentre();
    camera.setBounds({500, 0, 2000, 600});
    EXPECT_NEAR(camera.viewCentre().x, before.x, 1e-3f);
    EXPECT_NEAR(camera.viewCentre().y, before.y, 1e-3f);
    // The correction then decays at 0.072 per second.
    const Vec2 correction = camera.correction;
    camera.follow(1.0f, camera.position, camera.lookAhead, camera.zoom);
    EXPECT_NEAR(camera.correction.x, correction.x * 0.072f, 0.01f);
}

TEST(WorldCamera, TheHighestPriorityZoneInsideTheStageWins)
{
    StoreScope   store;
    LevelBuilder b = oneStage({0, 0, 2000, 600});
    b.solid("camera_zone", "low", {0, 0, 1000, 600}).setInt("priority", 1);
    b.solid("camera_zone", "high", {0, 0, 600, 600}).setInt("priority", 5);
    b.solid("camera_zone", "tie", {0, 0, 700, 600}).setInt("priority", 5);
    b.solid("camera_zone", "outside", {-100, 0, 2200, 700}).setInt("priority", 9); // not inside the stage
    World w(b.data);
    const CameraZone* zone = w.world.cameraZoneFor(getPlayer(w.world));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->name, "high");
    getPlayer(w.world)->position.x = 900;
    EXPECT_EQ(w.world.cameraZoneFor(getPlayer(w.world))->name, "low");
    getPlayer(w.world)->position.x = 1500;
    EXPECT_EQ(w.world.cameraZoneFor(getPlayer(w.world)), nullptr);
    EXPECT_EQ(w.world.cameraZoneFor(nullptr), nullptr);
}

TEST(WorldCamera, HeadroomComesAboveRow320AndGoesFortyUnitsLower)
{
    StoreScope store;
    World      w(oneStage({0, 0, 2000, 2000}).data);
    w.steps(5);
    Camera&     camera = w.world.camera();
    Entity*     player = getPlayer(w.world);
    const float line   = camera.screenToWorld({0, 320}).y;
    player->position.y = line + player->height / 2.0f + 1.0f; // top just below the line
    w.world.updateHeadroom(player, false);
    EXPECT_FALSE(camera.hasHeadroom());
    player->position.y = line + player->height / 2.0f; // top on the line
    w.world.updateHeadroom(player, false);
    EXPECT_TRUE(camera.hasHeadroom());
    const float limit = camera.headroomLimitY();
    player->position.y = limit + player->height / 2.0f - 1.0f;
    w.world.updateHeadroom(player, false);
    EXPECT_TRUE(camera.hasHeadroom());
    player->position.y = limit + player->height / 2.0f;
    w.world.updateHeadroom(player, false);
    EXPECT_FALSE(camera.hasHeadroom());
}

TEST(WorldCamera, TheTargetStaysWhileThePlayerMovesInsideItsBox)
{
    StoreScope store;
    World      w(oneStage({0, 0, 4000, 600}).data);
    w.steps(5);
    Entity*    player = getPlayer(w.world);
    const Vec2 target = w.world.cameraTarget(player);
    const Rect view   = w.world.camera().viewRect();
    // A step inside the box (15% of the view wide) keeps the x target.
    player->position.x = view.centre().x + 0.05f * view.w;
    EXPECT_EQ(w.world.cameraTarget(player).x, target.x);
    player->position.x = view.centre().x + 0.2f * view.w;
    EXPECT_EQ(w.world.cameraTarget(player).x, player->position.x);
}

TEST(WorldCamera, AScrollWindowOnlyMovesRightAndWaitsForEnemiesAndNoScrollZones)
{
    StoreScope   store;
    LevelBuilder b = oneStage({0, 0, 4000, 600});
    b.data.solids[0].setBool("scrolling", true);
    World w(b.data);
    w.steps(2);
    ASSERT_TRUE(w.world.isScrollingStage());
    const float vw = 1920.0f / 2.4f;
    EXPECT_NEAR(w.world.stageRect().w, vw + 80.0f, 0.01f); // the view and 80 more
    EXPECT_FALSE(w.world.isStageClear(false)); // not scrolled to the end

    Entity* player     = getPlayer(w.world);
    player->position.x = 2000;
    w.steps(1);
    const float left = w.world.stageRect().x;
    EXPECT_NEAR(left, 2000 - 0.3f * vw, 0.5f);
    player->position.x = 1000;
    w.steps(1);
    EXPECT_FLOAT_EQ(w.world.stageRect().x, left); // never back

    // An enemy behind the lead point holds the window.
    PropertyMap grunt;
    grunt.setString("type", "grunt");
    grunt.setInt("x", int32_t(left + 100));
    grunt.setInt("y", 400);
    w.world.entities().add(createEntity(kKindGrunt, w.world, grunt));
    player->position.x = 3000;
    w.steps(1);
    EXPECT_FLOAT_EQ(w.world.stageRect().x, left);

    // A no-scroll zone straddling the window's left edge holds it too.
    LevelBuilder z = oneStage({0, 0, 4000, 600});
    z.data.solids[0].setBool("scrolling", true);
    z.solid("no_scroll_zone", "hold", {1000, 0, 400, 600});
    World zw(z.data);
    zw.steps(2);
    getPlayer(zw.world)->position.x = 900 + 0.3f * vw;
    zw.steps(1);
    EXPECT_NEAR(zw.world.stageRect().x, 900.0f, 0.5f);
    getPlayer(zw.world)->position.x = 1300 + 0.3f * vw; // the window's left edge would be inside the zone
    zw.steps(1);
    EXPECT_NEAR(zw.world.stageRect().x, 900.0f, 0.5f);
    getPlayer(zw.world)->position.x = 3000; // past it: the zone is wholly behind
    zw.steps(1);
    EXPECT_NEAR(zw.world.stageRect().x, 3000 - 0.3f * vw, 0.5f);
}

// 1_4's no-scroll zone holds its walk's scroll while the player comes up to
// the wall and lets it go once the player is at it; where the zone stood
// before (its left edge at the window's last left edge, 1600) it never held.
TEST(WorldCamera, The1_4WalkHoldsItsScrollAtTheWall)
{
    StoreScope store;
    for (const float zoneX : {1400.0f, 1600.0f}) {
        SCOPED_TRACE(zoneX);
        LevelData level = loadLevelData(testing_support::sourceDir() + "/data/levels/1_4.xml");
        // Without the walk's enemies, which hold the window while they are behind the lead.
        level.entities.erase(std::remove_if(level.entities.begin(), level.entities.end(),
                                            [](const PropertyMap& e) {
                                                return (entityKindFromName(e.getString("type", "")) & kCategoryEnemy) != 0;
                                            }),
                             level.entities.end());
        for (PropertyMap& solid : level.solids)
            if (solid.getString("name", "") == "hold_at_wall") solid.setInt("x", int32_t(zoneX));
        World w(level);
        w.steps(2);
        ASSERT_TRUE(w.world.isScrollingStage());
        const float lead = 0.3f * 1920.0f / 2.4f;
        auto        push = [&](float x) {
            getPlayer(w.world)->position.x = x;
            w.steps(1);
            return w.world.stageRect().x;
        };
        EXPECT_NEAR(push(1390.0f + lead), 1390.0f, 0.5f);
        // Coming up to the wall, the window's edge would fall inside the zone.
        EXPECT_NEAR(push(1540.0f + lead), zoneX == 1400.0f ? 1390.0f : 1540.0f, 0.5f);
        // At the wall it lies wholly behind: the window goes on to its end.
        EXPECT_NEAR(push(1620.0f + lead), 1600.0f, 0.5f);
    }
}
