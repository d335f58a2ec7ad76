// enemyview: the grunt, the big grunt and the blaster with the player on a
// small level in a fullscreen window, stepped at 60 Hz through a scripted
// moment: the grunt winds up and dashes at the player under its alert icons,
// the blaster charges and fires, the big grunt shrugs off a blow and shows its
// health bar. At step kFreezeStep the world stops (the window keeps drawing
// it) and the view prints, in virtual-screen units, "grunt <x> <y> <w> <h>",
// "alert <x> <y>" (the grunt's warning bone), "bullet <x> <y>", "bar <x> <y> <w>
// <h>" (the big grunt's health bar) and "frozen", for the window test. Closes
// with the window.

#include <cstdio>
#include <memory>

#include "engine/app/FenwoldApp.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Constants.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteBatch.h"
#include "game/enemies/BlasterEnemy.h"
#include "game/enemies/GruntEnemy.h"
#include "game/player/Bullet.h"
#include "game/player/Player.h"
#include "game/tables/AnimDefs.h"
#include "game/world/GameWorld.h"
#include "game/world/HitImpact.h"
#include "game/world/Solid.h"

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr float kZoom = 1.6f; // screen units per world unit: the view is 1200 x 675
constexpr Vec2  kViewCentre{0.0f, 200.0f};
constexpr float kFloorY = 400.0f;
const Rect      kStage{-700.0f, -200.0f, 1400.0f, 700.0f};
const Colour    kBackground{24, 26, 40, 255};
// The script, in steps.
constexpr int kBlasterShoots = 1;  // charges 60, fires at 60
constexpr int kGruntDashes = 20;   // winds up 60, dashes 20 from 79
constexpr int kBigGruntHit = 30;   // its bar shows for 90
constexpr int kFreezeStep = 90;

class EnemyViewApp : public FenwoldApp {
public:
    EnemyViewApp() : FenwoldApp(AppConfig()) {}

protected:
    void createWindow() override { setVideoMode(0, 0, true); }

    void init() override
    {
        seedRandomWith(3);
        theAssetStore = new AssetStore();
        theAssetStore->loadAll();
        theAssetStore->handOverDefaultShader(batch());
        world_ = std::make_unique<GameWorld>();
        world_->setStageRect(kStage);
        world_->setState(kStateActive);
        world_->setInputSource([] { return GameInput(); }); // the player stands still
        world_->addSolid(std::make_unique<SolidBasic>(world_.get(), Rect(-700.0f, kFloorY, 1400.0f, 60.0f), false,
                                                      false, false, -1, false, false, false, false, false, false, ""));
        world_->camera() = Camera(&world_->shake(), {0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, Rect());
        world_->camera().reset(kViewCentre, {}, kZoom);

        player_ = new Player(world_.get(), {-40.0f, kFloorY - 36.0f});
        world_->entities().add(player_);
        world_->setPlayer(player_);
        grunt_ = add(createGruntEnemy(world_.get(), {-420.0f, kFloorY - 60.0f}));
        bigGrunt_ = add(createBigGruntEnemy(world_.get(), {220.0f, kFloorY - 80.0f}));
        blaster_ = add(createBlasterEnemy(world_.get(), {480.0f, kFloorY - 60.0f}));
    }

    void shutdown() override { world_.reset(); }

    void update(float) override
    {
        if (step_ >= kFreezeStep) return;
        ++step_;
        if (step_ == kBlasterShoots) {
            blaster_->clearActions();
            blaster_->setFacing(-1);
            blaster_->pushNew<EnemyActionIdle>(1, kEnemyIdle, AnimDef()); // the charge begins in an update
            blaster_->pushNew<EnemyActionBlasterCharge>();
            blaster_->pushNew<EnemyActionBlasterShoot>(blaster_->directionToPlayer());
        }
        if (step_ == kGruntDashes) {
            grunt_->clearActions();
            grunt_->setFacing(1);
            grunt_->pushNew<EnemyActionIdle>(1, kEnemyIdle, AnimDef());
            static_cast<GruntEnemy*>(grunt_)->queueDash(grunt_->agent().findTarget());
        }
        if (step_ == kBigGruntHit) {
            applyHitTo(player_, *bigGrunt_, DamageInfo::fromSource("punch0", HitImpact::withSign(impactBasic, 1, 1)), 1);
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
        world_->renderWorld(b, nullptr); // solids, then entities pass by pass with the alert icons
        b.popTransform();
        for (Entity* e : world_->entities().items()) e->drawHudOverlay(b);
        drawLetterbox();
        if (step_ >= kFreezeStep && !printed_) report();
    }

private:
    Enemy* add(Entity* made)
    {
        auto* e = asEnemy(made);
        world_->entities().add(e);
        e->onActivated(); // as the world activates a placed enemy
        // Each waits for its part of the script.
        e->clearActions();
        e->pushNew<EnemyActionIdle>(100000, kEnemyIdle, enemyAnim(EnemyAnim::Idle));
        return e;
    }

    void report()
    {
        printed_ = true;
        const Camera& cam = world_->camera();
        const Rect    g = grunt_->collisionBox();
        const Vec2    gs = cam.worldToScreen(g.topLeft());
        const Vec2    alert = cam.worldToScreen(grunt_->boneWorldPosition("VFX_warning"));
        std::printf("grunt %g %g %g %g\n", gs.x, gs.y, g.w * kZoom, g.h * kZoom);
        std::printf("alert %g %g\n", alert.x, alert.y);
        for (Entity* e : world_->entities().items()) {
            if (!e->isOfKind(kKindBullet)) continue;
            const Vec2 p = cam.worldToScreen(e->position);
            std::printf("bullet %g %g\n", p.x, p.y);
        }
        const HudLayout& bar = theAssetStore->hudLayout("enemy_hp_md");
        const Vec2       under = cam.worldToScreen(bigGrunt_->position + Vec2(0.0f, bigGrunt_->height / 2.0f + 8.0f));
        std::printf("bar %g %g %g %g\n", under.x - bar.width() / 2.0f, under.y, bar.width(), bar.height());
        std::printf("frozen\n");
        std::fflush(stdout);
    }

    std::unique_ptr<GameWorld> world_;
    Player*                    player_ = nullptr;
    Enemy*                     grunt_ = nullptr;
    Enemy*                     bigGrunt_ = nullptr;
    Enemy*                     blaster_ = nullptr;
    int                        step_ = 0;
    bool                       printed_ = true;
};

} // namespace

int main()
{
    findDataFolders();
    if (!fileExists(dataPath() + "/enemy.dat")) setDataFolders(QV_SOURCE_DIR);
    EnemyViewApp app;
    return app.run();
}
