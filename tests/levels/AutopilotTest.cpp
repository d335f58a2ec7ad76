// Headless playthroughs: an autopilot plays each level of the campaign through
// the world's input hook, with a fixed random seed, and must win it within the
// run's lives.
//
// The autopilot goes for the nearest live enemy of the stage and attacks in
// reach (shooting at flyers above it, jumping up to one on a ledge just
// above), backs off while that enemy's attack runs (a dash and more from a big
// one; unless the attack is a beam, whose owner it closes in on), dashes
// through an armed enemy, an enemy bullet or a rising spike that is about to
// hit (never into a big armed enemy), keeps out of live laser beams (or dashes
// past them, or drops into a dip below them), jumps when it is stuck against
// something, takes pickups, and otherwise walks on toward the zone a
// "player_enter" wait is waiting for or into the next stage, jumping twice up
// to such a zone when it lies above. It performs the action of the tip on
// show, and confirms the views that open over the level (the tutorial pages
// and the ability views; the world stands still under them, as it does in the
// game). After a loss it retries with the world's retry run state while lives
// last.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/app/ViewStack.h"
#include "engine/core/Files.h"
#include "engine/input/Keyboard.h"
#include "engine/render/SpriteBatch.h"
#include "game/enemies/Enemy.h"
#include "game/level/Hud.h"
#include "game/level/LevelList.h"
#include "game/level/LevelResult.h"
#include "game/morvikApp.h"
#include "game/player/AbilityPickup.h"
#include "game/player/Bullet.h"
#include "game/player/Laserbeam.h"
#include "game/player/Player.h"
#include "game/player/SkillNames.h"
#include "game/screens/SkillListMenu.h"
#include "game/world/TutorialAbility.h"
#include "game/world/Zone.h"
#include "tests/levels/LevelFixture.h"
#include "tests/support/QuietServices.h"

using namespace level_test;

