#pragma once
// The enemy tests' fixture: the whole sample data (rigs, tables, palette,
// layouts, sprites and sound banks on the silent audio device) loaded once per
// suite; per test an empty world with a small level (a floor with a wall at
// its right end, a one-way platform over it, a second, solid platform), the
// enemies made by the world's factory from level properties, and a stand-in
// player of the player kind that the test moves and that records its hits.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteBatch.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameWorld.h"
#include "game/world/ComponentDelegates.h"
#include "game/world/HitImpact.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/PropertyMap.h"
#include "tests/support/AssetFixtures.h"

namespace enemy_test {

constexpr float kStep = 1.0f / 60.0f;

// The level, in world units (y grows downward).
constexpr float kFloorY = 400.0f;     // the floor's top, from x -800 to 800
constexpr float kFloorLeft = -800.0f;
constexpr float kWallX = 800.0f;      // the wall's left face, up to y 0
constexpr float kOneWayY = 250.0f;    // the one-way platform's top, over x -200 .. 100
constexpr float kOneWayLeft = -200.0f;
constexpr float kOneWayRight = 100.0f;
constexpr float kLedgeY = 200.0f;     // the solid platform's top, over x -700 .. -500
constexpr float kLedgeLeft = -700.0f;
constexpr float kLedgeRight = -500.0f;

// A hit the stand-in player took.
struct PlayerHit {
    Entity*    source = nullptr;
    DamageInfo info;
    int        amount = 0;
};

// The player as the enemies see it: the player's kind and size, a body that
// enemies' attacks and shots can hit, no gravity (the test places it).
class TestPlayer : public Entity, public HitpointsDelegate {
public:
    TestPlayer(GameWorld* world, Vec2 position);

    EntityKind typeId() const override { return kKindPlayer; }
    int32_t    renderLayers() const override { return 0; }
    bool       affectedByGravity() const override { return false; }
    void       onDamaged(Entity* source, const DamageInfo& info, const DamageResult&, int amount) override
    {
        hits.push_back({source, info, amount});
    }
    void onKilled(Entity&) override {}

    std::vector<PlayerHit> hits;
};

// An enemy that only waits (a long idle whenever its queue runs empty), with
// a kind's tuning, the grunt's rig, facing right.
class IdleEnemy : public Enemy {
public:
    IdleEnemy(GameWorld* world, Vec2 position, EntityKind kind, const EnemyParams& params);
    void chooseNextActions() override;
};

class EnemyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void        SetUp() override;
    void        TearDown() override;

    // An enemy of the kind made by the level factory with its feet at
    // (x, surfaceY) (extra level properties on top), in play and activated as
    // the world activates it (enters play, or spawns, then one update).
    Enemy*      place(EntityKind kind, float x, float surfaceY = kFloorY, const PropertyMap& extra = {});
    // The same made and added but not activated.
    Enemy*      make(EntityKind kind, float x, float surfaceY = kFloorY, const PropertyMap& extra = {});
    TestPlayer* addPlayer(float x, float surfaceY = kFloorY);
    // An IdleEnemy of the kind's tuning (another weight class when given) on
    // the surface, in play, waiting.
    IdleEnemy*  idler(EntityKind kind, float x, float surfaceY = kFloorY, int32_t weight = -1);
    // World steps of the active list; the audio steps with them and what
    // started is collected in heard.
    void        steps(int n);
    // Steps until done holds (true), at most limit steps (false).
    template <class Done>
    bool stepUntil(Done&& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            steps(1);
            if (done()) return true;
        }
        return false;
    }
    int  heardCount(const std::string& eventPath) const;
    void clearHeard() { heard.clear(); }
    // Damage from an attack of the given source name and impact kind, signed
    // by the direction (+1 pushes right).
    static DamageInfo attack(const std::string& source, int32_t impact, int32_t sign = 1);
    // The current action's class name ("" with an empty queue).
    static std::string actionName(const Enemy& e);

    static asset_fixtures::SampleStoreScope& sample();
    static SpriteBatch&                      batch();

    std::unique_ptr<GameWorld> world;
    std::vector<std::string>   heard;
    int64_t                    lastSoundId = 0;
};

} // namespace enemy_test
