// "enemies": the grunt, the big grunt and the blaster with the player: the grunt
// winds up and dashes at the player under its alert icons, the blaster charges
// and fires, the big grunt shrugs off a blow and shows its health bar. Prints
// "grunt <x> <y> <w> <h>", "alert <x> <y>" (the grunt's warning bone),
// "bullet <x> <y>" per shot and "bar <x> <y> <w> <h>" (the big grunt's health
// bar).

#include <cstdio>

#include "engine/assets/AssetStore.h"
#include "game/enemies/BlasterEnemy.h"
#include "game/enemies/GruntEnemy.h"
#include "game/level/GameWorld.h"
#include "game/player/Bullet.h"
#include "game/player/Player.h"
#include "game/tables/AnimDefs.h"
#include "game/world/HitImpact.h"
#include "tools/sceneview/ViewScene.h"

namespace {

// The script, in steps.
constexpr int kBlasterShoots = 1; // charges 60, fires at 60
constexpr int kGruntDashes = 20;  // winds up 60, dashes 20 from 79
constexpr int kBigGruntHit = 30;  // its bar shows for 90
constexpr int kFreezeStep = 90;
constexpr float kBarDrop = 8.0f; // world units from the big grunt's feet to its bar

// The view is 1200 x 675 world units.
const SceneFrame kFrame{3, {-700.0f, -200.0f, 1400.0f, 700.0f}, {0.0f, 200.0f}, 1.6f, -40.0f, kFreezeStep};

class EnemiesScene : public ViewScene {
public:
    EnemiesScene() : ViewScene(kFrame) {}

protected:
    void buildCast() override
    {
        grunt_ = addWaiting(createGruntEnemy(&world(), {-420.0f, kFloorY - 60.0f}));
        bigGrunt_ = addWaiting(createBigGruntEnemy(&world(), {220.0f, kFloorY - 80.0f}));
        blaster_ = addWaiting(createBlasterEnemy(&world(), {480.0f, kFloorY - 60.0f}));
    }

    void onStep(int step) override
    {
        if (step == kBlasterShoots) {
            blaster_->clearActions();
            blaster_->setFacing(-1);
            blaster_->pushNew<EnemyActionIdle>(1, kEnemyIdle, AnimDef()); // the charge begins in an update
            blaster_->pushNew<EnemyActionBlasterCharge>();
            blaster_->pushNew<EnemyActionBlasterShoot>(blaster_->directionToPlayer());
        }
        if (step == kGruntDashes) {
            grunt_->clearActions();
            grunt_->setFacing(1);
            grunt_->pushNew<EnemyActionIdle>(1, kEnemyIdle, AnimDef());
            static_cast<GruntEnemy*>(grunt_)->queueDash(grunt_->agent().findTarget());
        }
        if (step == kBigGruntHit) {
            applyHitTo(&player(), *bigGrunt_,
                       DamageInfo::fromSource("punch0", HitImpact::withSign(impactBasic, 1, 1)), 1);
        }
    }

    void printPlaces() override
    {
        printBox("grunt", grunt_->collisionBox());
        printPoint("alert", grunt_->boneWorldPosition("VFX_warning"));
        for (Entity* e : world().entities().items()) {
            if (e->isOfKind(kKindBullet)) printPoint("bullet", e->position);
        }
        const HudLayout& bar = theAssetStore->hudLayout("enemy_hp_md");
        const Vec2 under = toScreen(bigGrunt_->position + Vec2(0.0f, bigGrunt_->height / 2.0f + kBarDrop));
        std::printf("bar %g %g %g %g\n", under.x - bar.width() / 2.0f, under.y, bar.width(), bar.height());
    }

private:
    Enemy* grunt_ = nullptr;
    Enemy* bigGrunt_ = nullptr;
    Enemy* blaster_ = nullptr;
};

} // namespace

std::unique_ptr<ViewScene> makeEnemiesScene() { return std::make_unique<EnemiesScene>(); }
