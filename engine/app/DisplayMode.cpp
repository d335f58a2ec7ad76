/*
 * Reports the mode of the lent window and the desktop's usable room, and words a mode as text.
 */
#include "engine/app/DisplayMode.h"

#include <GLFW/glfw3.h>

#include "engine/render/WindowSurface.h"

namespace {
const WindowSurface* gDisplaySurface = nullptr;
}

std::string DisplayMode::sizeLabel() const { return std::to_string(width) + "x" + std::to_string(height); }

std::string DisplayMode::label() const
{
    return sizeLabel() + " (" + (fullscreen ? "fullscreen" : "windowed") + ")";
}

void attachDisplayWindow(const WindowSurface* surface) { gDisplaySurface = surface; }

DisplayMode queryDisplayMode()
{
    if (!gDisplaySurface || !gDisplaySurface->window()) return {};
    int w = 0, h = 0;
    gDisplaySurface->windowSize(w, h);
    // GLFW names a monitor only for a fullscreen window, so null here means windowed.
    return {w, h, glfwGetWindowMonitor(gDisplaySurface->window()) != nullptr};
}

bool queryMonitorWorkArea(int32_t& width, int32_t& height)
{
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return false;
    int x = 0, y = 0, w = 0, h = 0;
    glfwGetMonitorWorkarea(monitor, &x, &y, &w, &h);
    // The outputs are written only past this check, so the caller's values survive a failure.
    if (w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}
