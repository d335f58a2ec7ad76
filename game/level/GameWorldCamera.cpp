// GameWorld: the camera driver. The camera follows a sticky target around the
// player, eases to the stage's zoom, takes the bounds of the stage (with 80
// units of headroom when the player climbs high) and the camera zone the
// player stands in, and on scrolling stages a scroll window that only moves
// right. Overrides (intro, stage-clear zoom, win close-up) last one step.

#include <algorithm>
#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/MathUtil.h"
#include "game/level/GameWorld.h"
#include "game/level/Hud.h"
#include "game/player/Player.h"
#include "game/world/Zone.h"

namespace {

constexpr float kTargetBoxWidth      = 0.15f; // of the view: the player may move this much before the camera follows
constexpr float kTargetBoxHeight     = 0.7f;
// Taken off the box's height while its top stays put: in a view 1000 units high the box spans 150
// to 850, and 150 to 650 after the cut.
constexpr float kTargetBoxCutBottom  = 0.2f;
constexpr float kHeadroomScreenY     = 320.0f; // screen y above which the player gets headroom
constexpr float kStageClearZoom      = 1.2f;
constexpr float kStageClearPanelSecs = 3.0f;
constexpr float kScrollSlack         = 80.0f; // the window reaches this far past the view
constexpr float kScrollBoundsDamp    = 0.08f;

} // namespace

// An axis of cameraTarget_ moves to the player when the player's box leaves the target box on that
// axis, and otherwise keeps its last value. Without a player the last target stands.
Vec2 GameWorld::cameraTarget(const Entity* player)
{
    if (!player) return cameraTarget_;
    const Rect v   = camera_.viewRect();
    Rect       box = Rect::centredOn(v.centre(), kTargetBoxWidth * v.w, kTargetBoxHeight * v.h);
    box.h -= kTargetBoxCutBottom * v.h;
    const Rect pb = player->collisionBox();
    if (box.x > pb.x || pb.right() > box.right()) cameraTarget_.x = player->position.x;
    // On the ground the height follows even inside the box; in the air it waits until the player
    // leaves the box, so a small hop doesn't move the view.
    if (box.y > pb.y || pb.bottom() > box.bottom() || player->isOnGround())
        cameraTarget_.y = player->position.y + pb.h / 2.0f;
    return cameraTarget_;
}

CameraZone* GameWorld::cameraZoneFor(const Entity* entity) const
{
    if (!entity) return nullptr;
    const Rect  box  = entity->collisionBox();
    CameraZone* best = nullptr;
    for (Solid* solid : solidsOfKind(*this, kSolidCameraZone)) {
        auto* zone = static_cast<CameraZone*>(solid);
        if (!stageFullRect_.containsRect(zone->rect().inflated(-2.0f))) continue;
        if (!zone->rect().intersects(box)) continue;
        // On equal priority the zone found first wins.
        if (!best || zone->priority > best->priority) best = zone;
    }
    return best;
}

void GameWorld::updateHeadroom(const Entity* player, bool keepContinuity)
{
    if (!player || state() == kStateGameWin || camera_.overrideOn) return;
    const float y = player->collisionBox().y;
    if (camera_.hasHeadroom()) {
        if (y >= camera_.headroomLimitY()) camera_.setHeadroom(false, keepContinuity);
    } else if (y <= camera_.screenToWorld(Vec2(0.0f, kHeadroomScreenY)).y) {
        camera_.setHeadroom(true, keepContinuity);
    }
}

void GameWorld::stageClearZoom(const Entity* player)
{
    if (!player || !hud_->isStageClearShown() || !settledAtClear_) return;
    const float e = fadeEnvelopeSine(inverseLerp(hud_->stageClearTime(), 0.0f, kStageClearPanelSecs), 0.1f, 0.7f, 0.2f);
    // focusCamera multiplies and adds into the override values, so they start neutral here.
    camera_.setOverride(vec2Zero, 1.0f, 1.0f);
    focusCamera(player->position, kStageClearZoom, e);
}

