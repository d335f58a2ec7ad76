#pragma once
// What a stage zone says about its stage: the next stage, its type (basic,
// arena, unknown), its zoom, whether it is a boss stage or scrolls, and the
// music progression it plays. Read from the zone's level properties.

#include <cstdint>
#include <string>

class PropertyMap;

inline constexpr int32_t kStageBasic = 0;
inline constexpr int32_t kStageArena = 1;
inline constexpr int32_t kStageUnknown = 2;

inline constexpr int32_t kStageZoomNormal = 0;
inline constexpr int32_t kStageZoomWide = 1;
inline constexpr int32_t kStageZoomClose = 2;

struct StageInfo {
    std::string nextStage;          // empty on the last stage
    int32_t     stageType = kStageUnknown;
    int32_t     stageZoom = kStageZoomNormal;
    bool        bossStage = false;
    bool        scrolling = false;  // basic stages only
    int32_t     musicProgression = 0;

    StageInfo() = default;
    // "nextStage" (string), "stageType" ("basic", "arena", else unknown),
    // "stageZoom" ("normal", "wide", "close", else normal), "bossStage" and
    // "scrolling" (bool), "musicProgression" (int). Texts compare exactly.
    explicit StageInfo(const PropertyMap& properties);

    bool isLastStage() const { return nextStage.empty(); }
};

// The camera zoom of a stage zoom kind: normal 2.4, wide 2.0, close 3.0; 2.4 for any other value.
float stageZoomFactor(int32_t zoomKind);
