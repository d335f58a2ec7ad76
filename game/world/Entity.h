#pragma once
// Everything that lives in a level (the player, enemies, bullets, traps, props,
// pickups, cues) is an Entity. IEntity is the root: position, the velocity of
// the current step, age and id, the owner list and the components. Entity adds
// the world, the box, gravity and push-back, the skeleton and how it is drawn,
// and the move against the world's solids (EntityMovement.cpp).
//
// Ownership: an EntityList owns the entities in it. remove() parks an entity;
// its list deletes it at the end of its next update, so a pointer to a removed
// entity stays valid until then. Code that needs an entity later keeps an
// EntityRef (a weak handle by id) instead of a pointer. Shots, flames and
// spikes are made and dropped by the dozen every step, so an entity's block,
// and those of its component list, come from free lists that are never given
// back (RecycledBlocks): once the busiest moment has been seen, making one
// touches no heap.
//
// Per step the entity's kind sets the velocity, then calls Entity::update:
// gravity (a fall speed for this step, not an acceleration summed over steps),
// push-back, skeleton, the colliding move, the clamp into the stage bounds, and
// the contact record handed over to lastContact for the next step.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SpriteDelegate.h"
#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/RecycledBlocks.h"
#include "engine/core/Vec2.h"
#include "game/world/ContactInfo.h"
#include "game/world/EntityKind.h"

class Component;
class EntityList;
class IWorld;
class HitboxComponent;
class HitpointsComponent;
class SkeletonAnimation;
class Solid;
class SpriteBatch;
struct SoundDef;
namespace skel {
class SkeletonData;
}

// How an entity's sprite is drawn: mode 0 normal, 1 hidden, 2 masked (the whole
// sprite blended toward the colour by its alpha).
struct DrawMode {
    static constexpr int32_t kNormal = 0;
    static constexpr int32_t kHidden = 1;
    static constexpr int32_t kMasked = 2;

    int32_t mode = kNormal;
    Colour  colour = colourWhite;

    static DrawMode normal() { return {kNormal, colourWhite}; }
    static DrawMode hidden() { return {kHidden, colourWhite}; }
    static DrawMode masked(Colour c) { return {kMasked, c}; }
};

// The skin of each world's skeletons, by world index 0..3.
inline constexpr const char* worldSkinNames[4] = {"World01", "World02", "World03", "World04"};

// Collision layers an entity collides with by default: ordinary solids (1),
// one-way platforms (2) and standing trap blocks (8).
inline constexpr int32_t kDefaultSolidMask = 11;

// Gravity: an entity's fall speed in its k-th step in the air is
// kGravityFactor k² units per second, k at most kFallStepsCap, the speed at
// most kMaxFallSpeed. The level checker's reach falls by the same numbers.
inline constexpr int32_t kFallStepsCap   = 30;     // gravity index limit
inline constexpr float   kGravityFactor  = 3.0f;
inline constexpr float   kMaxFallSpeed   = 640.0f; // units per second
inline constexpr float   kBoundsHeadroom = 80.0f;  // world units above the stage an entity may reach

// Blocks of 64 to 2048 bytes (a shot is about 0.4 kB, an enemy 1 to 1.7 kB).
class IEntity : public RecycledBlocks<IEntity, 64, 32> {
public:
    IEntity();
    virtual ~IEntity();
    IEntity(const IEntity&) = delete;
    IEntity& operator=(const IEntity&) = delete;

    virtual EntityKind typeId() const = 0;
    // Age and clock advance; a non-zero velocity moves the entity by velocity · dt
    // (through the virtual move); the velocity is kept in lastVelocity and cleared.
    virtual void update(float dt);
    virtual void render(SpriteBatch& batch);
    virtual void onRemoved();
    virtual void move(Vec2 delta);

