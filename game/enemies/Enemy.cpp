#include "game/enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "game/player/HitClass.h"
#include "game/tables/AnimDefs.h"
#include "game/world/ActivationComponent.h"
#include "game/world/GameWorld.h"
#include "game/world/HitImpact.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/TargetableComponent.h"
#include "game/world/WaveState.h"

namespace {

constexpr int32_t kActivateInsideStage = 3;   // activation mode: wholly inside the stage
constexpr int32_t kNeverDeactivate = 0;
constexpr int32_t kEnemyHitPriority = 2;
constexpr EntityKind kEnemyAttackers = kCategoryPlayer | kCategoryProjectile;
constexpr int32_t kFlyingMask = 9;            // passes through one-way platforms
constexpr int32_t kBossMask = 1;              // ordinary solids only
constexpr float   kFlyingTargetFactor = 3.0f; // a flying enemy is a bigger target
constexpr int32_t kSpawnFrames = 36;          // steps the spawn plays
constexpr int32_t kDeathFrames = 48;          // steps the death plays before removal
constexpr float   kLedgeLookAhead = 8.0f;     // world units in front of the front foot
constexpr float   kLedgeDepth = 24.0f;        // a drop deeper than this is a ledge
const char* const kTouchSource = "touch";

// The sample skeleton's size at its read scale, in world units: the stand-in
// stretches it to the enemy's box so that kinds differ in shape.
constexpr float kSkeletonHeight = 190.0f;
constexpr float kSkeletonWidth = 110.0f;
constexpr float kMinStretch = 0.6f;
constexpr float kMaxStretch = 1.8f;

bool isOneOf(int32_t c, std::initializer_list<int32_t> classes)
{
    return std::find(classes.begin(), classes.end(), c) != classes.end();
}

} // namespace

Enemy::Enemy(GameWorld* world, Vec2 position, EntityKind kind, const EnemyParams& params)
    : Entity(world, position, float(params.width), float(params.height)), kind_(kind), params_(params)
{
    addComponent(std::make_unique<ActivationComponent>(this, kActivateInsideStage, kNeverDeactivate, this));
    addComponent(std::make_unique<HitpointsComponent>(this, params_.hp, this));
    addComponent(std::make_unique<TargetableComponent>(
        this, longerSide() * (params_.flying ? kFlyingTargetFactor : 1.0f), shorterSide(), this));
    addComponent(std::make_unique<HitboxComponent>(this, this, kCategoryPlayer, kEnemyAttackers, kEnemyHitPriority));

    setSkeleton("grunt");
    applyWorldSkin();
    drawScale = height / kSkeletonHeight;
    axisScale.x = std::clamp(width / kSkeletonWidth / drawScale, kMinStretch, kMaxStretch);
}

Enemy::~Enemy() = default;

void Enemy::setState(int32_t state)
{
    state_ = state;
    stateFrames_ = 0;
    switch (state) {
        case kEnemySpawning:
            drawMode = DrawMode::normal();
            if (skeleton) skeleton->play(enemyAnim(EnemyAnim::Spawn));
            break;
        case kEnemyIdle:
            drawMode = DrawMode::normal();
            walking_ = false;
            standFrames_ = randomInt(params_.idleFramesMin, params_.idleFramesMax);
            if (skeleton) skeleton->play(enemyAnim(EnemyAnim::Idle));
            break;
        case kEnemyDying:
            if (skeleton) skeleton->play(enemyDeathAnim(0));
            break;
        default: break;
    }
}

void Enemy::startSpawn(int32_t delayFrames)
{
    state_ = kEnemyInactive;
    stateFrames_ = 0;
    spawnDelay_ = kind_ == kKindBoss ? 0 : std::max(0, delayFrames);
    drawMode = DrawMode::hidden();
}

bool Enemy::isActiveState() const
{
    return state_ == kEnemyIdle || state_ == kEnemyAttack || state_ == kEnemyStunned;
}

