#pragma once
// The one camera of a level, embedded in the world. It maps world units onto
// the 1920 x 1080 virtual screen with a zoom of 2 to 3 screen units per world
// unit. The view centre is the followed position plus the look-ahead, held
// inside the bounds (a view larger than them is centred on them), snapped to
// the edges of the camera zone in effect, then moved by the shake, by the
// correction that absorbs jumps of the view, and by the override that the
// level intro and close-ups set for one step at a time.

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

class CameraZone;
class ScreenShake;
class SpriteBatch;

inline constexpr float kHeadroom = 80.0f; // world units the bounds reach higher with headroom

class Camera {
public:
    Camera() = default;
    Camera(ScreenShake* shake, Rect screen, Rect bounds);

    // zoom · the override's zoom factor while the override is on.
    float effectiveZoom() const;
    Vec2  viewCentre() const;
    // The world rect on screen (without the shake's rotation).
    Rect  viewRect() const;
    Vec2  screenToWorld(Vec2 s) const;
    Vec2  worldToScreen(Vec2 p) const;
    // Scales by the zoom, rotates by the shake's angle and translates the view
    // centre to the screen's centre, in that order.
    void  applyToBatch(SpriteBatch& batch) const;
    // The shake's turn of the view, radians (0 without a shake).
    float angle() const;
    // Where applyToBatch puts a world point on the virtual screen, and back,
    // leaving the turn out (to within rounding: not the batch's own numbers).
    Vec2  worldToVirtual(Vec2 p) const;
    Vec2  virtualToWorld(Vec2 v) const;

    void  reset(Vec2 position, Vec2 lookAhead, float zoom);
    // Eases the followed point, the look-ahead, the zoom (in log space) and the
    // correction toward their targets; rates are fractions left after 1 s.
    void  follow(float dt, Vec2 target, Vec2 lookTarget, float zoomTarget);
    // The override lives one full step: cleared at the start of each.
    void  clearOverride();
    // Turns the override on with these values (replacing this step's).
    void  setOverride(Vec2 offset, float zoomFactor, float lookWeight);
    // New bounds; the view does not jump, the correction takes the difference.
    void  setBounds(const Rect& rect);
    // Nothing for the same zone; the correction only with keepContinuity.
    void  setZone(const CameraZone* zone, bool keepContinuity);
    void  setHeadroom(bool on, bool keepContinuity);
    bool  hasHeadroom() const { return headroom; }
    // The bounds, reaching 80 higher with headroom.
    Rect  boundsRect() const;
    // The world y of screen row 320, plus 40: where headroom is let go again.
    float headroomLimitY() const;

    // Override (reset every full world step).
    bool  overrideOn = false;
    Vec2  overrideOffset;
    float overrideZoom = 1.0f;
    float overrideLookWeight = 1.0f;

    ScreenShake*      shake = nullptr; // the world's, once the level starts
    Vec2              position;        // the smoothed followed point
    Vec2              lookAhead;
    Vec2              correction;      // decays to zero
    float             zoom = 1.0f;
    Rect              screen;          // the virtual screen once the level starts
    Rect              bounds;          // empty: no clamping
    bool              headroom = false;
    const CameraZone* zone = nullptr;  // not owned

private:
    // The screen's size in world units at the effective zoom.
    Vec2 viewSize() const;
    // applyToBatch's translation, in world units.
    Vec2 batchOffset() const;
};
