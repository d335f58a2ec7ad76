#include "game/world/HitboxComponent.h"

#include <cassert>
#include <memory>

#include "engine/core/Log.h"
#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"
#include "game/world/EntityList.h"
#include "game/world/IWorld.h"

namespace {

constexpr size_t kBoxRoom = 4; // boxes an owner usually publishes at once

// The target and hit lists of a scan. A hit handler may start another scan
// (of this component or another), so there is one pair per depth of nested
// scans, shared by every component and kept for the next scans: a scan
// allocates nothing once the longest lists have been seen.
struct ScanLists {
    std::vector<Entity*> targets;
    std::vector<HitBox>  hits;
};
std::vector<std::unique_ptr<ScanLists>> theScanLists; // by depth
size_t                                  theScanDepth = 0;

// Some attack box of a meets some box of b that carries the bit.
bool attackMeets(const HitboxComponent& a, const HitboxComponent& b, int32_t testedBit)
{
    const Vec2 pa = a.owner()->position;
    const Vec2 pb = b.owner()->position;
    for (const HitBox& attack : a.boxes) {
        if (!(attack.flags & kBoxAttack)) continue;
        const Rect ra = attack.rect.offsetBy(pa);
        for (const HitBox& target : b.boxes) {
            if ((target.flags & testedBit) && ra.intersects(target.rect.offsetBy(pb))) return true;
        }
    }
    return false;
}

} // namespace

HitboxComponent::HitboxComponent(Entity* owner, HitboxDelegate* delegate_, EntityKind targetMask_,
                                 EntityKind attackerMask_, int32_t priority_)
    : Component(owner), targetMask(targetMask_), attackerMask(attackerMask_), priority(priority_), delegate(delegate_)
{
    boxes.reserve(kBoxRoom); // an owner that publishes a few boxes later allocates nothing then
    boxes.push_back({kBoxBody, Rect::centredOn(Vec2(), owner->width, owner->height), 0});
}

Rect HitboxComponent::worldBounds() const
{
    if (boxes.empty()) return Rect::zero();
    Rect bounds = boxes.front().rect;
    for (size_t i = 1; i < boxes.size(); ++i) bounds = Rect::united(bounds, boxes[i].rect);
    return bounds.offsetBy(owner_->position);
}

void HitboxComponent::scanHits()
{
    // The lists of this depth; a nested scan takes the next ones, so that this
    // scan's targets stay intact.
    if (theScanDepth == theScanLists.size()) theScanLists.push_back(std::make_unique<ScanLists>());
    ScanLists& lists = *theScanLists[theScanDepth];
    struct Depth {
        Depth() { ++theScanDepth; }
        ~Depth() { --theScanDepth; }
    } depth;
    scanWith(lists.targets, lists.hits);
}

void HitboxComponent::scanWith(std::vector<Entity*>& targets, std::vector<HitBox>& hits)
{
    if (!owner_->world) return;
    // The targets are a copy: handlers that add or remove entities do not
    // disturb this scan (removed entities are only deleted after the list's
    // update). While the list updates, its hit grid gives the entities near the
    // own bounds in list order; the passes then meet every target they would
    // meet in the whole list, in the same order.
    EntityList& list = owner_->world->entities();
    if (list.hitCandidates(worldBounds(), targetMask, targets)) {
        checkCandidates(list.items(), targets);
    } else {
        const std::vector<Entity*>& active = list.items();
        // Room to spare, so a list that grows by a few entities now and then does
        // not make every scanner allocate again.
        if (targets.capacity() < active.size()) targets.reserve(active.size() + active.size() / 2);
        targets.assign(active.begin(), active.end());
    }
    if (guardFirst && scanPass(targets, hits, kBoxGuard)) return;
    if (owner_->isRemoved()) return;
    scanPass(targets, hits, kBoxBody);
}

bool HitboxComponent::mayHit(const Entity& e, const Rect& own) const
{
    if (&e == owner_) return false;
    // Masks first: they are integer tests, the boxes are not.
    if (!e.isOfKind(targetMask)) return false;
    const HitboxComponent* other = e.hitbox();
    if (!other || !owner_->isOfKind(other->attackerMask)) return false;
    return own.intersects(other->worldBounds());
}

void HitboxComponent::checkCandidates(const std::vector<Entity*>& all, const std::vector<Entity*>& candidates) const
{
#ifndef NDEBUG
    // Debug builds hold the grid to the whole list: the targets the passes
    // could hit must be the same ones in the same order. A difference means an
    // entity's hit bounds changed outside its own update (see HitGrid.h).
    const Rect own = worldBounds();
    auto       next = candidates.begin();
    for (const Entity* e : all) {
        if (!mayHit(*e, own)) continue;
        while (next != candidates.end() && !mayHit(**next, own)) ++next;
        if (next == candidates.end() || *next != e) {
            logError("Hit grid: %s missed %s at (%g, %g)", entityKindName(owner_->kind()).c_str(),
                     entityKindName(e->kind()).c_str(), double(e->position.x), double(e->position.y));
            assert(false && "the hit grid missed a target");
        }
        if (next != candidates.end()) ++next;
    }
#else
    (void)all;
    (void)candidates;
#endif
}

bool HitboxComponent::scanPass(const std::vector<Entity*>& targets, std::vector<HitBox>& hits, int32_t testedBit)
{
    bool reported = false;
    const Rect own = worldBounds();
    for (Entity* e : targets) {
        if (!mayHit(*e, own)) continue;
        HitboxComponent* other = e->hitbox();

        hits.clear();
        const Vec2 pe = e->position;
        for (const HitBox& attack : boxes) {
            if (!(attack.flags & kBoxAttack)) continue;
            const Rect ra = attack.rect.offsetBy(owner_->position);
            for (const HitBox& target : other->boxes) {
                if ((target.flags & testedBit) && ra.intersects(target.rect.offsetBy(pe))) hits.push_back(attack);
            }
        }
        if (hits.empty()) continue;

        // A mutual hit: the lower priority value lands alone.
        if (other->priority < priority && e->isOfKind(attackerMask) && owner_->isOfKind(other->targetMask) &&
            attackMeets(*other, *this, testedBit)) {
            continue;
        }
        if (!delegate) continue;
        delegate->onHit(*e, hits);
        reported = true;
        if (owner_->isRemoved()) break;
    }
    return reported;
}
