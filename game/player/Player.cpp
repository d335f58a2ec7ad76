// The player's class, its step order, the state machine, meters, expression,
// level hooks and the HUD record. Movement, shooting and the aim are in
// PlayerMovement.cpp, PlayerShooting.cpp and PlayerAim.cpp.

#include "game/player/Player.h"
#include "game/player/PlayerMoves.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetNames.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "game/enemies/Enemy.h"
#include "game/fx/SpriteLookup.h"
#include "game/player/PlayerHudState.h"
#include "game/player/Powerup.h"
#include "game/save/SaveData.h"
#include "game/tables/AnimDefs.h"
#include "game/tables/SoundDefs.h"
#include "game/world/ComboFlags.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/IWorld.h"

using namespace player_moves;

namespace {

constexpr EntityKind kPlayerTargetMask = kCategoryEnemy | kCategoryHazard;
constexpr EntityKind kPlayerAttackerMask = kCategoryEnemy | kCategoryHazard | kCategoryProjectile;
constexpr int32_t    kPlayerHitPriority = 4;
constexpr float      kPlayerDrawScale = 0.5f;
constexpr int32_t    kPlayerRenderLayer = 4096;

constexpr float   kBodyInsetX = 14.0f;      // the body box is this much narrower than the entity
constexpr float   kBodyInsetY = 4.0f;       // ... and this much shorter
constexpr float   kBodyDrop = 2.0f;         // ... and moved down by this
constexpr float   kCrouchBodyShare = 0.7f;  // of the body height kept while crouching
constexpr int32_t kDashRechargeFrames = 40; // steps after a dash before the charge returns on the ground
constexpr int32_t kDashFlashFrames = 20;
constexpr int32_t kSpecialRegenStart = 152; // steps before the first regenerated point (exceeded: 153)
constexpr int32_t kSpecialRegenRepeat = 150; // counter after a point: one more every 3 steps
constexpr int32_t kLowEnergyLevel = 100;     // special meter below which the warning sounds
constexpr int32_t kStarsFrames = 150;
constexpr int32_t kLowHitPoints = 3;
constexpr float   kSuperZoom = 1.6f;
constexpr float   kHealthPulseZoom = 1.15f;
constexpr int32_t kHealthPulseFrames = 40;
constexpr int32_t kBlinkFrames = 90;
constexpr float   kShootBoneReach = 40.0f;   // units from the body centre to the aim bone
constexpr float   kShootBoneLift = 10.0f;    // units up (down while crouching)
constexpr float   kLowEnergyBlinkRate = 1.5f; // half-turns of the tint per second
constexpr int32_t kDamageFlashFrames = 6;
constexpr float   kDamageFlashAlpha = 160.0f;
constexpr int32_t kCelebrateInvincibility = 9999;
constexpr HitPauseRequest kHealthPause{45, 0};

// Indexed by the enum's value, so the order must match PlayerState; the assert below checks only
// the number of names.
const char* const kStateNames[] = {"Idle", "Dizzy", "Dash", "Jump", "Attack", "Shoot", "RailGrind", "Cutscene"};
static_assert(std::size(kStateNames) == size_t(PlayerState::Count), "one name per player state");

} // namespace

const char* playerStateName(PlayerState state)
{
    // A negative value becomes huge as size_t, so the single upper test catches both ends. Count
    // itself also gives "?".
    const size_t i = size_t(state);
    return i < std::size(kStateNames) ? kStateNames[i] : "?";
}

Player* worldPlayer(const IWorld& world)
{
    Entity* player = getPlayer(world);
    // The kind is tested before the cast, so a player entity of another kind gives null, as does a
    // world without one.
    return player && player->isOfKind(kKindPlayer) ? static_cast<Player*>(player) : nullptr;
}

// ---------------------------------------------------------------- construction

