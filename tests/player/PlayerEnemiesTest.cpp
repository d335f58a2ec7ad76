// The player against the real enemy kinds on the fixture level: an enemy in
// the way slows the walk by its weight (and the walk animation then plays), a
// pull box drags the enemies that may be pulled towards its point, and a
// locked-on enemy keeps its health bar up.

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "game/enemies/Enemy.h"
#include "game/level/ObjectFactory.h"
#include "game/player/AttackTable.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/PropertyMap.h"
#include "tests/player/CombatFixture.h"

namespace player_test {
namespace {

constexpr float kRunStep = 320.0f / 60.0f; // units a step at full run speed

class PlayerEnemies : public CombatTest {
protected:
    // An enemy of the kind made by the level factory, standing on the floor at
    // x and held in one long action of the given state (braced: an action
    // that takes no damage, as the heavy kinds' guarded moves do).
    Enemy* enemy(EntityKind kind, float x, int32_t state = kEnemyIdle, bool braced = false)
    {
        PropertyMap map;
        map.setInt("x", int32_t(x));
        map.setInt("y", -200);
        Entity* made = createEntity(kind, world, map);
        Enemy*  e = asEnemy(made);
        EXPECT_TRUE(e) << entityKindName(kind);
        if (!e) {
            delete made;
            return nullptr;
        }
        world.entities().add(e);
        e->position = Vec2(x, kFloorTop - e->height / 2.0f - 0.01f);
        e->clearActions();
        e->pushNew<EnemyActionIdle>(100000, state, AnimDef())->invulnerable = braced;
        return e;
    }
    // An enemy of the kind whose box overlaps the player's right side by 10 units.
    Enemy* enemyAhead(EntityKind kind, int32_t state = kEnemyIdle, bool braced = false)
    {
        const float width = float(loadEnemyParams(kind).width);
        return enemy(kind, player->position.x + (player->width + width) / 2.0f - 10.0f, state, braced);
    }
};

TEST_F(PlayerEnemies, AnEnemyInTheWaySlowsTheWalkByItsWeight)
{
    struct Case {
        const char* name;
        EntityKind  kind;
        int32_t     state;
        bool        braced;
        float       factor;
    };
    const Case cases[] = {
        {"nothing", 0, kEnemyIdle, false, 1.0f},
        {"light grunt", kKindGrunt, kEnemyIdle, false, 1.0f},
        {"medium big grunt", kKindBigGrunt, kEnemyIdle, false, 0.8f},
        {"medium big grunt, braced", kKindBigGrunt, kEnemyAttack, true, 0.6f},
        {"heavy tank", kKindTank, kEnemyIdle, false, 0.6f},
        {"heavy smasher attacking", kKindSmasher, kEnemyAttack, false, 0.6f},
        {"heavy tank, braced", kKindTank, kEnemyIdle, true, 0.4f},
        {"heavy tank, stunned", kKindTank, kEnemyStunned, false, 1.0f},
        {"the boss", kKindBoss, kEnemyIdle, false, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spawnPlayer();
        Enemy* e = c.kind ? enemyAhead(c.kind, c.state, c.braced) : nullptr;
        ASSERT_TRUE(!c.kind || e);
        Keys right;
        right.right = true;
        for (int i = 0; i < 3; ++i) {
            const float x = player->position.x;
            step(right);
            ASSERT_TRUE(!e || player->overlaps(*e));
            EXPECT_NEAR(player->position.x - x, kRunStep * c.factor, 1e-3f) << "step " << i;
        }
        // Slowed, the player walks (at the slowed pace) instead of running.
        const skel::TrackEntry* track = player->skeleton->state().current(0);
        ASSERT_TRUE(track);
        EXPECT_EQ(player->skeleton->currentAnimationName(0), c.factor < 1.0f ? "walk" : "run");
        if (c.factor < 1.0f) {
            EXPECT_NEAR(track->timeScale, c.factor, 1e-5f);
        }
        player->remove();
        if (e) e->remove();
        step();
    }
}

TEST_F(PlayerEnemies, TheSlowestOfTheEnemiesInTheWayCounts)
{
    spawnPlayer();
    enemyAhead(kKindBigGrunt);
    enemyAhead(kKindTank);
    enemyAhead(kKindGrunt);
    const float x = player->position.x;
    Keys right;
    right.right = true;
    step(right);
    EXPECT_NEAR(player->position.x - x, kRunStep * 0.6f, 1e-3f);
}

TEST_F(PlayerEnemies, AnAttackIsSlowedOnlyTowardsTheEnemyAndOnlyWhenItsKindIs)
{
    // A punch that moves the player forward from its first frame and hits nothing.
    AttackDef punch = buildPunch(1, 0);
    punch.events.clear();
    punch.addCustomEvent("translate", 0, 10);
    AttackDef unslowed = punch;
    unslowed.slowedByEnemies = false;

    struct Case {
        const char*      name;
        const AttackDef* attack;
        int32_t          enemySide; // 0 none, +1 ahead, -1 behind
        float            factor;
    };
    const Case cases[] = {
        {"alone", &punch, 0, 1.0f},
        {"a tank ahead", &punch, 1, 0.6f},
        {"a tank behind", &punch, -1, 1.0f},
        {"a tank ahead of an attack that pushes through", &unslowed, 1, 1.0f},
    };
    float alone = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spawnPlayer();
        Enemy* tank = nullptr;
        if (c.enemySide != 0) {
            const float width = float(loadEnemyParams(kKindTank).width);
            tank = enemy(kKindTank, player->position.x + float(c.enemySide) * ((player->width + width) / 2.0f - 10.0f));
        }
        player->currentAttack = *c.attack;
        player->setState(PlayerState::Attack);
        const float x = player->position.x;
        step();
        ASSERT_EQ(player->state, PlayerState::Attack);
        const float moved = player->position.x - x;
        if (c.enemySide == 0) alone = moved;
        ASSERT_GT(alone, 1.0f);
        EXPECT_NEAR(moved, alone * c.factor, 1e-3f);
        player->remove();
        if (tank) tank->remove();
        step();
    }
}

TEST_F(PlayerEnemies, PullBoxesDragEnemiesTowardsTheirPoint)
{
    spawnPlayer();
    Enemy* grunt = enemy(kKindGrunt, 300.0f, kEnemyAttack);
    Enemy* near = enemy(kKindGrunt, 100.0f, kEnemyAttack);
    near->position.y -= 64.0f; // hanging over the player
    AttackDef a;
    a.name = "drill";
    a.frames = 30;
    AttackEvent pull;
    pull.type = kAttackEventPull;
    pull.window = {0, 30};
    pull.box = {kBoxAttack, Rect::centredOn(Vec2(), 800.0f, 400.0f), 0};
    pull.pullPoint = Vec2(50.0f, 0.0f);
    pull.pullX = true;
    pull.pullY = true;
    a.events.push_back(pull);
    player->currentAttack = a;
    player->setState(PlayerState::Attack);
    grunt->velocity = Vec2();
    player->onHit(*grunt, {pull.box});
    // d.x = 150 - 300: full strength beyond 120 units.
    const Vec2 toGrunt = player->position + Vec2(50.0f, 0.0f) - grunt->position;
    EXPECT_NEAR(grunt->velocity.x, -150.0f * 8.0f * grunt->variance, 1e-2f);
    EXPECT_NEAR(grunt->velocity.y, toGrunt.y * 8.0f, 1e-3f);
    // Close in, the horizontal pull weakens; the vertical one does not.
    near->velocity = Vec2();
    player->onHit(*near, {pull.box});
    const Vec2 d = player->position + Vec2(50.0f, 0.0f) - near->position;
    EXPECT_NEAR(near->velocity.x, std::min(std::fabs(d.x) / 120.0f, 1.0f) * d.x * 8.0f * near->variance, 1e-2f);
    EXPECT_NEAR(near->velocity.y, d.y * 8.0f, 1e-2f);
    EXPECT_GT(std::fabs(near->velocity.y), 100.0f);
    EXPECT_EQ(grunt->hitpoints()->hp, grunt->hitpoints()->maxHp) << "a pull does no damage";
}

TEST_F(PlayerEnemies, APullBoxDragsOnlyTheEnemiesThatMayBePulled)
{
    spawnPlayer();
    const AttackDef drill = buildDrill(1);
    const AttackEvent* pull = nullptr;
    for (const AttackEvent& e : drill.events)
        if (e.type == kAttackEventPull) pull = &e;
    ASSERT_TRUE(pull);
    player->currentAttack = drill;
    player->setState(PlayerState::Attack);

    struct Case {
        const char* name;
        EntityKind  kind;
        int32_t     state;
        bool        pulled;
    };
    const Case cases[] = {
        {"light grunt", kKindGrunt, kEnemyAttack, true},
        {"medium big grunt, idle", kKindBigGrunt, kEnemyIdle, true},
        {"medium big grunt, stunned", kKindBigGrunt, kEnemyStunned, true},
        {"medium big grunt, attacking", kKindBigGrunt, kEnemyAttack, false},
        {"heavy tank", kKindTank, kEnemyIdle, false},
        {"heavy smasher, stunned", kKindSmasher, kEnemyStunned, false},
        {"the boss", kKindBoss, kEnemyIdle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* e = enemy(c.kind, player->position.x + 300.0f, c.state);
        ASSERT_TRUE(e);
        e->velocity = Vec2();
        player->onHit(*e, {pull->box});
        if (c.pulled) {
            // 300 units away: beyond 120 the pull works at full strength.
            const Vec2 d = player->position + pull->pullPoint - e->position;
            EXPECT_NEAR(e->velocity.x, d.x * 8.0f * e->variance, 0.01f);
            EXPECT_LT(e->velocity.x, -100.0f);
        } else {
            EXPECT_EQ(e->velocity, Vec2());
        }
        e->remove();
    }
}

TEST_F(PlayerEnemies, ALockedOnEnemyKeepsItsHealthBarUp)
{
    spawnPlayer();
    Enemy* grunt = enemy(kKindGrunt, 300.0f); // on the floor ahead: the floor probe finds it
    ASSERT_TRUE(grunt);
    ASSERT_EQ(grunt->hpBarFrames, 0);
    for (int i = 0; i < 120; ++i) {
        step();
        ASSERT_EQ(player->lockedId, grunt->id()) << "step " << i;
        EXPECT_GE(grunt->hpBarFrames, 29) << "step " << i;
    }
    // Out of reach: the lock goes after a third of a second, the bar 30 steps later.
    grunt->position.x = 1500.0f;
    const int lost = stepUntil(60, Keys(), [&]() { return !player->aim.lockTarget.set; });
    EXPECT_GE(lost, 19);
    EXPECT_LE(lost, 21);
    EXPECT_GT(grunt->hpBarFrames, 0);
    // 30 steps from the last one it was locked on.
    const int gone = stepUntil(60, Keys(), [&]() { return grunt->hpBarFrames == 0; });
    EXPECT_GE(gone, 28);
    EXPECT_LE(gone, 30);
}

} // namespace
} // namespace player_test
