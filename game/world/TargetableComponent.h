#pragma once
// Marks an entity as something the player's aim and lock-on may pick. The sizes
// describe the target (enemies pass their longer side, three times that when
// their tuning says so, and their shorter side); the delegate says whether it
// is a target right now.

#include "game/world/Component.h"

class TargetableDelegate;

class TargetableComponent : public Component {
public:
    TargetableComponent(Entity* owner, float size, float size2, TargetableDelegate* delegate);

    int32_t typeId() const override { return kComponentTargetable; }
    // The delegate's answer; false without one.
    bool    targetClass() const;

    float               size;
    float               size2;
    TargetableDelegate* delegate; // may be null
};