Player::Player(IWorld* world, Vec2 position) : Entity(world, position, kPlayerWidth, kPlayerHeight)
{
    addComponent(std::make_unique<HitpointsComponent>(this, kPlayerHitPoints, this));
    addComponent(std::make_unique<HitboxComponent>(this, this, kPlayerTargetMask, kPlayerAttackerMask,
                                                   kPlayerHitPriority));
    setSkeleton("dodov");
    drawScale = kPlayerDrawScale;
    if (skeleton) {
        struct Mix {
            PlayerAnim from, to;
            float      seconds;
            bool       bothWays;
        };
        // Blend times between pairs of animations. Only Run and Walk blend in both directions; the
        // other pairs apply from the first to the second.
        static constexpr Mix kMixes[] = {
            {PlayerAnim::Land, PlayerAnim::Idle, 0.2f, false},
            {PlayerAnim::Run, PlayerAnim::Walk, 0.2f, true},
            {PlayerAnim::DodgeAir, PlayerAnim::Fall, 0.3f, false},
            {PlayerAnim::DodgeBackAir, PlayerAnim::Fall, 0.3f, false},
            {PlayerAnim::Dodge, PlayerAnim::Idle, 0.3f, false},
            {PlayerAnim::Dodge, PlayerAnim::Run, 0.3f, false},
            {PlayerAnim::Dodge, PlayerAnim::DodgeAir, 0.3f, false},
            {PlayerAnim::DodgeBack, PlayerAnim::DodgeBackAir, 0.3f, false},
            {PlayerAnim::CrouchLoop, PlayerAnim::Fall, 0.2f, false},
        };
        for (const Mix& m : kMixes) skeleton->setMix(playerAnim(m.from), playerAnim(m.to), m.seconds, m.bothWays);
    }
    shootDir = Vec2(float(facingSign), 0.0f);
    if (skeleton) skeleton->play(playerAnim(PlayerAnim::Idle));
    snapToGround();
}

Player::~Player() = default;

EntityKind Player::typeId() const { return kKindPlayer; }

int32_t Player::renderLayers() const { return kPlayerRenderLayer; }

// ---------------------------------------------------------------- the step

void Player::update(float dt)
{
    // 1. Input.
    input_ = world ? world->sampleInput() : GameInput();
    const GameInput& input = input_;
    // 2. Body box.
    rebuildBodyBox();
    // 3. The dash's recharge counter runs only while the charge is spent.
    framesSinceDash = (state == PlayerState::Dash || dashCharges >= 1) ? 0 : framesSinceDash + 1;
    // 4. Ground.
    updateGroundBookkeeping(isOnGround());
    // 5. Counters.
    updateCounters();
    // 6. Combo.
    // The hold is judged inside the tracker, after this step's countdown.
    const bool timeoutRuns = state != PlayerState::Dash && state != PlayerState::Cutscene;
    // The two flags differ on purpose of state: an attack protects the hit chain but lets the
    // combo's time run, a cutscene does the reverse, and a dash holds both.
    if (world && combo.update(*world, hitChainMayLapse(), timeoutRuns)) commitCombo();
    // 7. Special meter.
    updateSpecialRegen();
    // 8. Low-energy warning.
    if (specialMeter < kLowEnergyLevel && !isOutOfHealth() && world && world->isActive())
        playAttachedSound(sndPlayerSpecialEmpty);
    // 9. Sub-updates.
    sampleInputBuffer(input, dt);
    // These run after the buffer was sampled, so a press can start its action within the same
    // step. They share state and stateFrame: a change made by one is what the later ones see.
    updateIdle(input);
    updateDizzy();
    updateDash(input, dt);
    updateJump(input, dt);
    updateAttack(input, dt);
    updateShooting(input, dt);
    updateRail(input, dt);
    // 10. Cutscene.
    updateCutscene();
    // 11. The super's zoom.
    if (isSuperActive() && world && currentAttack.frames > 0) {
        // The zoom follows the share of the attack already played; the frames test above keeps the
        // division away from 0.
        world->zoomTowards(this, kSuperZoom,
                           fadeEnvelopeSine(float(stateFrame) / float(currentAttack.frames), 0.2f, 0.05f, 0.05f));
    }
    // 12.-13. Enemies in the way slow the run.
    const float slowdown = enemySlowdown();
    // The factor was measured before the run adds its speed, but step 16 applies it to the whole
    // horizontal velocity, including what updateRun and updateForcedMove put there.
    updateRun(input, slowdown);
    // 14. Pads.
    updateForcedMove();
    // 15. Pickups.
    const HitpointsComponent* hp = hitpoints();
    // A player without a hit point component counts as alive here.
    if ((!hp || hp->hp > 0) && state != PlayerState::Cutscene) collectPowerups();
    // 16.
    velocity.x *= slowdown;
    // 17. Hits.
    if (HitboxComponent* boxes = hitbox()) boxes->scanHits();
    // A hit can remove the player, and the remaining steps must not run on a removed entity.
    if (isRemoved()) return;
    // 18. Reticle.
    updateLockOn(dt);
    // 19. Expression.
    if (expressionFrames > 0 && --expressionFrames == 0) expression.clear();
    // 20. Gravity, skeleton and the move.
    Entity::update(dt);
}

