/*
 * Sets up what the enemy tests share and gives them a small vocabulary for driving a level. The
 * suite hooks bring up audio, the sample assets and a sprite batch once, while SetUp() builds a
 * fresh world with four solids for each test. The placing helpers compute a centre from a surface
 * height and hand the new entity to the world's list, which owns it from then on. steps() then
 * advances that list and collects in heard the sounds that started, using lastSoundId as the mark
 * between old and new.
 */
#include "tests/enemies/EnemyFixture.h"

#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/render/RenderDevice.h"
#include "game/level/ObjectFactory.h"
#include "game/tables/SoundDefs.h"
#include "game/world/HitboxComponent.h"
#include "game/world/Solid.h"

namespace enemy_test {

namespace {

// Both live from SetUpTestSuite() to TearDownTestSuite(). sample() and batch() dereference them
// unchecked, so they may be called only in between.
std::unique_ptr<asset_fixtures::SampleStoreScope> theSample;
std::unique_ptr<SpriteBatch>                      theBatch;

void addSolid(GameWorld& world, Rect r, bool oneWay)
{
    world.addSolid(std::make_unique<SolidBasic>(&world, r, oneWay, false, false, -1, false, false, false, false,
                                                false, false, ""));
}

} // namespace

TestPlayer::TestPlayer(GameWorld* world, Vec2 position) : Entity(world, position, 36.0f, 72.0f)
{
    // The last argument makes the player its own hitpoints delegate, which is how damage reaches
    // onDamaged() and the hits list.
    addComponent(std::make_unique<HitpointsComponent>(this, 100, this));
    addComponent(std::make_unique<HitboxComponent>(this, nullptr, kCategoryEnemy | kCategoryHazard,
                                                   kCategoryEnemy | kCategoryHazard | kCategoryProjectile, 4));
}

IdleEnemy::IdleEnemy(GameWorld* world, Vec2 position, EntityKind kind, const EnemyParams& params)
    : Enemy(world, position, kind, params)
{
    setSkeleton("grunt");
    setFacing(1);
}

void IdleEnemy::chooseNextActions() { pushNew<EnemyActionIdle>(100000, kEnemyIdle, AnimDef()); }

asset_fixtures::SampleStoreScope& EnemyTest::sample() { return *theSample; }
SpriteBatch&                      EnemyTest::batch() { return *theBatch; }

void EnemyTest::SetUpTestSuite()
{
    AudioSystemSettings settings;
    settings.output = AudioSystemSettings::Output::Silent;
    Audio::init(settings);
    Audio::setVolumeLookup(soundVolumeFor);
    theSample = std::make_unique<asset_fixtures::SampleStoreScope>(); // loads the banks too
    theBatch = std::make_unique<SpriteBatch>(8000);
    theSample->store().handOverDefaultShader(*theBatch);
}

void EnemyTest::TearDownTestSuite()
{
    // Reverse of the setup order: the batch holds the store's default shader, and the store has
    // loaded banks into the audio system.
    theBatch.reset();
    theSample.reset();
    Audio::shutdown();
    Audio::setVolumeLookup(nullptr);
}

void EnemyTest::SetUp()
{
    seedRandomWith(11);
    world = std::make_unique<GameWorld>();
    world->setStageRect({-1000.0f, -600.0f, 2000.0f, 1200.0f});
    world->setState(kStateActive);
    // Rects are left, top, width, height: the floor is 800 - (-800) = 1600 wide, and the wall
    // reaches down to 440, level with the floor's underside.
    addSolid(*world, {kFloorLeft, kFloorY, kWallX - kFloorLeft, 40.0f}, false);
    addSolid(*world, {kWallX, 0.0f, 40.0f, kFloorY + 40.0f}, false);
    addSolid(*world, {kOneWayLeft, kOneWayY, kOneWayRight - kOneWayLeft, 10.0f}, true);
    addSolid(*world, {kLedgeLeft, kLedgeY, kLedgeRight - kLedgeLeft, 40.0f}, false);
    Audio::update();
    // Sounds that already exist when the test starts count as old, so heard holds only what the
    // test itself sets off.
    for (const SoundInstance& i : Audio::instances()) lastSoundId = std::max(lastSoundId, i.id);
    sample().device().clear();
}

void EnemyTest::TearDown()
{
    world.reset();
    Audio::stopAllButMusic();
    Audio::update();
}

Enemy* EnemyTest::make(EntityKind kind, float x, float surfaceY, const PropertyMap& extra)
{
    const EnemyParams params = loadEnemyParams(kind);
    PropertyMap       map = extra;
    map.setInt("x", int32_t(x));
    // A centre with a small drop: for height 80 on surface 400 this is 400 - 40 - 4 = 356, feet at
    // 396. Activation then puts the enemy on the ground.
    map.setInt("y", int32_t(surfaceY - float(params.height) / 2.0f - 4.0f));
    Entity* made = createEntity(kind, *world, map);
    Enemy*  enemy = asEnemy(made);
    EXPECT_TRUE(enemy) << entityKindName(kind);
    // The world has not taken the entity yet, so it is deleted here. The failed expectation does
    // not stop the test, and callers get null.
    if (!enemy) {
        delete made;
        return nullptr;
    }
    world->entities().add(enemy);
    return enemy;
}

Enemy* EnemyTest::place(EntityKind kind, float x, float surfaceY, const PropertyMap& extra)
{
    Enemy* enemy = make(kind, x, surfaceY, extra);
    if (enemy) enemy->onActivated();
    return enemy;
}

TestPlayer* EnemyTest::addPlayer(float x, float surfaceY)
{
    auto* p = new TestPlayer(world.get(), {x, surfaceY - 36.0f - 0.01f});
    world->entities().add(p);
    world->setPlayer(p);
    return p;
}

IdleEnemy* EnemyTest::idler(EntityKind kind, float x, float surfaceY, int32_t weight)
{
    EnemyParams params = loadEnemyParams(kind);
    if (weight >= 0) params.weight = weight;
    auto* e = new IdleEnemy(world.get(), {x, surfaceY - float(params.height) / 2.0f - 0.01f}, kind, params);
    world->entities().add(e);
    // Queued at once because an enemy with an empty queue counts as inactive until its first
    // update.
    e->pushNew<EnemyActionIdle>(100000, kEnemyIdle, AnimDef());
    return e;
}

void EnemyTest::steps(int n)
{
    for (int i = 0; i < n; ++i) {
        world->entities().update(kStep);
        // Two passes, because raising the mark while collecting could skip a new sound listed
        // after one with a higher id.
        for (const SoundInstance& s : Audio::instances()) {
            if (s.id <= lastSoundId) continue;
            heard.push_back(s.eventPath);
        }
        for (const SoundInstance& s : Audio::instances()) lastSoundId = std::max(lastSoundId, s.id);
        Audio::update();
    }
}

int EnemyTest::heardCount(const std::string& eventPath) const
{
    return int(std::count(heard.begin(), heard.end(), eventPath));
}

DamageInfo EnemyTest::attack(const std::string& source, int32_t impact, int32_t sign)
{
    return DamageInfo::fromSource(source, HitImpact::withSign(impact, 1, sign));
}

std::string EnemyTest::actionName(const Enemy& e)
{
    return e.currentAction() ? e.currentAction()->name() : "";
}

} // namespace enemy_test
