// Turrets, spike balls and wall beams on a stand-in player: the turret's
// turn, charge and rest, the spike ball's ride and when it hurts, and the
// wall beam's watch line, telegraph, laser and cooldown.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "game/objects/SpikeBall.h"
#include "game/objects/Turret.h"
#include "game/objects/WallBeam.h"
#include "game/player/Laserbeam.h"
#include "game/world/TrackMoverComponent.h"
#include "tests/objects/TrapFixture.h"

namespace trap_test {
namespace {

// Shared by the turret, spike ball and wall beam tests. Time moves only through steps(), at 60
// steps a second, so the expected step numbers follow from speeds and durations.
class Hazards : public TrapTest {
protected:
    // The steps (1-based, from now) on which new bullets appeared, over n steps.
    std::vector<int> shotSteps(int n)
    {
        std::vector<int> found;
        for (int i = 1; i <= n; ++i) {
            steps(1);
            // An id counts on the first step it is seen. Since seen_ outlives the call, bullets
            // left from an earlier call are not reported again, and two new bullets in one step
            // list that step twice.
            for (Entity* e : world.entitiesOfKind(kKindBullet))
                if (seen_.insert(e->id()).second) found.push_back(i);
        }
        return found;
    }
    // The sign is dropped, so turning too far would also show as an error.
    float degreesOff(const TurretBase& t, Vec2 to) { return std::fabs(Vec2::signedAngleTo(t.direction, to)) * 180.0f / kPi; }