// Zooms towards point without leaving the current view. In a view 1000 wide at zoom 1.25 the
// close-up is 800 wide; a point at 950 would put it at 550 to 1350, so it is pushed back to 200 to
// 1000. A blend of 0 leaves the zoom as it is, 1 applies it in full.
void GameWorld::focusCamera(Vec2 point, float zoom, float blend)
{
    // The shake is detached while the view is measured, or its jolt would go into the override
    // offset; the last line attaches it again.
    camera_.shake = nullptr;
    const float c = std::pow(zoom, blend);
    const Rect  v = camera_.viewRect();
    camera_.overrideZoom *= c;
    camera_.overrideLookWeight *= 1.0f - blend;
    const Rect r = Rect::clampInside(Rect::centredOn(point, v.w / zoom, v.h / zoom), v);
    const Rect s = Rect::clampInside(Rect::centredOn(r.centre(), v.w / c, v.h / c), v);
    camera_.overrideOffset += s.centre() - camera_.viewCentre();
    camera_.shake = &shake_;
}

void GameWorld::zoomTowards(const Entity* player, float zoom, float blend)
{
    if (player) focusCamera(player->position, zoom, blend);
}

void GameWorld::updateCamera(float dt)
{
    if (Player* player = this->player()) {
        const Vec2  target     = cameraTarget(player);
        const Vec2  lead       = player->cameraLead();
        const float zoomTarget = stageZoom() * displayZoomFactor(player);
        // Before updateHeadroom, which does nothing while an override is on.
        stageClearZoom(player);
        updateHeadroom(player, true);
        camera_.setZone(cameraZoneFor(player), true);
        camera_.follow(dt, target, lead, zoomTarget);
    }
    if (camera_.overrideOn) secondsSinceCameraOverride_ = 0.0f;
    else secondsSinceCameraOverride_ += dt;
    shake_.update(dt);
}

void GameWorld::updateScroll(float dt)
{
    const Entity* player = this->player();
    if (!player || !currentStage_) return;
    const float   vw     = kVirtualWidth / stageZoom();
    const Rect    f      = stageFullRect_;
    const float   lead   = kScrollLead * vw;
    float         left   = player->position.x - lead;
    left                 = std::min(std::max(left, f.x), f.x + f.w - vw);
    left                 = std::max(left, stageRect_.x);
    // With a stage from 0 to 3000, a view 1000 wide and a lead of 400, a player at 1500 gives a
    // window from 1100 to 2180; at 2700 the left edge stops at 2000 and the slack is cut off.
    const Rect candidate(left, f.y, std::min(f.x + f.w - left, vw + kScrollSlack), f.h);
    const Rect behindLead(f.x, f.y, left + lead - f.x, f.h);
    const Rect behind(f.x, f.y, left - f.x, f.h);
    // An enemy left of the lead line, or a no-scroll zone partly passed, leaves the window where
    // it was.
    if (isFreeOfEnemies(behindLead) && noScrollZoneAllows(behind)) stageRect_ = extendToScrollZones(candidate);
    const Rect bounds = camera_.boundsRect();
    camera_.setBounds(Rect(damp(bounds.x, stageRect_.x, kScrollBoundsDamp, dt), stageRect_.y, vw, stageRect_.h));
}

bool GameWorld::isFreeOfEnemies(const Rect& area) const
{
    for (Entity* enemy : entitiesOfKind(kCategoryEnemy))
        if (enemy->collisionBox().intersects(area)) return false;
    return true;
}

bool GameWorld::noScrollZoneAllows(const Rect& behind) const
{
    for (Solid* zone : solidsOfKind(*this, kSolidNoScrollZone)) {
        if (!zone->rect().inflated(-2.0f).intersects(behind)) continue;
        // Taken along x, a zone blocks while the new left edge falls inside it: one from 500 to
        // 700 refuses an edge at 600 but not at 750.
        if (!behind.containsRect(zone->rect())) return false;
    }
    return true;
}

Rect GameWorld::extendToScrollZones(const Rect& candidate) const
{
    Rect  result = candidate;
    float right  = candidate.right();
    // Zones are tested against the candidate, not the grown result, so one zone can't pull in the
    // next.
    for (Solid* zone : solidsOfKind(*this, kSolidYesScrollZone))
        if (zone->rect().intersects(candidate)) right = std::max(right, zone->rect().right());
    result.w = right - result.x;
    return result;
}

bool GameWorld::isScrolledToEnd() const
{
    if (!currentStage_) return true;
    const float vw = kVirtualWidth / stageZoom();
    // The slack brings the right edge to the end early, so the width counts too: in a stage 3000
    // wide with a view of 1000, a left edge at 1950 leaves 1050 and isn't the end yet.
    return stageRect_.right() >= stageFullRect_.right() - 2.0f && stageRect_.w <= vw + 2.0f;
}

float GameWorld::stageZoom() const { return stageZoomFactor(currentStage_ ? currentStage_->info.stageZoom : kStageZoomNormal); }