void Enemy::update(float dt)
{
    ++stateFrames_;
    switch (state_) {
        case kEnemyInactive:
            // Waiting for a spawn, or (placed in the level) straight into its patrol.
            if (spawnDelay_ > 0) {
                --spawnDelay_;
            } else if (spawnDelay_ == 0) {
                spawnDelay_ = -1;
                setState(kEnemySpawning);
            } else {
                setState(kEnemyIdle);
            }
            break;
        case kEnemySpawning:
            if (stateFrames_ >= kSpawnFrames) setState(kEnemyIdle);
            break;
        case kEnemyIdle: updatePatrol(dt); break;
        case kEnemyDying:
            if (stateFrames_ >= kDeathFrames) {
                remove();
                return;
            }
            break;
        default: break;
    }
    publishBoxes();
    if (HitboxComponent* boxes = hitbox()) boxes->scanHits();
    if (isRemoved()) return;
    flipFlags = facing_ < 0 ? 1 : 0;
    Entity::update(dt);
}

void Enemy::publishBoxes()
{
    HitboxComponent* boxes = hitbox();
    if (!boxes) return;
    boxes->boxes.clear();
    // Only an enemy in play touches and can be touched.
    if (!isActiveState()) return;
    const int32_t touch = params_.dmgOnTouch > 0 ? kBoxAttack : 0;
    boxes->boxes.push_back({touch | kBoxBody, Rect::centredOn(Vec2(), width, height), 0});
}

void Enemy::updatePatrol(float dt)
{
    if (!walking_) {
        if (--standFrames_ > 0) return;
        walking_ = true;
        walkLeft_ = randomRange(params_.moveDistanceMin, params_.moveDistanceMax);
        if (skeleton) skeleton->play(enemyAnim(EnemyAnim::Walking));
    }
    const bool wallAhead = (facing_ > 0 && (lastContact.sides & kSideLeft)) ||
                           (facing_ < 0 && (lastContact.sides & kSideRight));
    if (wallAhead || (!params_.flying && isOnGround() && ledgeAhead())) facing_ = -facing_;
    velocity.x += float(facing_) * params_.moveSpeed;
    walkLeft_ -= params_.moveSpeed * dt;
    if (walkLeft_ <= 0.0f) setState(kEnemyIdle);
}

bool Enemy::ledgeAhead() const
{
    if (!world) return false;
    const Rect     box = collisionBox();
    const Vec2     from(position.x + float(facing_) * (width / 2.0f + kLedgeLookAhead), box.bottom() - 1.0f);
    const SolidHit floor = raycastSolids(*world, from, from + Vec2(0.0f, kLedgeDepth), solidMask());
    return !floor.hit;
}

int32_t Enemy::renderLayers() const
{
    const bool attacking = state_ == kEnemyAttack;
    switch (params_.weight) {
        case kWeightLight: return attacking ? 0x400 : 0x100;
        case kWeightMedium: return attacking ? 0x200 : 0x40;
        case kWeightHeavy: return attacking ? 0x80 : 0x20;
        case kWeightBoss: return 0x8;
        default: return attacking ? 0x400 : 0x100;
    }
}

int32_t Enemy::solidMask() const
{
    if (params_.weight == kWeightBoss) return kBossMask;
    return params_.flying ? kFlyingMask : kDefaultSolidMask;
}

bool Enemy::isStandingOn(const Solid& solid) const { return !params_.flying && Entity::isStandingOn(solid); }

bool Enemy::isOffscreen() const { return isActiveState() && Entity::isOffscreen(); }

void Enemy::onActivated()
{
    if (activateWithSpawnAction) {
        startSpawn(randomSpawnDelay());
    } else {
        enterPlay();
    }
}

void Enemy::enterPlay()
{
    if (!params_.flying) snapToGround();
}

