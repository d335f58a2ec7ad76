// The player's attacks: choosing the attack a buffered action asks for (by the
// ground, the last attack and the unlocked abilities), starting it with its
// costs, and each frame of it: the kind's own movement, the super's bullet
// clearing and beam, and the boxes that join this step's hit scan. What a box
// does to what it touches is PlayerDamage.cpp.
//
// Punch chains live in lastAttackName: a chain goes on only while it holds the
// previous punch, and idling, dashing, jumping and being hit replace it with a
// marker. An attack's frame counts from 0, the step it starts.

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "game/player/AttackTable.h"
#include "game/player/Bullet.h"
#include "game/player/Laserbeam.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoves.h"
#include "game/tables/SoundDefs.h"
#include "game/world/HitboxComponent.h"
#include "game/world/IWorld.h"

using namespace player_moves;

namespace {

// Capability flags of readCaps.
constexpr int32_t kCapLauncher = 3;
constexpr int32_t kCapDrill = 6;
constexpr int32_t kCapAerialDash = 7;
constexpr int32_t kCapSpin = 8;
constexpr int32_t kCapCrush = 9;
constexpr int32_t kCapSuper = 10;

constexpr float   kSnapReach = 20.0f;         // an attack in the air this close above a floor starts on it

constexpr int32_t kSpinSlamGravity = 2;       // extra fall steps per step of "slam"
constexpr int32_t kCrushShakeFrame = 30;
constexpr ShakeAmount kCrushShake{0.6f, 1.0f};
constexpr int32_t kCrushTrailEvery = 3;       // steps between its sparkle trails
constexpr float   kBounceBack = 0.5f;         // an aerial dash's bounce off a hook or the ground

constexpr int32_t kSuperHoldFrames = 2;       // the combo is held while the world is frozen
constexpr int32_t kSuperBeamFirst = 1;        // events stretched to the stage edge
constexpr int32_t kSuperBeamLast = 24;
constexpr float   kSuperBeamMinLength = 40.0f;
constexpr int32_t kSuperInvincibleFrames = 20;
constexpr int32_t kSuperStarsFrames = 2;
constexpr float   kSuperBeamOffset = 40.0f;   // units ahead of the player where the drawn beam starts
constexpr float   kSuperBeamDrawLength = 2048.0f;
constexpr float   kSuperBeamThickness = 72.0f;
constexpr int32_t kSuperBeamPass = 4;
constexpr int32_t kBeamStateAttack = 2;

// The chain index that follows the last attack's name: 0 unless it is one of
// the earlier links.
int32_t nextInChain(const std::string& last, const char* const* links, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (last == links[i]) return i + 1;
    return 0;
}

} // namespace

// ---------------------------------------------------------------- choosing

AttackDef Player::chooseAttack(const InputBuffer& buffered) const
{
    bool caps[kCapCount];
    readCaps(caps);
    const bool    ground = isOnGround();
    const int32_t dirX = buffered.dirX != 0 ? buffered.dirX : facingSign;

    if (buffered.holds(BufferedAction::Super)) return caps[kCapSuper] ? buildSuper(dirX, ground) : AttackDef();

    if (buffered.holds(BufferedAction::Special)) {
        if (ground) {
            if (buffered.moveY < 0) return caps[kCapSpin] ? buildSpin(dirX) : AttackDef();
            if (buffered.moveY > 0) return caps[kCapCrush] ? buildCrush(dirX) : AttackDef();
            return caps[kCapDrill] ? buildDrill(dirX) : AttackDef();
        }
        const bool dashLeft = attackDashCount < kMaxAerialDashes && (attackDashCount == 0 || aerialDashConnected);
        if (!caps[kCapAerialDash] || !dashLeft) return AttackDef();
        Vec2  direction;
        float distance = 0.0f;
        aimAerialDash(buffered, direction, distance);
        return buildAerialDash(direction, distance);
    }

    if (buffered.holds(BufferedAction::Attack)) {
        if (!ground) {
            static const char* const kAirLinks[] = {"airpunch0", "airpunch1"};
            const int32_t index = buffered.moveY > 0 ? 2 : nextInChain(lastAttackName, kAirLinks, 2);
            return buildAirPunch(dirX, index);
        }
        if (buffered.moveY < 0 && caps[kCapLauncher]) return buildLauncher(dirX);
        static const char* const kGroundLinks[] = {"punch0", "punch1", "punch2"};
        return buildPunch(dirX, nextInChain(lastAttackName, kGroundLinks, 3));
    }
    return AttackDef();
}

