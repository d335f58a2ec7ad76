// Entity movement against the world's solids. A move runs along x, then y, each
// axis swept on its own against every solid in world order: flat solids block
// with their sides, one-way platforms and slopes only with their top, and a
// walking entity is lifted onto or kept on the slopes under it. A blocked move
// stops 0.01 short of what it meets. An entity already overlapping a solid is
// never pushed out; it can leave it in any direction.
//
// Watch for: while an entity stands on a slope, the solids next to that slope
// are ignored on both axes, so it can walk off the slope onto the floor beside
// it without catching on the floor's edge. Boxes are rebuilt from the position
// for every test, so a move shortened by one solid is what the next one sees.

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/world/Entity.h"
#include "game/world/IWorld.h"
#include "game/world/Solid.h"

namespace {

constexpr float kSkin = 0.01f;            // gap left to what stops a move, and above a surface
constexpr float kNegligibleMove = 0.0001f;
constexpr float kStepDown = 20.0f;        // how far a grounded entity follows a slope down
constexpr float kStandingProbe = 1.0f;    // a box moved down this far must meet the floor
constexpr float kSlopeTolerance = 1.0f;
constexpr float kDropProbe = 2.0f;        // the test move through one-way platforms
constexpr float kDropThreshold = 1.1f;    // ... succeeds when it got this far
constexpr float kSnapReach = 20.0f;       // how far snapToGround looks down

// Rect::united, inline: the movement loops build one per solid.
inline Rect unite(const Rect& a, const Rect& b)
{
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// The strip a standing test sweeps: the box and the probe below it.
inline Rect standingStrip(const Rect& box) { return {box.x, box.y, box.w, box.h + kStandingProbe}; }

// Whether a sloped solid reaches area. Where none does, the slope rules of a
// move have nothing to do: the entity stands on no slope, and whether it
// stands at all only matters for following a slope down. Slopes are few, so
// this spares most moves two standing tests.
bool slopeNear(const IWorld& world, const Rect& area)
{
    const std::vector<Rect>& rects = world.solidRects();
    for (uint32_t i : world.slopedSolids())
        if (area.intersects(rects[i])) return true;
    return false;
}

} // namespace

bool Entity::sweepHits(const Solid& solid, const Rect& from, const Rect& to) const
{
    // The swept rect first: most solids are far away, and this test is cheap.
    if (!overlapsStrictly(unite(from, to), solid.rect())) return false;
    if (!(solid.collisionLayer() & solidMask())) return false;
    if (!solid.isSloped()) return true;
    return to.bottom() >= solid.surfaceYAt(to.x + to.w / 2.0f) - kSlopeTolerance;
}

bool Entity::isStandingOn(const Solid& solid) const
{
    const Rect box = collisionBox();
    // Quick reject: the solid must reach the strip just under the box.
    if (!overlapsStrictly(standingStrip(box), solid.rect())) return false;
    if (!(solid.blockingSides() & kSideTop)) return false;
    if (solid.isSloped()) {
        if (box.bottom() > solid.surfaceYAt(position.x)) return false;
    } else if (solid.rect().y < box.bottom()) {
        return false;
    }
    return sweepHits(solid, box, box.offsetBy({0.0f, kStandingProbe}));
}

// Every loop below walks the solids near its sweep (IWorld::solidsNear), in
// world order, and tests each exactly: the same answers as walking every solid.
// Standing tests go only to solids that reach the strip under the box: every
// standing test requires that, and overrides only narrow it.
namespace {

// The first solid, in world order, that the entity stands on and accept takes;
// null when none. accept may also just look at each (and answer false).
template <class Accept>
Solid* firstStoodOn(const Entity& e, Accept&& accept)
{
    if (!e.world) return nullptr;
    const Rect strip = standingStrip(e.collisionBox());
    static thread_local std::vector<uint32_t> near; // accept must not ask again
    e.world->solidsNear(strip, near);
    const std::vector<Rect>&                   rects = e.world->solidRects();
    const std::vector<std::unique_ptr<Solid>>& solids = e.world->solids();
    for (uint32_t i : near) {
        Solid& s = *solids[i];
        if (overlapsStrictly(strip, rects[i]) && e.isStandingOn(s) && accept(s)) return &s;
    }
    return nullptr;
}

} // namespace

bool Entity::isOnGround() const
{
    return firstStoodOn(*this, [](const Solid&) { return true; }) != nullptr;
}

void Entity::solidsStoodOn(std::vector<Solid*>& out) const
{
    out.clear();
    firstStoodOn(*this, [&out](Solid& s) {
        out.push_back(&s);
        return false;
    });
}

const Solid* Entity::standingSlope(bool* ground) const
{
    if (ground) *ground = false;
    return firstStoodOn(*this, [ground](const Solid& s) {
        if (ground) *ground = true;
        return s.isSloped();
    });
}

bool Entity::isSlopeNeighbour(const Solid* slope, const Solid& other) const
{
    if (!slope || &other == slope) return false;
    const Rect& s = slope->rect();
    const Rect& t = other.rect();
    return t.y >= s.y && t.y < s.y + s.h && (other.collisionLayer() & solidMask()) && t.intersects(s.inflated(1.0f));
}

std::vector<Solid*> Entity::slopeNeighbours() const
{
    std::vector<Solid*> found;
    const Solid*        slope = standingSlope();
    if (!slope) return found;
    for (const auto& s : world->solids()) {
        if (isSlopeNeighbour(slope, *s)) found.push_back(s.get());
    }
    return found;
}

void Entity::move(Vec2 delta)
{
    contact.merge(moveX(delta.x));
    contact.merge(moveY(delta.y));
}

ContactInfo Entity::moveX(float dx)
{
    ContactInfo result;
    if (std::fabs(dx) < kNegligibleMove) return result;

    if (clampToBounds()) {
        // The stage bounds: a move they only shorten reports nothing; one they
        // stop entirely reports the bound and moves nothing.
        const Rect b = boundsRect();
        if (dx > 0.0f) {
            dx = std::min(position.x + dx, b.right() - width / 2.0f) - position.x;
            if (dx <= 0.0f) return {true, kSideLeft, {-1.0f, 0.0f}};
        } else {
            dx = std::max(position.x + dx, b.x + width / 2.0f) - position.x;
            if (dx >= 0.0f) return {true, kSideRight, {1.0f, 0.0f}};
        }
    }
    if (!world) {
        position.x += dx;
        return result;
    }

    const Rect   box = collisionBox();
    bool         ground = false;
    const Solid* slope =
        slopeNear(*world, unite(box, box.offsetBy({dx, kStepDown})).inflated(1.0f)) ? standingSlope(&ground) : nullptr;
    const Vec2   step(0.0f, ground ? kStepDown : 0.0f);
    const auto&  solids = world->solids();
    const auto&  rects = world->solidRects();

    // Flat solids block with their sides; later solids see the shortened move.
    // A shortened move never reaches further than the first one (or 0.01 back),
    // so the solids near the first sweep are all that can block it.
    static thread_local std::vector<uint32_t> near;
    world->solidsNear(unite(box, box.offsetBy({dx, 0.0f})).inflated(1.0f), near);
    for (uint32_t i : near) {
        const Rect moved = box.offsetBy({dx, 0.0f});
        const Rect u = unite(box, moved);
        if (!overlapsStrictly(u, rects[i])) continue; // the cheap test first: most solids are far
        const Solid& solid = *solids[i];
        if (!solid.enabled || solid.isSloped()) continue;
        if (!sweepHits(solid, box, moved) || isSlopeNeighbour(slope, solid)) continue;
        const Rect&   r = solid.rect();
        const int32_t sides = solid.blockingSides();
        if (dx > 0.0f && (sides & kSideLeft) && box.right() <= r.x) {
            dx += -(u.right() - r.x + kSkin);
            result.add(kSideLeft, {-1.0f, 0.0f});
        } else if (dx < 0.0f && (sides & kSideRight) && r.right() <= box.x) {
            dx += r.right() - u.x + kSkin;
            result.add(kSideRight, {1.0f, 0.0f});
        }
    }

    // Slopes never stop the move: they lift a walker onto their surface, and
    // keep a grounded one on a surface that falls away by up to 20 units.
    for (uint32_t i : world->slopedSolids()) {
        const Rect down = collisionBox().offsetBy(step);
        const Rect movedDown = down.offsetBy({dx, 0.0f});
        if (!overlapsStrictly(unite(down, movedDown), rects[i])) continue;
        const Solid& solid = *solids[i];
        if (!solid.enabled || !solid.isSloped() || isSlopeNeighbour(slope, solid)) continue;
        if (!sweepHits(solid, down, movedDown)) continue;
        const float y0 = solid.surfaceYAt(position.x);
        const float y1 = solid.surfaceYAt(position.x + dx);
        const float feet = position.y + height / 2.0f;
        if ((y1 <= feet && feet < y0) || (ground && y1 <= feet + kStepDown && feet < y0)) {
            position.y = y1 - height / 2.0f - kSkin;
        }
    }

    position.x += dx;
    return result;
}

ContactInfo Entity::moveY(float dy)
{
    ContactInfo result;
    if (std::fabs(dy) < kNegligibleMove) return result;
    if (!world) {
        position.y += dy;
        return result;
    }

    const Rect   box = collisionBox();
    const Solid* slope = slopeNear(*world, standingStrip(box).inflated(1.0f)) ? standingSlope() : nullptr;
    const auto&  solids = world->solids();
    const auto&  rects = world->solidRects();
    // As in moveX, the solids near the first sweep are all that can stop the move.
    static thread_local std::vector<uint32_t> near;
    world->solidsNear(unite(box, box.offsetBy({0.0f, dy})).inflated(1.0f), near);
    for (uint32_t i : near) {
        const Rect moved = box.offsetBy({0.0f, dy});
        const Rect u = unite(box, moved);
        if (!overlapsStrictly(u, rects[i])) continue; // the cheap test first
        const Solid& solid = *solids[i];
        if (!solid.enabled || isSlopeNeighbour(slope, solid)) continue;
        if (!sweepHits(solid, box, moved)) continue;
        if (!solid.isSloped()) {
            const Rect&   r = solid.rect();
            const int32_t sides = solid.blockingSides();
            if (dy > 0.0f && (sides & kSideTop) && box.bottom() <= r.y) {
                dy += -(u.bottom() - r.y + kSkin);
                result.add(kSideTop, {0.0f, -1.0f});
            } else if (dy < 0.0f && (sides & kSideBottom) && r.bottom() <= box.y) {
                dy += r.bottom() - u.y + kSkin;
                result.add(kSideBottom, {0.0f, 1.0f});
            }
        } else {
            // Slopes stop only a fall whose feet were above the surface.
            const float surface = solid.surfaceYAt(position.x);
            const float feet = position.y + height / 2.0f;
            const float to = feet + dy;
            if (dy > 0.0f && feet < surface && surface <= to) {
                dy += -(to - surface + kSkin);
                result.add(kSideTop, solid.surfaceNormal());
            }
        }
    }
    position.y += dy;
    return result;
}

bool Entity::touchesBlockingSolid()
{
    if (!world) return false;
    const Rect box = collisionBox();
    for (const auto& s : world->solids()) {
        if (s->isOneWay()) continue;
        const bool overlapping = (s->collisionLayer() & solidMask()) && overlapsStrictly(s->rect(), box);
        if (overlapping || isStandingOn(*s)) return false; // blocked, or nothing to drop through
    }
    static std::vector<Solid*> platforms; // the game runs on one thread; reused to spare allocations
    platforms.clear();
    for (const auto& s : world->solids()) {
        if (s->isOneWay() && isStandingOn(*s)) platforms.push_back(s.get());
    }
    const float startY = position.y;
    for (Solid* p : platforms) p->enabled = false;
    move({0.0f, kDropProbe});
    for (Solid* p : platforms) p->enabled = true;
    return position.y - startY >= kDropThreshold;
}

void Entity::snapToGround()
{
    if (!world || isOnGround()) return;
    const Rect     box = collisionBox();
    const Vec2     from(box.x + box.w / 2.0f, box.bottom());
    const SolidHit hit = raycastSolids(*world, from, from + Vec2(0.0f, kSnapReach), solidMask());
    if (hit.hit) position.y += hit.distance - kSkin;
}