    int64_t     id() const { return id_; }
    // The ids handed out so far in this run (the last one's value).
    static int64_t idsIssued();
    bool        isRemoved() const { return removed_; }
    EntityList* ownerList() const { return ownerList_; }
    // Sets the removed flag, parks the entity in its list (deleted at the end of
    // the list's next update) and calls onRemoved.
    void        remove();

    Vec2  position;     // centre of the box, world units
    Vec2  velocity;     // units per second, this step only
    Vec2  lastVelocity; // the velocity the last update used
    float age = 0.0f;   // seconds since construction
    float clock = 0.0f; // seconds, starts at a random 0..1000

protected:
    using ComponentList = std::vector<std::unique_ptr<Component>, RecycledContainerAllocator<std::unique_ptr<Component>>>;
    ComponentList components_; // in the order added

private:
    friend class EntityList;
    friend class HitGrid;

    EntityList* ownerList_ = nullptr;
    int64_t     id_ = 0;
    int64_t     listOrder_ = 0; // grows with each add to a list: the list's order (EntityList)
    int32_t     hitSlot_ = -1;  // the entity's record in its list's hit grid, while it has one
    bool        removed_ = false;
};

class Entity : public IEntity, public SpriteDelegate {
public:
    Entity(IWorld* world, Vec2 position, float width, float height);
    ~Entity() override;

    // IEntity
    void update(float dt) override;
    // The skeleton through drawSkeletonGraded, unless there is none or the mode is hidden.
    void render(SpriteBatch& batch) override;
    // x first, then y, each against the world's solids; contacts go into contact.
    void move(Vec2 delta) override;
    // SpriteDelegate: animation events of the own skeleton; none by default.
    void onSpriteEvent(const std::string& name, const SpriteEvent& event) override;

    // Hooks and answers the entity kinds override.
    virtual void    onLevelStart() {}
    virtual void    afterSkeletonUpdate() {}
    // The bit set of the world's render passes in which render() is called.
    virtual int32_t renderLayers() const = 0;
    // Called in every render pass with the pass bit, whatever renderLayers says.
    virtual void    renderInLayer(SpriteBatch& batch, int32_t pass);
    // Screen-space drawing called by the HUD (tutorial arrows and the like).
    virtual void    drawHudOverlay(SpriteBatch& batch);
    virtual int32_t solidMask() const { return kDefaultSolidMask; }
    virtual bool    isStandingOn(const Solid& solid) const;
    virtual void    kill() { remove(); }
    virtual bool    affectedByGravity() const { return true; }
    // A frozen entity gets no gravity and no push-back, its velocity is cleared
    // each step, it is not clamped and impact forces skip it.
    virtual bool    isFrozen() const { return false; }
    // True only in the Active level state when the box misses the view shrunk by 30.
    virtual bool    isOffscreen() const;
    // Impact forces push it (an enemy only while in its active state).
    virtual bool    pushedByImpacts() const { return true; }
    virtual bool    countsForCombo() const { return false; }
    virtual bool    clampToBounds() const { return !isFrozen(); }
    // The stage rect with its top raised by 80 (its height grown by 80).
    virtual Rect    boundsRect() const;

    // Components: the entity owns them. The first of each type is kept at
    // hand (hit scans ask every target for its hit box, the world every
    // entity for its activation each step).
    void                addComponent(std::unique_ptr<Component> component);
    Component*          getComponent(int32_t typeId) const;
    HitpointsComponent* hitpoints() const { return hitpoints_; }
    HitboxComponent*    hitbox() const { return hitbox_; }

