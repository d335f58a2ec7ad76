#include "game/enemies/Enemy.h"

#include <algorithm>
#include <set>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/enemies/SpawnDelay.h"
#include "game/tables/AnimDefs.h"
#include "game/tables/SoundDefs.h"
#include "game/world/ActivationComponent.h"
#include "game/world/HitImpact.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/IWorld.h"
#include "game/world/TargetableComponent.h"

namespace {

constexpr int32_t    kActivateInsideStage = 3; // activation mode: wholly inside the stage
constexpr int32_t    kNeverDeactivate = 0;
constexpr int32_t    kEnemyHitPriority = 2;
constexpr EntityKind kEnemyAttackers = kCategoryPlayer | kCategoryProjectile;
constexpr int32_t    kFlyingMask = 9;            // passes through one-way platforms
constexpr int32_t    kBossMask = 1;              // ordinary solids only
constexpr float      kFlyingTargetFactor = 3.0f; // a flying enemy is a bigger target
constexpr float      kGroundProbe = 100.0f;      // groundBelow's reach, units
constexpr float      kActivationStep = 1.0f / 60.0f;
constexpr int32_t    kAlertTailFrames = 9;       // the alert outlives the Attack state by 10 frames
constexpr size_t     kEnemyBoxRoom = 8;          // the body and the boxes a kind adds for a frame
constexpr size_t     kActionRoom = 8;            // actions a kind queues at once
constexpr size_t     kCooldownRoom = 4;          // cooldown names a kind uses
constexpr int32_t    kMostActionsEndingInOneUpdate = 64; // far beyond any kind's chain of same-update actions
const char* const    kWarningBone = "VFX_warning";

// Logs once per kind and what went wrong.
void logOncePerKind(EntityKind kind, const std::string& what, const char* format)
{
    static std::set<std::pair<EntityKind, std::string>> reported;
    if (reported.insert({kind, what}).second) logError(format, entityKindName(kind).c_str(), what.c_str());
}

} // namespace

Enemy::Enemy(IWorld* world, Vec2 position, EntityKind kind, const EnemyParams& params)
    : Entity(world, position, float(params.width), float(params.height)), kind_(kind), params_(params)
{
    addComponent(std::make_unique<ActivationComponent>(this, kActivateInsideStage, kNeverDeactivate, this));
    addComponent(std::make_unique<HitpointsComponent>(this, params_.hp, this));
    addComponent(std::make_unique<TargetableComponent>(
        this, longerSide() * (params_.flying ? kFlyingTargetFactor : 1.0f), shorterSide(), this));
    addComponent(std::make_unique<HitboxComponent>(this, this, kCategoryPlayer, kEnemyAttackers, kEnemyHitPriority));
    // Room made now for the boxes kinds add for a frame, the queued actions
    // and the cooldowns, so that the first of them allocate nothing later.
    boxes.reserve(kEnemyBoxRoom);
    actions_.reserve(kActionRoom);
    cooldowns_.reserve(kCooldownRoom);
    boxes.push_back({Rect::centredOn(Vec2(), width, height), true, true, false});
    agent_ = std::make_unique<Agent>(*this);
}

Enemy::~Enemy() { clearActions(); }

Enemy* asEnemy(Entity* entity)
{
    return entity && entity->isOfKind(kCategoryEnemy) ? static_cast<Enemy*>(entity) : nullptr;
}

// ---------------------------------------------------------------------------
// The queue

void Enemy::pushAction(std::unique_ptr<EnemyAction> action)
{
    if (action) actions_.push_back(std::move(action));
}

void Enemy::insertActionAfterCurrent(std::unique_ptr<EnemyAction> action)
{
    if (!action) return;
    if (actions_.empty()) {
        actions_.push_back(std::move(action));
    } else {
        actions_.insert(actions_.begin() + 1, std::move(action));
    }
}

void Enemy::clearActions()
{
    // Front to back; an action's sound stops with it.
    while (!actions_.empty()) {
        if (actions_.front()->soundInstance != 0) Audio::stop(actions_.front()->soundInstance);
        actions_.erase(actions_.begin());
    }
    actionFrame_ = 0;
}

bool Enemy::isActiveState() const
{
    const int32_t s = currentActionState();
    return s == kEnemyIdle || s == kEnemyAttack || s == kEnemyStunned;
}

// ---------------------------------------------------------------------------
// Cooldowns

Enemy::Cooldown* Enemy::findCooldown(const std::string& name)
{
    for (Cooldown& c : cooldowns_)
        if (c.first == name) return &c;
    return nullptr;
}

