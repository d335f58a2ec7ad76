#pragma once
// One page of a skill's information: the title, the picture (its frame when
// there is none), the input prompt, the paragraph and, for skills of two or
// more pages, the row of page dots with arrows for the skill list. Shared by
// the tutorial view (column 0, the screen's centre) and the pause menu's skill
// list (column 1, the right half).

#include "engine/core/Vec2.h"
#include "game/objects/SkillInfo.h"

class SpriteBatch;

inline constexpr float kTutorialPanelX = 600.0f;      // column 0's left edge
inline constexpr float kTutorialColumnStep = 360.0f;  // per column
inline constexpr float kTutorialPanelY = 96.0f;
inline constexpr float kTutorialPanelWidth = 720.0f;
inline constexpr float kTutorialPanelHeight = 888.0f;
inline constexpr float kTutorialPictureWidth = 640.0f;
inline constexpr float kTutorialPictureHeight = 300.0f;
inline constexpr float kTutorialMarkersY = 680.0f;    // below the panel's top
inline constexpr float kTutorialMarkerStep = 48.0f;

// The x of the middle of a column's page (where its page dots centre).
constexpr float tutorialPageCentreX(int column)
{
    return kTutorialPanelX + float(column) * kTutorialColumnStep + kTutorialPanelWidth / 2.0f;
}

// offset moves the page's content (not its title and markers); time drives the
// arrows' nudge.
void drawTutorialPage(SpriteBatch& batch, int column, const SkillInfo& pages, int pageIndex, float panelAlpha,
                      Vec2 offset, float contentAlpha, bool arrows, float time);