// The step used during hit-pause. Of the counters in updateCounters only the damage flash and the
// health pulse go on; invincibility, float, dash flash and blink keep their values until update
// runs again.
void Player::updatePaused(float dt)
{
    input_ = world ? world->sampleInput() : GameInput();
    sampleInputBuffer(input_, 0.0f);
    if (damageFlashFrames > 0) --damageFlashFrames;
    if (healthPulseFrames > 0) {
        // The counter runs down, so it is turned into progress: with 30 of 40 frames left, 1 -
        // 30/40 = 0.25. update also counts the pulse down but does not zoom for it.
        if (world)
            world->zoomTowards(this, kHealthPulseZoom,
                               fadeEnvelope(1.0f - float(healthPulseFrames) / float(kHealthPulseFrames), 0.4f, 0.3f,
                                            0.3f));
        --healthPulseFrames;
    }
    (void)dt;
}

void Player::rebuildBodyBox()
{
    HitboxComponent* boxes = hitbox();
    if (!boxes) return;
    // Built around the world position, then moved back by it, because the stored box is relative
    // to the entity.
    Rect body = Rect::centredOn(position + Vec2(0.0f, kBodyDrop), width - kBodyInsetX, height - kBodyInsetY)
                    .offsetBy(-position);
    if (crouching) {
        // Crouching lowers the top and leaves the feet in place: a body 100 high has its y moved
        // down by 30 and its height cut to 70, so the bottom edge stays the same.
        const float lowered = body.h * (1.0f - kCrouchBodyShare);
        body.y += lowered;
        body.h -= lowered;
    }
    // The whole list is replaced, so a box added later in a step lasts only until the next
    // rebuild.
    boxes->boxes.clear();
    boxes->boxes.push_back({kBoxBody, body, 0});
}

void Player::updateGroundBookkeeping(bool onGround)
{
    if (onGround) {
        // One signed counter holds both times: positive is steps on the ground, negative is steps
        // in the air. Landing at -7 gives max(-7, 0) + 1 = 1, and leaving the ground at 12 gives
        // min(12, 0) - 1 = -1.
        onFloorFrames = std::max(onFloorFrames, 0) + 1;
        airJumpUsed = false;
        attackDashCount = 0;
        floatFramesPool = kFloatPoolFrames;
        combo.resetAirTime();
        // The wait also counts in the air, but the charge comes back only here. A player who lands
        // after 40 steps or more gets it on the first ground step.
        if (framesSinceDash >= kDashRechargeFrames) {
            dashCharges = 1;
            framesSinceDash = 0;
            dashFlashFrames = kDashFlashFrames;
        }
    } else {
        onFloorFrames = std::min(onFloorFrames, 0) - 1;
    }
}

void Player::updateCounters()
{
    // These count down before the sub-updates, so a value raised there is not shortened until the
    // next step. They stop at 0.
    for (int32_t* counter : {&floatFrames, &invincibleFrames, &dashFlashFrames, &damageFlashFrames, &healthPulseFrames})
        if (*counter > 0) --*counter;
    // The hurt blink counts in every state.
    if (blinkFrames > 0) --blinkFrames;
}

void Player::updateSpecialRegen()
{
    // A full meter holds the counter at 0, so the long first wait starts afresh once points have
    // been spent.
    if (specialMeter >= kSpecialMeterMax) {
        specialRegenFrames = 0;
        return;
    }
    if (++specialRegenFrames > kSpecialRegenStart) {
        addMeters(1, 0, true);
        specialRegenFrames = kSpecialRegenRepeat;
    }
}

