#pragma once
// What the screens ask of the application that runs them: its view stack, its
// display mode, and the engine application itself (quitting, the sprite batch,
// skipping the catch-up after a long load). The application sets itself as
// the host while it runs; without one (tests and tools that build a view
// alone) there is no view stack and the display mode is the window's own.

#include "engine/app/DisplayMode.h"

class FenwoldApp;
class ViewStack;

class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual ViewStack*  viewStack() const = 0;
    virtual DisplayMode currentDisplayMode() const = 0;
    virtual void        applyDisplayMode(const DisplayMode& mode) = 0;
    virtual FenwoldApp& engineApp() = 0;
};

// The running application's host; null when none runs.
ScreenHost* screenHost();
void        setScreenHost(ScreenHost* host);
// The running game's view stack; null when no game runs.
ViewStack*  currentViewStack();