    std::set<int64_t> seen_;
};

TEST_F(Hazards, ATurretFiresEvery150StepsAtAPlayerStandingInFront)
{
    Turret* turret = add(Turret::create(&world, {0, 0}, {1, 0}));
    standIn({300, 0});
    // Aligned at once: 30 steps of charge, then a shot every 30 + 120.
    EXPECT_EQ(shotSteps(500), (std::vector<int>{31, 181, 331, 481}));
    EXPECT_EQ(turret->skeleton->currentAnimationName(0), "attack") << "19 steps into its rest";
}

// At 60 steps a second the turn is 1.8 degrees a step. After 47 steps 90 - 84.6 = 5.4 degrees are
// left, just too many; after 48 there are 3.6. The charge then starts in step 49, since each step
// tests the angle it began with.
TEST_F(Hazards, ATurretTurns108DegreesASecondAndChargesWithinFive)
{
    Turret* turret = add(Turret::create(&world, {0, 0}, {1, 0}));
    standIn({0, 300}); // 90 degrees off
    steps(47);
    EXPECT_NEAR(degreesOff(*turret, {0, 1}), 90.0f - 47 * 1.8f, 1e-3f);
    EXPECT_FALSE(turret->firing);
    steps(1);
    EXPECT_LE(degreesOff(*turret, {0, 1}), 5.0f) << "within 5 degrees after 48 steps";
    EXPECT_FALSE(turret->firing) << "the turn and the test both use the angle of the step's start";
    steps(1);
    EXPECT_TRUE(turret->firing);
}

TEST_F(Hazards, AChargingTurretNeitherTurnsNorTracksAndWaitsOutsideTheActiveState)
{
    Turret*  turret = add(Turret::create(&world, {0, 0}, {1, 0}));
    StandIn* s = standIn({300, 0});
    steps(1);
    ASSERT_TRUE(turret->firing);
    s->position = {0, 300}; // moves away during the charge
    world.setState(kStateLevelIntro);
    // Longer than the 30 steps of a charge, so a counter that kept running in this state would
    // have fired by now.
    steps(50);
    EXPECT_TRUE(turret->firing) << "a started charge keeps its flag";
    EXPECT_EQ(turret->frame, 0);
    EXPECT_EQ(turret->skeleton->currentAnimationName(0), "idle");
    world.setState(kStateActive);
    // The full 30 steps are still due, because the charge had not advanced past frame 0 during the
    // pause.
    const std::vector<int> shots = shotSteps(30);
    ASSERT_EQ(shots, std::vector<int>{30});
    Entity* bullet = world.entitiesOfKind(kKindBullet).front();
    const Vec2 before = bullet->position;
    steps(1);
    EXPECT_GT(bullet->position.x, before.x);
    EXPECT_NEAR(bullet->position.y, before.y, 1e-3f) << "the shot goes where the charge began";
    EXPECT_NEAR(turret->direction.x, 1.0f, 1e-6f) << "no turning while resting";
}

// It runs the same cycle as the plain turret, so its attack and its rest of 120 begin in step 31,
// where the other would have fired.
TEST_F(Hazards, AHomingTurretChargesAndPlaysItsAttackButFiresNothing)
{
    HomingTurret* turret = add(HomingTurret::create(&world, {0, 0}, {1, 0}));
    standIn({300, 0});
    EXPECT_TRUE(shotSteps(31).empty());
    EXPECT_EQ(turret->skeleton->currentAnimationName(0), "attack");
    EXPECT_EQ(turret->cooldown, 120);
    // These steps run to step 331 and so take in two more ends of a charge, at 181 and 331.
    EXPECT_TRUE(shotSteps(300).empty());
    EXPECT_TRUE(turret->needsTarget()) << "it tracks no projectile of its own";
}

TEST_F(Hazards, ASpikeBallHurtsAndTravelsOnlyWhileMovingOnItsOneWayTrack)
{
    SpikeBall* ball = add(SpikeBall::create(&world, {0, 0}, "0000", false, false, true));
    StandIn*   s = standIn({0, 0});
    steps(60);
    EXPECT_EQ(ball->state, SpikeBall::kMoving);
    EXPECT_EQ(ball->position, Vec2(0, 0)) << "it stands at the start while it appears";
    EXPECT_EQ(s->hits, 0) << "fading in, it hurts nothing";
    EXPECT_FLOAT_EQ(ball->spin, 0.0f);
    steps(1);
    EXPECT_EQ(s->hits, 1);

    // 160 units at 80 a second: the end after 120 steps of moving.
    s->position = {160, 0};
    s->hits = 0;
    // With the step above this makes 119 steps of moving; the 120th reaches the end and switches
    // the state.
    steps(118);
    EXPECT_EQ(ball->state, SpikeBall::kMoving);
    steps(1);
    EXPECT_EQ(ball->state, SpikeBall::kVanishing);
    // Taken after the switch to vanishing, so that any later hit would have to come from the fade.
    const int hitsAtEnd = s->hits;
    EXPECT_GT(hitsAtEnd, 0);
    steps(44);
    EXPECT_EQ(s->hits, hitsAtEnd) << "fading out, it hurts nothing";
    EXPECT_NEAR(ball->position.x, 160.0f, 1e-3f);
    steps(1);
    EXPECT_EQ(ball->state, SpikeBall::kAppearing);
    // The position is reset in the first step of appearing, not in the step that changes the
    // state.
    steps(1);
    EXPECT_EQ(ball->position, Vec2(0, 0)) << "back at the start";
}

// Without the one-way flag a ball starts out moving and skips the appearing. The fast one covers 2
// units a step on a track of 160: 120 after 60 steps, then 240 after 120, which is 80 past the end
// and so back at 80.
TEST_F(Hazards, APingPongSpikeBallRidesForGoodAndOneWithoutATrackStaysPut)
{
    SpikeBall* fast = add(SpikeBall::create(&world, {0, 0}, "0000", true, true, false));
    SpikeBall* lost = add(SpikeBall::create(&world, {500, 0}, "", false, false, false));
    EXPECT_EQ(fast->state, SpikeBall::kMoving);
    EXPECT_EQ(fast->width, 80.0f);
    steps(60);
    EXPECT_NEAR(fast->position.x, 120.0f, 1e-2f);
    steps(60); // 240 units: to the end and 80 back
    EXPECT_NEAR(fast->position.x, 80.0f, 1e-2f);
    EXPECT_EQ(fast->state, SpikeBall::kMoving);
    EXPECT_EQ(lost->position, Vec2(500, 0));
    EXPECT_EQ(lost->width, 50.0f);
}

// Fading in follows a sine over 50 steps, then holds at 1 for the rest of the state: frame 30
// gives 30 / 50 = 0.6 of the quarter wave. Fading out takes 30 steps, so frame 15 is halfway and
// frame 30 is gone.
TEST_F(Hazards, ASpikeBallFadesAndDrawsItsTrackInPassTwoOnly)
{
    SpikeBall ball(&world, {0, 0}, "0000", false, false, true);
    struct Case {
        int32_t state, frame;
        float   visible;
    };
    for (const Case c : {Case{0, 0, 0.0f}, Case{0, 30, std::sin(kHalfPi * 0.6f)}, Case{0, 50, 1.0f}, Case{1, 3, 1.0f},
                         Case{2, 15, 1.0f - std::sin(kHalfPi * 0.5f)}, Case{2, 30, 0.0f}}) {
        ball.state = c.state;
        ball.frame = c.frame;
        EXPECT_NEAR(ball.visibility(), c.visible, 1e-5f) << c.state << "/" << c.frame;
    }
    ball.state = SpikeBall::kMoving;
    ball.render(batch());
    EXPECT_TRUE(drew("trap_spikeball_small_on"));
    // Empties what render() left in the batch; otherwise the ball's own vertices would be counted
    // for pass 1.
    takeVertices();
    for (int32_t pass = 1; pass <= 0x2000; pass <<= 1) {
        ball.renderInLayer(batch(), pass);
        EXPECT_EQ(takeVertices() > 0, pass == 2) << pass;
    }
}

// ---------------------------------------------------------------- wall beam

class WallBeams : public Hazards {
protected:
    // The cast is unchecked and relies on beamRef referring to a Laserbeam. A null reference stays
    // null, so callers can test the result.
    Laserbeam* laser(WallBeam* w) { return static_cast<Laserbeam*>(w->beamRef.get()); }
};

// The beam looks down from the origin and its length is the distance to the first solid: 100 to
// the wall's top, 400 to the floor. At 300 the player is past the first and within the second.
TEST_F(WallBeams, AWallBeamIsBlindBehindAWall)
{
    floor({-200, 400, 400, 40});
    WallBeam* beam = add(WallBeam::create(&world, {0, 0}, "", {0, 1}, false));
    Solid*    wall = floor({-50, 100, 100, 40});
    standIn({0, 300});
    steps(5);
    EXPECT_EQ(beam->state, WallBeam::kIdle);
    EXPECT_NEAR(beam->length, 100.0f, 1e-3f);
    // Moving the wall away opens the line; the length is measured anew in the next step, which
    // also spots the player.
    wall->setRect({5000, 5000, 1, 1});
    steps(1);
    EXPECT_EQ(beam->state, WallBeam::kAlert);
    EXPECT_NEAR(beam->length, 400.0f, 1e-3f);
}

// The player never leaves the line, so the changes come from the timers: alert in step 1, firing
// 45 steps later in step 46, idle 120 later in step 166, and alert again after 60 more in step
// 226.
TEST_F(WallBeams, AWallBeamTelegraphsFiresAndThenIgnoresThePlayerForSixtySteps)
{
    WallBeam* beam = add(WallBeam::create(&world, {0, 0}, "", {0, 1}, false));
    standIn({0, 300});
    steps(1);
    ASSERT_EQ(beam->state, WallBeam::kAlert);
    EXPECT_EQ(laser(beam)->getState(), LaserbeamState::Alert);
    steps(44);
    EXPECT_EQ(beam->state, WallBeam::kAlert);
    steps(1);
    EXPECT_EQ(beam->state, WallBeam::kFiring);
    EXPECT_EQ(laser(beam)->getState(), LaserbeamState::Attack);
    steps(119);
    EXPECT_EQ(beam->state, WallBeam::kFiring);
    steps(1);
    EXPECT_EQ(beam->state, WallBeam::kIdle);
    EXPECT_EQ(beam->cooldown, 60);
    EXPECT_EQ(laser(beam)->getState(), LaserbeamState::Fade);
    EXPECT_FALSE(beam->isReady()) << "its aiming line is hidden meanwhile";
    steps(59);
    EXPECT_EQ(beam->state, WallBeam::kIdle) << "the player on the line is ignored";
    steps(1);
    EXPECT_EQ(beam->state, WallBeam::kAlert);
}

// An always active beam starts out firing with no player about. At 40 units a second, 30 steps
// carry it 20 units, and its laser starts another 20 units out along its direction.
TEST_F(WallBeams, ItsLaserFollowsItAlongTheTrackAndIsMadeAnewWhenGone)
{
    WallBeam* beam = add(WallBeam::create(&world, {0, 0}, "0000", {0, 1}, true));
    EXPECT_EQ(beam->state, WallBeam::kFiring);
    steps(30);
    EXPECT_NEAR(beam->position.x, 20.0f, 1e-2f) << "40 units a second along its track";
    Laserbeam* first = laser(beam);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->position, beam->position + Vec2(0, 20));
    // Saved before the removal, as the old laser may not be read after the next step. Ids are
    // compared because a new object can reuse the old address.
    const int64_t firstId = first->id();
    first->remove();
    steps(1);
    Laserbeam* second = laser(beam);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->id(), firstId);
    steps(300);
    EXPECT_EQ(beam->state, WallBeam::kFiring) << "always active: it never stops";
    // The removed laser is gone from the world, and the beam has kept a single replacement instead
    // of adding more as it moved.
    EXPECT_EQ(world.entitiesOfKind(kKindLaserbeam).size(), 1u);
}

} // namespace
} // namespace trap_test
