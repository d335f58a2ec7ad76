#include "game/enemies/Agent.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/Enemy.h"
#include "game/world/IWorld.h"
#include "game/world/Solid.h"

namespace {

constexpr float kBoundsBandExtra = 48.0f;  // a bounds view's band: the enemy's height + this
constexpr float kOmniBandHeight = 1080.0f; // an omni view's band
constexpr float kGroundLift = 2.0f;        // probes run this far above the surface
constexpr float kEdgeRise = 8.0f;          // the wall test at an edge starts this far above the probe
constexpr float kEdgeStep = 2.0f;          // how far beyond the edge the next ground is looked for
constexpr float kEdgeDrop = 16.0f;         // how far down it is looked for
constexpr float kSpanTolerance = 0.001f;   // spans agree within this
constexpr float kJumpClearance = 2.0f;     // above the jump height
constexpr float kLandingReach = 44.0f;     // below the enemy's height, for a landing surface
constexpr int   kMaxSpanSteps = 32;        // solids one span may chain across, each way
constexpr int   kJumpProbes = 3;           // centre, left and right edge

// The solids an entity stands on, in storage kept between calls: perception
// asks every step, and the world steps on one thread; nothing asks again
// while a caller reads the list.
const std::vector<Solid*>& solidsUnder(const Entity& entity)
{
    static std::vector<Solid*> found;
    entity.solidsStoodOn(found);
    return found;
}

// The surface height of a solid at x (its top for a flat solid).
float surfaceAt(const Solid& solid, float x) { return solid.isSloped() ? solid.surfaceYAt(x) : solid.rect().y; }

void merge(GroundSpan& into, const GroundSpan& more)
{
    into.left = std::min(into.left, more.left);
    into.right = std::max(into.right, more.right);
    into.top = std::min(into.top, more.top);
    into.bottom = std::max(into.bottom, more.bottom);
}

bool spansAgree(const GroundSpan& a, const GroundSpan& b)
{
    return std::fabs(a.left - b.left) <= kSpanTolerance && std::fabs(a.right - b.right) <= kSpanTolerance &&
           std::fabs(a.top - b.top) <= kSpanTolerance && std::fabs(a.bottom - b.bottom) <= kSpanTolerance;
}

// One way (dir -1 left, +1 right) from c on the solid: where the ground ends
// and the solid that continues it, if any. Walls end it at the hit.
struct EdgeStep {
    float        end;
    const Solid* next = nullptr;
};

EdgeStep followEdge(const IWorld& world, const Solid& solid, float c, float edge, int32_t mask, int32_t dir)
{
    const Vec2     from(c, surfaceAt(solid, c) - kGroundLift);
    const Vec2     to(edge, surfaceAt(solid, edge) - kGroundLift);
    const SolidHit hit = raycastSolids(world, from, to, mask);
    if (hit.hit) return {hit.point.x, hit.solid && hit.solid->isSloped() ? hit.solid : nullptr};
    return {edge, nextGroundSolid(world, to, mask, dir)};
}

GroundSpan extentOf(const IWorld& world, const Solid& solid, float x, int32_t mask, bool goLeft, bool goRight,
                    int depth)
{
    const Rect  stage = world.stageRect();
    const Rect& r = solid.rect();
    const float L = std::max(r.x, stage.x);
    const float R = std::min(r.right(), stage.right());
    const float c = std::clamp(x, std::min(L, R), std::max(L, R));
    const float hL = surfaceAt(solid, L);
    const float hR = surfaceAt(solid, R);

    GroundSpan span;
    span.found = true;
    span.left = span.right = c;
    span.top = std::min(hL, hR);
    span.bottom = std::max(hL, hR);

    // Each side walks on only while it gets somewhere, and only so far: a
    // slope that keeps meeting itself must not loop.
    if (goLeft && c - L > kSpanTolerance) {
        const EdgeStep step = followEdge(world, solid, c, L, mask, -1);
        span.left = step.end;
        if (step.next && step.next != &solid && depth < kMaxSpanSteps) {
            const GroundSpan more = extentOf(world, *step.next, span.left, mask, true, false, depth + 1);
            if (more.found) merge(span, more);
        }
    }
    if (goRight && R - c > kSpanTolerance) {
        const EdgeStep step = followEdge(world, solid, c, R, mask, +1);
        span.right = step.end;
        if (step.next && step.next != &solid && depth < kMaxSpanSteps) {
            const GroundSpan more = extentOf(world, *step.next, span.right, mask, false, true, depth + 1);
            if (more.found) merge(span, more);
        }
    }
    return span;
}

} // namespace

GroundSpan platformExtent(const IWorld& world, const Solid& solid, float x, int32_t mask, bool goLeft, bool goRight)
{
    return extentOf(world, solid, x, mask, goLeft, goRight, 0);
}

const Solid* nextGroundSolid(const IWorld& world, Vec2 edge, int32_t mask, int32_t dir)
{
    const Vec2 a = edge - Vec2(0.0f, kEdgeRise);
    const Vec2 b = a + Vec2(kEdgeStep * float(dir), 0.0f);
    const Vec2 c = b + Vec2(0.0f, kEdgeDrop);
    if (raycastSolids(world, a, b, mask).hit) return nullptr; // a wall at the edge
    const SolidHit down = raycastSolids(world, b, c, mask);
    if (!down.hit || !down.solid) return nullptr;
    if (down.solid->isSloped()) return down.solid;
    return down.distance <= kEdgeRise + kGroundLift + kSpanTolerance ? down.solid : nullptr;
}

