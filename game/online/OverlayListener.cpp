/*
 * Registers for overlay notices on construction and keeps the state from the latest one.
 */
#include "game/online/OverlayListener.h"

OverlayListener* overlayListener = nullptr;

OverlayListener::OverlayListener() { callback_.registerFor(this, &OverlayListener::onGameOverlayActivated); }

void OverlayListener::onGameOverlayActivated(const store::OverlayActivated& notice) { overlayActive_ = notice.active; }
