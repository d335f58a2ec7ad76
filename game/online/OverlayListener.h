#pragma once
// Follows the store's notices of its overlay opening and closing. One instance,
// made by initSteam and deleted by shutdownSteam, held by overlayListener (null
// while the store is not running).

#include "platform/store/StoreListener.h"

class OverlayListener {
public:
    OverlayListener();

    bool overlayActive() const { return overlayActive_; }
    void onGameOverlayActivated(const store::OverlayActivated& notice);
    void unregister() { callback_.unregister(); }

private:
    bool                                                       overlayActive_ = false;
    store::Callback<OverlayListener, store::OverlayActivated> callback_;
};

extern OverlayListener* overlayListener;
