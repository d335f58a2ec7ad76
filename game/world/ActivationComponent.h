#pragma once
// When the world moves an entity between its dormant lists and play. The
// world's activation pass asks shouldActivate of dormant and parked entities
// and shouldDeactivate of active ones, with the camera's view rect and the stage
// rect; the modes say what each test looks at:
//   mode 0: activate always, never deactivate
//   mode 1: inside the stage and near the view (64) / far from the view (128)
//   mode 2: touching the stage / no longer wholly inside it
//   mode 3: wholly inside the stage / no longer touching it
// Other modes never pass. The tested rect is the delegate's, else the owner's box.

#include <cstdint>

#include "engine/core/Rect.h"
#include "game/world/Component.h"

class ActivationDelegate;
class IWorld;

class ActivationComponent : public Component {
public:
    static constexpr int32_t kDormant = 0; // waiting for its first activation
    static constexpr int32_t kParked = 1;  // deactivated after having been active
    static constexpr int32_t kActive = 2;

    ActivationComponent(Entity* owner, int32_t activateMode, int32_t deactivateMode, ActivationDelegate* delegate);

    int32_t typeId() const override { return kComponentActivation; }
    bool    shouldActivate(const Rect& view, const Rect& stage) const;
    bool    shouldDeactivate(const Rect& view, const Rect& stage) const;
    // The delegate's activation hook, when there is a delegate.
    void    onActivated();
    Rect    testedRect() const;

    int32_t             state = kActive;
    int32_t             activateMode;
    int32_t             deactivateMode;
    IWorld*             world;    // the owner's
    ActivationDelegate* delegate; // may be null
};