void Player::aimAerialDash(const InputBuffer& buffered, Vec2& direction, float& distance) const
{
    const int32_t dirX = buffered.dirX != 0 ? buffered.dirX : facingSign;
    direction = buffered.aimed ? buffered.aim : Vec2(float(dirX), 0.0f);
    const Entity* target = buffered.target.set ? buffered.target.get() : nullptr;
    distance = target ? std::clamp((target->position - position).length(), kDashReachMin, kDashReachMax)
                      : kDashReachMin;
    // A steep dash up rises exactly the highest rise.
    if ((direction * distance).y < -kDashMaxRise) {
        const float angle = Vec2(std::fabs(direction.x), std::fabs(direction.y)).angle();
        distance = kDashMaxRise / std::sin(angle);
    }
}

// ---------------------------------------------------------------- starting

namespace {

bool affordable(const AttackDef& def, int32_t special, int32_t super)
{
    return def.frames > 0 && special >= def.specialCost && super >= def.superCost;
}

} // namespace

bool Player::startAttack(const InputBuffer& buffered)
{
    AttackDef def = chooseAttack(buffered);
    if (!affordable(def, specialMeter, superMeter)) return false;

    // An attack just above a floor starts on it, and may become the ground version.
    const Vec2 before = position;
    if (!isOnGround()) snapToGround();
    if (position != before) {
        def = chooseAttack(buffered);
        if (!affordable(def, specialMeter, superMeter)) {
            // A refused attack leaves the player where it was.
            position = before;
            return false;
        }
    }

    currentAttack = std::move(def);
    currentAttack.mirrorForFacing();
    if (currentAttack.kind == int32_t(AttackKind::AerialDash)) {
        aerialDashConnected = false;
        aerialDashHitHook = false;
        attackDashCount += 1;
    } else if (currentAttack.kind == int32_t(AttackKind::Super) && world) {
        world->countAttack();
    }
    return true;
}

// ---------------------------------------------------------------- the attack step

void Player::updateAttack(const GameInput& input, float)
{
    const bool wanted = (buffer.holds(BufferedAction::Attack) && canStartAttack()) ||
                        (buffer.holds(BufferedAction::Special) && canStartSpecial()) ||
                        (buffer.holds(BufferedAction::Super) && canStartSuper());
    // A buffered action whose window is not open yet waits in the buffer.
    if (wanted) {
        if (startAttack(buffer)) {
            setState(PlayerState::Attack);
            lastAttackName = currentAttack.name;
            if (currentAttack.specialCost > 0) spendSpecial(currentAttack.specialCost);
            if (currentAttack.superCost > 0) spendSuper(currentAttack.superCost);
            facingSign = currentAttack.facing;
            if (skeleton && currentAttack.animation.isSet()) skeleton->play(currentAttack.animation);
            if (!currentAttack.sound.eventPath.empty()) playSound(currentAttack.sound);
            attackHitCount = 0;
            lastHitIndex = -1;
            hitIds.clear();
            combo.setAttack(currentAttack.name);
        } else {
            Audio::play(sndPlayerNope, Vec2());
        }
        buffer.clear();
    }

    if (state != PlayerState::Attack) return;
    applyAttackMovement();
    if (state != PlayerState::Attack) return;
    const bool lastFrame = stateFrame + 1 >= currentAttack.frames;
    const bool moved = input.moveX != 0 && inFrameWindow(currentAttack.moveCancel, stateFrame) && isOnGround();
    if (lastFrame || moved) setState(PlayerState::Idle);
    else ++stateFrame;
}

