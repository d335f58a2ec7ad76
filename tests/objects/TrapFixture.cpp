/*
 * Sets up the scene each trap test runs in and gives the tests their ways to place a floor and a
 * player, advance time and look at sounds and vertices. The suite set-up starts the audio and
 * loads the sample store once, and SetUp then points the render device and asset store at it, so a
 * test depends on both having run. The vertex batch and the started sounds outlive a test, so
 * SetUp empties the one and skips past the other.
 */
#include "tests/objects/TrapFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "platform/audio/AudioSystem.h"
#include "game/player/Player.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "tests/support/TestSupport.h"

namespace trap_test {

StandIn::StandIn(GameWorld* world, Vec2 position, float w, float h) : Entity(world, position, w, h)
{
    // Hit by enemies, hazards and projectiles, like the player.
    addComponent(std::make_unique<HitboxComponent>(this, nullptr, 0, kCategoryEnemy | kCategoryHazard | kCategoryProjectile, 4));
    // The entity is passed as its own delegate, so its onDamaged does the counting.
    addComponent(std::make_unique<HitpointsComponent>(this, 1000, this));
}

std::unique_ptr<testing_support::SampleStore>& TrapTest::samplePtr()
{
    // Built on first use and held until the suite's tear-down resets it.
    static std::unique_ptr<testing_support::SampleStore> s;
    return s;
}

void TrapTest::SetUpTestSuite()
{
    AudioSystemSettings silent;
    silent.output = AudioSystemSettings::Output::Silent;
    // The clock stands still, so audio timing does not vary with the run.
    silent.clock = [] { return 100.0; };
    Audio::init(silent);
    // GoogleTest allows one capture per stream at a time, so both end before a test starts its
    // own.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    samplePtr() = std::make_unique<testing_support::SampleStore>();
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
}

void TrapTest::TearDownTestSuite()
{
    samplePtr().reset();
    Audio::shutdown();
}

void TrapTest::SetUp()
{
    seedRandomWith(7);
    setRenderDevice(&sample()->device);
    theAssetStore = &store();
    world.setStageRect({-2000.0f, -2000.0f, 4000.0f, 4000.0f});
    world.setState(kStateActive);
    Audio::update(); // a sound starts once per audio update
    // lastSoundId_ starts at 0 in each test, so this discarded call moves it past sounds of
    // earlier tests.
    newSounds();
    batch().flushPending();
}

void TrapTest::TearDown()
{
    // Entities go before the suite's store and its rigs.
    world.entities().clear();
    world.dormant().clear();
    world.deactivated().clear();
    batch().flushPending();
}

SolidBasic* TrapTest::floor(Rect r, int32_t palette)
{
    return addSolid(new SolidBasic(&world, r, false, false, false, palette, false, false, false, false, false, false, ""));
}

StandIn* TrapTest::standIn(Vec2 at, float w, float h)
{
    auto* s = add(new StandIn(&world, at, w, h));
    world.setPlayer(s);
    return s;
}

Player* TrapTest::player(Vec2 at)
{
    auto* p = add(new Player(&world, at));
    world.setPlayer(p);
    p->snapToGround();
    return p;
}

void TrapTest::steps(int n)
{
    for (int i = 0; i < n; ++i) {
        // Solids move first, so entities meet them at their new places.
        for (const auto& solid : world.solids()) solid->update(kStep);
        world.entities().update(kStep);
        world.setFrameCount(world.frameCount() + 1);
        Audio::update();
    }
}

std::vector<std::string> TrapTest::newSounds() { return testing_support::soundsStartedSince(lastSoundId_); }

bool TrapTest::drew(const std::string& name)
{
    // A drawn region shows all four of its texture corners among the vertices.
    const TextureRegion* r = store().region(name);
    if (!r) return false;
    bool corner[4] = {};
    for (int i = 0; i < int(batch().vertexCount()); ++i) {
        const BatchVertex* v = batch().vertexAt(i);
        auto near = [](float a, float b) { return std::fabs(a - b) < 1e-5f; };
        for (int c = 0; c < 4; ++c) {
            // Bit 0 of c picks the right edge and bit 1 the bottom: c = 2 is the bottom left.
            const float u = c & 1 ? r->uRight : r->uLeft;
            const float w = c & 2 ? r->vBottom : r->vTop;
            if (near(v->u, u) && near(v->v, w)) corner[c] = true;
        }
    }
    return corner[0] && corner[1] && corner[2] && corner[3];
}

int TrapTest::takeVertices()
{
    const int n = int(batch().vertexCount());
    batch().flushPending();
    return n;
}

} // namespace trap_test
