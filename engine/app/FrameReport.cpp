#include "engine/app/FrameReport.h"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/Xatom.h>

void reportFramesDrawn(GLFWwindow* window, uint32_t frames)
{
    if (!window) return;
    Display*     display = glfwGetX11Display();
    const Window native = glfwGetX11Window(window);
    if (!display || native == 0) return;
    static Atom property = XInternAtom(display, kFrameReportProperty, False);
    // Format 32 takes longs; the request goes out with the next flush (the
    // event poll), in order after the swap's image.
    const long value = long(frames);
    XChangeProperty(display, native, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}