const Enemy::Cooldown* Enemy::findCooldown(const std::string& name) const
{
    return const_cast<Enemy*>(this)->findCooldown(name);
}

void Enemy::setCooldown(const std::string& name, int32_t frames)
{
    if (Cooldown* c = findCooldown(name)) c->second = std::max(c->second, frames);
    else cooldowns_.emplace_back(name, frames);
}

void Enemy::addCooldown(const std::string& name, int32_t frames, int32_t cap)
{
    Cooldown* c = findCooldown(name);
    if (!c) {
        cooldowns_.emplace_back(name, frames); // a new name takes the whole amount, cap or not
        return;
    }
    c->second = cap > 0 ? std::min(c->second + frames, cap) : c->second + frames;
}

bool Enemy::cooldownReady(const std::string& name) const
{
    const Cooldown* c = findCooldown(name);
    return !c || c->second == 0;
}

int32_t Enemy::cooldown(const std::string& name) const
{
    const Cooldown* c = findCooldown(name);
    return c ? c->second : 0;
}

// ---------------------------------------------------------------------------
// The update

void Enemy::update(float dt)
{
    // 1. Cooldowns and the bar's time count down first.
    for (auto& [name, frames] : cooldowns_)
        if (frames > 0) --frames;
    if (hpBarFrames > 0) --hpBarFrames;

    // 2. What the enemy was before this update.
    const int32_t stateBefore = currentActionState();
    const size_t  boxCount = boxes.size();

    // 3. The queue; an action that removed the enemy ends the update here.
    runQueue(dt);
    if (isRemoved()) return;

    // 4-6. This frame's boxes (appended ones only for this frame), then the hit scan.
    publishBoxes();
    boxes.resize(std::min(boxes.size(), boxCount));
    if (HitboxComponent* hb = hitbox()) hb->scanHits();
    if (isRemoved()) return;

    // 7. Armour and the hit push.
    updateArmour();
    updateHitPush();

    // 8-9. The alert starts when an Attack begins; the hit flash runs down.
    updateAlert(stateBefore);

    // 10. Facing, draw mode, tints and squash.
    updateLook();

    // 11. Gravity, the move and the skeleton.
    Entity::update(dt);
}

void Enemy::runQueue(float dt)
{
    for (int32_t ended = 0;; ++ended) {
        if (ended == kMostActionsEndingInOneUpdate) {
            // Every action chosen lately ended on its first frame (an idle of
            // one frame, a walk with no room): choosing on would never end the
            // step. The rest waits for the next update, after a short wait when
            // nothing is queued.
            logOncePerKind(kind_, std::to_string(kMostActionsEndingInOneUpdate),
                           "Enemy \"%s\": %s actions ended within one update; waiting until the next");
            if (actions_.empty()) pushShortIdle();
            return;
        }
        if (actions_.empty()) {
            chooseNextActions();
            if (actions_.empty()) {
                // A kind that queues nothing would leave the loop with no action
                // to run: it waits a little and chooses again.
                logOncePerKind(kind_, "chooseNextActions", "Enemy \"%s\": %s queued nothing; waiting instead");
                pushShortIdle();
            }
        }
        EnemyAction& action = *actions_.front();
        if (actionFrame_ == 0) {
            if (skeleton && action.anim.isSet()) skeleton->play(action.anim);
            if (action.sound && !action.sound->eventPath.empty()) action.soundInstance = playSound(*action.sound);
        }
        const bool done = updateAction(action, actionFrame_, dt);
        ++actionFrame_;
        if (!done) return;
        // The finished action's sound plays on.
        actions_.erase(actions_.begin());
        actionFrame_ = 0;
        if (isRemoved()) return;
    }
}

void Enemy::publishBoxes()
{
    HitboxComponent* hb = hitbox();
    if (!hb) return;
    hb->boxes.clear();
    // Only an enemy in play touches and can be touched.
    if (!isActiveState()) return;
    const EnemyAction* action = currentAction();
    const bool attackOn = currentActionState() == kEnemyAttack && action && action->attackBoxes;
    int32_t    index = 0;
    for (const EnemyBox& box : boxes) {
        const int32_t flags = (attackOn && box.attack ? kBoxAttack : 0) | (box.body ? kBoxBody : 0) |
                              (box.guard ? kBoxGuard : 0);
        const Rect rect = mirrorBoxes ? Rect::mirroredForFacing(box.rect, facing_) : box.rect;
        hb->boxes.push_back({flags, rect, index++});
    }
}