void Player::updateCutscene()
{
    if (state != PlayerState::Cutscene) return;
    ++stateFrame;
    // A looping cutscene has no end of its own; it lasts until something else calls setState.
    if (cutsceneLoops) return;
    // Without a skeleton the length is 0, so a cutscene that does not loop returns to Idle on its
    // first step instead of locking the player.
    const float seconds = skeleton ? skeleton->animationDuration(cutsceneAnimation) : 0.0f;
    if (stateFrame >= int32_t(seconds * kFramesPerSecond)) setState(PlayerState::Idle);
}

float Player::enemySlowdown() const
{
    const bool slowed = state == PlayerState::Idle || state == PlayerState::Shoot ||
                        (state == PlayerState::Attack && currentAttack.slowedByEnemies);
    // A factor of 1 leaves the velocity unchanged.
    if (!slowed || !world) return 1.0f;
    // The velocity so far is this step's attack motion or rail speed, not the
    // run's (added after): only enemies on the side it points to hold the
    // player back, and without one every enemy it overlaps does.
    // A walk of the list, not entitiesOfKind: this runs every step and must not allocate.
    float slowdown = 1.0f;
    for (const Entity* e : world->entities().items()) {
        if (!e->isOfKind(kCategoryEnemy)) continue;
        // The category alone does not prove the class, so the cast is checked before the enemy is
        // used.
        const auto* enemy = dynamic_cast<const Enemy*>(e);
        if (!enemy || enemy->isRemoved() || !overlaps(*enemy)) continue;
        const float side = enemy->position.x - position.x;
        // Moving right at 3 with an enemy 20 to the left gives a side of -20: the signs differ and
        // that enemy is passed over.
        if (velocity.x != 0.0f && side != 0.0f && (velocity.x > 0.0f) != (side > 0.0f)) continue;
        // The strongest hold wins and factors do not multiply: 0.7 and 0.5 give 0.5. Starting from
        // 1 also means that no enemy can speed the player up.
        slowdown = std::min(slowdown, enemy->playerPushFactor());
    }
    return slowdown;
}

void Player::collectPowerups()
{
    if (!world || isOutOfHealth() || state == PlayerState::Cutscene) return;
    const Rect box = collisionBox();
    for (Entity* e : world->entitiesOfKind(kKindPowerup)) {
        auto* powerup = static_cast<Powerup*>(e);
        if (powerup->isRemoved()) continue;
        if (!powerup->isCollectable() || !box.intersects(powerup->collisionBox())) {
            // Reached by pickups out of touch and by those not yet collectable. Rings are tried
            // from 0 upwards and the first that takes hold ends the search, so a pickup is drawn
            // by at most one ring per step.
            for (int32_t ring = 0; ring < kMagnetRings; ++ring)
                if (powerup->attractTo(*this, ring)) break;
            continue;
        }
        const PowerupKindInfo& gift = powerup->info();
        if (powerup->isHealth()) {
            if (HitpointsComponent* hp = hitpoints()) hp->hp = std::min(hp->hp + gift.health, hp->maxHp);
            world->requestHitPause(kHealthPause);
            world->spawnHealthMaxFx(*this, *powerup);
            // This only arms the pulse; updatePaused does the zooming, during the pause requested
            // above.
            if (world->cameraSettled()) healthPulseFrames = kHealthPulseFrames;
        } else {
            addMeters(gift.special, gift.super, true);
        }
        // The pickup is used up even when health or the meter is already full; what exceeds the
        // maximum is lost.
        powerup->collect();
    }
}

// ---------------------------------------------------------------- state machine

void Player::endHitChainIfMissed()
{
    // Only an attack that hit nothing ends the chain. It reads the state and hit count of the
    // attack being left, so it has to run before either is changed.
    if (state == PlayerState::Attack && attackHitCount == 0 && world) combo.endHitChain(*world);
}

void Player::setState(PlayerState newState)
{
    // Must come before the new state is stored, or the check would look at the wrong state.
    endHitChainIfMissed();
    state = newState;
    // Entering the state the player is already in restarts its frame count too, so a follow-up
    // attack begins at 0.
    stateFrame = 0;
}

