// "boss_volley" and "boss_phase": the sample boss level 1_boss played from its
// arena (the walk before it left out), the player standing still and unhurt
// at the arena's left side. Once the boss has roared and fights:
//   boss_volley  its next pattern is the side volley; the scene freezes while
//                the first volley's shots fly. Prints "bullet <x> <y>" per
//                enemy shot and "boss <x> <y> <w> <h>".
//   boss_phase   a hit takes it past its first threshold; its guard breaks, it
//                summons the level script's first reinforcements, and the
//                scene freezes once both have landed in the arena. Prints
//                "blaster" and "charger" boxes, "boss" and "phase <n>".
// Both print "hp <fraction>", the boss's bar's fill.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "game/enemies/BossEnemy.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/level/RunState.h"
#include "game/player/EnemyBullet.h"
#include "game/world/HitImpact.h"
#include "game/world/HitpointsComponent.h"
#include "tools/sceneview/ViewScene.h"

namespace {

constexpr const char* kLevel = "1_boss";
constexpr const char* kArena = "s2";
constexpr int   kPlayerX = 1120;   // level units, at the arena's left side
constexpr int   kFightFrom = 260;  // steps: the boss intro, the roar and its idle are over
constexpr int   kVolleyFlies = 40; // steps of the first volley's flight on show
constexpr int   kReinforcementsStand = 20; // steps after both have landed
constexpr int   kFreezeLimit = 3000;

const SceneFrame kFrame{11, {}, {}, 1.0f, 0.0f, kFreezeLimit};

class BossLevelScene : public ViewScene {
public:
    BossLevelScene() : ViewScene(kFrame) {}

protected:
    std::unique_ptr<GameWorld> makeLevelWorld() override
    {
        LevelData level = loadLevelData(levelFilePath(kLevel));
        level.properties.setString("firstStage", kArena);
        for (PropertyMap& e : level.entities)
            if (e.getString("type", "") == "player_spawn") e.setInt("x", kPlayerX);
        RunState run;
        run.firstAttempt = false;
        return std::make_unique<GameWorld>(level, run, true, nullptr);
    }

    void buildCast() override {}

    void onStep(int step) override
    {
        BossEnemy* b = boss();
        if (!b) return;
        if (!started_ && step >= kFightFrom && world().isActive() && b->isAlive()) {
            started_ = true;
            start(*b);
        } else if (started_ && frame().freezeStep == kFreezeLimit) {
            watch(*b);
        }
    }

    void printPlaces() override
    {
        BossEnemy* b = boss();
        if (!b) return;
        printBox("boss", b->collisionBox());
        const HitpointsComponent* hp = b->hitpoints();
        std::printf("hp %g\n", hp && hp->maxHp > 0 ? double(hp->hp) / double(hp->maxHp) : 0.0);
        printOwn(*b);
    }

    virtual void start(BossEnemy& b) = 0;
    virtual void watch(BossEnemy& b) = 0;
    virtual void printOwn(BossEnemy& b) = 0;

    BossEnemy* boss()
    {
        for (Entity* e : world().entitiesOfKind(kKindBoss))
            if (auto* b = dynamic_cast<BossEnemy*>(e)) return b;
        return nullptr;
    }

private:
    bool started_ = false;
};

class BossVolleyScene : public BossLevelScene {
protected:
    void start(BossEnemy& b) override
    {
        b.clearActions();
        b.patterns = {BossAction_BulletHellSide};
        b.patternStep = 0;
    }
    void watch(BossEnemy&) override
    {
        if (!world().entitiesOfKind(kKindBullet).empty()) freezeIn(kVolleyFlies);
    }
    void printOwn(BossEnemy&) override
    {
        for (Entity* e : world().entitiesOfKind(kKindBullet))
            if (dynamic_cast<EnemyBullet*>(e)) printPoint("bullet", e->position);
    }
};

class BossPhaseScene : public BossLevelScene {
protected:
    void start(BossEnemy& b) override
    {
        // A hit from full health to just under the first threshold.
        HitpointsComponent* hp = b.hitpoints();
        hp->applyDamage(nullptr, DamageInfo(0), hp->hp - b.phaseThresholds[0] + 1);
        b.clearActions(); // the summon comes next
    }
    void watch(BossEnemy&) override
    {
        if (landed(find(kKindBlaster)) && landed(find(kKindCharger))) freezeIn(kReinforcementsStand);
    }
    void printOwn(BossEnemy& b) override
    {
        if (Entity* e = find(kKindBlaster)) printBox("blaster", e->collisionBox());
        if (Entity* e = find(kKindCharger)) printBox("charger", e->collisionBox());
        std::printf("phase %d\n", int(b.phase));
    }

private:
    static bool landed(Entity* e)
    {
        const Enemy* enemy = e ? asEnemy(e) : nullptr;
        return enemy && enemy->isAlive() && enemy->currentActionState() != kEnemySpawning;
    }
    Entity* find(EntityKind kind)
    {
        const std::vector<Entity*> found = world().entitiesOfKind(kind);
        return found.empty() ? nullptr : found.front();
    }
};

} // namespace

std::unique_ptr<ViewScene> makeBossVolleyScene() { return std::make_unique<BossVolleyScene>(); }
std::unique_ptr<ViewScene> makeBossPhaseScene() { return std::make_unique<BossPhaseScene>(); }