GroundSpan groundSpan(const Entity& entity, int32_t mask)
{
    GroundSpan span;
    if (!entity.world) return span;
    for (const Solid* solid : solidsUnder(entity)) {
        const GroundSpan one = platformExtent(*entity.world, *solid, entity.position.x, mask, true, true);
        if (!one.found) continue;
        if (!span.found) {
            span = one;
        } else {
            merge(span, one);
        }
    }
    return span;
}

Agent::Agent(Enemy& owner)
    : owner(owner), viewType(owner.params().viewType), viewDistance(owner.params().viewDistance),
      viewNearRadius(owner.params().viewNearRadius), viewConeSpan(owner.params().viewConeSpan),
      groundMask(owner.params().groundMask), sightMask(owner.params().sightMask)
{
}

Perception Agent::findTarget() const
{
    Perception p;
    p.target = owner.world ? getPlayer(*owner.world) : nullptr;
    p.ground = groundSpan(owner, groundMask);
    if (p.target) {
        if (canSee(*p.target)) p.seen = p.target;
        if (canReach(*p.target)) p.reachable = p.target;
        p.toTarget = p.target->position - owner.position;
    }
    p.facingTarget = owner.isFacing(p.target);
    if (p.ground.found) {
        const float x = owner.position.x;
        const float half = owner.width / 2.0f;
        float       ahead = p.ground.right - x;
        float       behind = x - p.ground.left;
        if (owner.facing() == -1) std::swap(ahead, behind);
        p.roomAhead = std::max(ahead - half, 0.0f);
        p.roomBehind = std::max(behind - half, 0.0f);
    }
    return p;
}

bool Agent::canSee(const Entity& e) const
{
    const Vec2 at = owner.position;
    switch (viewType) {
        case kViewBounds:
        case kViewOmni: {
            const Rect  near = Rect::centredSquare(at, viewNearRadius);
            const float band = viewType == kViewOmni ? kOmniBandHeight : owner.height + kBoundsBandExtra;
            const Rect  far = Rect::centredOn(at + Vec2(float(owner.facing()) * viewDistance / 2.0f, 0.0f),
                                              viewDistance, band);
            const Rect  box = e.collisionBox();
            if (!box.intersects(near) && !box.intersects(far)) return false;
            break;
        }
        case kViewCone: {
            const Vec2  to = e.position - at;
            const float d = to.length();
            if (d > viewNearRadius) {
                if (d > viewDistance) return false;
                const Vec2  look = owner.viewDirection();
                const float angle = look == Vec2() ? 0.0f : Vec2::angleBetween(look, to);
                if (angle > viewConeSpan / 2.0f) return false;
            }
            break;
        }
        default: return false;
    }
    if (sightMask == 0 || !owner.world) return true;
    return !raycastSolids(*owner.world, at, e.position, sightMask).hit;
}

bool Agent::canReach(const Entity& e) const
{
    switch (viewType) {
        case kViewBounds:
        case kViewOmni: {
            const GroundSpan mine = groundSpan(owner, groundMask);
            if (!mine.found) return false;
            const GroundSpan theirs = groundSpan(e, kDefaultSolidMask);
            return theirs.found && spansAgree(mine, theirs);
        }
        case kViewCone: return canSee(e);
        default: return false;
    }
}

JumpOptions Agent::jumpOptions() const
{
    JumpOptions options;
    if (!owner.world || !owner.isOnGround()) return options;
    const IWorld& world = *owner.world;
    const float      h = owner.height;
    const float      jump = owner.params().jumpHeight;
    const Vec2       probes[kJumpProbes] = {owner.position, owner.position - Vec2(owner.width / 2.0f, 0.0f),
                                            owner.position + Vec2(owner.width / 2.0f, 0.0f)};

    bool allClear = true;
    int  landings = 0;
    for (const Vec2& p : probes) {
        if (raycastSolids(world, p, p - Vec2(0.0f, h / 2.0f + jump + kJumpClearance), groundMask).hit)
            allClear = false;
        const Vec2 from = p + Vec2(0.0f, h / 2.0f - jump - kJumpClearance);
        if (raycastSolids(world, from, from + Vec2(0.0f, h + kLandingReach), groundMask).hit) ++landings;
    }
    options.canJumpUp = allClear && landings >= 2;

    bool onlyOneWay = true;
    for (const Solid* s : solidsUnder(owner))
        if (!s->isOneWay()) onlyOneWay = false;
    if (onlyOneWay) {
        options.canDropDown = true;
        const float fall = owner.params().fallDistance;
        for (const Vec2& p : probes) {
            const Vec2 from = p + Vec2(0.0f, h / 2.0f + kGroundLift);
            if (!raycastSolids(world, from, from + Vec2(0.0f, fall), groundMask).hit) options.canDropDown = false;
        }
    }
    return options;
}
