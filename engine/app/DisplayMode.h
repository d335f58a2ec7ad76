#pragma once
// A window size with the fullscreen flag, as the display menu offers them.

#include <cstdint>
#include <string>

class WindowSurface;

struct DisplayMode {
    int32_t width = 0;
    int32_t height = 0;
    bool    fullscreen = false;

    DisplayMode() = default;
    DisplayMode(int32_t w, int32_t h, bool full) : width(w), height(h), fullscreen(full) {}

    bool operator==(const DisplayMode& o) const
    {
        return width == o.width && height == o.height && fullscreen == o.fullscreen;
    }
    bool operator!=(const DisplayMode& o) const { return !(*this == o); }
    bool sameSize(const DisplayMode& o) const { return width == o.width && height == o.height; }
    std::string sizeLabel() const;
    std::string label() const;
};

// The running application lends its window here at start-up (not owned); null
// forgets it.
void        attachDisplayWindow(const WindowSurface* surface);
// The window's client size, fullscreen when the window is on a monitor; an
// empty windowed mode while no window is attached or open.
DisplayMode queryDisplayMode();
// The primary monitor's work area: its size less the task bars and docks the
// desktop keeps; false when GLFW knows no monitor (or is not running).
bool        queryMonitorWorkArea(int32_t& width, int32_t& height);
