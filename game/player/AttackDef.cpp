/*
 * Stores an attack's custom windows and turns its right-facing boxes, pushes and pull points to a
 * facing or a direction.
 */
#include "game/player/AttackDef.h"

void AttackDef::addCustomEvent(const std::string& eventName, int32_t first, int32_t count)
{
    customEvents[eventName] = {first, count};
    customEventNames.push_back(eventName);
}

FrameWindow AttackDef::customEvent(const std::string& eventName)
{
    return customEvents[eventName];
}

// Run once per definition: with facing -1, a second call would turn signs and pushes back.
void AttackDef::mirrorForFacing()
{
    for (AttackEvent& event : events) {
        event.box.rect = Rect::mirroredForFacing(event.box.rect, facing);
        event.hit.impact.sign *= facing;
        event.hit.impact.push.x *= float(facing);
        event.pullPoint.x *= float(facing);
    }
}

void AttackDef::alignToDirection(Vec2 d)
{
    for (AttackEvent& event : events) {
        event.box.rect = Rect::alongDirection(event.box.rect, d);
        // Only the x parts count, as lengths along d: push (1, 0) with d (0.6, 0.8) becomes (0.6,
        // 0.8).
        event.hit.impact.push = d * event.hit.impact.push.x;
        event.hit.impact.sign = event.hit.impact.push.x >= 0.0f ? 1 : -1;
        event.pullPoint = d * event.pullPoint.x;
    }
}