void Enemy::updateAlert(int32_t stateBefore)
{
    const int32_t state = currentActionState();
    if (stateBefore != kEnemyAttack && state == kEnemyAttack) {
        alertActive = true;
        alertFrames = 0;
        alertTailFrames = 0;
        playSound(sndEnemyAlert);
    }
    if (flashFrames > 0) --flashFrames;
    if (alertActive) {
        ++alertFrames;
        if (state != kEnemyAttack && ++alertTailFrames > kAlertTailFrames) {
            alertActive = false;
            alertFrames = 0;
            alertTailFrames = 0;
        }
    }
}

// ---------------------------------------------------------------------------
// Entity answers

int32_t Enemy::solidMask() const
{
    if (params_.weight == kWeightBoss) return kBossMask;
    return params_.flying ? kFlyingMask : kDefaultSolidMask;
}

bool Enemy::isStandingOn(const Solid& solid) const { return !params_.flying && Entity::isStandingOn(solid); }

bool Enemy::affectedByGravity() const
{
    if (params_.flying) return false;
    const EnemyAction* action = currentAction();
    return action ? action->gravity : true;
}

bool Enemy::isOffscreen() const { return isActiveState() && Entity::isOffscreen(); }

// ---------------------------------------------------------------------------
// Activation

void Enemy::onActivated()
{
    if (activateWithSpawnAction) {
        startSpawn(randomSpawnDelay());
    } else {
        enterPlay();
    }
    update(kActivationStep);
}

void Enemy::enterPlay()
{
    if (!params_.flying) snapToGround();
    if (addArmourSpecial) armourMode = kArmourSpecial;
}

// ---------------------------------------------------------------------------
// Queries

int32_t Enemy::sideOfPlayer() const
{
    const Entity* player = world ? getPlayer(*world) : nullptr;
    if (!player) return randomSign();
    return offsetTo(*player).x < 0.0f ? -1 : 1;
}

Vec2 Enemy::directionToPlayer() const
{
    const Entity* player = world ? getPlayer(*world) : nullptr;
    if (!player) return randomDirection();
    const Vec2 d = offsetTo(*player).normalized();
    return d == Vec2() ? Vec2(float(facing_ == 0 ? 1 : facing_), 0.0f) : d;
}

bool Enemy::isFacing(const Entity* entity) const
{
    if (!entity) return false;
    const float dx = offsetTo(*entity).x;
    return (facing_ == -1 && dx < 0.0f) || (facing_ == 1 && dx > 0.0f);
}

bool Enemy::groundBelow() const
{
    if (!world) return false;
    return raycastSolids(*world, position, position + Vec2(0.0f, kGroundProbe), solidMask()).hit;
}

void Enemy::showHpBar(int32_t frames) { hpBarFrames = std::max(hpBarFrames, frames); }

float Enemy::remainingThreat() const
{
    const HitpointsComponent* hp = hitpoints();
    if (!hp || hp->maxHp <= 0) return threat();
    return threat() * float(hp->hp) / float(hp->maxHp);
}

bool Enemy::canBePulled() const
{
    const int32_t s = currentActionState();
    switch (params_.weight) {
        case kWeightLight: return true;
        case kWeightMedium: return s == kEnemyIdle || s == kEnemyStunned;
        default: return false;
    }
}

float Enemy::playerPushFactor() const
{
    const int32_t s = currentActionState();
    if (s != kEnemyIdle && s != kEnemyAttack) return 1.0f;
    const EnemyAction* action = currentAction();
    const bool         braced = action && action->invulnerable;
    switch (params_.weight) {
        case kWeightMedium: return braced ? 0.6f : 0.8f;
        case kWeightHeavy: return braced ? 0.4f : 0.6f;
        case kWeightBoss: return 0.8f;
        default: return 1.0f;
    }
}

bool Enemy::canChainInto(const Enemy& other) const
{
    const int32_t s = other.currentActionState();
    return params_.weight >= other.params_.weight && (s == kEnemyIdle || s == kEnemyAttack);
}

Vec2 Enemy::boneWorldPosition(const std::string& boneName)
{
    skel::Bone* bone = skeleton ? skeleton->findBone(boneName) : nullptr;
    if (!bone) {
        logOncePerKind(kind_, boneName, "Enemy \"%s\": no bone \"%s\": using the enemy's position");
        return position;
    }
    return boneToWorld(bone);
}

Vec2 Enemy::boneToWorld(const skel::Bone* bone) const
{
    if (!bone) return position;
    const float m = (flipFlags & 1) ? -1.0f : 1.0f;
    return position + Vec2(bone->worldX * drawScale * axisScale.x * m,
                           bone->worldY * drawScale * axisScale.y + (originCentred ? 0.0f : height / 2.0f));
}