namespace {

constexpr float kReach       = 44.0f; // a punch's reach beyond the two half widths
constexpr float kFlyerHeight = 70.0f; // an enemy this far above is shot at
constexpr int   kStuckSteps  = 12;    // steps without moving before a jump
constexpr float kEvadeMargin = 40.0f; // an armed enemy or a bullet this near is dashed through
constexpr float kEvadeLeadSteps = 16.0f; // a charging enemy is met this many steps ahead
constexpr float kBackOff     = 60.0f; // out of reach by this much while an enemy attacks
constexpr float kClimbReach  = 160.0f; // an enemy on a ledge above and this near is jumped up to
constexpr float kSingleJumpHeight = 120.0f; // units up an enemy stands beyond which the climb double jumps
constexpr float kGroundScan  = 160.0f; // how far below its feet the player's ground is looked for
constexpr float kBeamMargin  = 12.0f; // a live beam is kept this much further off
constexpr float kBeamLookAhead = 48.0f; // units of the next steps' walk checked against beams
constexpr float kBeamDashPast  = 170.0f; // a way out of a beam this short is dashed (unhurt)
constexpr float kBeamExitScan  = 800.0f; // how far along the ground a way out is looked for
constexpr float kDashLength  = 200.0f; // units a full dash covers
constexpr float kZoneClimbReach = 120.0f; // an awaited zone above within this much is jumped up to
constexpr int   kHighJumpSteps = 20;  // a high jump holds the button this long
constexpr int   kDoubleJumpAt  = 24;  // steps after the jump's press, the double jump's
constexpr int   kDodgePracticeSteps = 240; // a dodge tip is practised this long at most

Vec2 middleOf(const Rect& r) { return Vec2(r.x + r.w / 2.0f, r.y + r.h / 2.0f); }

// Whether a box meets the band of a beam: from origin along the unit
// direction for length, halfWidth either side (separating axes of the box
// and the band).
bool bandMeetsBox(Vec2 origin, Vec2 direction, float length, float halfWidth, const Rect& box)
{
    const Vec2 across(-direction.y, direction.x);
    const Vec2 corners[4] = {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()};
    auto projectBox = [&](Vec2 axis, float& lo, float& hi) {
        lo = 1e9f;
        hi = -1e9f;
        for (const Vec2& c : corners) {
            const float d = (c.x - origin.x) * axis.x + (c.y - origin.y) * axis.y;
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
    };
    float lo = 0.0f, hi = 0.0f;
    projectBox(direction, lo, hi);
    if (hi < 0.0f || lo > length) return false;
    projectBox(across, lo, hi);
    if (hi < -halfWidth || lo > halfWidth) return false;
    // The box's own axes, against the band's four corners.
    const Vec2 ends[2] = {origin, origin + direction * length};
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vec2& e : ends)
        for (float side : {-halfWidth, halfWidth}) {
            const Vec2 c = e + across * side;
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
    return !(maxX < box.x || minX > box.right() || maxY < box.y || minY > box.bottom());
}

// A taken ability pickup stays in the level, gone; only one still waiting is
// worth a walk.
bool isWaitingPickup(const Entity& e) { return static_cast<const AbilityPickup&>(e).state == AbilityPickup::kWaiting; }

class Autopilot {
public:
    explicit Autopilot(GameWorld& world) : world_(world) {}

    // Input that takes the place of the pilot's own on the steps it answers.
    using Override = std::function<bool(GameWorld&, GameInput&)>;
    void setOverride(Override override) { override_ = std::move(override); }

    GameInput step()
    {
        ++steps_;
        GameInput in;
        Player*   player = world_.player();
        if (!player) return in;

        if (override_ && override_(world_, in)) return in;
        if (performTip(*player, in)) return in;
        if (leaveBeam(*player, in)) return in;
        if (evade(*player, in)) return in;
        if (player->state == PlayerState::Dash) {
            // Dashes on through what it evades, without a shot or a punch that would end the dash.
            in.moveX = dashDirection_;
            in.dash  = buttonHeld;
            return in;
        }

        if (const Entity* enemy = nearestEnemy(*player)) {
            fight(*player, *enemy, in);
        } else if (const std::optional<Vec2> goal = pickupOrGoal(*player)) {
            const float dx = goal->x - player->position.x;
            if (std::fabs(dx) > 4.0f) in.moveX = dx > 0 ? 1 : -1;
            climbToward(*player, awaitedZone());
        }
        keepOutOfBeams(*player, in);
        // Pressed against the enemy it waits to dodge, it is not stuck.
        if (!dodgePractice()) jumpWhenStuck(*player, in);
        return in;
    }

private:
    // Taps a button: pressed on one step, up on the next.
    ButtonState tap() const { return steps_ % 2 == 0 ? buttonPressed : buttonUp; }

    // The tip on show that is not yet done, or -1.
    int32_t tipOnShow() const
    {
        for (int32_t i = 0; i < kTipCount; ++i) {
            const TipRecord& tip = world_.tip(i);
            if (tip.shown && !tip.done && !tip.hidden) return i;
        }
        return -1;
    }

    // A dodge tip is done by dashing through an enemy's attack: with an enemy
    // about, the autopilot meets it without punching and evade() dashes, for
    // a while (the enemy may never attack), then fights on.
    bool dodgePractice() const
    {
        const int32_t tip = tipOnShow();
        return (tip == kTutorialDashEnemies || tip == kTutorialDashBulletEater) &&
               world_.tip(tip).shownSteps < kDodgePracticeSteps && world_.player() && nearestEnemy(*world_.player());
    }

    // The moves of a tip (moving, the jumps, the drop) are performed on the
    // spot. Dodges are practised on an enemy (dodgePractice); the attack tips
    // never count as done and show while its own punches and shots do what
    // they teach.
    bool performTip(const Player& player, GameInput& in)
    {
        switch (tipOnShow()) {
        case kTutorialMove: in.moveX = player.facing(); return true;
        case kTutorialJump:
        case kTutorialHoverJump: in.jump = tap(); return true;
        case kTutorialFallThru:
            // Walking on while it tries: the tip shows as soon as the box
            // reaches the platform, which may still be half on solid ground.
            in.moveX = player.facing();
            in.moveY = 1;
            in.jump  = tap();
            return true;
        default: return false;
        }
    }

    // Dashes (unhurt while it lasts) through what is about to hit: an enemy
    // close by whose attack is armed, or an enemy bullet coming near.
    bool evade(const Player& player, GameInput& in)
    {
        std::map<int64_t, float> lastX;
        lastX.swap(enemyX_);
        for (Entity* e : world_.entitiesOfKind(kCategoryEnemy)) enemyX_[e->id()] = e->position.x;
        if (player.dashCharges < 1 || !player.canDash()) return false;
        const Rect near = player.collisionBox().inflated(kEvadeMargin);
        const Rect stage = world_.stageFullRect();
        for (Entity* e : world_.entitiesOfKind(kCategoryEnemy)) {
            const auto*        enemy  = static_cast<const Enemy*>(e);
            const EnemyAction* action = enemy->currentAction();
            if (!enemy->isActiveState() || !action || action->state != kEnemyAttack || !action->attackBoxes) continue;
            // A charging enemy is met where it will be a few steps on.
            Rect reach = enemy->collisionBox();
            const auto before = lastX.find(e->id());
            const float moved = before == lastX.end() ? 0.0f : (e->position.x - before->second) * kEvadeLeadSteps;
            reach.w += std::fabs(moved);
            if (moved < 0) reach.x += moved;
            if (!stage.intersects(enemy->collisionBox()) || !near.intersects(reach)) continue;
            return dashToward(enemy->position.x - player.position.x, in);
        }
        for (Entity* e : world_.entitiesOfKind(kKindBullet)) {
            const auto* bullet = static_cast<const Bullet*>(e);
            if (bullet->isPlayerOwned() || !near.intersects(bullet->collisionBox())) continue;
            return dashToward(clearDashDirection(player, bullet->position.x - player.position.x), in);
        }
        // The spikes a smash raises along the ground.
        for (Entity* e : world_.entitiesOfKind(kKindTankSpike))
            if (near.intersects(e->collisionBox()))
                return dashToward(clearDashDirection(player, e->position.x - player.position.x), in);
        return false;
    }

    // Whether a live laser (telegraph or firing) would touch the box.
    bool beamTouches(const Rect& box) const
    {
        for (Entity* e : world_.entitiesOfKind(kKindLaserbeam)) {
            const auto* beam = static_cast<const Laserbeam*>(e);
            if (beam->state != LaserbeamState::Alert && beam->state != LaserbeamState::Attack) continue;
            if (bandMeetsBox(beam->position, beam->direction, beam->length, beam->thickness / 2.0f + kBeamMargin, box))
                return true;
        }
        return false;
    }

    // The walk (signed, units) to where the player's box is clear of every
    // live beam, looking one way along the ground; 0 when there is none near.
    // The way is not through an armed enemy (the beam's owner, firing).
    float wayOutOfBeams(const Player& player, int side, float reach) const
    {
        for (float d = 8.0f; d <= reach; d += 8.0f) {
            const Rect there = boxAlongGround(player, d * side);
            if (armedEnemyAt(there)) return 0.0f;
            if (!beamTouches(there)) return d * side;
        }
        return 0.0f;
    }

    // The player's box moved dx along the ground: set down on the first floor
    // under it (a dip below a beam is a way out of it).
    Rect boxAlongGround(const Player& player, float dx) const
    {
        Rect        box = player.collisionBox().translated(dx, 0.0f);
        const float x   = box.x + box.w / 2.0f;
        const SolidHit floor =
            raycastSolids(world_, Vec2(x, box.y), Vec2(x, box.bottom() + kGroundScan), player.solidMask());
        if (player.isOnGround() && floor.hit) box.y = floor.point.y - box.h;
        return box;
    }

    bool canDashNow(const Player& player) const { return player.dashCharges >= 1 && player.canDash(); }

    // Standing in a live laser's line: out by the shorter way along the
    // ground, dashing when that way is short, else walking it in jumps (a low
    // beam passes under).
    bool leaveBeam(const Player& player, GameInput& in)
    {
        if (player.state == PlayerState::Dash || !beamTouches(player.collisionBox())) return false;
        const float left  = wayOutOfBeams(player, -1, kBeamExitScan);
        const float right = wayOutOfBeams(player, 1, kBeamExitScan);
        if (left == 0.0f && right == 0.0f) return false;
        float way = left == 0.0f ? right : right == 0.0f ? left : std::fabs(left) < std::fabs(right) ? left : right;
        if (std::fabs(way) <= kBeamDashPast && canDashNow(player)) return dashToward(way, in);
        in.moveX = way > 0 ? 1 : -1;
        if (player.isOnGround() && jumpHold_ == 0) jumpHold_ = kHighJumpSteps;
        holdJump(in);
        return true;
    }

    // A high jump under way: pressed on its first step, held for the rest.
    void holdJump(GameInput& in)
    {
        if (jumpHold_ == 0) return;
        in.jump = jumpHold_ == kHighJumpSteps ? buttonPressed : buttonHeld;
        --jumpHold_;
    }

    // About to walk into a live laser's line: dashes across when the far side
    // is near, else waits where it stands.
    void keepOutOfBeams(const Player& player, GameInput& in)
    {
        if (in.moveX == 0 || in.dash != buttonUp) return;
        const Rect box = player.collisionBox();
        // Already in a beam with no way out along the ground (a level beam
        // over the whole floor): waiting there is no better than going on.
        if (beamTouches(box)) return;
        if (!beamTouches(boxAlongGround(player, kBeamLookAhead * in.moveX))) return;
        const float across = wayOutOfBeams(player, in.moveX, kBeamDashPast);
        if (across != 0.0f && canDashNow(player)) {
            dashToward(across, in);
            return;
        }
        in.moveX = 0;
    }

    // An enemy whose attack is armed and whose box meets the rect.
    bool armedEnemyAt(const Rect& r) const
    {
        for (Entity* e : world_.entitiesOfKind(kCategoryEnemy)) {
            const auto*        enemy  = static_cast<const Enemy*>(e);
            const EnemyAction* action = enemy->currentAction();
            if (enemy->isActiveState() && action && action->state == kEnemyAttack && action->attackBoxes &&
                r.intersects(enemy->collisionBox()))
                return true;
        }
        return false;
    }

    // Dashes through a shot or a spike the way dx points, unless the dash would
    // end inside an armed enemy (a big one firing): then the other way.
    float clearDashDirection(const Player& player, float dx) const
    {
        const float dir = dx >= 0 ? 1.0f : -1.0f;
        const Rect  box = player.collisionBox();
        const Rect  end(box.x + dir * kDashLength, box.y, box.w, box.h);
        const Rect  back(box.x - dir * kDashLength, box.y, box.w, box.h);
        return armedEnemyAt(end) && !armedEnemyAt(back) ? -dir : dir;
    }

    bool dashToward(float dx, GameInput& in)
    {
        dashDirection_ = dx >= 0 ? 1 : -1;
        in.moveX       = dashDirection_;
        in.dash        = buttonPressed;
        return true;
    }

    const Entity* nearestEnemy(const Player& player) const
    {
        const Rect    stage = world_.stageFullRect();
        const Entity* best  = nullptr;
        float         bestDistance = 1e9f;
        for (Entity* e : world_.entitiesOfKind(kCategoryEnemy)) {
            const auto* enemy = static_cast<const Enemy*>(e);
            if (!enemy->isActiveState() || !stage.intersects(enemy->collisionBox())) continue;
            const float d = std::hypot(enemy->position.x - player.position.x, enemy->position.y - player.position.y);
            if (d < bestDistance) {
                bestDistance = d;
                best         = enemy;
            }
        }
        return best;
    }

    // Whether the enemy drives a live beam of its own (telegraph or firing).
    bool drivesLiveBeam(const Entity& enemy) const
    {
        for (Entity* e : world_.entitiesOfKind(kKindLaserbeam)) {
            const auto* beam = static_cast<const Laserbeam*>(e);
            if ((beam->state == LaserbeamState::Alert || beam->state == LaserbeamState::Attack) && beam->owner.get() == &enemy)
                return true;
        }
        return false;
    }

    // An attack is kept out of reach, but no backing off outruns a beam: its
    // owner is closed in on and punched.
    bool attackToKeepFrom(const Entity& enemy) const
    {
        return static_cast<const Enemy&>(enemy).currentActionState() == kEnemyAttack && !drivesLiveBeam(enemy);
    }

    void fight(const Player& player, const Entity& enemy, GameInput& in)
    {
        const float dx = enemy.position.x - player.position.x;
        const float dy = enemy.position.y - player.position.y;
        const int   toward = dx >= 0 ? 1 : -1;
        const float gap    = std::fabs(dx) - (player.width + enemy.width) / 2.0f;
        // A tall enemy standing on the player's ground is punched all the same.
        const bool standsLevel = enemy.collisionBox().y + enemy.collisionBox().h > player.collisionBox().y + player.collisionBox().h - 20.0f;
        if (dy < -kFlyerHeight && !standsLevel && enemy.isOnGround() && std::fabs(dx) < kClimbReach) {
            jumpUpTo(player, dx, dy, in);
            return;
        }
        if (dy < -kFlyerHeight && !standsLevel) {
            // A flyer: face it and shoot.
            if (player.facing() != toward || std::fabs(dx) > 300.0f) in.moveX = toward;
            in.shoot = tap();
            return;
        }
        if (dodgePractice()) {
            // Stays in reach, facing it, for its attack to be dodged.
            if (gap > kReach || player.facing() != toward) in.moveX = toward;
            return;
        }
        if (attackToKeepFrom(enemy) && gap < backOffGap(enemy)) {
            // Its attack is coming: keep out of reach (evade dashes through what
            // still reaches). Inside its box the walk is slowed by its weight:
            // a dash leaves at full speed.
            if (gap < 0.0f && enemy.width >= kDashLength && canDashNow(player)) {
                dashToward(-dx, in);
                return;
            }
            in.moveX = -toward;
            return;
        }
        if (gap > kReach) {
            in.moveX = toward;
            return;
        }
        if (player.facing() != toward) in.moveX = toward;
        in.attack = tap();
    }

    // An enemy standing on a ledge above: a high jump toward it lands the
    // player up there beside it (shooting on the way).
    void jumpUpTo(const Player& player, float dx, float dy, GameInput& in)
    {
        // Right under it, the ledge is overhead: walking on, the jump clears its edge.
        in.moveX = std::fabs(dx) > 8.0f ? (dx > 0 ? 1 : -1) : player.facing();
        if (player.isOnGround() && jumpHold_ == 0 && doubleJumpIn_ == 0) {
            jumpHold_ = kHighJumpSteps;
            // A ledge higher than a jump reaches takes the double jump too.
            if (dy < -kSingleJumpHeight) doubleJumpIn_ = kDoubleJumpAt;
        }
        in.shoot = tap();
    }

    // How far to keep from an enemy while its attack runs: out of reach, and
    // from a big one (a dash wide or more) a dash and more, so that a dash
    // through its shots ends clear of it.
    static float backOffGap(const Entity& enemy)
    {
        return enemy.width >= kDashLength ? kDashLength + kBackOff : kReach + kBackOff;
    }

    // The zone a "player_enter" wait of a running block waits for, if any.
    const Solid* awaitedZone() const
    {
        for (const ScriptRunner& runner : world_.scriptRunners()) {
            if (runner.line < 0 || runner.line >= int32_t(world_.scriptBlocks().size())) continue;
            const ScriptLine& line = world_.scriptBlocks()[runner.line];
            if (line.text(0) != "wait" || line.text(1) != "player_enter") continue;
            const std::string name = line.isList(2) ? line.listAt(2).text(0) : line.text(2);
            if (const Solid* zone = findSolid(world_, name)) return zone;
        }
        return nullptr;
    }

    // A pickup in the stage, else the zone a "player_enter" waits for, else
    // the next stage once the exit is open (or straight on).
    std::optional<Vec2> pickupOrGoal(const Player& player) const
    {
        const Rect stage = world_.stageFullRect();
        for (Entity* e : world_.entitiesOfKind(kKindPowerup))
            if (stage.intersects(e->collisionBox())) return e->position;
        // A taken ability pickup stays in the list while it vanishes and after.
        for (Entity* e : world_.entitiesOfKind(kKindAbilityPickup))
            if (isWaitingPickup(*e) && stage.intersects(e->collisionBox())) return e->position;
        if (const Solid* zone = awaitedZone()) return middleOf(zone->rect());
        if (const StageZone* stage = world_.currentStage(); stage && !stage->info.nextStage.empty())
            if (const Solid* next = findSolid(world_, stage->info.nextStage)) return middleOf(next->rect());
        return Vec2(player.position.x + 100.0f * player.facing(), player.position.y);
    }

    // Jumps, then double jumps at the top, toward an awaited zone that lies
    // wholly above it and near.
    void climbToward(const Player& player, const Solid* zone)
    {
        if (!zone || jumpHold_ > 0 || doubleJumpIn_ > 0 || !player.isOnGround()) return;
        const Rect z = zone->rect();
        const Rect box = player.collisionBox();
        if (z.y + z.h > box.y || box.x + box.w < z.x - kZoneClimbReach || box.x > z.x + z.w + kZoneClimbReach) return;
        jumpHold_     = kHighJumpSteps;
        doubleJumpIn_ = kDoubleJumpAt;
    }

    void jumpWhenStuck(const Player& player, GameInput& in)
    {
        if (in.moveX != 0 && std::fabs(player.position.x - lastX_) < 0.5f) {
            ++stuck_;
        } else {
            stuck_ = 0;
        }
        lastX_ = player.position.x;
        if (stuck_ >= kStuckSteps) {
            // Tries in turn: a high jump (held for a while), a dash (portals,
            // dash walls) and shots (destroy walls).
            const int attempt = unstuckTries_++ % 3;
            if (attempt == 0) jumpHold_ = kHighJumpSteps;
            if (attempt == 1) in.dash = buttonPressed;
            if (attempt == 2) shootSteps_ = 30;
            stuck_ = 0;
        }
        if (shootSteps_ > 0) {
            in.shoot = tap();
            --shootSteps_;
        }
        // The double jump of a climb: pressed and held like the first.
        if (doubleJumpIn_ > 0 && --doubleJumpIn_ == 0) jumpHold_ = kHighJumpSteps;
        holdJump(in);
    }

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
};

struct Playthrough {
    bool        won = false;
    int32_t     attempts = 0;
    int32_t     steps = 0; // every attempt's steps together
    LevelResult result;
};

// The game's application without window or sound, so that the views the
// level opens come up on its view stack. Its save data starts new (so a run
// does not depend on what ran before it in the process) or as the given one
// (a player going on through the campaign), with the tips setting of the one
// in use before, and is handed back at the end; the view stack holds a first
// view.
class QuietApp {
public:
    explicit QuietApp(const SaveData* from) : batch_(600)
    {
        const bool tips = currentSaveData().showTips();
        app_ = std::make_unique<morvikApp>(std::make_unique<testing_support::QuietServices>());
        app_->startGame(batch_);
        if (from) app_->saveData() = *from;
        app_->saveData().setShowTips(tips);
    }
    ~QuietApp()
    {
        app_->stopGame();
        const SaveData after = app_->saveData();
        app_.reset();
        currentSaveData() = after;
    }

    // A view over the level is open.
    bool viewOpen() const { return app_->viewStack()->top()->id() != kFirstView; }

    // One step of the open view, with Enter tapped: pressed on one step, up on the next.
    void confirmStep(int step)
    {
        keyCallback(nullptr, kKeyEnter, 0, step % 2 == 0 ? 1 : 0, 0);
        app_->viewStack()->update(kStep);
        advanceInputStep();
    }

private:
    static constexpr const char* kFirstView = "v_first";
    SpriteBatch                  batch_;
    std::unique_ptr<morvikApp>   app_;
};

// What a test adds to a playthrough: input in place of the pilot's, and a
// look at the world after each step.
struct PlayHooks {
    Autopilot::Override                    input;
    std::function<void(GameWorld& world)> afterStep;
};

// Plays the level until it is won or the lives are gone, at most maxSteps a
// try; the save data starts new, or as from.
Playthrough playLevel(const std::string& id, const SaveData* from = nullptr, int maxSteps = 60 * 60 * 4,
                      const PlayHooks& hooks = {})
{
    seedRandomWith(1234);
    const LevelData data = loadLevelData(levelFilePath(id));
    QuietApp        app(from);
    Playthrough     run;
    RunState        state;
    for (;;) {
        ++run.attempts;
        Reports   reports;
        GameWorld world(data, state, true, &reports);
        Autopilot pilot(world);
        pilot.setOverride(hooks.input);
        world.setInputSource([&pilot] { return pilot.step(); });
        int viewSteps = 0;
        for (int i = 0; i < maxSteps && !reports.won && !reports.lost && !world.isGameOver(); ++i, ++run.steps) {
            // A view over the level is confirmed; the world waits under it.
            while (app.viewOpen() && viewSteps < maxSteps) app.confirmStep(viewSteps++);
            world.update(kStep);
            if (hooks.afterStep) hooks.afterStep(world);
        }
        if (reports.won) {
            run.won    = true;
            run.result = computeLevelResult(world);
            return run;
        }
        const RunState retry = world.retryRunState();
        if (!(reports.lost || world.isGameOver()) || retry.lives <= 0) return run;
        state = retry;
    }
}

} // namespace

// The band test that keeps the autopilot out of beams: a box meets a beam's
// band only where the band really runs, not merely inside its bounding box.
TEST(AutopilotBeams, ABoxMeetsOnlyTheBandItCrosses)
{
    const Vec2 right(1.0f, 0.0f), down(0.0f, 1.0f);
    const Vec2 diagonal = Vec2(1.0f, 1.0f).normalized();
    struct Case {
        const char* what;
        Vec2        direction;
        Rect        box;
        bool        meets;
    } cases[] = {
        {"level beam through the box", right, Rect(200.0f, -30.0f, 36.0f, 72.0f), true},
        {"box behind the origin", right, Rect(-80.0f, -30.0f, 36.0f, 72.0f), false},
        {"box beyond the end", right, Rect(520.0f, -30.0f, 36.0f, 72.0f), false},
        {"box above a level beam", right, Rect(200.0f, -100.0f, 36.0f, 72.0f), false},
        {"box grazing the band's edge", right, Rect(200.0f, 18.0f, 36.0f, 72.0f), true},
        {"box beside a falling beam", down, Rect(24.0f, 100.0f, 36.0f, 72.0f), false},
        {"box under a falling beam", down, Rect(-18.0f, 100.0f, 36.0f, 72.0f), true},
        {"box on a slanting beam", diagonal, Rect(180.0f, 180.0f, 36.0f, 72.0f), true},
        {"box off a slanting beam, inside its bounds", diagonal, Rect(250.0f, 20.0f, 36.0f, 72.0f), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bandMeetsBox(Vec2(), c.direction, 500.0f, 20.0f, c.box), c.meets) << c.what;
}

class Campaign : public testing::TestWithParam<std::string> {};

TEST_P(Campaign, TheAutopilotWinsTheLevel)
{
    StoreScope        store;
    const std::string id = GetParam();
    const Playthrough run = playLevel(id);
    ASSERT_TRUE(run.won) << id << " not won in " << run.attempts << " attempts, " << run.steps << " steps";
    std::printf("%s: won at attempt %d, %.1f s, score %lld, grade %s\n", id.c_str(), run.attempts,
                run.result.frames / 60.0, static_cast<long long>(run.result.finalScore), rankText(run.result.grade).c_str());
    // The level's row is set from this run: it grades C or better, and its
    // par lies above the run's time.
    const LevelScoreData row = findLevelScoreData(id);
    EXPECT_LE(run.result.grade, gradeC) << id << ": score " << run.result.finalScore << " grades "
                                        << rankText(run.result.grade) << ", below C (" << row.thresholds[3] << ")";
    EXPECT_LE(run.result.frames, row.parFrames) << id << ": " << run.result.frames / 60.0 << " s, over the par of "
                                                << row.parFrames / 60.0 << " s";
}

// Every level of the campaign.
INSTANTIATE_TEST_SUITE_P(Levels, Campaign, testing::ValuesIn(levelIdsInPlayOrder()),
                         [](const testing::TestParamInfo<std::string>& info) { return "L" + info.param; });

// The tutorial finishes with tips off too: its tip waits pass at once.
TEST(Campaign, TheTutorialFinishesWithTipsOff)
{
    StoreScope  store;
    TipsSetting tips(false);
    EXPECT_TRUE(playLevel("0_tutorial").won);
}

// On its way the tutorial opens the page of each skill it teaches, and each
// is confirmed.
TEST(Campaign, TheTutorialOpensTheSkillPagesOfWhatItTeaches)
{
    StoreScope store;
    ASSERT_TRUE(playLevel("0_tutorial").won);
    for (const char* page : {"basic_movement", "punch", "shoot", "dash_enemies"})
        EXPECT_TRUE(currentSaveData().hasSeenTutorialView(page)) << page;
}

namespace {

// The tutorial's drop lesson done at one place: once the double-jump lesson is
// done and the player is back on its feet, it is put down on the one-way shelf
// at x (as a player arrives there from wherever it climbed) and drops through
// at once, whatever the tips show; the drop counts when its tip is done
// before the player has landed below.
class ShelfDrop {
public:
    explicit ShelfDrop(float x) : x_(x) {}

    PlayHooks hooks()
    {
        PlayHooks h;
        h.afterStep = [this](GameWorld& world) { afterStep(world); };
        h.input     = [this](GameWorld&, GameInput& in) {
            if (phase_ != Phase::placed) return false;
            in.moveY = 1;
            in.jump  = buttonPressed;
            phase_   = Phase::dropping;
            return true;
        };
        return h;
    }
    bool placed() const { return phase_ != Phase::waiting; }
    bool counted() const { return counted_; }

private:
    enum class Phase { waiting, placed, dropping, done };

    void afterStep(GameWorld& world)
    {
        Player*      player = world.player();
        const Solid* shelf  = findSolid(world, "shelf");
        if (!player || !shelf) return;
        if (phase_ == Phase::waiting) {
            hoverJumpDone_ = hoverJumpDone_ || world.tip(kTutorialHoverJump).done;
            if (!hoverJumpDone_ || !player->isOnGround()) return;
            player->position = Vec2(x_, shelf->rect().y - player->height / 2.0f - 0.01f);
            player->velocity = Vec2();
            phase_           = Phase::placed;
        } else if (phase_ == Phase::dropping) {
            counted_ = counted_ || world.tip(kTutorialFallThru).done;
            if (player->isOnGround() && player->collisionBox().y > shelf->rect().bottom()) phase_ = Phase::done;
        }
    }

    float x_;
    Phase phase_         = Phase::waiting;
    bool  hoverJumpDone_ = false;
    bool  counted_       = false;
};

} // namespace

// Wherever on the high shelf a player drops through, the drop lesson counts
// and the tutorial goes on to its end.
TEST(Campaign, TheTutorialsDropCountsFromAnywhereOnTheShelf)
{
    StoreScope      store;
    const LevelData data   = loadLevelData(levelFilePath("0_tutorial"));
    const PropertyMap* shelf = nullptr;
    for (const PropertyMap& solid : data.solids)
        if (solid.getString("name", "") == "shelf") shelf = &solid;
    ASSERT_NE(shelf, nullptr);
    const float left  = float(shelf->getInt("x", 0));
    const float right = left + float(shelf->getInt("w", 0));
    const float half  = kPlayerWidth / 2.0f; // the box stays wholly on the shelf
    for (const float x : {left + half, left + (right - left) / 3.0f, right - (right - left) / 3.0f, right - half}) {
        SCOPED_TRACE("drop at x " + std::to_string(int(x)));
        ShelfDrop         drop(x);
        const Playthrough run = playLevel("0_tutorial", nullptr, 60 * 60 * 4, drop.hooks());
        EXPECT_TRUE(drop.placed());
        EXPECT_TRUE(drop.counted()) << "the drop did not do the lesson";
        EXPECT_TRUE(run.won);
    }
}

// Every checkpoint of the campaign is reached on the way, with the banner, and
// a retry from then on starts in its stage, at that stage's own spawn.
TEST(Campaign, EveryCheckpointIsReachedAndARetryStartsInItsStage)
{
    StoreScope store;
    for (const std::string& id : levelIdsInPlayOrder()) {
        const LevelData data = loadLevelData(levelFilePath(id));
        bool            hasCheckpoint = false;
        for (const PropertyMap& entity : data.entities) hasCheckpoint |= entity.getString("type", "") == "checkpoint";
        if (!hasCheckpoint) continue;
        SCOPED_TRACE(id);
        std::string          startStage;
        std::optional<RunState> retry;
        bool                 banner = false;
        PlayHooks            hooks;
        hooks.afterStep = [&](GameWorld& world) {
            if (startStage.empty()) startStage = world.checkpointState().stageName;
            if (retry || world.checkpointState().stageName == startStage) return;
            retry  = world.retryRunState();
            banner = world.hud().isCheckpointShown();
        };
        const Playthrough run = playLevel(id, nullptr, 60 * 60 * 4, hooks);
        EXPECT_TRUE(run.won);
        ASSERT_TRUE(retry.has_value()) << "no checkpoint was reached";
        EXPECT_TRUE(banner);
        EXPECT_NE(retry->stageName, startStage);
        Reports         reports;
        const GameWorld again(data, *retry, true, &reports);
        ASSERT_NE(again.currentStage(), nullptr);
        EXPECT_EQ(again.currentStage()->name, retry->stageName);
        ASSERT_NE(again.player(), nullptr);
        EXPECT_TRUE(again.currentStage()->rect().containsRect(again.player()->collisionBox()));
    }
}

// A player's run through the whole campaign, the save data going on from
// level to level: at its end every skill of the pause menu's skill list is
// unlocked.
TEST(Campaign, AFullRunUnlocksEverySkillOfTheSkillList)
{
    StoreScope store;
    SaveData   save;
    for (const std::string& id : levelIdsInPlayOrder()) {
        ASSERT_TRUE(playLevel(id, &save).won) << id;
        save = currentSaveData();
    }
    currentSaveData() = save;
    SkillListMenu list;
    for (size_t i = 0; i < std::size(kSkillList); ++i) {
        EXPECT_TRUE(isSkillAvailable(save, kSkillList[i])) << kSkillList[i];
        EXPECT_TRUE(list.items()[i].enabled) << kSkillList[i] << " stays locked in the skill list";
    }
}