bool Player::enterCutscene(const std::string& animation, bool loops)
{
    // A player reeling from its killing hit dies; it takes no pose.
    if (isOutOfHealth()) return false;
    setState(PlayerState::Cutscene);
    // The name is kept so that updateCutscene can look up how long the pose lasts. Starting the
    // animation is left to the caller, once this has returned true.
    cutsceneAnimation = animation;
    cutsceneLoops = loops;
    return true;
}

bool Player::canJump() const
{
    switch (state) {
        case PlayerState::Dizzy:
        case PlayerState::Cutscene: return false;
        // A dash can be left by a jump from frame 10 on.
        case PlayerState::Dash: return stateFrame > 9;
        case PlayerState::Attack: return inFrameWindow(currentAttack.jumpCancel, stateFrame);
        // Idle, Jump, Shoot and RailGrind. This judges the state only; whether the air jump has
        // been used is not tested here.
        default: return true;
    }
}

bool Player::canDash() const
{
    switch (state) {
        case PlayerState::Dizzy:
        case PlayerState::Cutscene: return false;
        case PlayerState::Attack: return inFrameWindow(currentAttack.dashCancel, stateFrame);
        // A running dash is included, and the number of charges left is not tested here.
        default: return true;
    }
}

bool Player::canRideRail() const
{
    switch (state) {
        case PlayerState::Idle:
        case PlayerState::Dash: return true;
        case PlayerState::Jump:
            // A fall can catch a rail and a bounce cannot; other jumps can only once their fall
            // force applies.
            if (jumpState == JumpState::JumpFall) return true;
            if (jumpState == JumpState::JumpBounce) return false;
            return jump.applyFallForce;
        case PlayerState::Attack: return inFrameWindow(currentAttack.moveCancel, stateFrame);
        default: return false;
    }
}

namespace {

// Buffering: free in Idle, Dizzy, Dash, Jump and Shoot; in Attack only inside the window.
bool bufferWindow(PlayerState state, const FrameWindow& window, int32_t frame)
{
    switch (state) {
        case PlayerState::Idle:
        // The one difference from startWindow: a press made while Dizzy is kept, but has to wait
        // for another state before it starts.
        case PlayerState::Dizzy:
        case PlayerState::Dash:
        case PlayerState::Jump:
        case PlayerState::Shoot: return true;
        case PlayerState::Attack: return inFrameWindow(window, frame);
        default: return false;
    }
}

// Starting: free in Idle, Dash, Jump and Shoot; in Attack only inside the window.
bool startWindow(PlayerState state, const FrameWindow& window, int32_t frame)
{
    switch (state) {
        case PlayerState::Idle:
        case PlayerState::Dash:
        case PlayerState::Jump:
        case PlayerState::Shoot: return true;
        case PlayerState::Attack: return inFrameWindow(window, frame);
        default: return false;
    }
}

} // namespace

// Each attack has an input window, in which a press is kept, and an action window, in which it may
// start. A press inside the first waits in the buffer for the second. currentAttack is consulted
// only in the Attack state, so values left from an earlier attack do no harm elsewhere.
bool Player::canBufferAttack() const { return bufferWindow(state, currentAttack.nextAttackInput, stateFrame); }
bool Player::canBufferSpecial() const { return bufferWindow(state, currentAttack.nextSpecialInput, stateFrame); }
bool Player::canBufferSuper() const { return bufferWindow(state, currentAttack.nextSuperInput, stateFrame); }
bool Player::canStartAttack() const { return startWindow(state, currentAttack.nextAttackAction, stateFrame); }
bool Player::canStartSpecial() const { return startWindow(state, currentAttack.nextSpecialAction, stateFrame); }
bool Player::canStartSuper() const { return startWindow(state, currentAttack.nextSuperAction, stateFrame); }

bool Player::canShoot() const
{
    switch (state) {
        case PlayerState::Dizzy:
        case PlayerState::Dash:
        case PlayerState::RailGrind:
        case PlayerState::Cutscene: return false;
        case PlayerState::Attack: return inFrameWindow(currentAttack.shootCancel, stateFrame);
        // Idle, Jump and Shoot itself.
        default: return true;
    }
}

