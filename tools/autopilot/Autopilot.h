#pragma once
// The campaign autopilot: a player that plays a running level through the
// world's input hook (GameWorld::setInputSource), one GameInput per step.
//
// It goes for the nearest live enemy of the stage and attacks in reach
// (shooting at flyers above it, jumping up to one on a ledge just above),
// backs off while that enemy's attack runs (a dash and more from a big one;
// unless the attack is a beam, whose owner it closes in on), dashes through an
// armed enemy, an enemy bullet or a rising spike that is about to hit (never
// into a big armed enemy), keeps out of live laser beams (or dashes past them,
// or drops into a dip below them), jumps when it is stuck against something,
// takes pickups, and otherwise walks on toward the zone a "player_enter" wait
// is waiting for or into the next stage, jumping twice up to such a zone when
// it lies above. It performs the action of the tip on show. The views that
// open over the level are not its business: Playthrough confirms them.
//
// It keeps what it went for on its last step (sight()), so that a play that
// ends held somewhere can say what the pilot was trying to do there.
//
// Shared by the campaign tests (tests/levels/AutopilotTest.cpp) and
// levelcheck --play; any change to its choices shows in both.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "game/input/GameInput.h"
#include "game/world/EntityKind.h"

class Entity;
class GameWorld;
class Player;
class Solid;

namespace autopilot {

// Whether a box meets the band of a beam: from origin along the unit
// direction for length, halfWidth either side.
bool        bandMeetsBox(Vec2 origin, Vec2 direction, float length, float halfWidth, const Rect& box);
// A place in whole units, as the reports write it: "(1040, 480)".
std::string placeText(Vec2 p);

// What the pilot went for on one step.
enum class Aim {
    Nothing,   // no player, or no step yet
    Override,  // the caller's input answered the step
    Tip,       // performing the tip on show
    Beam,      // getting out of a live beam
    Evade,     // dashing through something about to hit
    Dash,      // going on with a dash
    Enemy,     // fighting the nearest enemy
    Pickup,    // walking to a pickup
    Zone,      // walking to the zone a "player_enter" wait waits for
    NextStage, // walking into the next stage
    Ahead,     // nothing in sight: walking straight on
};

struct Sight {
    Aim          aim   = Aim::Nothing;
    Vec2         at;                 // where the thing it went for stood (its middle)
    EntityKind   kind  = 0;          // the enemy or pickup's kind
    const Solid* zone  = nullptr;    // the zone or next stage (lives as long as the world)
    int32_t      tip   = -1;         // the tip it performed
    int32_t      stuckTries = 0;     // jumps, dashes and shots tried since it last got on
};

class Autopilot {
public:
    explicit Autopilot(GameWorld& world) : world_(world) {}

    // Input that takes the place of the pilot's own on the steps it answers.
    using Override = std::function<bool(GameWorld&, GameInput&)>;
    void setOverride(Override override) { override_ = std::move(override); }

    // This step's input.
    GameInput    step();
    // What it went for on its last step.
    const Sight& sight() const { return sight_; }
    // A sight in words: "was fighting the grunt at (1040, 480)" ...
    static std::string describeSight(const Sight& sight);

private:
    ButtonState   tap() const;
    int32_t       tipOnShow() const;
    bool          dodgePractice() const;
    bool          performTip(const Player& player, GameInput& in);
    bool          evade(const Player& player, GameInput& in);
    bool          beamTouches(const Rect& box) const;
    float         wayOutOfBeams(const Player& player, int side, float reach) const;
    Rect          boxAlongGround(const Player& player, float dx) const;
    bool          canDashNow(const Player& player) const;
    bool          leaveBeam(const Player& player, GameInput& in);
    void          holdJump(GameInput& in);
    void          keepOutOfBeams(const Player& player, GameInput& in);
    bool          armedEnemyAt(const Rect& r) const;
    float         clearDashDirection(const Player& player, float dx) const;
    bool          dashToward(float dx, GameInput& in);
    const Entity* nearestEnemy(const Player& player) const;
    bool          drivesLiveBeam(const Entity& enemy) const;
    bool          attackToKeepFrom(const Entity& enemy) const;
    void          fight(const Player& player, const Entity& enemy, GameInput& in);
    void          jumpUpTo(const Player& player, float dx, float dy, GameInput& in);
    static float  backOffGap(const Entity& enemy);
    const Solid*  awaitedZone() const;
    std::optional<Vec2> pickupOrGoal(const Player& player);
    void          climbToward(const Player& player, const Solid* zone);
    void          jumpWhenStuck(const Player& player, GameInput& in);
    void          see(Aim aim, Vec2 at = Vec2(), EntityKind kind = 0, const Solid* zone = nullptr);

    GameWorld& world_;
    Override   override_;
    int        steps_    = 0;
    int        stuck_    = 0;
    int        jumpHold_ = 0;
    int        doubleJumpIn_ = 0; // steps until the second press of a climb
    int        shootSteps_ = 0;
    int        unstuckTries_ = 0;
    float      lastX_    = 0.0f;
    std::map<int64_t, float> enemyX_; // each enemy's x a step ago, by id
    int        dashDirection_ = 1;
    Sight      sight_;
    float      stuckFromX_ = 0.0f; // where the unstuck tries of sight_ began
};

} // namespace autopilot
