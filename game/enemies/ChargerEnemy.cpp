/*
 * Runs a ground enemy whose one attack is a fixed 130-frame script. chooseNextActions picks a
 * turn, a charge or a patrol from one perception and the charge cooldown. updateAction then plays
 * the charge by frame number alone (wind-up, lunge, strike boxes, rest) and passes other actions
 * to Enemy::updateAction.
 */
#include "game/enemies/ChargerEnemy.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/tables/SoundDefs.h"

namespace {

const char* const kChargeCooldown = "charge";
constexpr int32_t kFirstChargeMax = 30;  // frames after construction, exclusive
constexpr int32_t kNextChargeMin = 160;  // frames, inclusive
constexpr int32_t kNextChargeMax = 240;  // exclusive
constexpr float   kRoomyGround = 120.0f; // units of free ground ahead for a charge at random
constexpr float   kCloseDistance = 240.0f; // units: a reachable player nearer than this is charged
constexpr float   kTurnChance = 0.8f;
constexpr float   kRoomyChance = 0.1f;
// The charge's timeline, in frames.
constexpr int32_t kLungeStart = 60;
constexpr int32_t kLungeFrames = 30;
constexpr float   kLungeDistance = 120.0f; // units
// Equals kLungeStart + kLungeFrames (60 + 30), so the strike begins on the frame after the last
// lunge frame.
constexpr int32_t kStrikeStart = 90;
constexpr int32_t kStrikeEnd = 100;        // exclusive; the attack boxes are live from kLungeStart to here
constexpr int32_t kChargeFrames = 130;

// The strike's box of a frame, for a charger facing right: centre and side.
struct StrikeBox {
    int32_t untilFrame; // exclusive
    Vec2    centre;
    float   side;
};
// Must stay sorted by untilFrame, since the first row whose limit lies beyond the frame wins:
// frames 90 and 91 use the first, 92 and 93 the second, 94 to 99 the third.
constexpr StrikeBox kStrikeBoxes[] = {
    {92, {32.0f, 0.0f}, 48.0f},
    {94, {48.0f, 0.0f}, 48.0f},
    {kStrikeEnd, {36.0f, -32.0f}, 64.0f}, // over the head
};

const AnimDef  kChargeAnim("charge", false);
const SoundDef kChargeSound("enemy/charger/charge", kSoundPriorityCommon);

} // namespace

EnemyActionChargerCharge::EnemyActionChargerCharge() : EnemyAction(kEnemyAttack, kChargeAnim, &kChargeSound) {}

ChargerEnemy::ChargerEnemy(IWorld* world, Vec2 position)
    : Enemy(world, position, kKindCharger, loadEnemyParams(kKindCharger))
{
    setSkeleton("charger");
    setFacing(sideOfPlayer());
    mirrorBoxes = true;
    setCooldown(kChargeCooldown, randomInt(0, kFirstChargeMax));
}

void ChargerEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    const bool       roomy = p.roomAhead >= kRoomyGround && cooldownReady(kChargeCooldown);
    const bool       close = p.reachable && p.facingTarget && cooldownReady(kChargeCooldown) &&
                       std::fabs(p.toTarget.x) < kCloseDistance;
    // When this roll fails, close is false as well, because it needs facingTarget; what remains is
    // a one in ten charge if roomy, else a patrol.
    if (!p.facingTarget && random01() < kTurnChance) {
        pushNew<EnemyActionTurn>();
    } else if (close || (roomy && random01() < kRoomyChance)) {
        queueCharge();
    } else {
        planPatrol(p);
    }
}

void ChargerEnemy::queueCharge()
{
    pushNew<EnemyActionChargerCharge>();
    // Counted from the queueing, not from the end of the charge: of the 160 to 239 frames the
    // charge itself uses 130, which leaves 30 to 109.
    setCooldown(kChargeCooldown, randomInt(kNextChargeMin, kNextChargeMax));
}

bool ChargerEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (!isAction(action, EnemyActionChargerCharge::kName)) return Enemy::updateAction(action, frame, dt);
    action.attackBoxes = frame >= kLungeStart && frame < kStrikeEnd;
    if (frame >= kLungeStart && frame < kLungeStart + kLungeFrames)
        velocity.x += float(facing()) * jumpSpeedAt(kLungeDistance, kLungeFrames, frame - kLungeStart);
    if (frame >= kStrikeStart && frame < kStrikeEnd) {
        for (const StrikeBox& s : kStrikeBoxes) {
            if (frame >= s.untilFrame) continue;
            EnemyBox box;
            box.rect = Rect::centredSquare(s.centre, s.side);
            box.attack = true;
            boxes.push_back(box);
            break;
        }
    }
    return frame >= kChargeFrames - 1;
}

Entity* createChargerEnemy(IWorld* world, Vec2 position) { return new ChargerEnemy(world, position); }
