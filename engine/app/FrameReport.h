#pragma once
// What the running game tells whoever watches its window from outside (the
// window tests): the number of frames it has drawn, as the X property
// "_QUELVARO_FRAMES" (one 32-bit CARDINAL) on its window, set after each
// swap. A watcher that sent a key waits for frames drawn instead of for a span
// of time, which a loaded machine can outrun. Nothing when the window is not
// an X window.

#include <cstdint>

struct GLFWwindow;

inline constexpr const char* kFrameReportProperty = "_QUELVARO_FRAMES";

void reportFramesDrawn(GLFWwindow* window, uint32_t frames);
