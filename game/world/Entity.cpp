/*
 * Advances an entity by one step and manages its components, skeleton and sounds. Entity::update
 * adds gravity and push-back to the velocity, runs the skeleton, then lets IEntity::update move
 * the entity and clear the velocity, so a kind must set its velocity anew before each call.
 * Contacts from the move and the clamp gather in contact and pass to lastContact at the end. The
 * clamp can remove the entity, so code running after an update has to allow for isRemoved.
 */
#include "game/world/Entity.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/world/Component.h"
#include "game/world/EntityList.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/IWorld.h"
#include "game/world/Solid.h"

namespace {

constexpr float   kClockSpread = 1000.0f;   // seconds: a new entity's clock starts at 0..this
constexpr float   kVarianceSpread = 0.3f;   // an entity's variance is 1 ± up to this
constexpr float   kPushBackDecay = 0.9f;    // per step
constexpr float   kPushBackRest = 1.0f;     // units per second: below this it stops
constexpr float   kOffscreenInset = 30.0f;  // world units

int64_t nextEntityId = 1; // ids are never reused over the whole run

} // namespace

IEntity::IEntity() : clock(random01() * kClockSpread), id_(nextEntityId++) {}

IEntity::~IEntity() = default;

int64_t IEntity::idsIssued() { return nextEntityId - 1; }

void IEntity::update(float dt)
{
    age += dt;
    clock += dt;
    if (velocity != Vec2()) move(velocity * dt);
    lastVelocity = velocity;
    velocity = Vec2();
}

void IEntity::render(SpriteBatch&) {}

void IEntity::onRemoved() {}

void IEntity::move(Vec2 delta) { position += delta; }

void IEntity::remove()
{
    // Set first, so that onRemoved already sees isRemoved as true.
    removed_ = true;
    if (ownerList_) {
        // The cast requires an IEntity held by a list to be an Entity.
        const int32_t index = ownerList_->indexOf(static_cast<Entity*>(this));
        if (index >= 0) ownerList_->removeAt(index);
    }
    onRemoved();
}

Entity::Entity(IWorld* world_, Vec2 position_, float width_, float height_)
    : world(world_), width(width_), height(height_)
{
    position = position_;
    // random01 first, then the next draw's parity picks the sign.
    const float spread = random01() * kVarianceSpread;
    variance = 1.0f + (randomRaw() % 2 == 1 ? spread : -spread);
}

Entity::~Entity()
{
    // The skeleton's listener is this entity: it goes first.
    skeleton.reset();
}

void Entity::onSpriteEvent(const std::string&, const SpriteEvent&) {}

void Entity::update(float dt)
{
    if (isFrozen()) {
        // pushBack and fallSteps are left alone, so both carry on from their old values once the
        // entity is no longer frozen.
        velocity = Vec2();
    } else {
        if (affectedByGravity()) {
            // The fall speed of this step (velocity is cleared after every move),
            // growing with the steps spent in the air.
            const int32_t k = std::max(1, std::min(fallSteps, kFallStepsCap));
            // k is 1 in the first two steps (3 units per second), then 2 (12) and 3 (27). From k =
            // 15, where 3 * 225 = 675, the speed is held at 640.
            velocity.y += std::min(kGravityFactor * float(k * k), kMaxFallSpeed);
            ++fallSteps;
            // Tested before this step's move, so a landing resets the counter in the next update.
            // A standing entity still gets 3 units per second downward.
            if (isOnGround()) fallSteps = 0;
        } else {
            fallSteps = 0;
        }
        velocity += pushBack;
        pushBack *= kPushBackDecay;
        // A push of 100 acts for 44 steps: the 44th decay leaves about 0.97, which is cut to zero.
        if (pushBack.length() < kPushBackRest) pushBack = Vec2();
    }
    if (skeleton) {
        // Runs for frozen entities too, and before the move, so velocity set in
        // afterSkeletonUpdate still counts in this step.
        skeleton->update(dt);
        afterSkeletonUpdate();
    }
    IEntity::update(dt);
    if (clampToBounds()) clampInto(boundsRect());
    lastContact = contact;
    contact = ContactInfo();
}

void Entity::renderInLayer(SpriteBatch&, int32_t) {}

void Entity::drawHudOverlay(SpriteBatch&) {}

