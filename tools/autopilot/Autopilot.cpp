// The campaign autopilot's choices, step by step (see Autopilot.h).

#include "tools/autopilot/Autopilot.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "game/enemies/Enemy.h"
#include "game/level/GameWorld.h"
#include "game/player/AbilityPickup.h"
#include "game/player/Bullet.h"
#include "game/player/Laserbeam.h"
#include "game/player/Player.h"
#include "game/world/TutorialAbility.h"
#include "game/world/Zone.h"

namespace autopilot {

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
constexpr float kGotOnDistance = 100.0f; // units along x that count as getting on past what held it

Vec2 middleOf(const Rect& r) { return Vec2(r.x + r.w / 2.0f, r.y + r.h / 2.0f); }

// A taken ability pickup stays in the level, gone; only one still waiting is
// worth a walk.
bool isWaitingPickup(const Entity& e) { return static_cast<const AbilityPickup&>(e).state == AbilityPickup::kWaiting; }

} // namespace

std::string placeText(Vec2 p)
{
    return "(" + std::to_string(int(std::lround(p.x))) + ", " + std::to_string(int(std::lround(p.y))) + ")";
}

// Separating axes of the box and the band.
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

GameInput Autopilot::step()
{
    ++steps_;
    GameInput in;
    Player*   player = world_.player();
    if (!player) {
        see(Aim::Nothing);
        return in;
    }
    if (std::fabs(player->position.x - stuckFromX_) > kGotOnDistance) {
        stuckFromX_       = player->position.x;
        sight_.stuckTries = 0;
    }

    if (override_ && override_(world_, in)) {
        see(Aim::Override, player->position);
        return in;
    }
    if (performTip(*player, in)) {
        see(Aim::Tip, player->position);
        sight_.tip = tipOnShow();
        return in;
    }
    if (leaveBeam(*player, in)) {
        see(Aim::Beam, player->position);
        return in;
    }
    if (evade(*player, in)) {
        see(Aim::Evade, player->position);
        return in;
    }
    if (player->state == PlayerState::Dash) {
        // Dashes on through what it evades, without a shot or a punch that would end the dash.
        in.moveX = dashDirection_;
        in.dash  = buttonHeld;
        see(Aim::Dash, player->position);
        return in;
    }

    if (const Entity* enemy = nearestEnemy(*player)) {
        see(Aim::Enemy, enemy->position, enemy->kind());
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

// Taps a button: pressed on one step, up on the next.
ButtonState Autopilot::tap() const { return steps_ % 2 == 0 ? buttonPressed : buttonUp; }

// The tip on show that is not yet done, or -1.
int32_t Autopilot::tipOnShow() const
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
bool Autopilot::dodgePractice() const
{
    const int32_t tip = tipOnShow();
    return (tip == kTutorialDashEnemies || tip == kTutorialDashBulletEater) &&
           world_.tip(tip).shownSteps < kDodgePracticeSteps && world_.player() && nearestEnemy(*world_.player());
}

// The moves of a tip (moving, the jumps, the drop) are performed on the
// spot. Dodges are practised on an enemy (dodgePractice); the attack tips
// never count as done and show while its own punches and shots do what
// they teach.
bool Autopilot::performTip(const Player& player, GameInput& in)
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
bool Autopilot::evade(const Player& player, GameInput& in)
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
bool Autopilot::beamTouches(const Rect& box) const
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
float Autopilot::wayOutOfBeams(const Player& player, int side, float reach) const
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
Rect Autopilot::boxAlongGround(const Player& player, float dx) const
{
    Rect        box = player.collisionBox().translated(dx, 0.0f);
    const float x   = box.x + box.w / 2.0f;
    const SolidHit floor =
        raycastSolids(world_, Vec2(x, box.y), Vec2(x, box.bottom() + kGroundScan), player.solidMask());
    if (player.isOnGround() && floor.hit) box.y = floor.point.y - box.h;
    return box;
}

bool Autopilot::canDashNow(const Player& player) const { return player.dashCharges >= 1 && player.canDash(); }


// Standing in a live laser's line: out by the shorter way along the
// ground, dashing when that way is short, else walking it in jumps (a low
// beam passes under).
bool Autopilot::leaveBeam(const Player& player, GameInput& in)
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
void Autopilot::holdJump(GameInput& in)
{
    if (jumpHold_ == 0) return;
    in.jump = jumpHold_ == kHighJumpSteps ? buttonPressed : buttonHeld;
    --jumpHold_;
}

// About to walk into a live laser's line: dashes across when the far side
// is near, else waits where it stands.
void Autopilot::keepOutOfBeams(const Player& player, GameInput& in)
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
bool Autopilot::armedEnemyAt(const Rect& r) const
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
float Autopilot::clearDashDirection(const Player& player, float dx) const
{
    const float dir = dx >= 0 ? 1.0f : -1.0f;
    const Rect  box = player.collisionBox();
    const Rect  end(box.x + dir * kDashLength, box.y, box.w, box.h);
    const Rect  back(box.x - dir * kDashLength, box.y, box.w, box.h);
    return armedEnemyAt(end) && !armedEnemyAt(back) ? -dir : dir;
}

bool Autopilot::dashToward(float dx, GameInput& in)
{
    dashDirection_ = dx >= 0 ? 1 : -1;
    in.moveX       = dashDirection_;
    in.dash        = buttonPressed;
    return true;
}

const Entity* Autopilot::nearestEnemy(const Player& player) const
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
bool Autopilot::drivesLiveBeam(const Entity& enemy) const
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
bool Autopilot::attackToKeepFrom(const Entity& enemy) const
{
    return static_cast<const Enemy&>(enemy).currentActionState() == kEnemyAttack && !drivesLiveBeam(enemy);
}

void Autopilot::fight(const Player& player, const Entity& enemy, GameInput& in)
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
void Autopilot::jumpUpTo(const Player& player, float dx, float dy, GameInput& in)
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
float Autopilot::backOffGap(const Entity& enemy)
{
    return enemy.width >= kDashLength ? kDashLength + kBackOff : kReach + kBackOff;
}

// The zone a "player_enter" wait of a running block waits for, if any.
const Solid* Autopilot::awaitedZone() const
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
std::optional<Vec2> Autopilot::pickupOrGoal(const Player& player)
{
    const Rect stage = world_.stageFullRect();
    for (Entity* e : world_.entitiesOfKind(kKindPowerup))
        if (stage.intersects(e->collisionBox())) {
            see(Aim::Pickup, e->position, e->kind());
            return e->position;
        }
    // A taken ability pickup stays in the list while it vanishes and after.
    for (Entity* e : world_.entitiesOfKind(kKindAbilityPickup))
        if (isWaitingPickup(*e) && stage.intersects(e->collisionBox())) {
            see(Aim::Pickup, e->position, e->kind());
            return e->position;
        }
    if (const Solid* zone = awaitedZone()) {
        see(Aim::Zone, middleOf(zone->rect()), 0, zone);
        return middleOf(zone->rect());
    }
    if (const StageZone* stage = world_.currentStage(); stage && !stage->info.nextStage.empty())
        if (const Solid* next = findSolid(world_, stage->info.nextStage)) {
            see(Aim::NextStage, middleOf(next->rect()), 0, next);
            return middleOf(next->rect());
        }
    const Vec2 ahead(player.position.x + 100.0f * player.facing(), player.position.y);
    see(Aim::Ahead, ahead);
    return ahead;
}

// Jumps, then double jumps at the top, toward an awaited zone that lies
// wholly above it and near.
void Autopilot::climbToward(const Player& player, const Solid* zone)
{
    if (!zone || jumpHold_ > 0 || doubleJumpIn_ > 0 || !player.isOnGround()) return;
    const Rect z = zone->rect();
    const Rect box = player.collisionBox();
    if (z.y + z.h > box.y || box.x + box.w < z.x - kZoneClimbReach || box.x > z.x + z.w + kZoneClimbReach) return;
    jumpHold_     = kHighJumpSteps;
    doubleJumpIn_ = kDoubleJumpAt;
}

void Autopilot::jumpWhenStuck(const Player& player, GameInput& in)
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
        ++sight_.stuckTries;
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

void Autopilot::see(Aim aim, Vec2 at, EntityKind kind, const Solid* zone)
{
    sight_.aim  = aim;
    sight_.at   = at;
    sight_.kind = kind;
    sight_.zone = zone;
    sight_.tip  = -1;
}

std::string Autopilot::describeSight(const Sight& s)
{
    std::string text;
    switch (s.aim) {
    case Aim::Nothing: text = "had no player to steer"; break;
    case Aim::Override: text = "was steered by its caller at " + placeText(s.at); break;
    case Aim::Tip: text = "was performing the tip \"" + abilityName(s.tip) + "\""; break;
    case Aim::Beam: text = "was getting out of a live beam at " + placeText(s.at); break;
    case Aim::Evade: text = "was dashing through an attack at " + placeText(s.at); break;
    case Aim::Dash: text = "was dashing on from " + placeText(s.at); break;
    case Aim::Enemy: text = "was fighting the " + entityKindName(s.kind) + " at " + placeText(s.at); break;
    case Aim::Pickup: text = "was going for the " + entityKindName(s.kind) + " at " + placeText(s.at); break;
    case Aim::Zone: text = "was going for the zone \"" + s.zone->name + "\" at " + placeText(s.at); break;
    case Aim::NextStage: text = "was going for the next stage \"" + s.zone->name + "\" at " + placeText(s.at); break;
    case Aim::Ahead: text = "saw nothing to go for and walked on"; break;
    }
    if (s.stuckTries > 0)
        text += ", stuck against something: " + std::to_string(s.stuckTries) +
                " tries (a jump, a dash, shots in turn) without getting " + std::to_string(int(kGotOnDistance)) +
                " units on";
    return text;
}

} // namespace autopilot