void Player::applyAttackMovement()
{
    AttackDef&    a = currentAttack;
    const int32_t f = stateFrame;
    const float   facing = float(a.facing);
    // The window of a custom event, whether the frame is in it, and the frame within it.
    auto in = [&](const char* name, FrameWindow& w) {
        w = a.customEvent(name);
        return inFrameWindow(w, f);
    };
    FrameWindow w;

    switch (AttackKind(a.kind)) {
        case AttackKind::Punch:
        case AttackKind::AirPunch:
            if (in("translate", w)) {
                const bool  air = a.kind == int32_t(AttackKind::AirPunch);
                const int32_t i = std::clamp(a.index, 0, air ? 2 : 3);
                const float distance = air ? kAirPunchDistance[i] : kPunchDistance[i];
                velocity.x += ratePerSecond(distance, w.count) * facing;
            }
            break;
        case AttackKind::Launcher: break;
        case AttackKind::Drill:
            if (in("translate", w)) velocity.x += jumpSpeedAt(kDrillDistance, w.count, f - w.first) * facing;
            if (world) world->spawnSparkleTrail(*this, stateFrame);
            break;
        case AttackKind::AerialDash:
            if (in("translate", w)) velocity += a.direction * jumpSpeedAt(a.distance, w.count, f - w.first);
            if (world) world->spawnSparkleTrail(*this, stateFrame);
            if (f == a.frames - 1) {
                Vec2 bounce = -a.direction;
                if (aerialDashHitHook) bounce = Vec2(-kBounceBack * facing, 0.0f);
                else if (isOnGround()) bounce = Vec2(-a.direction.x, 0.0f).normalized() * kBounceBack;
                startBounceJump(bounce);
            }
            break;
        case AttackKind::Spin:
            if (in("translate_y", w)) velocity.y -= jumpSpeedAt(kSpinRise, w.count, f - w.first);
            if (in("translate_x", w)) velocity.x += jumpSpeedAt(kSpinDrift, w.count, f - w.first) * facing;
            if (in("slam", w)) fallSteps += kSpinSlamGravity;
            if (world) world->spawnSparkleTrail(*this, stateFrame);
            if (in("slam", w) && (lastContact.sides & kSideTop) != 0) setState(PlayerState::Idle);
            break;
        case AttackKind::Crush:
            if (in("translate", w)) velocity.x += jumpSpeedAt(kCrushDistance, w.count, f - w.first) * facing;
            if (f == kCrushShakeFrame && world) world->shake().add(Vec2(0.0f, 1.0f), kCrushShake);
            if (f % kCrushTrailEvery == 0 && world) world->spawnSparkleTrail(*this, stateFrame);
            break;
        case AttackKind::Super: updateSuper(); break;
    }

    // The boxes open on this frame join the hit scan of this step, after the body box.
    if (state != PlayerState::Attack) return;
    HitboxComponent* boxes = hitbox();
    if (!boxes) return;
    for (const AttackEvent& event : a.events)
        if (event.enabled && inFrameWindow(event.window, f)) boxes->boxes.push_back(event.box);
}

void Player::updateSuper()
{
    AttackDef&    a = currentAttack;
    const int32_t f = stateFrame;
    if (f == 0 && eatAllBullets() > 0) playSound(sndPlayerBulletEater);
    if (inFrameWindow(a.freezeGame, f)) holdCombo(kSuperHoldFrames);

    // The beam's boxes reach from the player to the stage's edge.
    const Rect  stage = world ? world->stageRect() : Rect();
    const float edge = a.facing > 0 ? stage.right() - position.x : position.x - stage.x;
    const float length = std::max(edge, kSuperBeamMinLength);
    int32_t     end = 0;
    for (AttackEvent& event : a.events) {
        const int32_t i = event.box.index;
        if (i >= kSuperBeamFirst && i <= kSuperBeamLast) {
            event.box.rect = Rect::centredOn(Vec2(float(a.facing) * length / 2.0f, 0.0f), length, event.box.rect.h);
        }
        if (i <= kSuperBeamLast && event.type == kAttackEventHit)
            end = std::max(end, event.window.first + event.window.count);
    }
    raiseInvincibility(kSuperInvincibleFrames);
    if (f < end) playAttachedSound(sndPlayerSuper);
    setExpression("stars", kSuperStarsFrames);
}

int32_t Player::eatAllBullets()
{
    if (!world) return 0;
    int32_t eaten = 0;
    for (Entity* e : world->entitiesOfKind(kKindBullet)) {
        auto* bullet = static_cast<Bullet*>(e);
        if (bullet->isRemoved() || bullet->isPlayerOwned() || !bullet->isOrdinary()) continue;
        bullet->onDestroyed();
        bullet->remove();
        ++eaten;
    }
    return eaten;
}

void Player::renderInLayer(SpriteBatch& batch, int32_t pass)
{
    if (pass != kSuperBeamPass || state != PlayerState::Attack || currentAttack.kind != int32_t(AttackKind::Super))
        return;
    const bool open = std::any_of(currentAttack.events.begin(), currentAttack.events.end(),
                                  [&](const AttackEvent& e) { return inFrameWindow(e.window, stateFrame); });
    if (!open) return;
    const float facing = float(currentAttack.facing);
    drawLaserbeam(batch, position + Vec2(facing * kSuperBeamOffset, 0.0f), kSuperBeamDrawLength, Vec2(facing, 0.0f),
                  kSuperBeamThickness, kBeamStateAttack, true, 1.0f, 0.0f, age);
}