bool Player::canBeDamaged() const
{
    // Dizzy, Dash and Cutscene protect by state alone, without touching invincibleFrames. A player
    // without an active world takes no damage.
    return world && world->isActive() && invincibleFrames <= 0 && state != PlayerState::Dizzy &&
           state != PlayerState::Dash && state != PlayerState::Cutscene;
}

// ---------------------------------------------------------------- damage

// Running out of hit points does not remove the player by itself: the Dizzy
// state does, after the death animation.
void Player::onKilled(Entity&) {}

// ---------------------------------------------------------------- meters

void Player::addMeters(int32_t special, int32_t super, bool announce)
{
    specialMeter = std::min(specialMeter + special, kSpecialMeterMax);
    // The old value is needed to tell becoming full from being full: only the call that reaches
    // the maximum shows the stars, and further gains stay silent. Without announce the stars still
    // appear, but the sound and the rays do not.
    const int32_t before = superMeter;
    superMeter = std::min(superMeter + super, kSuperMeterMax);
    if (before < kSuperMeterMax && superMeter == kSuperMeterMax) {
        setExpression("stars", kStarsFrames);
        if (announce) {
            Audio::play(sndPlayerSuperReady, Vec2());
            if (world) world->spawnSuperRayFx(*this);
        }
    }
}

void Player::spendSpecial(int32_t n)
{
    // Overspending is not refused: taking 30 from 20 leaves 0, so a caller that needs the full
    // price must check it beforehand. Spending also restarts the wait for regeneration.
    specialMeter = std::max(specialMeter - n, 0);
    specialRegenFrames = 0;
}

void Player::spendSuper(int32_t n) { superMeter = std::max(superMeter - n, 0); }

// ---------------------------------------------------------------- setters and queries

int32_t Player::raiseFloatFrames(int32_t n)
{
    // Returns how many frames were really added. With 5 left, raising to 8 returns 3, while
    // raising to 4 changes nothing and returns 0.
    const int32_t before = floatFrames;
    floatFrames = std::max(floatFrames, n);
    return floatFrames - before;
}

// Never shortens a longer protection: with 30 frames left, a call with 10 keeps 30.
void Player::raiseInvincibility(int32_t n) { invincibleFrames = std::max(invincibleFrames, n); }

void Player::setExpression(const std::string& name, int32_t frames)
{
    expression = name;
    expressionFrames = frames;
}

void Player::readCaps(bool caps[kCapCount]) const
{
    // The array needs room for 11 flags: 0 to 5 are always on, and 6 to 10 follow the abilities in
    // the save.
    for (int32_t i = 0; i < 6; ++i) caps[i] = true;
    const SaveData& save = currentSaveData();
    for (int32_t i = 0; i < 5; ++i) caps[6 + i] = save.hasAbility(kCapAbilityNames[i]);
}

bool Player::isOutOfHealth() const
{
    const HitpointsComponent* hp = hitpoints();
    // Without a hit point component the player is never out of health, and isHealthLow and
    // isHealthFull likewise treat it as healthy.
    return hp && hp->hp == 0;
}

bool Player::isHealthLow() const
{
    const HitpointsComponent* hp = hitpoints();
    return hp && hp->hp < kLowHitPoints;
}

bool Player::isHealthFull() const
{
    const HitpointsComponent* hp = hitpoints();
    return !hp || hp->hp >= hp->maxHp;
}

bool Player::isIdleOnGround() const { return state == PlayerState::Idle && isOnGround(); }

bool Player::isFreezeFrameActive() const
{
    return state == PlayerState::Attack && inFrameWindow(currentAttack.freezeGame, stateFrame);
}

bool Player::isSuperActive() const { return state == PlayerState::Attack && currentAttack.name == "super"; }

float Player::superBeamFade() const
{
    if (currentAttack.frames <= 0) return 0.0f;
    // Here 1 is the full beam and 0 is gone. It stays at 1 for the first 90% of the attack: at
    // frame 95 of 100 the share is halfway from 0.9 to 1, giving 0.5.
    return 1.0f - inverseLerp(float(stateFrame) / float(currentAttack.frames), 0.9f, 1.0f);
}

