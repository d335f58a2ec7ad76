#pragma once
// The window the application draws into, as it lends it to the parts below it
// (the GL device, the display-mode query). The application replaces its window
// when the video mode changes, so holders ask for it at each use instead of
// keeping the pointer.

struct GLFWwindow;

class WindowSurface {
public:
    // Null while no window is open.
    virtual GLFWwindow* window() const = 0;
    // The framebuffer size in pixels; 0 x 0 without a window.
    virtual void        windowSize(int& width, int& height) const = 0;

protected:
    ~WindowSurface() = default;
};
