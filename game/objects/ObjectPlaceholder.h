#pragma once
// Stand-ins for the level objects until their own code comes: every trap
// and gadget of a level is built (so levels load whole and keep
// their names) as a frozen entity of its kind, drawn as an outline of its box
// in its category's colour with the kind's name inside. Their solids (pads,
// rails, portals, spikes, dissolving platforms) collide as plain solids.
//
// The create functions keep the names and arguments the real objects will
// have, so the level factory does not change when they arrive.

#include <cstdint>
#include <string>

#include "game/world/Entity.h"

inline constexpr int32_t kObjectRenderLayer = 0x2; // behind the enemies and the player

class ObjectPlaceholder : public Entity {
public:
    ObjectPlaceholder(GameWorld* world, Vec2 position, EntityKind kind, float width, float height);

    EntityKind typeId() const override { return kind_; }
    int32_t    renderLayers() const override { return kObjectRenderLayer; }
    bool       isFrozen() const override { return true; }
    bool       affectedByGravity() const override { return false; }
    void       render(SpriteBatch& batch) override;

private:
    EntityKind kind_;
};

namespace Checkpoint {
Entity* create(GameWorld* world, Vec2 position);
}
namespace SpikeBall {
Entity* create(GameWorld* world, Vec2 position, const std::string& pathName, bool big, bool fast, bool noPingPong);
}
namespace Turret {
Entity* create(GameWorld* world, Vec2 position, Vec2 direction);
}
namespace HomingTurret {
Entity* create(GameWorld* world, Vec2 position, Vec2 direction);
}
namespace WallBeam {
Entity* create(GameWorld* world, Vec2 position, const std::string& pathName, Vec2 direction, bool alwaysActive);
}
namespace DestroyWall {
Entity* create(GameWorld* world, Vec2 position, float width, float height, bool tutorial);
}
namespace DashWall {
Entity* create(GameWorld* world, Vec2 position, float width, float height);
}
namespace Hookshot {
Entity* create(GameWorld* world, Vec2 position, bool tutorial);
}
