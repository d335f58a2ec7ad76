#pragma once
// Which device drives the game: one gamepad (by GLFW joystick id) or the
// keyboard (-1). A, B, X, Y or start on any pad makes that pad active; the
// title screen's first press picks the keyboard too. Losing the active pad
// raises pad-lost for one step, which pauses a running level, as do a window
// without focus and the store platform's overlay. Both of those come through
// hooks so tests (and the store platform) can set them.

#include <cstdint>

// The title screen's "press start": a pad button or Enter/Space picks the device.
bool    pollPressStart();
int32_t activePadId();
// The active id is a pad and that pad is tracked.
bool    isPadActive();
// The first tracked pad (in list order) with A, B, X, Y or start pressed; -1 when none.
int32_t firstPadWithButtonPressed();
// Once per fixed step, after the views updated.
void    updateActivePad(float stepSeconds);
void    chooseActivePad();
bool    padLost();

// The window has the input focus and the overlay is not up.
bool gameMayRun();
// The game must pause by itself: it may not run, or the active pad was lost.
bool shouldAutoPause();

using InputFlagHook = bool (*)();
// nullptr restores the default: the application window's GLFW focus flag.
void setWindowFocusHook(InputFlagHook hook);
// nullptr restores the default: no overlay.
void setOverlayActiveHook(InputFlagHook hook);

// Back to the start: keyboard active, first step to come, nothing lost.
void resetActivePad();
