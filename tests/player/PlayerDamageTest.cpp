// Damage both ways on the fixture level: the player's boxes by hit index with
// their hit-pause, chain and combo; the dash's parry; hurts,
// launches and death in the Dizzy state; and the poses a dying player does
// not take.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "game/player/AttackTable.h"
#include "game/player/EnemyBullet.h"
#include "game/world/HitpointsComponent.h"
#include "tests/player/CombatFixture.h"

namespace player_test {
namespace {

using PlayerDamage = CombatTest;

// An attack of hit boxes (index, hit index, damage) around the player, all open.
AttackDef boxAttack(const std::vector<std::pair<int32_t, int32_t>>& boxes, const char* name = "punch0")
{
    AttackDef a;
    a.name = name;
    a.frames = 30;
    // The two pauses differ so that a test can tell which one was asked for: 3 frames for an
    // attack's first hit, 1 for a later hit index.
    a.firstHitPause = {3, 0};
    a.laterHitPause = {1, 0};
    for (const auto& [hitIndex, damage] : boxes) {
        AttackEvent e;
        e.window = {0, 30};
        // The box's index is taken before the push, so it equals the event's position in a.events,
        // which boxesOf relies on. Hit indexes may repeat where box indexes do not: {{0, 1}, {0,
        // 1}} gives boxes 0 and 1, both under hit index 0.
        e.box = {kBoxAttack, Rect::centredOn(Vec2(), 200.0f, 200.0f), int32_t(a.events.size())};
        e.hit.valid = true;
        e.hit.hitIndex = hitIndex;
        e.hit.damage = damage;
        e.hit.impact = HitImpact::withSign(impactBasic, 1, 1);
        // The attack's name doubles as the combo key, which is why a box attack named "punch3"
        // shows up in the tracker as a hit keyed "punch3".
        e.hit.combo = {name, 10, 2, 0};
        a.events.push_back(e);
    }
    return a;
}

// Copies the boxes at the given event positions, standing in for the overlaps a real step would
// report to onHit. Positions are not range-checked, so each must be below a.events.size().
std::vector<HitBox> boxesOf(const AttackDef& a, std::vector<int32_t> indexes)
{
    std::vector<HitBox> out;
    for (int32_t i : indexes) out.push_back(a.events[size_t(i)].box);
    return out;
}

// Puts the player straight into an attack without startAttack, so nothing is chosen, paid for or
// refused. The hit record is cleared last: with hitIds empty, an entity struck by the previous
// attack can be struck again, and with attackHitCount at 0 the next hit counts as the first.
void attack(Player& p, const AttackDef& a)
{
    p.currentAttack = a;
    p.setState(PlayerState::Attack);
    p.attackHitCount = 0;
    p.lastHitIndex = -1;
    p.hitIds.clear();
}

// Calls onHit directly and never steps the world, so the boxes passed in are the whole input. The
// same grunt is used throughout and its hit points carry over from one part to the next: 10, 9, 7,
// and 7 to the end.
TEST_F(PlayerDamage, EachHitIndexHitsAnEntityOnce)
{
    spawnPlayer();
    Dummy* grunt = dummy(Vec2(140.0f, -36.0f));
    HitpointsComponent* hp = grunt->hitpoints();

    // Two boxes of one index damage once; indexes 0 and 1 twice.
    attack(*player, boxAttack({{0, 1}, {0, 1}}));
    player->onHit(*grunt, boxesOf(player->currentAttack, {0, 1}));
    EXPECT_EQ(hp->hp, 9);
    player->onHit(*grunt, boxesOf(player->currentAttack, {0}));
    EXPECT_EQ(hp->hp, 9) << "a later step under the same index";

    // A new attack forgets the grunt, so both indexes land: 9 - 1 - 1 = 7.
    attack(*player, boxAttack({{0, 1}, {1, 1}}));
    player->onHit(*grunt, boxesOf(player->currentAttack, {0, 1}));
    EXPECT_EQ(hp->hp, 7);
    EXPECT_EQ(player->attackHitCount, 2);
    EXPECT_EQ(player->lastHitIndex, 1);
    EXPECT_EQ(player->floatFrames, 5);

    // Refused, the target is still remembered under its index.
    attack(*player, boxAttack({{0, 1}}));
    grunt->acceptsDamage = false;
    player->onHit(*grunt, boxesOf(player->currentAttack, {0}));
    grunt->acceptsDamage = true;
    // This hit would land if the refused one had left no trace. Hit points staying at 7 show that
    // the target was recorded, and the count of 0 below shows that a refusal is not counted as a
    // hit.
    player->onHit(*grunt, boxesOf(player->currentAttack, {0}));
    EXPECT_EQ(hp->hp, 7);
    EXPECT_EQ(player->attackHitCount, 0);

    // Outside the Attack state nothing is applied.
    attack(*player, boxAttack({{0, 1}}));
    // The attack and its boxes stay in place, so the state alone is what blocks the hit.
    player->setState(PlayerState::Idle);
    player->onHit(*grunt, boxesOf(player->currentAttack, {0}));
    EXPECT_EQ(hp->hp, 7);
}

// The pause is read while still pending: onHit leaves the request with the world, and no step runs
// here to use it up.
TEST_F(PlayerDamage, FirstHitsAndNewHitIndexesAskForTheirHitPause)
{
    spawnPlayer();
    Dummy* a = dummy(Vec2(140.0f, -36.0f));

    // The launcher's first hit: {3, 0}.
    attack(*player, buildLauncher(1));
    player->onHit(*a, {player->currentAttack.events[0].box});
    EXPECT_EQ(world.pendingHitPause().pauseFrames, 3);
    EXPECT_EQ(world.pendingHitPause().delayFrames, 0);
}

TEST_F(PlayerDamage, TheDrillsLaterIndexesPauseBrieflyOnTheirFirstEnemy)
{
    spawnPlayer();
    Dummy* a = dummy(Vec2(140.0f, -36.0f));
    Dummy* b = dummy(Vec2(150.0f, -36.0f));
    attack(*player, buildDrill(1));
    // The boxes are gathered by hit index, not by position, so the test does not depend on how the
    // drill orders its events. An empty list would make the onHit calls below meaningless, hence
    // the assert.
    std::vector<HitBox> second;
    for (const AttackEvent& e : player->currentAttack.events)
        if (e.type == kAttackEventHit && e.hit.hitIndex == 1) second.push_back(e.box);
    ASSERT_FALSE(second.empty());
    // As if the first index had landed already: the pause of a later index.
    player->attackHitCount = 1;
    player->lastHitIndex = 0;
    player->onHit(*a, second);
    EXPECT_EQ(world.pendingHitPause().pauseFrames, 1);
    EXPECT_EQ(player->comboTracker().hitCount, 1);
    player->onHit(*b, second);
    EXPECT_EQ(player->comboTracker().hitCount, 1) << "the chain counts the first entity of an index";
    EXPECT_EQ(player->hitIds.size(), 2u);
    // One set by hand above, plus one each for the two enemies. The combo chain stays at 1 because
    // it counts the index, not the entities under it.
    EXPECT_EQ(player->attackHitCount, 3);
}

TEST_F(PlayerDamage, HitsFeedTheComboOfEnemiesOnly)
{
    spawnPlayer(Vec2(100.0f, -300.0f)); // in the air
    Dummy* grunt = dummy(Vec2(140.0f, -300.0f));
    Dummy* trap = dummy(Vec2(150.0f, -300.0f), 40.0f, kKindSpikeball);
    // A recognisable frame number, so that airStart below can be checked against it.
    world.setFrameCount(500);
    // Trap and grunt are struck under separate hit indexes. The trap goes first, to show that a
    // hazard neither starts the combo nor uses up the grunt's place as its first hit.
    attack(*player, boxAttack({{0, 1}, {1, 1}}, "punch3"));
    // Since attack() bypasses startAttack, the tracker is given the attack's name by hand.
    player->comboTracker().setAttack("punch3");
    player->onHit(*trap, boxesOf(player->currentAttack, {0}));
    EXPECT_FALSE(player->comboTracker().isRunning()) << "a hazard counts for nothing";
    EXPECT_FALSE(world.comboFlags().hitLanded);
    player->onHit(*grunt, boxesOf(player->currentAttack, {1}));
    const ComboTracker& combo = player->comboTracker();
    ASSERT_EQ(combo.hits.size(), 1u);
    EXPECT_EQ(combo.hits[0].key, "punch3");
    EXPECT_EQ(combo.attackTargets, std::vector<int64_t>{grunt->id()});
    EXPECT_EQ(combo.airStart, 500) << "an air hit starts the air time";
    EXPECT_TRUE(world.comboFlags().hitLanded);
}

// Each case runs the same hit on a fresh player and compares the whole reaction with its row.
// Score and hits taken live in the world's run state, which outlasts the cases, so they are
// checked as differences.
TEST_F(PlayerDamage, HurtsReelByTheirKind)
{
    struct Case {
        int32_t     hurtKind;
        bool        air;
        int32_t     hurtFrames, recoverFrames;
        float       knockDistance, knockRise;
        const char* animation;
    };
    const Case cases[] = {
        {0, false, 12, 6, 100, 0, "hitstun"},
        {0, true, 12, 6, 100, 60, "hitstun_air"},
        {1, false, 12, 8, 80, 120, "hitstun_launcher"},
        {7, false, 12, 6, 100, 0, "hitstun"}, // an unknown kind reels like a normal hit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.hurtKind << (c.air ? " air" : ""));
        world.entities().clear();
        // The entity list has just been emptied, so the world must also let go of the previous
        // case's player before a new one is spawned.
        world.setPlayer(nullptr);
        spawnPlayer(c.air ? Vec2(100.0f, -500.0f) : kSpawn);
        step();
        // The grunt stands 60 units to the right, so the player must face right (1) and be knocked
        // left (-1).
        Dummy* grunt = dummy(player->position + Vec2(60.0f, 0.0f));
        // A running combo worth 100 points, so that banking it on the hurt shows in the score.
        player->comboTracker().addHit({"punch0", 100, 2, 0});
        const int64_t score = world.runState().score;
        const int32_t taken = world.runState().hitsTaken;
        player->lastAttackName = "punch1";

        HitpointsComponent* hp = player->hitpoints();
        EXPECT_TRUE(applyHitTo(grunt, *player, DamageInfo(c.hurtKind), 1));
        EXPECT_EQ(hp->hp, 7);
        EXPECT_EQ(player->state, PlayerState::Dizzy);
        EXPECT_EQ(player->hurtFrames, c.hurtFrames);
        EXPECT_EQ(player->recoverFrames, c.recoverFrames);
        EXPECT_EQ(player->knockDistance, c.knockDistance);
        EXPECT_EQ(player->knockRise, c.knockRise);
        EXPECT_EQ(player->skeleton->currentAnimationName(0), c.animation);
        EXPECT_EQ(player->hurtDir, -1) << "knocked away from the grunt";
        EXPECT_EQ(player->facingSign, 1) << "facing the grunt";
        // These 90 frames outlast the whole reel of 18 or 20 steps, which is what the refused
        // second hit at the end of the case depends on.
        EXPECT_EQ(player->invincibleFrames, 90);
        EXPECT_EQ(player->blinkFrames, 90);
        EXPECT_EQ(player->lastAttackName, "#dizzy");
        EXPECT_EQ(player->currentExpression(), "hit");
        EXPECT_EQ(world.pendingHitPause().pauseFrames, 20);
        EXPECT_EQ(world.runState().hitsTaken, taken + 1);
        EXPECT_EQ(world.runState().score, score + 100) << "the combo is banked";
        EXPECT_FALSE(player->comboTracker().isRunning());
        EXPECT_EQ(played("player/hit"), 1);

        // Knocked back over the whole hurt, then Idle.
        const float x = player->position.x;
        // The reel takes 12 + 6 = 18 steps, or 12 + 8 = 20 for the launcher; the 20 frames of
        // pending hit-pause do not lengthen it.
        const int steps = stepUntil(40, Keys(), [&]() { return player->state != PlayerState::Dizzy; });
        EXPECT_EQ(steps, c.hurtFrames + c.recoverFrames);
        // A loose bound on the push to the left: more than 80 units of the 100, or more than 64 of
        // the launcher's 80.
        EXPECT_LT(player->position.x, x - 0.8f * c.knockDistance);
        EXPECT_EQ(player->state, PlayerState::Idle);
        // Refused while still invincible, also outside the Dizzy state.
        EXPECT_FALSE(applyHitTo(grunt, *player, DamageInfo(0), 1));
    }
}

TEST_F(PlayerDamage, AKillingHitPlaysTheWholeDeathInTheAirThenRemovesThePlayer)
{
    spawnPlayer(Vec2(300.0f, -400.0f));
    step();
    Dummy* grunt = dummy(player->position + Vec2(-50.0f, 0.0f));
    // With one hit point left, 1 damage kills. The hit is of the launcher's kind, yet the death
    // animation and its timing replace that kind's reel.
    player->hitpoints()->hp = 1;
    const float y = player->position.y;
    EXPECT_TRUE(applyHitTo(grunt, *player, DamageInfo(1), 1));
    EXPECT_EQ(player->state, PlayerState::Dizzy);
    EXPECT_EQ(player->skeleton->currentAnimationName(0), "death_air");
    // Seconds to frames at 60 per second, with any fraction cut off. The hurt lasts exactly this
    // long, so the death follows the animation if its length changes.
    const int32_t length = int32_t(player->skeleton->animationDuration("death_air") * 60.0f);
    EXPECT_EQ(player->hurtFrames, length);
    EXPECT_EQ(player->recoverFrames, 2);
    EXPECT_EQ(player->blinkFrames, 0);
    EXPECT_EQ(world.pendingHitPause().pauseFrames, 80);
    EXPECT_EQ(player->isOutOfHealth(), true);

    // A level hook or a pose during the death changes nothing.
    player->playLevelClear();
    player->playAbilityPickup();
    EXPECT_EQ(player->state, PlayerState::Dizzy);

    // The id is kept because the player is gone by the end, and looking it up is the way to ask
    // without touching the pointer.
    const int64_t id = player->id();
    steps(length - 1);
    EXPECT_NEAR(player->position.y, y, 0.01f) << "no fall during the death";
    // This is step number length, and the player is still there; the next one, length + 1, removes
    // it and clears the world's player.
    step();
    ASSERT_NE(world.entities().find(id), nullptr);
    step();
    EXPECT_EQ(world.entities().find(id), nullptr);
    EXPECT_EQ(getPlayer(world), nullptr);
}

// One dash meets five sources in turn, and parriedIds grows 1, 1, 2, 2, 3, 4: the repeated shot
// and the second flame add nothing.
TEST_F(PlayerDamage, TheDashParriesEachSourceOnceAndOneFlame)
{
    spawnPlayer();
    Keys dash;
    dash.dash = true;
    step(dash);
    ASSERT_EQ(player->state, PlayerState::Dash);
    Dummy* grunt = dummy(Vec2(160.0f, -36.0f));
    Dummy* turret = dummy(Vec2(400.0f, -36.0f), 30.0f, kKindTurret);
    auto* shot = new EnemyBullet(&world, Vec2(130.0f, -36.0f), Vec2(-1, 0), kEnemyBulletSlow);
    // A copy, so that the shared flame definition keeps its own range.
    BulletDef flameDef = kEnemyBulletFlame;
    flameDef.range = 300.0f;
    auto* flame1 = new EnemyBullet(&world, Vec2(140.0f, -36.0f), Vec2(-1, 0), flameDef);
    auto* flame2 = new EnemyBullet(&world, Vec2(140.0f, -36.0f), Vec2(-1, 0), flameDef);
    for (EnemyBullet* b : {shot, flame1, flame2}) world.entities().add(b);
    HitpointsComponent* hp = player->hitpoints();
    world.setState(kStateActive);

    // A bullet: the pause, no sound, no bonus; again in the same dash: nothing.
    EXPECT_FALSE(hp->applyDamage(shot, DamageInfo(0), 2).applied);
    EXPECT_EQ(world.pendingHitPause().pauseFrames, 6);
    EXPECT_EQ(player->parriedIds.size(), 1u);
    EXPECT_EQ(player->comboTracker().bonuses.size(), 0u);
    hp->applyDamage(shot, DamageInfo(0), 2);
    EXPECT_EQ(player->parriedIds.size(), 1u);
    // One flame per dash.
    hp->applyDamage(flame1, DamageInfo(0), 2);
    hp->applyDamage(flame2, DamageInfo(0), 2);
    EXPECT_EQ(player->parriedIds.size(), 2u);
    EXPECT_TRUE(player->flameParried);
    // An enemy: the shards' trail, the parry sound and the bonus, and the tip marked.
    hp->applyDamage(grunt, DamageInfo(0), 1);
    EXPECT_EQ(player->parriedIds.size(), 3u);
    ASSERT_EQ(player->comboTracker().bonuses.size(), 1u);
    EXPECT_EQ(player->comboTracker().bonuses[0].key, "parry");
    // Something not an enemy nor a bullet is parried without a bonus.
    hp->applyDamage(turret, DamageInfo(0), 1);
    EXPECT_EQ(player->parriedIds.size(), 4u);
    EXPECT_EQ(player->comboTracker().bonuses[0].count, 1);
    // The six calls offered 10 damage in all, more than the 8 hit points the player has.
    EXPECT_EQ(hp->hp, 8) << "nothing lands during a dash";
    EXPECT_EQ(player->state, PlayerState::Dash);

    // A new dash forgets them.
    for (EnemyBullet* b : {shot, flame1, flame2})
        if (!b->isRemoved()) b->remove();
    stepUntil(60, Keys(), [&]() { return player->state != PlayerState::Dash; });
    // A charge is handed over directly, so the second dash does not depend on how charges come
    // back.
    player->dashCharges = 1;
    step(Keys());
    step(dash);
    EXPECT_TRUE(player->parriedIds.empty());
    EXPECT_FALSE(player->flameParried);
}

TEST_F(PlayerDamage, TheParrySoundPlaysForEverythingButBullets)
{
    spawnPlayer();
    Keys dash;
    dash.dash = true;
    step(dash);
    Dummy* grunt = dummy(Vec2(160.0f, -36.0f));
    auto* shot = new EnemyBullet(&world, Vec2(130.0f, -36.0f), Vec2(-1, 0), kEnemyBulletSlow);
    world.entities().add(shot);
    // The bullet comes first, so a count of 0 can be read before anything that does make the
    // sound.
    player->hitpoints()->applyDamage(shot, DamageInfo(0), 1);
    EXPECT_EQ(played("player/parry"), 0);
    step();
    // The grunt is a different source from the shot, so it is parried in its own right.
    player->hitpoints()->applyDamage(grunt, DamageInfo(0), 1);
    EXPECT_EQ(played("player/parry"), 1);
}

} // namespace
} // namespace player_test