Vec2 Player::cameraLead() const
{
    const Vec2 offset = reticlePos - position;
    // The camera leans further sideways than up or down. A reticle at (100, 50) from the player
    // gives (60, 20), and with lockFade at 0.5 that becomes (30, 10).
    return Vec2(offset.x * 0.6f, offset.y * 0.4f) * lockFade;
}

bool Player::comboMayTimeOut() const
{
    // The state test matches timeoutRuns in update, which leaves out the hold because the tracker
    // judges that itself.
    return combo.holdFrames <= 0 && state != PlayerState::Dash && state != PlayerState::Cutscene;
}

bool Player::hitChainMayLapse() const { return state != PlayerState::Dash && state != PlayerState::Attack; }

std::string Player::currentExpression() const
{
    // A timed expression comes first. After it a full super meter outranks low health, so a nearly
    // beaten player with a full meter still shows stars.
    if (expressionFrames > 0) return expression;
    if (superMeter == kSuperMeterMax) return "stars";
    if (isHealthLow()) return "lowhp";
    return "happy";
}

void Player::fillHudStatus(PlayerHudState& status) const
{
    // Adds the running combo to the score already in the record, so the caller must have set that
    // before. The combo's points are not banked until commitCombo.
    if (combo.isRunning()) status.score += combo.scoreWithMultiplier();
    status.mood = currentExpression();
    if (const HitpointsComponent* hp = hitpoints()) {
        status.hitPoints = hp->hp;
        status.maxHitPoints = hp->maxHp;
    }
    status.bullets = ammo;
    status.bulletSlots = kAmmoMax;
    status.heat = shotHeat();
    status.overheated = overheatFrames > 0;
    status.overheatLeft = float(overheatFrames) / float(kOverheatFrames);
    status.special = specialMeter;
    status.superMeter = superMeter;
    status.combo = combo;
    status.comboTimer = combo.timeoutFrames;
    status.hitCounter = combo.hasHitChain() ? combo.hitCount : 0;
    status.flash = damageFlashFrames > 0 && currentSaveData().flashingEffects();
    if (status.flash) {
        // Half the time left still gives full strength: 3 of 6 frames is 0.5, so the alpha is 160.
        // After that it fades, and the last frame has a third of it, about 53.
        const float alpha = inverseLerp(float(damageFlashFrames) / float(kDamageFlashFrames), 0.0f, 0.5f);
        status.flashColour = Colour::grey(255, uint8_t(alpha * kDamageFlashAlpha));
    }
}

// ---------------------------------------------------------------- combo

void Player::recordComboHit(Entity& target, const ComboHit& hit, int32_t)
{
    // A target that does not count leaves both the combo and the world's hit flag untouched.
    if (!target.countsForCombo()) return;
    combo.addHit(hit);
    if (world) world->comboFlags().markHitLanded();
}

int64_t Player::addStyleBonus(const StyleBonusDef& def) { return combo.addBonus(def, true); }

// The longer hold wins; holds do not add up.
void Player::holdCombo(int32_t frames) { combo.holdFrames = std::max(combo.holdFrames, frames); }

void Player::commitCombo()
{
    // With no combo running nothing is banked and the banked flag stays unset.
    if (!combo.isRunning()) return;
    // The hit-counter bonus still counts towards this combo.
    if (world) combo.endHitChain(*world);
    if (world) world->bankComboScore(combo);
    // The reset has to follow the banking, which takes its score from the combo.
    combo.reset();
    if (world) world->comboFlags().markBanked();
}

float Player::comboMusicIntensity() const { return combo.isRunning() ? rankMusicIntensity(combo.rank()) : 0.0f; }

// ---------------------------------------------------------------- level hooks

void Player::playLevelClear()
{
    // The pose loops, so it stays until another state is set.
    if (!enterCutscene(playerAnim(PlayerAnim::LevelClearStart).name, true)) return;
    if (skeleton) {
        // A local copy, so turning on its loop does not change the definition used elsewhere.
        AnimDef loop = playerAnim(PlayerAnim::LevelClearLoop);
        loop.loop = true;
        skeleton->playThen(playerAnim(PlayerAnim::LevelClearStart), loop);
    }
}

