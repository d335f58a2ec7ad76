/*
 * Computes where the view lies from the followed point and the look-ahead, and converts between
 * world and screen coordinates. Nothing is cached: the conversions go through viewCentre, so a
 * changed field shows at the next call. setBounds, setZone and setHeadroom compare the centre
 * before and after their change and can store the difference in correction, which follow then lets
 * fade.
 */
#include "game/world/Camera.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "game/world/ScreenShake.h"
#include "game/world/Zone.h"

namespace {

constexpr float kHeadroomScreenRow = 320.0f; // virtual-screen row that decides headroom
constexpr float kHeadroomHysteresis = 40.0f; // world units
// Follow rates: the fraction of the distance left after one second.
constexpr float kFollowDampX = 0.01f;
constexpr float kFollowDampY = 0.015f;
constexpr float kLookAheadDamp = 0.12f;
constexpr float kZoomDamp = 0.2f;
constexpr float kCorrectionDamp = 0.072f;

} // namespace

Camera::Camera(ScreenShake* shake_, Rect screen_, Rect bounds_) : shake(shake_), screen(screen_), bounds(bounds_) {}

float Camera::effectiveZoom() const { return zoom * (overrideOn ? overrideZoom : 1.0f); }

Vec2 Camera::viewSize() const
{
    // The effective zoom must not be zero. At zoom 2 a 1920 by 1080 screen shows 960 by 540 world
    // units.
    const float z = effectiveZoom();
    return {screen.w / z, screen.h / z};
}

Rect Camera::boundsRect() const
{
    return headroom ? Rect(bounds.x, bounds.y - kHeadroom, bounds.w, bounds.h + kHeadroom) : bounds;
}

Vec2 Camera::viewCentre() const
{
    const Vec2 v = viewSize();
    Rect       b = boundsRect();
    Vec2       p = position + lookAhead * (overrideOn ? overrideLookWeight : 1.0f);

    // Held inside the bounds; a view larger than them ends up centred on them.
    if (b.w != 0.0f && b.h != 0.0f) {
        // With bounds 0..800 and a view 960 wide, b.x becomes 80 and the upper limit below 80 +
        // 800 - 960 = -80. The min is applied last, so the view spans -80..880, centred on 400.
        if (v.x > b.w) b.x += (v.x - b.w) / 2.0f;
        if (v.y > b.h) b.y += (v.y - b.h) / 2.0f;
        Vec2 q = p - v / 2.0f;
        q.x = std::min(std::max(q.x, b.x), b.x + b.w - v.x);
        q.y = std::min(std::max(q.y, b.y), b.y + b.h - v.y);
        p = q + v / 2.0f;
    }

    // Snapped edges: top, bottom, left, right (a later one wins).
    if (zone) {
        const Rect& zr = zone->rect();
        // Snapping follows the clamp, so it can place the view outside the bounds.
        if (zone->snapTop) p.y = zr.y - zone->snapTopOffset + v.y / 2.0f;
        if (zone->snapBottom) p.y = zr.y + zr.h + zone->snapBottomOffset - v.y / 2.0f;
        if (zone->snapLeft) p.x = zr.x - zone->snapLeftOffset + v.x / 2.0f;
        if (zone->snapRight) p.x = zr.x + zr.w + zone->snapRightOffset - v.x / 2.0f;
    }

    // These offsets come last and are neither clamped nor snapped.
    if (shake) p += shake->offset();
    p += correction;
    if (overrideOn) p += overrideOffset;
    return p;
}

Rect Camera::viewRect() const
{
    const Vec2 topLeft = screenToWorld(screen.topLeft());
    const Vec2 v = viewSize();
    return {topLeft.x, topLeft.y, v.x, v.y};
}

Vec2 Camera::screenToWorld(Vec2 s) const
{
    const Vec2 v = viewSize();
    return viewCentre() + s / effectiveZoom() - (screen.topLeft() + v / 2.0f);
}

Vec2 Camera::worldToScreen(Vec2 p) const
{
    const Vec2 v = viewSize();
    const Vec2 d = p - viewCentre();
    // An empty screen gives a view size of zero, which must not be divided by.
    const float x = v.x == 0.0f ? 0.0f : (d.x / v.x + 0.5f) * screen.w;
    const float y = v.y == 0.0f ? 0.0f : (d.y / v.y + 0.5f) * screen.h;
    return {x, y};
}

void Camera::applyToBatch(SpriteBatch& batch) const
{
    batch.scaleUniform(effectiveZoom());
    batch.rotate(angle());
    batch.translate(batchOffset());
}

float Camera::angle() const { return shake ? shake->angle() : 0.0f; }

Vec2 Camera::batchOffset() const
{
    // The result is in world units, since worldToVirtual adds it before multiplying by the zoom.
    // For a 1920 by 1080 screen at the origin, zoom 2 and centre (1000, 500) it is (-520, -230),
    // so the centre lands on (480, 270) * 2 = (960, 540).
    const float c = effectiveZoom();
    return screen.topLeft() + Vec2(screen.w / c, screen.h / c) / 2.0f - viewCentre();
}

Vec2 Camera::worldToVirtual(Vec2 p) const { return (p + batchOffset()) * effectiveZoom(); }

Vec2 Camera::virtualToWorld(Vec2 v) const { return v / effectiveZoom() - batchOffset(); }

void Camera::reset(Vec2 position_, Vec2 lookAhead_, float zoom_)
{
    position = position_;
    lookAhead = lookAhead_;
    zoom = zoom_;
}

void Camera::follow(float dt, Vec2 target, Vec2 lookTarget, float zoomTarget)
{
    position.x = damp(position.x, target.x, kFollowDampX, dt);
    position.y = damp(position.y, target.y, kFollowDampY, dt);
    lookAhead  = Vec2::damp(lookAhead, lookTarget, kLookAheadDamp, dt);
    zoom       = dampGeometric(zoom, zoomTarget, kZoomDamp, dt);
    correction = Vec2::damp(correction, Vec2(), kCorrectionDamp, dt);
}

void Camera::setOverride(Vec2 offset, float zoomFactor, float lookWeight)
{
    overrideOn         = true;
    overrideOffset     = offset;
    overrideZoom       = zoomFactor;
    overrideLookWeight = lookWeight;
}

void Camera::clearOverride()
{
    overrideOn = false;
    overrideOffset = Vec2();
    overrideZoom = 1.0f;
    overrideLookWeight = 1.0f;
}

void Camera::setBounds(const Rect& rect)
{
    const Vec2 before = viewCentre();
    bounds = rect;
    // If the new bounds would shift the centre from x 500 to 620, correction gains -120 and the
    // view stays at 500; after one second of follow about 8.6 of that is left.
    correction += before - viewCentre();
}

void Camera::setZone(const CameraZone* newZone, bool keepContinuity)
{
    if (newZone == zone) return;
    // This still reads the zone being replaced, so that zone must exist until the call returns.
    const Vec2 before = viewCentre();
    zone = newZone;
    if (keepContinuity) correction += before - viewCentre();
}

void Camera::setHeadroom(bool on, bool keepContinuity)
{
    if (on == headroom) return;
    const Vec2 before = viewCentre();
    headroom = on;
    if (keepContinuity) correction += before - viewCentre();
}

// With the screen at the origin and zoom 2, row 320 lies 160 world units below the view's top, so
// the limit is 200 below it.
float Camera::headroomLimitY() const { return screenToWorld({0.0f, kHeadroomScreenRow}).y + kHeadroomHysteresis; }
