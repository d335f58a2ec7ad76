// "ground": four ground kinds mid-attack with the player: the tank's spikes
// march toward the player, the flamethrower sprays its jet, the hbeam fires its
// laser from a block over the others' heads and the moonwalker stands in its
// shield. Prints "spike <x> <y> <w> <h>" per raised spike, "flame <x> <y>" per
// flame shot, "beam <x> <y>" (the beam's origin) and "shield <x> <y>" (the
// shield's centre).

#include <memory>

#include "game/enemies/FlamethrowerEnemy.h"
#include "game/enemies/HBeamEnemy.h"
#include "game/enemies/MoonwalkerEnemy.h"
#include "game/enemies/TankEnemy.h"
#include "game/enemies/TankSpike.h"
#include "game/level/GameWorld.h"
#include "game/player/BulletDef.h"
#include "game/player/EnemyBullet.h"
#include "game/player/Laserbeam.h"
#include "game/tables/AnimDefs.h"
#include "tools/sceneview/ViewScene.h"

namespace {

// The script, in steps.
constexpr int kFlameStarts = 1;  // the jet is at full length 60 steps in
constexpr int kSmashStarts = 30; // a spike every 10 steps
constexpr int kBeamStarts = 50;
constexpr int kFreezeStep = 70;
constexpr float kBlockY = 180.0f;          // world units: the top of the hbeam's block
constexpr Vec2  kShieldCentre{0.0f, -24.0f}; // world units from the moonwalker's centre

// The view is about 1370 x 770 world units.
const SceneFrame kFrame{5, {-800.0f, -200.0f, 1600.0f, 700.0f}, {0.0f, 220.0f}, 1.4f, 60.0f, kFreezeStep};

// The action begins with the next update, the long wait behind it.
void start(Enemy& e, std::unique_ptr<EnemyAction> action)
{
    e.clearActions();
    e.pushNew<EnemyActionIdle>(1, kEnemyIdle, AnimDef());
    e.pushAction(std::move(action));
    e.pushNew<EnemyActionIdle>(ViewScene::kLongWait, kEnemyIdle, enemyAnim(EnemyAnim::Idle));
}

class GroundKindsScene : public ViewScene {
public:
    GroundKindsScene() : ViewScene(kFrame) {}

protected:
    // The hbeam stands on a block, so its beam passes over the others' heads.
    void buildLevel() override { addSolid({440.0f, kBlockY, 360.0f, kFloorY - kBlockY}); }

    void buildCast() override
    {
        tank_ = addFacing(createTankEnemy(&world(), {-540.0f, kFloorY - 44.0f}), 1);
        flamer_ = addFacing(createFlamethrowerEnemy(&world(), {-250.0f, kFloorY - 44.0f}), 1);
        moonwalker_ = addFacing(createMoonwalkerEnemy(&world(), {260.0f, kFloorY - 46.0f}), -1);
        hbeam_ = addFacing(createHBeamEnemy(&world(), {560.0f, kBlockY - 52.0f}), -1);
    }

    void onStep(int step) override
    {
        if (step == kFlameStarts) start(*flamer_, std::make_unique<EnemyActionFlamethrowerShoot>(Vec2(1.0f, 0.0f)));
        if (step == kSmashStarts) start(*tank_, std::make_unique<EnemyActionTankSmash>(8, tank_->position));
        if (step == kBeamStarts) start(*hbeam_, std::make_unique<EnemyActionHBeamAttack>());
    }

    void printPlaces() override
    {
        for (Entity* e : world().entities().items()) {
            if (e->isOfKind(kKindTankSpike)) printBox("spike", e->collisionBox());
            if (auto* b = dynamic_cast<EnemyBullet*>(e); b && b->def.kind == int32_t(EnemyBulletKind::Flame))
                printPoint("flame", b->position);
            if (auto* beam = dynamic_cast<Laserbeam*>(e)) printPoint("beam", hbeam_->position + beam->offset);
        }
        printPoint("shield", moonwalker_->position + kShieldCentre);
    }

private:
    Enemy* addFacing(Entity* made, int32_t facing)
    {
        Enemy* e = addWaiting(made);
        e->setFacing(facing);
        return e;
    }

    Enemy* tank_ = nullptr;
    Enemy* flamer_ = nullptr;
    Enemy* moonwalker_ = nullptr;
    Enemy* hbeam_ = nullptr;
};

} // namespace

std::unique_ptr<ViewScene> makeGroundKindsScene() { return std::make_unique<GroundKindsScene>(); }