void Enemy::onHit(Entity& target, const std::vector<HitBox>&)
{
    if (params_.dmgOnTouch <= 0 || !target.isOfKind(kCategoryPlayer)) return;
    const int32_t side = target.position.x >= position.x ? 1 : -1;
    applyHitTo(this, target, DamageInfo::fromSource(kTouchSource, HitImpact::withSign(impactBasic, 1, side)),
               params_.dmgOnTouch);
}

bool Enemy::canTakeDamage(Entity*, const DamageInfo&, int) { return isActiveState(); }

void Enemy::onDamaged(Entity*, const DamageInfo&, const DamageResult& result, int)
{
    if (result.killed) setState(kEnemyDying);
}

int32_t Enemy::filterImpact(const DamageInfo& info, int32_t kind) const
{
    const int32_t c = attackHitClass(info.source);
    const int32_t g = state_ == kEnemyAttack ? 1 : (state_ == kEnemyStunned ? 2 : 0);
    switch (params_.weight) {
        case kWeightLight: return kind;
        case kWeightMedium:
            if (g == 0) return isOneOf(c, {2, 4, 5, 6}) ? kind : impactNone;
            if (g == 1) return isOneOf(c, {5, 6}) ? kind : impactNone;
            return c >= 1 && c <= 6 ? kind : impactNone;
        case kWeightHeavy:
            if (c == 6) return kind;
            if (c == 5) return reducedImpactKind(kind);
            return impactNone;
        case kWeightBoss: return impactNone;
        default: return kind;
    }
}

Vec2 Enemy::boneWorldPosition(const std::string& boneName)
{
    return boneToWorld(skeleton ? skeleton->findBone(boneName) : nullptr);
}

Vec2 Enemy::boneToWorld(const skel::Bone* bone) const
{
    if (!bone) return position;
    const float m = (flipFlags & 1) ? -1.0f : 1.0f;
    return position + Vec2(bone->worldX * drawScale * axisScale.x * m,
                           bone->worldY * drawScale * axisScale.y + (originCentred ? 0.0f : height / 2.0f));
}

namespace {

Enemy* makeEnemy(GameWorld* world, Vec2 position, EntityKind kind)
{
    return new Enemy(world, position, kind, loadEnemyParams(kind));
}

} // namespace

Enemy* createGruntEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindGrunt); }
Enemy* createBigGruntEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindBigGrunt); }
Enemy* createBlasterEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindBlaster); }
Enemy* createFlamethrowerEnemy(GameWorld* world, Vec2 position)
{
    return makeEnemy(world, position, kKindFlamethrower);
}
Enemy* createDashDroneEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindDashDrone); }
Enemy* createFollowDroneEnemy(GameWorld* world, Vec2 position, bool)
{
    return makeEnemy(world, position, kKindFollowDrone);
}
Enemy* createTankEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindTank); }
Enemy* createRocketEnemy(GameWorld* world, Vec2 position, Vec2)
{
    return makeEnemy(world, position, kKindRocket);
}
Enemy* createBlasterDroneEnemy(GameWorld* world, Vec2 position)
{
    return makeEnemy(world, position, kKindBlasterDrone);
}
Enemy* createRollyEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindRolly); }
Enemy* createSmasherEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindSmasher); }
Enemy* createMoonwalkerEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindMoonwalker); }
Enemy* createDrillerEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindDriller); }
Enemy* createChargerEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindCharger); }
Enemy* createPokeyEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindPokey); }
Enemy* createTurretheadEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindTurrethead); }
Enemy* createDasherEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindDasher); }
Enemy* createHBeamEnemy(GameWorld* world, Vec2 position) { return makeEnemy(world, position, kKindHBeam); }
Enemy* createBossEnemy(GameWorld* world, Vec2 position, int32_t) { return makeEnemy(world, position, kKindBoss); }

float Enemy::remainingThreat() const
{
    const HitpointsComponent* hp = hitpoints();
    if (!hp || hp->maxHp <= 0) return threat();
    return threat() * float(hp->hp) / float(hp->maxHp);
}
