// How enemies look: render passes by weight class and state, the tint order
// (flash, live attack boxes, special armour; none while hidden), the squash of
// a shrugged-off hit under the kind's draw scale, the alert icons and the
// health bar as the recording device receives them.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderDevice.h"
#include "game/world/Camera.h"
#include "tests/enemies/EnemyFixture.h"

using namespace enemy_test;

namespace {

class EnemyDrawingTest : public EnemyTest {
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        // The view shows (0, 0) at the middle of the screen at zoom 1.
        world->camera() = Camera(&world->shake(), {0.0f, 0.0f, 1920.0f, 1080.0f}, Rect());
        world->camera().reset({0.0f, 0.0f}, {}, 1.0f);
    }
    static Colour palette(const char* name) { return sample().store().palette().colour(name); }
    // What the batch handed the device since the last call.
    std::vector<BatchVertex> drawn()
    {
        batch().flushPending();
        std::vector<BatchVertex> out;
        for (const auto& d : sample().device().draws) out.insert(out.end(), d.vertices.begin(), d.vertices.end());
        sample().device().clear();
        return out;
    }
    static bool sameColour(const BatchVertex& v, Colour c, float alpha)
    {
        return std::fabs(v.r - c.r / 255.0f) < 0.01f && std::fabs(v.g - c.g / 255.0f) < 0.01f &&
               std::fabs(v.b - c.b / 255.0f) < 0.01f && std::fabs(v.a - alpha) < 0.01f;
    }
};

} // namespace

TEST_F(EnemyDrawingTest, RenderPassesByWeightClassAndState)
{
    struct Case {
        int32_t weight, attacking, idle;
    } cases[] = {{kWeightLight, 0x400, 0x100}, {kWeightMedium, 0x200, 0x40}, {kWeightHeavy, 0x80, 0x20},
                 {kWeightBoss, 8, 8},         {7, 0x400, 0x100}};
    for (const Case& c : cases) {
        IdleEnemy* e = idler(kKindGrunt, 0.0f, kFloorY, c.weight);
        EXPECT_EQ(e->renderLayers(), c.idle) << c.weight;
        e->clearActions();
        e->pushNew<EnemyActionIdle>(10, kEnemyAttack, AnimDef());
        EXPECT_EQ(e->renderLayers(), c.attacking) << c.weight;
        e->remove();
    }
}

TEST_F(EnemyDrawingTest, TintsFlashOverLiveBoxesOverSpecialArmourAndNoneWhileHidden)
{
    IdleEnemy* e = idler(kKindBigGrunt, 0.0f);
    e->clearActions();
    e->pushNew<EnemyActionIdle>(100, kEnemyAttack, AnimDef())->attackBoxes = true;
    // Live boxes: the two colours swap every 6 frames of the action.
    std::vector<Colour> seen;
    for (int i = 0; i < 13; ++i) {
        steps(1);
        ASSERT_EQ(e->drawMode.mode, DrawMode::kMasked);
        seen.push_back(e->drawMode.colour);
    }
    const Colour a = palette("enemy_hitboxActive0"), b = palette("enemy_hitboxActive1");
    for (int i = 0; i < 13; ++i) {
        const Colour want = ((i + 1) / 6) % 2 == 0 ? a : b; // the action's frame after update i
        EXPECT_EQ(seen[size_t(i)].r, want.r) << i;
        EXPECT_EQ(seen[size_t(i)].g, want.g) << i;
    }
    // A hit it shrugs off during the live attack flashes over the attack colours.
    applyHitTo(nullptr, *e, attack("punch0", impactBasic), 1);
    EXPECT_EQ(e->currentActionState(), kEnemyAttack);
    int flashed = 0;
    for (int i = 0; i < 10; ++i) {
        steps(1);
        if (e->drawMode.colour.r == palette("enemy_hitstun").r && e->drawMode.colour.b == palette("enemy_hitstun").b)
            ++flashed;
    }
    EXPECT_EQ(flashed, 5); // flashFrames 6 counts down before the tint is taken

    // Special armour: translucent magenta whenever nothing else tints.
    e->clearActions();
    e->armourMode = kArmourSpecial;
    e->pushNew<EnemyActionIdle>(100, kEnemyIdle, AnimDef());
    steps(1);
    EXPECT_EQ(e->drawMode.mode, DrawMode::kMasked);
    EXPECT_EQ(e->drawMode.colour.r, 255);
    EXPECT_EQ(e->drawMode.colour.g, 0);
    EXPECT_EQ(e->drawMode.colour.a, 128);
    e->armourUp = false;
    e->armourRechargeFrames = -10000; // keeps it down for this test
    steps(1);
    EXPECT_EQ(e->drawMode.mode, DrawMode::kNormal);

    // Hidden (spawning): no tint at all, flash or not.
    e->startSpawn(5);
    e->flashFrames = 6;
    steps(2);
    EXPECT_EQ(e->drawMode.mode, DrawMode::kHidden);
}

TEST_F(EnemyDrawingTest, TheSquashOfAShruggedOffHitKeepsTheKindsDrawScale)
{
    Enemy* big = place(kKindBigGrunt, 0.0f);
    EXPECT_FLOAT_EQ(big->drawScale, 1.15f);
    steps(1);
    applyHitTo(nullptr, *big, attack("punch0", impactBasic), 1); // class 1, idle medium: shrugged off
    ASSERT_EQ(big->squashFrames, 12);
    for (int left = 11; left >= 0; --left) {
        steps(1);
        const float t = (1.0f - float(left) / 12.0f) * kPi;
        EXPECT_NEAR(big->axisScale.x, 1.0f + 0.12f * std::sin(t), 1e-5f) << left;
        EXPECT_NEAR(big->axisScale.y, 1.0f + 0.06f * std::cos(t), 1e-5f) << left;
        EXPECT_FLOAT_EQ(big->drawScale, 1.15f);
    }
    steps(1);
    EXPECT_EQ(big->axisScale, Vec2(1.0f, 1.0f));
    EXPECT_EQ(big->flipFlags & 1, big->facing() == -1 ? 1 : 0);
}

