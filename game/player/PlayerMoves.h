#pragma once
// The player's movement numbers: the run, the jumps, the drop, the dash, the
// rail grind and the movement of the abilities' attacks. The player's moves
// (PlayerMovement.cpp, PlayerAttack.cpp) read them, and so does the level
// checker's reach (tools/levelcheck/Reach.cpp), which must move the player as
// far as the game does: change a number here and both follow.
//
// Counts are steps of 1/60 s; distances are world units.

#include <cstdint>

namespace player_moves {

inline constexpr float   kRunSpeed = 320.0f;          // units per second
inline constexpr float   kAirAcceleration = 3200.0f;  // units per second squared at factor 1
inline constexpr float   kJumpHeight = 140.0f;        // units risen by a full jump
inline constexpr float   kHoverHeight = 120.0f;       // units risen by the hover jump
inline constexpr float   kBounceHeight = 10.0f;       // units risen by the bounce after an aerial dash
inline constexpr int32_t kJumpFrames = 30;            // steps of the rise
inline constexpr int32_t kBounceFrames = 16;
inline constexpr float   kFallForce = 240.0f;         // extra fall speed, units per second
inline constexpr float   kDropFallForce = 320.0f;
inline constexpr int32_t kFallForceRampFrames = 20;   // the fall force grows over these steps
inline constexpr int32_t kCoyoteFrames = 5;           // a ground jump works while onFloorFrames > -5
inline constexpr int32_t kRejumpFloorFrames = 5;      // inside a jump, steps on the ground before jumping again
inline constexpr int32_t kHoverFloatFrames = 6;
inline constexpr int32_t kDropReleaseFrames = 4;      // a drop still works this long after the release
inline constexpr int32_t kDropTries = 3;
inline constexpr float   kDashDistance = 200.0f;      // units covered by a full dash
inline constexpr int32_t kDashFrames = 36;
inline constexpr int32_t kDashMinFrames = 12;         // a released dash ends here
inline constexpr int32_t kDashJumpFrame = 9;          // a jump may cancel the dash after this frame
inline constexpr int32_t kDashInvincibleFrames = 12;
inline constexpr int32_t kDashFloatFrames = 5;
inline constexpr float   kBulletEatReach = 64.0f;     // units
inline constexpr float   kBulletEatCone = 1.8849558f; // radians (108 degrees) either side of the facing
inline constexpr float   kRailTopSpeed = 640.0f;      // units per second with a direction held
inline constexpr float   kRailCruiseSpeed = 480.0f;   // units per second without
inline constexpr float   kRailAccel = 10240.0f;       // units per second squared, speeding up
inline constexpr float   kRailBrake = 5120.0f;        // units per second squared, turning around
inline constexpr float   kRailMomentumDecay = 0.97f;  // per step once off the rail
inline constexpr float   kRailDashShare = 0.4f;       // of the rail speed kept during a dash
inline constexpr float   kRecoilDecay = 0.9f;         // per step
inline constexpr float   kRunHalving = 0.5f;          // per step without input
inline constexpr float   kShootWalkFactor = 0.5f;     // run speed while shooting on the ground
inline constexpr float   kWalkSlowdown = 0.999f;      // below this slow-down the walk plays
inline constexpr int32_t kIdleChainBreakFrame = 10;   // a punch chain breaks after this many idle steps
inline constexpr float   kJumpPadAirControl = 0.25f;

// The attacks' own moves (PlayerAttack.cpp): the punches over their
// "translate" window, units by chain index, then the abilities'.
inline constexpr float   kPunchDistance[] = {32.0f, 16.0f, 8.0f, 16.0f};
inline constexpr float   kAirPunchDistance[] = {32.0f, 16.0f, 8.0f};
inline constexpr int32_t kMaxAerialDashes = 3;       // per air time
inline constexpr float   kDashReachMin = 160.0f;     // units of an aerial dash ...
inline constexpr float   kDashReachMax = 200.0f;     // ... towards a target at most this far
inline constexpr float   kDashMaxRise = 160.0f;      // a steep dash up rises exactly this much
inline constexpr float   kDrillDistance = 220.0f;    // units over "translate"
inline constexpr float   kSpinRise = 152.0f;         // units over "translate_y"
inline constexpr float   kSpinDrift = 20.0f;         // units over "translate_x"
inline constexpr float   kCrushDistance = 40.0f;     // units over "translate"

// Shooting in the air: each shot hangs the player (from a pool refilled on
// the ground) and pushes it against the shot (PlayerShooting.cpp, Player.cpp).
inline constexpr float   kReloadFast = 6.0f;              // steps between shots while the gun is cool ...
inline constexpr float   kReloadSlow = 30.0f;             // ... and when it is empty
inline constexpr float   kRecoilFirst = 128.0f;           // units per second of push against a planted shot ...
inline constexpr float   kRecoilLast = 24.0f;             // ... shrinking as the gun heats up
inline constexpr int32_t kShotFloatFrames = 10;           // steps of hanging in the air per planted shot
inline constexpr int32_t kFloatPoolFrames = 100;

} // namespace player_moves
