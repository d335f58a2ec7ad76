// The level checker's reach moves the player by the game's own numbers and
// must take it at least as high and as far as the real player gets: played
// here on the fixture level's long scrolling floor, the highest and farthest
// air time (a held jump, the hover jump held from its top, a held dash, then
// running on to the landing) stays inside the checker's envelope.

#include "game/player/PlayerMoves.h"
#include "tests/player/PlayerFixture.h"
#include "tools/levelcheck/Reach.h"

using namespace player_test;

namespace {

class ReachEnvelope : public PlayerTest {};

} // namespace

TEST_F(ReachEnvelope, TheHighestFarthestJumpStaysInsideTheCheckersEnvelope)
{
    // The stage reaches over the scrolling floor, where nothing stands above it.
    const Rect open(-1200.0f, -800.0f, 7600.0f, 1400.0f);
    world.setStageRect(open);
    world.setStageFullRect(open);
    spawnPlayer(Vec2(3000.0f, kStandY));
    Keys right;
    right.right = true;
    steps(4, right);
    ASSERT_TRUE(player->isOnGround());

    Keys jump = right, dash = right;
    jump.jump = true;
    dash.dash = true;
    const float startX = player->position.x;
    float       highest = 0.0f; // units the feet rose above the floor
    auto        track   = [&]() { highest = std::max(highest, kFloorTop - (player->position.y + kPlayerHeight / 2.0f)); };
    for (int i = 0; i < player_moves::kJumpFrames; ++i, track()) step(jump);
    step(right);
    for (int i = 0; i < player_moves::kJumpFrames; ++i, track()) step(jump);
    step(right);
    for (int i = 0; i < player_moves::kDashFrames; ++i, track()) step(dash);
    const int landed = stepUntil(600, right, [&]() {
        track();
        return player->isOnGround();
    });
    ASSERT_GT(landed, 0);
    const float across = player->position.x - startX;

    // Both jumps rose in full: the scenario is the one the envelope must hold.
    EXPECT_GT(highest, player_moves::kJumpHeight + player_moves::kHoverHeight - 8.0f);
    // Without a shot, so the jumps and the dash alone must hold it.
    const levelcheck::Moves moves = levelcheck::playerMoves({});
    EXPECT_LE(highest, moves.rise - moves.shotPush);
    EXPECT_LE(across, moves.across(moves.rise - moves.shotPush, moves.extraReach - moves.shotPush));
}