TEST_F(EnemyDrawingTest, AlertIconsFanOverTheHeadOnlyInTheirPass)
{
    IdleEnemy* e = idler(kKindGrunt, 0.0f);
    e->clearActions();
    e->pushNew<EnemyActionIdle>(1, kEnemyIdle, AnimDef());
    e->pushNew<EnemyActionIdle>(60, kEnemyAttack, AnimDef()); // entered during the first update
    steps(20);
    ASSERT_TRUE(e->alertActive);
    ASSERT_TRUE(e->warningBone);
    drawn();
    EXPECT_FALSE(e->drawAlert(batch(), 0x100));
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(e->drawAlert(batch(), 0x10000));
    const std::vector<BatchVertex> icons = drawn();
    ASSERT_EQ(icons.size(), 3u * 6u); // three icons for a light enemy
    const Vec2 bone = e->boneWorldPosition("VFX_warning");
    EXPECT_LT(bone.y, e->position.y - e->height / 2.0f); // over the head
    float top = 1e9f;
    for (const BatchVertex& v : icons) top = std::min(top, v.y);
    EXPECT_LT(top, bone.y);
    // After the attack, ten frames of fading out.
    steps(40);
    ASSERT_EQ(e->currentActionState(), kEnemyIdle);
    EXPECT_TRUE(e->alertActive);
    e->drawAlert(batch(), 0x10000);
    const std::vector<BatchVertex> fading = drawn();
    ASSERT_FALSE(fading.empty());
    EXPECT_LT(fading[0].a, icons[0].a);
    steps(10);
    EXPECT_FALSE(e->drawAlert(batch(), 0x10000));
}

TEST_F(EnemyDrawingTest, TheHealthBarFollowsItsEnemyAndFadesOverItsLastTenFrames)
{
    IdleEnemy* e = idler(kKindGrunt, 100.0f);
    steps(1);
    drawn();
    e->drawHudOverlay(batch());
    EXPECT_TRUE(drawn().empty()); // no bar before a hit
    const int hp = e->hitpoints()->maxHp;
    applyHitTo(nullptr, *e, attack("punch0", impactNone), 1);
    const HudLayout& layout = sample().store().hudLayout("enemy_hp_sm");
    const Colour     meter = palette("hud_enemy_hp");
    auto             bar = [&](float* alpha, float* meterRight) {
        e->drawHudOverlay(batch());
        const std::vector<BatchVertex> v = drawn();
        *alpha = -1.0f;
        *meterRight = -1e9f;
        for (const BatchVertex& x : v) {
            if (!sameColour(x, meter, x.a)) continue;
            *alpha = x.a;
            *meterRight = std::max(*meterRight, x.x);
        }
        return v;
    };
    float alpha = 0, right = 0;
    std::vector<BatchVertex> v = bar(&alpha, &right);
    ASSERT_FALSE(v.empty());
    EXPECT_NEAR(alpha, 1.0f, 0.01f);
    // Under the feet, centred on the enemy on screen.
    const Vec2 anchor = world->camera().worldToScreen(e->position + Vec2(0.0f, e->height / 2.0f + 8.0f));
    float      left = 1e9f, top = 1e9f;
    for (const BatchVertex& x : v) left = std::min(left, x.x), top = std::min(top, x.y);
    EXPECT_NEAR(left, anchor.x - layout.width() / 2.0f, 0.5f);
    EXPECT_NEAR(top, anchor.y, 0.5f);
    const HudElement* m = layout.element("meter");
    ASSERT_TRUE(m);
    EXPECT_NEAR(right - (anchor.x - layout.width() / 2.0f + m->position.x),
                m->width * float(hp - 1) / float(hp), 0.5f);

    steps(80); // 90 frames shown: opaque until the last 10
    bar(&alpha, &right);
    EXPECT_NEAR(alpha, 1.0f, 0.01f);
    steps(5);
    bar(&alpha, &right);
    EXPECT_NEAR(alpha, 0.5f, 0.01f);
    steps(5);
    EXPECT_TRUE(bar(&alpha, &right).empty());

    // None while dying.
    applyHitTo(nullptr, *e, attack("punch0", impactBasic), 100);
    ASSERT_EQ(e->currentActionState(), kEnemyDying);
    EXPECT_TRUE(bar(&alpha, &right).empty());
}

TEST_F(EnemyDrawingTest, TheBossBarStandsAtTheBottomOfTheScreen)
{
    IdleEnemy* boss = idler(kKindBoss, 500.0f);
    steps(1);
    boss->showHpBar(90);
    boss->drawHudOverlay(batch());
    const std::vector<BatchVertex> v = drawn();
    ASSERT_FALSE(v.empty());
    const HudLayout& layout = sample().store().hudLayout("enemy_hp_boss");
    float            left = 1e9f, bottom = -1e9f;
    for (const BatchVertex& x : v) left = std::min(left, x.x), bottom = std::max(bottom, x.y);
    EXPECT_NEAR(left, 960.0f - layout.width() / 2.0f, 0.5f);
    EXPECT_NEAR(bottom, 1080.0f - 54.0f, 0.5f);
}