bool Entity::isOffscreen() const
{
    if (!world || !world->isActive()) return false;
    return !collisionBox().intersects(world->camera().viewRect().inflated(-kOffscreenInset));
}

Rect Entity::boundsRect() const
{
    const Rect stage = world ? world->stageRect() : Rect();
    return {stage.x, stage.y - kBoundsHeadroom, stage.w, stage.h + kBoundsHeadroom};
}

void Entity::addComponent(std::unique_ptr<Component> component)
{
    if (!component) return;
    const int32_t type = component->typeId();
    // A later component of the same type is owned and listed, but lookups by type keep returning
    // the first. The raw pointers stay valid as the list grows, because only the unique_ptrs move.
    if (type >= 0 && type < kComponentTypes && !byType_[type]) byType_[type] = component.get();
    if (!hitpoints_ && type == kComponentHitpoints) hitpoints_ = static_cast<HitpointsComponent*>(component.get());
    if (!hitbox_ && type == kComponentHitbox) hitbox_ = static_cast<HitboxComponent*>(component.get());
    components_.push_back(std::move(component));
}

Component* Entity::getComponent(int32_t typeId) const
{
    if (typeId >= 0 && typeId < kComponentTypes) return byType_[typeId];
    for (const auto& c : components_) {
        if (c->typeId() == typeId) return c.get();
    }
    return nullptr;
}

Vec2 Entity::centreAbove(Vec2 p) const { return originCentred ? p : p + Vec2(0.0f, -height / 2.0f); }

bool Entity::overlaps(const Entity& other) const { return overlapsStrictly(collisionBox(), other.collisionBox()); }

// Takes the new direction with the larger of the two lengths, not their sum: (100, 0) followed by
// (0, 60) becomes (0, 100).
void Entity::addPushBack(Vec2 v) { pushBack = v.normalized() * std::max(pushBack.length(), v.length()); }

void Entity::clampInto(const Rect& bounds)
{
    const Rect box = collisionBox();
    // A box at x -12 against a left bound of 0 moves right by 12, and the contact's normal points
    // back into the bounds.
    if (bounds.x > box.x) {
        position.x += bounds.x - box.x;
        contact.add(kSideRight, {1.0f, 0.0f});
    } else if (box.right() > bounds.right()) {
        position.x -= box.right() - bounds.right();
        contact.add(kSideLeft, {-1.0f, 0.0f});
    }
    if (bounds.y > box.y) {
        position.y += bounds.y - box.y;
        contact.add(kSideBottom, {0.0f, 1.0f});
    } else if (bounds.bottom() < box.y) {
        // Wholly below the bounds: fallen out of the level. The bottom never pushes back.
        remove();
    }
}

void Entity::setSkeleton(const skel::SkeletonData* data)
{
    skeleton = std::make_unique<SkeletonAnimation>(data);
    skeleton->listener = this;
}

void Entity::setSkeleton(const std::string& skeletonName)
{
    const skel::SkeletonData* data = theAssetStore ? theAssetStore->skeletonData(skeletonName) : nullptr;
    if (!data) {
        logError("Entity %s: no skeleton \"%s\"", entityKindName(typeId()).c_str(), skeletonName.c_str());
        skeleton.reset();
        return;
    }
    setSkeleton(data);
}

void Entity::applyWorldSkin()
{
    if (!skeleton) return;
    const int32_t index = world ? world->worldIndex() : 0;
    // The clamp guards the array only while kWorldCount is at most 4, the number of names. Call
    // this after setSkeleton: without a skeleton the skin is not remembered.
    skeleton->setSkin(worldSkinNames[std::clamp(index, 0, kWorldCount - 1)]);
}

int64_t Entity::playSound(const SoundDef& def) const
{
    return Audio::play(def, Audio::positionFromWorld(world, position));
}

int64_t Entity::playAttachedSound(const SoundDef& def) const
{
    // The entity's id goes along as the key; ids are not reused, so no two entities share one.
    return Audio::sustain(def, uint64_t(id()), Audio::positionFromWorld(world, position));
}

// Not normalised: from (10, 10) to (13, 14) gives (3, 4), whose length 5 is the distance.
Vec2 directionFromEnemy(const Entity& entity, Vec2 point) { return point - entity.position; }
