#pragma once
// The level-object tests' rig: the sample data loaded once per suite behind
// theAssetStore (its sprites, rigs, tables and sound banks, with silent
// audio), an empty Active world with a large stage, and a stand-in player: a
// test entity of the player category that the world adopts as its player,
// placed by the test, counting the hits it takes. Its kind number is not the
// Player's, so code that needs the real Player (the pads and portals) finds
// none; those tests spawn the real one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteBatch.h"
#include "game/level/GameWorld.h"
#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"
#include "game/world/Solid.h"
#include "tests/support/SampleStore.h"

class Player;

namespace trap_test {

constexpr float      kStep = 1.0f / 60.0f;
constexpr EntityKind kStandInKind = makeEntityKind(40, kCategoryPlayer);

class StandIn : public Entity, public HitpointsDelegate {
public:
    StandIn(GameWorld* world, Vec2 position, float w = 36.0f, float h = 72.0f);

    EntityKind typeId() const override { return kind; }
    int32_t    renderLayers() const override { return 0; }
    bool       affectedByGravity() const override { return gravity; }
    bool       isFrozen() const override { return frozen; }
    int32_t    solidMask() const override { return mask; }
    void       update(float dt) override
    {
        velocity += drift;
        Entity::update(dt);
    }
    void onDamaged(Entity*, const DamageInfo&, const DamageResult&, int amount) override
    {
        ++hits;
        damage += amount;
    }
    void onKilled(Entity&) override {}

    EntityKind kind = kStandInKind;
    bool       gravity = false;
    bool       frozen = false;
    int32_t    mask = kDefaultSolidMask;
    Vec2       drift; // units per second, every step
    int        hits = 0;
    int        damage = 0;
};

class TrapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void        SetUp() override;
    void        TearDown() override;

    SolidBasic* floor(Rect r, int32_t palette = -1);
    template <class T>
    T* addSolid(T* solid)
    {
        world.addSolid(std::unique_ptr<Solid>(solid));
        return solid;
    }
    template <class T>
    T* add(T* entity)
    {
        world.entities().add(entity);
        return entity;
    }
    // Adopted as the world's player.
    StandIn* standIn(Vec2 at, float w = 36.0f, float h = 72.0f);
    // The real player, its feet on the surface below at (not moved by a step).
    Player*  player(Vec2 at);
    // Full world steps of the solids and the active entities.
    void     steps(int n);
    // Sound events started since the last call.
    std::vector<std::string> newSounds();
    // Whether the pending vertices use the whole of the region's texture
    // rectangle (takeVertices empties the batch).
    bool     drew(const std::string& region);
    // Pending vertex count, then the batch is emptied.
    int      takeVertices();

    static SpriteBatch& batch() { return sample()->batch(); }
    static AssetStore&  store() { return sample()->store(); }
    static std::unique_ptr<testing_support::SampleStore>& samplePtr();
    static testing_support::SampleStore* sample() { return samplePtr().get(); }

    GameWorld world;
    int64_t   lastSoundId_ = 0;
};

} // namespace trap_test
