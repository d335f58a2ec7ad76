// The camera's mapping between the world and the virtual screen.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/SpriteBatch.h"
#include "game/level/GameWorld.h"
#include "game/save/SaveData.h"
#include "game/world/Camera.h"
#include "game/world/PropertyMap.h"
#include "game/world/ScreenShake.h"
#include "game/world/Zone.h"

namespace {

const Rect kScreen{0, 0, 1920, 1080};

void expectNear(Vec2 a, Vec2 b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

} // namespace

TEST(Camera, MapsTheViewAroundItsCentreOntoTheScreen)
{
    Camera cam(nullptr, kScreen, Rect());
    cam.reset({1000, 500}, {40, 0}, 2.0f);
    expectNear(cam.viewCentre(), {1040, 500}, "centre");
    const Rect view = cam.viewRect();
    EXPECT_FLOAT_EQ(view.w, 960.0f);
    EXPECT_FLOAT_EQ(view.h, 540.0f);
    expectNear(view.topLeft(), {560, 230}, "view");
    for (Vec2 s : {Vec2(0, 0), Vec2(960, 540), Vec2(1920, 1080), Vec2(300, 900)}) {
        expectNear(cam.worldToScreen(cam.screenToWorld(s)), s, "round trip");
    }
    expectNear(cam.worldToScreen({1040, 500}), {960, 540}, "centre on screen");

    // The override zooms and moves the view for one step.
    cam.overrideOn = true;
    cam.overrideZoom = 2.0f;
    cam.overrideOffset = {10, 0};
    cam.overrideLookWeight = 0.0f;
    EXPECT_FLOAT_EQ(cam.effectiveZoom(), 4.0f);
    expectNear(cam.viewCentre(), {1010, 500}, "override");
    cam.clearOverride();
    EXPECT_FLOAT_EQ(cam.effectiveZoom(), 2.0f);
}

TEST(Camera, BoundsHoldTheViewAndCentreANarrowStage)
{
    Camera cam(nullptr, kScreen, {0, 0, 600, 2000}); // narrower than the 960 view
    cam.reset({5000, 100}, {}, 2.0f);
    expectNear(cam.viewCentre(), {300, 270}, "narrow stage, top edge");
    cam.reset({5000, 5000}, {}, 2.0f);
    expectNear(cam.viewCentre(), {300, 1730}, "bottom edge");
    cam.setHeadroom(true, false);
    cam.reset({300, -500}, {}, 2.0f);
    expectNear(cam.viewCentre(), {300, 190}, "headroom reaches 80 higher");
}

TEST(Camera, ChangingBoundsZoneOrHeadroomKeepsThePictureStill)
{
    Camera cam(nullptr, kScreen, {0, 0, 4000, 2000});
    cam.reset({2000, 1000}, {}, 2.0f);
    const Vec2 before = cam.viewCentre();
    cam.setBounds({2500, 0, 2000, 2000}); // would jump the view to the right
    expectNear(cam.viewCentre(), before, "bounds");
    EXPECT_NE(cam.correction, Vec2());

    GameWorld* none = nullptr;
    PropertyMap snap;
    snap.setBool("snapTop", true);
    snap.setFloat("snapTopOffset", 20.0f);
    CameraZone zone(none, {0, 800, 4000, 1000}, snap);
    const Vec2 held = cam.viewCentre();
    cam.setZone(&zone, true);
    expectNear(cam.viewCentre(), held, "zone with continuity");
    cam.correction = Vec2();
    // Snapped: the view's top at the zone's top less the offset.
    EXPECT_NEAR(cam.viewRect().y, 780.0f, 1e-3f);
    cam.setZone(&zone, true); // the same zone: nothing changes
    EXPECT_EQ(cam.correction, Vec2());
}

TEST(Camera, AppliesZoomShakeAndTranslationToTheBatch)
{
    currentSaveData().setScreenshake(10);
    ScreenShake shake;
    shake.add({1, 0}, {1.0f, 1.0f});
    shake.update(0.1f);
    ASSERT_NE(shake.offset(), Vec2());
    Camera cam(&shake, kScreen, Rect());
    cam.reset({100, 100}, {}, 2.0f);
    expectNear(cam.viewCentre(), Vec2(100, 100) + shake.offset(), "shake offset");

    // Scale, then the shake's turn about the screen's corner, then the view
    // centre moved to the middle of the (unturned) screen.
    SpriteBatch batch(60);
    cam.applyToBatch(batch);
    const float a = shake.angle();
    const Vec2  middle(480.0f, 270.0f); // half the screen in world units
    const Vec2  turned(middle.x * std::cos(a) - middle.y * std::sin(a), middle.x * std::sin(a) + middle.y * std::cos(a));
    expectNear(batch.topTransform().apply(cam.viewCentre()), turned * 2.0f, "centre on screen");

    currentSaveData().setScreenshake(0); // the setting scales the shake away
    expectNear(cam.viewCentre(), {100, 100}, "no shake");
    EXPECT_FLOAT_EQ(shake.angle(), 0.0f);
    currentSaveData().setDefaults();
}
