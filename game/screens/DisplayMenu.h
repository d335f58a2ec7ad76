#pragma once
// The display menu ("m_display"): fullscreen on or off and, windowed, one of
// four window sizes. Nothing is applied or stored before "apply"; "back"
// drops the choice. Turning fullscreen on offers only the monitor's current
// size; turning it off offers the window sizes from the smallest, those that
// fit the monitor's work area (a larger window would open cropped, and be
// saved so).

#include <functional>
#include <vector>

#include "engine/app/DisplayMode.h"
#include "engine/core/Vec2.h"
#include "game/screens/ListMenu.h"

// The window sizes offered, smallest first.
const std::vector<Vec2i>& windowSizeChoices();
// Those of them that fit a work area of that size; when none does, the
// largest 16:9 size that fits (never below 640 x 360).
std::vector<Vec2i>        windowSizesFitting(int32_t areaWidth, int32_t areaHeight);
// What the resolution item's options stand for, index for index; refilled each
// time the item is filled.
extern std::vector<Vec2i> resolutionChoices;

// What the display menu asks of the window; the game's own by default, tests
// install theirs. An empty function restores the default.
struct DisplayHooks {
    std::function<DisplayMode()>                  currentMode;  // the window's mode now
    std::function<void(const DisplayMode&)>       applyMode;    // reopens the window (equal modes: nothing)
    std::function<bool(int32_t& w, int32_t& h)>   monitorMode;  // the primary monitor's size; false: unknown
    std::function<bool(int32_t& w, int32_t& h)>   workArea;     // its work area; false: unknown (every size offered)
};
void setDisplayHooks(DisplayHooks hooks);

ListMenu* createDisplayMenu();
void      fillResolutionItem(ListMenu* menu, int32_t width, int32_t height, bool fullscreen);
void      refreshDisplayItems(ListMenu* menu);
void      onDisplayItemChosen(MenuStack* stack, ListMenu* menu, ListMenuItem* item);
