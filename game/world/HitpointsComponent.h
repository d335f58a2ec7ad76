#pragma once
// Hit points of an entity and the order in which damage lands: a removed owner
// takes nothing; the delegate may refuse the hit or let it land without cost;
// hit points fall by the amount; the delegate hears of it; at 0 or below they
// are set to 0 and the owner is killed (by the delegate, else removed).

#include <cstdint>

#include "game/world/Component.h"

class HitpointsDelegate;
struct DamageInfo;

struct DamageResult {
    bool    applied = false;
    bool    killed = false;
    int32_t count = 0;
};

class HitpointsComponent : public Component {
public:
    HitpointsComponent(Entity* owner, int32_t hp, HitpointsDelegate* delegate);

    int32_t      typeId() const override { return kComponentHitpoints; }
    DamageResult applyDamage(Entity* source, const DamageInfo& info, int32_t amount);

    int32_t            hp;
    int32_t            maxHp;
    HitpointsDelegate* delegate; // may be null
};
