// airview: the five flying kinds with the player on a small level with fly
// zones around a floating wall, in a fullscreen window, stepped at 60 Hz
// through a scripted moment: the driller charges over the player with its
// warning line to the floor, the blaster drone charges its shot, the dash drone
// rams armed, the tutorial follow drone cruises under its "SHOOT" arrow and a rocket
// flies right. At step kFreezeStep the world stops (the window keeps drawing
// it) and the view prints, in virtual-screen units, "<kind> <x> <y> <w> <h>"
// (each flier's box), "arrow <x> <y>" (the follow drone's top right corner)
// and "frozen", for the window test. Closes with the window.

#include <cstdio>
#include <memory>

#include "engine/app/FenwoldApp.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Constants.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteBatch.h"
#include "game/enemies/BlasterDroneEnemy.h"
#include "game/enemies/DashDroneEnemy.h"
#include "game/enemies/DrillerEnemy.h"
#include "game/enemies/FollowDroneEnemy.h"
#include "game/enemies/RocketEnemy.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/world/GameWorld.h"
#include "game/world/NavGraph.h"
#include "game/world/Solid.h"
#include "game/world/Zone.h"

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr float kZoom = 1.6f; // screen units per world unit: the view is 1200 x 675
constexpr Vec2  kViewCentre{0.0f, 150.0f};
constexpr float kFloorY = 400.0f;
const Rect      kStage{-700.0f, -250.0f, 1400.0f, 750.0f};
const Rect      kWall{260.0f, 120.0f, 40.0f, 280.0f}; // floating, up from the floor's gap
const Rect      kZones[] = {{-650.0f, -100.0f, 910.0f, 420.0f}, {300.0f, -100.0f, 350.0f, 420.0f},
                            {260.0f, -100.0f, 40.0f, 180.0f}};
const Colour    kBackground{24, 26, 40, 255};
// The script, in steps.
constexpr int kDrillerCharges = 60; // 30 frames of charge over the freeze
constexpr int kDroneCharges = 40;   // 45 frames of charge over the freeze
constexpr int kDashStart = 30;      // the dash drone's ram: charge 45, attack from 75
constexpr int kFreezeStep = 80;

class AirViewApp : public FenwoldApp {
public:
    AirViewApp() : FenwoldApp(AppConfig()) {}

protected:
    void createWindow() override { setVideoMode(0, 0, true); }

