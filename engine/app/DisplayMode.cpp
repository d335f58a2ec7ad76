#include "engine/DisplayMode.h"

#include <GLFW/glfw3.h>

#include "engine/FenwoldApp.h"

std::string DisplayMode::sizeLabel() const { return std::to_string(width) + "x" + std::to_string(height); }

std::string DisplayMode::label() const
{
    return sizeLabel() + " (" + (fullscreen ? "fullscreen" : "windowed") + ")";
}

DisplayMode queryDisplayMode()
{
    FenwoldApp* app = FenwoldApp::instance();
    if (!app || !app->window()) return {};
    int w = 0, h = 0;
    app->windowSize(w, h);
    return {w, h, glfwGetWindowMonitor(app->window()) != nullptr};
}