    // The low halves share a bit and, for a mask with a high half, the kind numbers match.
    bool  isOfKind(EntityKind mask) const { return kindMatches(kind(), mask); }
    // typeId, asked once: an entity's kind never changes (hit scans ask it of every entity).
    EntityKind kind() const
    {
        if (cachedKind_ == 0) cachedKind_ = typeId();
        return cachedKind_;
    }
    // Rect::centredOn of the position and size, written out: movement asks for it per solid.
    Rect  collisionBox() const { return {position.x - width / 2.0f, position.y - height / 2.0f, width, height}; }
    Vec2  offsetTo(const Entity& other) const { return other.position - position; }
    // p moved up by half the height, or p itself for an origin-centred entity.
    Vec2  centreAbove(Vec2 p) const;
    float longerSide() const { return width > height ? width : height; }
    float shorterSide() const { return width < height ? width : height; }
    // The boxes overlap strictly: shared edges do not count.
    bool  overlaps(const Entity& other) const;
    void  addPushBack(Vec2 v);
    // Keeps the box inside bounds on the left, right and top (a contact each);
    // a box wholly below the bounds is removed, never pushed up.
    void  clampInto(const Rect& bounds);

    // Movement and standing (EntityMovement.cpp).
    ContactInfo          moveX(float dx);
    ContactInfo          moveY(float dy);
    bool                 sweepHits(const Solid& solid, const Rect& from, const Rect& to) const;
    std::vector<Solid*>  slopeNeighbours() const;
    bool                 isOnGround() const;
    // The solids it stands on, into out (cleared first; its storage is reused).
    void                 solidsStoodOn(std::vector<Solid*>& out) const;
    // Drops through the one-way platforms under the entity: true when it moved
    // down by at least 1.1. The entity keeps the position of the test move.
    bool                 touchesBlockingSolid();
    // Unless on the ground, puts the entity on the floor found within 20 units below.
    void                 snapToGround();

    // Skeleton and sound.
    void setSkeleton(const skel::SkeletonData* data);
    // The store's skeleton of that name; a name the store lacks is logged and
    // leaves the entity without a skeleton.
    void setSkeleton(const std::string& name);
    // The skin of the world's index (worldSkinNames).
    void applyWorldSkin();
    int64_t playSound(const SoundDef& def) const;
    int64_t playAttachedSound(const SoundDef& def) const;
    // The bobbing tutorial label with its arrow at a corner of the box (sx, sy
    // scale the corner offsets), in screen space, while tips are shown; at a
    // corner where it stays clear of the HUD's tutorial box when one is.
    void drawTutorialArrow(SpriteBatch& batch, const std::string& text, float sx, float sy) const;

    IWorld*                            world = nullptr; // not owned
    std::string                        name;
    float                              width = 0.0f;
    float                              height = 0.0f;
    ContactInfo                        lastContact; // of the previous completed update
    float                              variance = 1.0f; // 0.7..1.3, fixed at construction
    int32_t                            fallSteps = 0;   // steps since standing on a solid
    Vec2                               pushBack;        // units per second, decays by 0.9 per step
    std::unique_ptr<SkeletonAnimation> skeleton;
    bool                               originCentred = false; // skeleton root at the position, not the feet
    DrawMode                           drawMode;
    bool                               graded = true;  // draw with the world's grading image
    int32_t                            flipFlags = 0;  // bit 0 mirrors x, bit 1 mirrors y
    float                              rotation = 0.0f; // radians
    float                              drawScale = 1.0f;
    Vec2                               axisScale{1.0f, 1.0f};
    ContactInfo                        contact; // gathered during the current update

private:
    // The first sloped solid (world order) the entity stands on, or null; while
    // there is one, its neighbours (isSlopeNeighbour) are ignored by both moves.
    // With ground, also whether the entity stands on anything (one pass for both).
    const Solid* standingSlope(bool* ground = nullptr) const;
    bool         isSlopeNeighbour(const Solid* slope, const Solid& other) const;

    static constexpr int32_t kComponentTypes = 8; // type ids below this are looked up in a table

    mutable EntityKind  cachedKind_ = 0; // typeId, once asked
    HitpointsComponent* hitpoints_ = nullptr;
    HitboxComponent*    hitbox_ = nullptr;
    Component*          byType_[kComponentTypes] = {}; // the first component of each type id
};

// point - the entity's position.
Vec2 directionFromEnemy(const Entity& entity, Vec2 point);
