#pragma once
// A hand-built world for the world tests: an empty GameWorld with a large stage,
// helpers that add plain solids and zones, and a bare entity whose kind, gravity
// and frozen state a test chooses.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/level/GameWorld.h"
#include "game/world/Entity.h"
#include "game/world/EntityList.h"
#include "game/world/Solid.h"
#include "game/world/Zone.h"

namespace world_test {

constexpr float kStep = 1.0f / 60.0f;

class Probe : public Entity {
public:
    Probe(IWorld* world, Vec2 position, float w = 20.0f, float h = 40.0f, EntityKind kind = kKindGrunt)
        : Entity(world, position, w, h), kind(kind)
    {
    }
    EntityKind typeId() const override { return kind; }
    int32_t    renderLayers() const override { return 1; }
    bool       affectedByGravity() const override { return gravity; }
    bool       isFrozen() const override { return frozen; }
    int32_t    solidMask() const override { return mask; }
    void       update(float dt) override
    {
        ++updates;
        if (onUpdate) onUpdate(*this);
        Entity::update(dt);
    }

    EntityKind                    kind;
    bool                          gravity = true;
    bool                          frozen = false;
    int32_t                       mask = kDefaultSolidMask;
    int                           updates = 0;
    std::function<void(Probe&)>   onUpdate;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seedRandomWith(7);
        world.setStageRect({-2000.0f, -2000.0f, 4000.0f, 4000.0f});
    }

    SolidBasic* floor(Rect r) { return add(r, false, false, false); }
    SolidBasic* platform(Rect r) { return add(r, true, false, false); }
    // Falling to the right (kind 1), or rising to the right when flipped (kind 2).
    SolidBasic* slope(Rect r, bool flip = false) { return add(r, false, true, flip); }
    SolidBasic* add(Rect r, bool oneWay, bool slope, bool flip)
    {
        return static_cast<SolidBasic*>(world.addSolid(
            std::make_unique<SolidBasic>(&world, r, oneWay, slope, flip, -1, false, false, false, false, false, false,
                                         "")));
    }
    template <class T, class... Args>
    T* zone(Args&&... args)
    {
        return static_cast<T*>(world.addSolid(std::make_unique<T>(&world, std::forward<Args>(args)...)));
    }
    // An entity in the active list; the list owns it.
    Probe* probe(Vec2 at, float w = 20.0f, float h = 40.0f, EntityKind kind = kKindGrunt)
    {
        auto* p = new Probe(&world, at, w, h, kind);
        world.entities().add(p);
        return p;
    }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) world.entities().update(kStep);
    }

    GameWorld world;
};

} // namespace world_test
