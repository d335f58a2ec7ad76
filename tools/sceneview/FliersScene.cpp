// "air": the five flying kinds with the player, over a floor with fly zones
// around a floating wall: the driller charges over the player with its warning
// line to the floor, the blaster drone charges its shot, the dash drone rams
// armed, the tutorial follow drone cruises under its "SHOOT" arrow and a rocket
// flies right. Prints "<kind> <x> <y> <w> <h>" (each flier's box, the rocket's
// while it flies) and "arrow <x> <y>" (the follow drone's top right corner).

#include "engine/assets/AssetStore.h"
#include "game/enemies/BlasterDroneEnemy.h"
#include "game/enemies/DashDroneEnemy.h"
#include "game/enemies/DrillerEnemy.h"
#include "game/enemies/FollowDroneEnemy.h"
#include "game/enemies/RocketEnemy.h"
#include "game/level/GameWorld.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/world/NavGraph.h"
#include "game/world/Zone.h"
#include "tools/sceneview/ViewScene.h"

namespace {

// The script, in steps.
constexpr int kDrillerCharges = 60; // 30 frames of charge over the freeze
constexpr int kDroneCharges = 40;   // 45 frames of charge over the freeze
constexpr int kDashStart = 30;      // the dash drone's ram: charge 45, attack from 75
constexpr int kFreezeStep = 80;
const Rect    kWall{260.0f, 120.0f, 40.0f, 280.0f}; // floating, up from the floor's gap
const Rect    kZones[] = {{-650.0f, -100.0f, 910.0f, 420.0f}, {300.0f, -100.0f, 350.0f, 420.0f},
                          {260.0f, -100.0f, 40.0f, 180.0f}};

// The view is 1200 x 675 world units.
const SceneFrame kFrame{5, {-700.0f, -250.0f, 1400.0f, 750.0f}, {0.0f, 150.0f}, 1.6f, -180.0f, kFreezeStep};

class FliersScene : public ViewScene {
public:
    FliersScene() : ViewScene(kFrame) {}

protected:
    void buildLevel() override
    {
        theAssetStore->selectFontsForLanguageCode("en"); // the arrow's prompt
        currentSaveData().setShowTips(true);
        addSolid(kWall);
        for (const Rect& z : kZones) world().addSolid(std::make_unique<FlyZone>(&world(), z));
        world().navGraph().build();
    }

    void buildCast() override
    {
        driller_ = static_cast<DrillerEnemy*>(addWaiting(createDrillerEnemy(&world(), {-180.0f, 180.0f})));
        blasterDrone_ =
            static_cast<BlasterDroneEnemy*>(addWaiting(createBlasterDroneEnemy(&world(), {150.0f, 80.0f})));
        dashDrone_ = static_cast<DashDroneEnemy*>(addWaiting(createDashDroneEnemy(&world(), {-520.0f, 100.0f})));
        followDrone_ =
            static_cast<FollowDroneEnemy*>(addWaiting(createFollowDroneEnemy(&world(), {450.0f, 40.0f}, true)));
        rocket_ = static_cast<RocketEnemy*>(
            addWaiting(createRocketEnemy(&world(), {-560.0f, 300.0f}, {1.0f, 0.0f})));
        rocket_->clearActions(); // it flies from the start
        followDrone_->clearActions();
        followDrone_->flightDirection = {-1.0f, 0.0f};
        followDrone_->pushNew<EnemyActionFollowDroneScout>(kLongWait, Vec2(-1.0f, 0.0f));
    }

    void onStep(int step) override
    {
        if (step == kDrillerCharges) {
            driller_->clearActions();
            driller_->pushNew<EnemyActionDrillerCharge>();
            driller_->pushNew<EnemyActionDrillerDrill>();
        }
        if (step == kDroneCharges) {
            const Vec2 aim = blasterDrone_->directionTo(player().position);
            blasterDrone_->clearActions();
            blasterDrone_->pushNew<EnemyActionBlasterDroneCharge>(aim);
            blasterDrone_->pushNew<EnemyActionBlasterDroneShoot>(aim);
        }
        if (step == kDashStart) {
            const Vec2 aim = dashDrone_->directionTo(player().position);
            dashDrone_->clearActions();
            dashDrone_->pushNew<EnemyActionDashDroneCharge>(aim);
            dashDrone_->pushNew<EnemyActionDashDroneAttack>(aim);
        }
    }

    void printPlaces() override
    {
        printBox("driller", driller_->collisionBox());
        printBox("blaster_drone", blasterDrone_->collisionBox());
        printBox("dash_drone", dashDrone_->collisionBox());
        printBox("follow_drone", followDrone_->collisionBox());
        if (!rocket_->isRemoved()) printBox("rocket", rocket_->collisionBox());
        const Rect f = followDrone_->collisionBox();
        printPoint("arrow", {f.right(), f.y});
    }

private:
    DrillerEnemy*      driller_ = nullptr;
    BlasterDroneEnemy* blasterDrone_ = nullptr;
    DashDroneEnemy*    dashDrone_ = nullptr;
    FollowDroneEnemy*  followDrone_ = nullptr;
    RocketEnemy*       rocket_ = nullptr;
};

} // namespace

std::unique_ptr<ViewScene> makeFliersScene() { return std::make_unique<FliersScene>(); }
