/*
 * Finds no-scroll and camera zones that have no effect, and no-scroll zones that stop a stage's
 * scroll for good. holderAt tells which zone holds the window at one position; scrollReach uses it
 * to move the window through a stage as far as it goes, and keeps the zone that stopped it.
 * checkScrollZones does this for each scrolling stage, gathers the zones that act along the way,
 * and reports the remaining ones as idle. Camera zones are checked apart, by containment alone.
 */
#include "tools/levelcheck/ScrollCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Constants.h"
#include "game/level/GameWorld.h"
#include "game/player/Player.h"
#include "game/world/StageInfo.h"
#include "game/world/Zone.h"

namespace levelcheck {

namespace {

// Read from GameWorld, so the check and the game share one value.
constexpr float kScrollLead  = GameWorld::kScrollLead;
constexpr float kZoneInset   = 2.0f; // a zone counts by its rect shrunk by this much
constexpr float kScrollProbe = 1.0f; // world units between the window edges tried

// The no-scroll zone that holds the window whose left edge would go to left.
const Solid* holderAt(const std::vector<Solid*>& zones, const Rect& stage, float left)
{
    // The part of the stage behind the edge, at the stage's full height. A zone holds when its
    // shrunk rect reaches into this part but its full rect does not fit in it: with the edge at
    // 500, a zone from 400 to 600 holds, while one from 400 to 480 has been passed and one from
    // 499 on is not reached yet.
    const Rect behind(stage.x, stage.y, left - stage.x, stage.h);
    for (const Solid* zone : zones)
        if (zone->rect().inflated(-kZoneInset).intersects(behind) && !behind.containsRect(zone->rect())) return zone;
    return nullptr;
}

// Rounds to whole units for the messages: 599.6 is shown as 600.
std::string units(float v) { return std::to_string(int(std::lround(v))); }

} // namespace

// The flag counts only together with the basic type; a stage of another type that has it set is
// not treated as scrolling.
bool isScrolling(const StageZone& stage) { return stage.info.stageType == kStageBasic && stage.info.scrolling; }

ScrollReach scrollReach(const GameWorld& world, const StageZone& stage)
{
    const Rect                f     = stage.rect();
    const std::vector<Solid*> zones = solidsOfKind(world, kSolidNoScrollZone);
    ScrollReach               reach;
    reach.viewWidth = kVirtualWidth / stageZoomFactor(stage.info.stageZoom);
    // A stage narrower than the view has no room to scroll: 800 units from x 0 under a 1000-unit
    // view would give -200, so the max keeps the edge at the stage's start.
    reach.endLeft   = std::max(f.x, f.right() - reach.viewWidth);
    // The player, kept inside the view, pushes the edge on to its furthest;
    // the window takes the furthest edge no zone holds.
    float left = f.x;
    // Each pass has to move left further on, or the loop ends.
    for (;;) {
        // The player's centre stops half a width short of the view's right side, and the edge
        // trails it by the lead. With a view of 1000, a lead of 0.3 and a player 40 wide, the edge
        // gets 700 - 20 = 680 past left.
        const float push = std::min(reach.endLeft, left + (1.0f - kScrollLead) * reach.viewWidth - kPlayerWidth / 2.0f);
        float       best = left;
        // Tried from the furthest edge backwards, so the first free one is the best, even if zones
        // hold edges in between.
        for (float l = push; l > left; l = std::min(l - kScrollProbe, std::floor(l))) {
            if (!holderAt(zones, f, l)) {
                best = l;
                break;
            }
        }
        if (best <= left) break;
        left = best;
    }
    reach.lastLeft = left;
    // Asks one step past the stop to learn which zone is in the way. A window that reached endLeft
    // leaves the holder null.
    if (left < reach.endLeft) reach.holder = holderAt(zones, f, std::min(reach.endLeft, left + kScrollProbe));
    return reach;
}

std::vector<Finding> checkScrollZones(const std::string& levelName, const GameWorld& world)
{
    std::vector<Finding>      findings;
    // Camera zones may lie in any stage, no-scroll zones matter only in scrolling ones, hence two
    // lists.
    std::vector<StageZone*>   scrolling, stages;
    for (Solid* solid : solidsOfKind(world, kSolidStageZone)) {
        auto* stage = static_cast<StageZone*>(solid);
        stages.push_back(stage);
        if (isScrolling(*stage)) scrolling.push_back(stage);
    }
    auto add = [&](const Solid& zone, const std::string& message) {
        findings.push_back({levelName, "solid " + zone.name, message});
    };

    // Each stage's scroll, then every no-scroll zone that holds none.
    const std::vector<Solid*> zones = solidsOfKind(world, kSolidNoScrollZone);
    // Zones seen to hold at least one edge; whatever is missing here at the end is reported as
    // idle.
    std::vector<const Solid*> acting;
    for (StageZone* stage : scrolling) {
        const ScrollReach reach = scrollReach(world, *stage);
        if (reach.holder) {
            acting.push_back(reach.holder);
            const Rect& z = reach.holder->rect();
            const Rect& f = stage->rect();
            if (z.y < f.y || z.bottom() > f.bottom() || z.x < f.x) {
                // The window's part behind the player never holds it whole.
                add(*reach.holder, "the no-scroll zone reaches out of stage \"" + stage->name + "\" (above, below or "
                                   "left of it), so it never lies wholly behind the scroll window and holds the scroll "
                                   "for good once the window's left edge comes to it: the stage never scrolls to its "
                                   "end and is never clear; keep the zone inside the stage");
            } else {
                // The zone is inside the stage but too wide to pass. With the edge stuck at 500
                // and a push of 680, the limit is 1180, so a zone ending at 1300 is never wholly
                // behind the edge.
                add(*reach.holder,
                "the no-scroll zone holds the scroll of stage \"" + stage->name + "\" for good: once the window's left "
                "edge comes to " + units(reach.lastLeft) + ", the player, kept in the " + units(reach.viewWidth) +
                    "-unit view, can push it no further than " +
                    units(reach.lastLeft + (1.0f - kScrollLead) * reach.viewWidth - kPlayerWidth / 2.0f) +
                    ", short of the zone's right edge " + units(z.right()) +
                    ": the stage never scrolls to its end and is never clear; make the zone narrower than " +
                    units((1.0f - kScrollLead) * reach.viewWidth - kPlayerWidth / 2.0f) + " units or end it by " +
                    units(reach.endLeft));
            }
        }
        // Every zone that holds some edge the window may take acts.
        auto note = [&](float left) {
            if (const Solid* holder = holderAt(zones, stage->rect(), left))
                if (std::find(acting.begin(), acting.end(), holder) == acting.end()) acting.push_back(holder);
        };
        for (float left = stage->rect().x; left < reach.endLeft; left += kScrollProbe) note(left);
        // The loop stops short of endLeft, so that edge is tried by itself: from 0 to 250.5 the
        // last step is 250.
        note(reach.endLeft);
    }
    for (Solid* zone : zones) {
        if (std::find(acting.begin(), acting.end(), zone) != acting.end()) continue;
        const Rect z = zone->rect();
        // When the zone touches several scrolling stages, the last one found is named.
        const StageZone* in = nullptr;
        for (StageZone* stage : scrolling)
            if (stage->rect().intersects(z)) in = stage;
        if (!in) {
            add(*zone, "the no-scroll zone lies in no scrolling stage, where alone the scroll is held: it never acts; "
                       "move it into one or remove it");
            continue;
        }
        const ScrollReach reach = scrollReach(world, *in);
        // The start given follows from the inset: with endLeft at 600, a zone from 599 shrinks to
        // start at 601, which the edge never reaches.
        add(*zone, "the no-scroll zone never acts: it holds the scroll only while it straddles the window's left edge, "
                   "which in stage \"" + in->name + "\" runs from " + units(in->rect().x) + " to " +
                       units(reach.endLeft) + " (the stage's right edge less the " + units(reach.viewWidth) +
                       "-unit view); begin it before " + units(reach.endLeft - kZoneInset) + " and end it by " +
                       units(reach.endLeft + kZoneInset));
    }

    // The camera takes a zone only while it lies inside the current stage
    // (its exit included).
    for (Solid* zone : solidsOfKind(world, kSolidCameraZone)) {
        // The inset forgives a small overhang: a zone that starts 1 unit left of the stage still
        // counts as inside.
        const Rect inner = zone->rect().inflated(-kZoneInset);
        bool       inside = false;
        for (StageZone* stage : stages)
            inside = inside || stage->rect().containsRect(inner) || GameWorld::stageWithExit(stage->rect()).containsRect(inner);
        if (!inside)
            add(*zone, "the camera zone lies in no stage (the camera takes a zone only inside the current stage): it "
                       "never acts; fit it inside the stage it is for");
    }
    return findings;
}

} // namespace levelcheck
