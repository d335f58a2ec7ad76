/*
 * Turns a stage zone's properties into integer codes and flags, with a default for each absent
 * key, and maps the zoom code to a camera factor.
 */
#include "game/world/StageInfo.h"

#include "game/world/PropertyMap.h"

StageInfo::StageInfo(const PropertyMap& properties)
{
    nextStage = properties.getString("nextStage", "");
    const std::string type = properties.getString("stageType", "");
    stageType = type == "basic" ? kStageBasic : (type == "arena" ? kStageArena : kStageUnknown);
    const std::string zoom = properties.getString("stageZoom", "");
    // The text "normal" has no test of its own; it reaches kStageZoomNormal through the fallback.
    stageZoom = zoom == "wide" ? kStageZoomWide : (zoom == "close" ? kStageZoomClose : kStageZoomNormal);
    bossStage = properties.getBool("bossStage", false);
    scrolling = properties.getBool("scrolling", false);
    musicProgression = properties.getInt("musicProgression", 0);
}

float stageZoomFactor(int32_t zoomKind)
{
    switch (zoomKind) {
        case kStageZoomWide: return 2.0f;
        case kStageZoomClose: return 3.0f;
        default: return 2.4f;
    }
}
