// groundview: four ground kinds mid-attack with the player on a small level in
// a fullscreen window, stepped at 60 Hz through a scripted moment: the tank's
// spikes march toward the player, the flamethrower sprays its jet, the hbeam
// fires its laser and the moonwalker stands in its shield. At step
// kFreezeStep the world stops (the window keeps drawing it) and the view
// prints, in virtual-screen units, "spike <x> <y> <w> <h>" per raised spike,
// "flame <x> <y>" per flame shot, "beam <x> <y>" (the beam's origin),
// "shield <x> <y>" (the shield's centre) and "frozen", for the window test.
// Closes with the window.

#include <cstdio>
#include <memory>

#include "engine/app/FenwoldApp.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Constants.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteBatch.h"
#include "game/enemies/FlamethrowerEnemy.h"
#include "game/enemies/HBeamEnemy.h"
#include "game/enemies/MoonwalkerEnemy.h"
#include "game/enemies/TankEnemy.h"
#include "game/enemies/TankSpike.h"
#include "game/player/BulletDef.h"
#include "game/player/EnemyBullet.h"
#include "game/player/Laserbeam.h"
#include "game/player/Player.h"
#include "game/tables/AnimDefs.h"
#include "game/world/GameWorld.h"
#include "game/world/Solid.h"

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr float kZoom = 1.4f; // screen units per world unit: the view is about 1370 x 770
constexpr Vec2  kViewCentre{0.0f, 220.0f};
constexpr float kFloorY = 400.0f;
constexpr float kBlockY = 180.0f; // the top of the hbeam's block
const Rect      kStage{-800.0f, -200.0f, 1600.0f, 700.0f};
const Colour    kBackground{24, 26, 40, 255};
// The script, in steps.
constexpr int kFlameStarts = 1;  // the jet is at full length 60 steps in
constexpr int kSmashStarts = 30; // a spike every 10 steps
constexpr int kBeamStarts = 50;
constexpr int kFreezeStep = 70;

class GroundViewApp : public FenwoldApp {
public:
    GroundViewApp() : FenwoldApp(AppConfig()) {}

protected:
    void createWindow() override { setVideoMode(0, 0, true); }

    void init() override
    {
        seedRandomWith(5);
        theAssetStore = new AssetStore();
        theAssetStore->loadAll();
        theAssetStore->handOverDefaultShader(batch());
        world_ = std::make_unique<GameWorld>();
        world_->setStageRect(kStage);
        world_->setState(kStateActive);
        world_->setInputSource([] { return GameInput(); }); // the player stands still
        world_->addSolid(std::make_unique<SolidBasic>(world_.get(), Rect(-800.0f, kFloorY, 1600.0f, 60.0f), false,
                                                      false, false, -1, false, false, false, false, false, false, ""));
        // The hbeam stands on a block, so its beam passes over the others' heads.
        world_->addSolid(std::make_unique<SolidBasic>(world_.get(), Rect(440.0f, kBlockY, 360.0f, kFloorY - kBlockY),
                                                      false, false, false, -1, false, false, false, false, false,
                                                      false, ""));
        world_->camera() = Camera(&world_->shake(), {0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, Rect());
        world_->camera().reset(kViewCentre, {}, kZoom);

        player_ = new Player(world_.get(), {60.0f, kFloorY - 36.0f});
        world_->entities().add(player_);
        world_->setPlayer(player_);
        tank_ = add(createTankEnemy(world_.get(), {-540.0f, kFloorY - 44.0f}), 1);
        flamer_ = add(createFlamethrowerEnemy(world_.get(), {-250.0f, kFloorY - 44.0f}), 1);
        moonwalker_ = add(createMoonwalkerEnemy(world_.get(), {260.0f, kFloorY - 46.0f}), -1);
        hbeam_ = add(createHBeamEnemy(world_.get(), {560.0f, kBlockY - 52.0f}), -1);
    }

    void shutdown() override { world_.reset(); }

    void update(float) override
    {
        if (step_ >= kFreezeStep) return;
        ++step_;
        if (step_ == kFlameStarts) start(*flamer_, std::make_unique<EnemyActionFlamethrowerShoot>(Vec2(1.0f, 0.0f)));
        if (step_ == kSmashStarts) start(*tank_, std::make_unique<EnemyActionTankSmash>(8, tank_->position));
        if (step_ == kBeamStarts) start(*hbeam_, std::make_unique<EnemyActionHBeamAttack>());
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
    Enemy* add(Entity* made, int32_t facing)
    {
        auto* e = asEnemy(made);
        world_->entities().add(e);
        e->onActivated(); // as the world activates a placed enemy
        e->setFacing(facing);
        // Each waits for its part of the script.
        e->clearActions();
        e->pushNew<EnemyActionIdle>(100000, kEnemyIdle, enemyAnim(EnemyAnim::Idle));
        return e;
    }

    // The action begins with the next update, the long wait behind it.
    static void start(Enemy& e, std::unique_ptr<EnemyAction> action)
    {
        e.clearActions();
        e.pushNew<EnemyActionIdle>(1, kEnemyIdle, AnimDef());
        e.pushAction(std::move(action));
        e.pushNew<EnemyActionIdle>(100000, kEnemyIdle, enemyAnim(EnemyAnim::Idle));
    }

    void report()
    {
        printed_ = true;
        const Camera& cam = world_->camera();
        for (Entity* e : world_->entities().items()) {
            if (e->isOfKind(kKindTankSpike)) {
                const Rect r = e->collisionBox();
                const Vec2 s = cam.worldToScreen(r.topLeft());
                std::printf("spike %g %g %g %g\n", s.x, s.y, r.w * kZoom, r.h * kZoom);
            }
            if (auto* b = dynamic_cast<EnemyBullet*>(e); b && b->def.kind == int32_t(EnemyBulletKind::Flame)) {
                const Vec2 s = cam.worldToScreen(b->position);
                std::printf("flame %g %g\n", s.x, s.y);
            }
            if (auto* beam = dynamic_cast<Laserbeam*>(e)) {
                const Vec2 s = cam.worldToScreen(hbeam_->position + beam->offset);
                std::printf("beam %g %g\n", s.x, s.y);
            }
        }
        const Vec2 shield = cam.worldToScreen(moonwalker_->position + Vec2(0.0f, -24.0f));
        std::printf("shield %g %g\n", shield.x, shield.y);
        std::printf("frozen\n");
        std::fflush(stdout);
    }

    std::unique_ptr<GameWorld> world_;
    Player*                    player_ = nullptr;
    Enemy*                     tank_ = nullptr;
    Enemy*                     flamer_ = nullptr;
    Enemy*                     moonwalker_ = nullptr;
    Enemy*                     hbeam_ = nullptr;
    int                        step_ = 0;
    bool                       printed_ = true;
};

} // namespace

int main()
{
    findDataFolders();
    if (!fileExists(dataPath() + "/enemy.dat")) setDataFolders(QV_SOURCE_DIR);
    GroundViewApp app;
    return app.run();
}
