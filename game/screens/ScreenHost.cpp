/*
 * Keeps one global pointer to the host, not owned and null until set.
 */
#include "game/screens/ScreenHost.h"

namespace {

ScreenHost* theHost = nullptr;

} // namespace

ScreenHost* screenHost() { return theHost; }

void setScreenHost(ScreenHost* host) { theHost = host; }

ViewStack* currentViewStack() { return theHost ? theHost->viewStack() : nullptr; }