void Player::playBossIntro()
{
    // Not looping: updateCutscene goes back to Idle once the animation's length has passed.
    if (!enterCutscene(playerAnim(PlayerAnim::AreaIntroBoss).name, false)) return;
    if (skeleton) skeleton->play(playerAnim(PlayerAnim::AreaIntroBoss));
}

void Player::playAreaIntro()
{
    if (!enterCutscene(playerAnim(PlayerAnim::AreaIntro).name, false)) return;
    if (skeleton) skeleton->play(playerAnim(PlayerAnim::AreaIntro));
    // Reached only if the pose was taken; the sound does not depend on the skeleton.
    playSound(sndPlayerLevelIntro);
}

void Player::playAbilityPickup()
{
    if (!enterCutscene(playerAnim(PlayerAnim::AbilityPickup).name, false)) return;
    if (skeleton) skeleton->play(playerAnim(PlayerAnim::AbilityPickup));
}

void Player::celebrateLevelClear()
{
    if (world) world->spawnConfettiFx(*this);
    // Long but not endless: updateCounters goes on counting it down.
    raiseInvincibility(kCelebrateInvincibility);
}

// ---------------------------------------------------------------- drawing

void Player::afterSkeletonUpdate()
{
    if (!skeleton) return;
    // Facing left is drawn by mirroring, which is why the bone positions below use the absolute x
    // of a direction. Keeping the sign would turn the aim round twice.
    flipFlags = facingSign < 0 ? 1 : 0;
    if (skel::Bone* bone = skeleton->findBone("Shoot_IK_Target")) {
        // The aim is measured from the body centre; the skeleton's root stands
        // at the feet unless the drawing is centred, so the bone (a child of the
        // root) is lifted by half the body's height in skeleton units.
        const Vec2  lift(0.0f, crouching ? kShootBoneLift : -kShootBoneLift);
        const float toCentre = originCentred ? 0.0f : height / 2.0f / drawScale;
        // Aiming straight left or right gives the same x of 40. With a height of 60 and a scale of
        // 0.5 the lift to the centre is 60 / 2 / 0.5 = 60 units.
        setBonePosition(bone, Vec2(std::fabs(shootDir.x), shootDir.y) * kShootBoneReach + lift - Vec2(0.0f, toCentre));
    }
    if (state == PlayerState::Attack && currentAttack.kind == int32_t(AttackKind::AerialDash)) {
        if (skel::Bone* bone = skeleton->findBone("specialair_movement"))
            setBoneRotation(bone, Vec2(std::fabs(currentAttack.direction.x), currentAttack.direction.y).angle());
    }
    // Comes after both bone changes so that the final transforms include them.
    skeleton->updateWorldTransform();

    // Starts from normal on each call, then later effects replace earlier ones: the dash flash
    // covers the low-energy tint, and a blink's hidden phase beats both.
    drawMode = DrawMode::normal();
    if (specialMeter < kLowEnergyLevel) {
        Colour c = sprite::colour(assetName(AssetName::player_mask_low_energy));
        // The absolute value keeps the alpha from going negative. The tint is strongest where the
        // sine reaches 1 or -1, first at an age of 1/3: pi * 1.5 / 3 = pi / 2.
        c.a = uint8_t(float(c.a) * std::fabs(std::sin(age * kPi * kLowEnergyBlinkRate)));
        drawMode = DrawMode::masked(c);
    }
    if (dashFlashFrames > 0) {
        Colour c = sprite::colour(assetName(AssetName::player_mask_dash));
        // Fades in a straight line: with 10 of 20 frames left the tint has half its alpha.
        c.a = uint8_t(float(c.a) * float(dashFlashFrames) / float(kDashFlashFrames));
        drawMode = DrawMode::masked(c);
    }
    if (blinkFrames > 0) {
        const int32_t elapsed = kBlinkFrames - blinkFrames;
        // Visible for the first 15 frames of a full blink, then hidden and visible in turns of 5:
        // at 15 elapsed (15 - 10) / 5 = 1 is odd and hides, at 20 the result is 2 and shows.
        if (elapsed >= 10 && ((elapsed - 10) / 5) % 2 == 1) drawMode = DrawMode::hidden();
    }
}