    void init() override
    {
        seedRandomWith(5);
        theAssetStore = new AssetStore();
        theAssetStore->loadAll();
        theAssetStore->handOverDefaultShader(batch());
        theAssetStore->selectFontsForLanguageCode("en"); // the arrow's prompt
        currentSaveData().setShowTips(true);
        world_ = std::make_unique<GameWorld>();
        world_->setStageRect(kStage);
        world_->setState(kStateActive);
        world_->setInputSource([] { return GameInput(); }); // the player stands still
        addSolid({-700.0f, kFloorY, 1400.0f, 60.0f});
        addSolid(kWall);
        for (const Rect& z : kZones) world_->addSolid(std::make_unique<FlyZone>(world_.get(), z));
        world_->navGraph().build();
        world_->camera() = Camera(&world_->shake(), {0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, Rect());
        world_->camera().reset(kViewCentre, {}, kZoom);

        player_ = new Player(world_.get(), {-180.0f, kFloorY - 36.0f});
        world_->entities().add(player_);
        world_->setPlayer(player_);
        driller_ = add<DrillerEnemy>(createDrillerEnemy(world_.get(), {-180.0f, 180.0f}));
        blasterDrone_ = add<BlasterDroneEnemy>(createBlasterDroneEnemy(world_.get(), {150.0f, 80.0f}));
        dashDrone_ = add<DashDroneEnemy>(createDashDroneEnemy(world_.get(), {-520.0f, 100.0f}));
        followDrone_ = add<FollowDroneEnemy>(createFollowDroneEnemy(world_.get(), {450.0f, 40.0f}, true));
        rocket_ = add<RocketEnemy>(createRocketEnemy(world_.get(), {-560.0f, 300.0f}, {1.0f, 0.0f}));
        rocket_->clearActions(); // it flies from the start
        followDrone_->clearActions();
        followDrone_->flightDirection = {-1.0f, 0.0f};
        followDrone_->pushNew<EnemyActionFollowDroneScout>(100000, Vec2(-1.0f, 0.0f));
    }

    void shutdown() override { world_.reset(); }

    void update(float) override
    {
        if (step_ >= kFreezeStep) return;
        ++step_;
        if (step_ == kDrillerCharges) {
            driller_->clearActions();
            driller_->pushNew<EnemyActionDrillerCharge>();
            driller_->pushNew<EnemyActionDrillerDrill>();
        }
        if (step_ == kDroneCharges) {
            const Vec2 aim = blasterDrone_->directionTo(player_->position);
            blasterDrone_->clearActions();
            blasterDrone_->pushNew<EnemyActionBlasterDroneCharge>(aim);
            blasterDrone_->pushNew<EnemyActionBlasterDroneShoot>(aim);
        }
        if (step_ == kDashStart) {
            const Vec2 aim = dashDrone_->directionTo(player_->position);
            dashDrone_->clearActions();
            dashDrone_->pushNew<EnemyActionDashDroneCharge>(aim);
            dashDrone_->pushNew<EnemyActionDashDroneAttack>(aim);
        }
        world_->entities().update(kStepSeconds);
        world_->setFrameCount(world_->frameCount() + 1);
        if (step_ == kFreezeStep) printed_ = false;
    }

    void render() override
    {
        beginVirtualScreen();
        SpriteBatch& b = batch();
        b.fillRect({0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, kBackground);
        b.pushTransform();
        world_->camera().applyToBatch(b);
        world_->renderWorld(b, nullptr);
        b.popTransform();
        for (Entity* e : world_->entities().items()) e->drawHudOverlay(b);
        drawLetterbox();
        if (step_ >= kFreezeStep && !printed_) report();
    }

private:
    void addSolid(Rect r)
    {
        world_->addSolid(std::make_unique<SolidBasic>(world_.get(), r, false, false, false, -1, false, false, false,
                                                      false, false, false, ""));
    }

    template <class T>
    T* add(Entity* made)
    {
        auto* e = static_cast<T*>(asEnemy(made));
        world_->entities().add(e);
        e->onActivated(); // as the world activates a placed enemy
        // Each waits for its part of the script.
        e->clearActions();
        e->template pushNew<EnemyActionIdle>(100000, kEnemyIdle, AnimDef("idle", true));
        return e;
    }

    void box(const char* name, const Entity& e) const
    {
        const Rect r = e.collisionBox();
        const Vec2 s = world_->camera().worldToScreen(r.topLeft());
        std::printf("%s %g %g %g %g\n", name, s.x, s.y, r.w * kZoom, r.h * kZoom);
    }

    void report()
    {
        printed_ = true;
        box("driller", *driller_);
        box("blaster_drone", *blasterDrone_);
        box("dash_drone", *dashDrone_);
        box("follow_drone", *followDrone_);
        if (!rocket_->isRemoved()) box("rocket", *rocket_);
        const Rect f = followDrone_->collisionBox();
        const Vec2 corner = world_->camera().worldToScreen({f.right(), f.y});
        std::printf("arrow %g %g\n", corner.x, corner.y);
        std::printf("frozen\n");
        std::fflush(stdout);
    }

    std::unique_ptr<GameWorld> world_;
    Player*                    player_ = nullptr;
    DrillerEnemy*              driller_ = nullptr;
    BlasterDroneEnemy*         blasterDrone_ = nullptr;
    DashDroneEnemy*            dashDrone_ = nullptr;
    FollowDroneEnemy*          followDrone_ = nullptr;
    RocketEnemy*               rocket_ = nullptr;
    int                        step_ = 0;
    bool                       printed_ = true;
};

} // namespace

int main()
{
    findDataFolders();
    if (!fileExists(dataPath() + "/enemy.dat")) setDataFolders(QV_SOURCE_DIR);
    AirViewApp app;
    return app.run();
}
