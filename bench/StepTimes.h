#pragma once
// What the world-step benchmarks share: the sample rigs and tables (or all of
// the sample data, with the game's sprite batch) behind theAssetStore on a
// recording device that keeps no vertices, the game view's frame of a world,
// a level's world with its player on scripted input, a bullet that stays in
// flight, and the figures of a run of steps (median and 99th percentile of the step times) and their median
// over several runs.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/core/Files.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/world/Entity.h"
#include "game/level/GameWorld.h"
#include "game/world/HitboxComponent.h"
#include "game/level/LevelData.h"
#include "game/level/RunState.h"

// The "spine" atlas, the skeletons and the tuning tables of the sample data.
class BenchRigs {
public:
    BenchRigs()
    {
        device_.keepVertices = false;
        setRenderDevice(&device_);
        setDataFolders(QV_SOURCE_DIR);
        theAssetStore = &store_;
        store_.addAtlas("spine", dataPath() + folderGfx + "/spine", true);
        store_.loadSkeletons(dataPath() + folderSpine, 0.25f);
        store_.loadData();
    }
    ~BenchRigs()
    {
        theAssetStore = nullptr;
        setRenderDevice(nullptr);
    }
    BenchRigs(const BenchRigs&) = delete;
    BenchRigs& operator=(const BenchRigs&) = delete;

private:
    RecordingRenderDevice device_;
    AssetStore            store_;
};

// The whole sample data folder (atlases, palette, layouts) as the game loads
// it, and a batch of the game's size that draws into a recording device
// keeping no vertices.
class BenchSampleData {
public:
    static constexpr int kVertexCapacity = 15000; // the game's batch

    BenchSampleData()
    {
        device_.keepVertices = false;
        setRenderDevice(&device_);
        setDataFolders(QV_SOURCE_DIR);
        batch_ = std::make_unique<SpriteBatch>(kVertexCapacity);
        store_ = std::make_unique<AssetStore>(batch_.get());
        theAssetStore = store_.get();
        store_->loadAll();
        batch_->flushPending();
    }
    ~BenchSampleData()
    {
        theAssetStore = nullptr;
        store_.reset();
        batch_.reset();
        setRenderDevice(nullptr);
    }
    BenchSampleData(const BenchSampleData&) = delete;
    BenchSampleData& operator=(const BenchSampleData&) = delete;

    SpriteBatch&           batch() { return *batch_; }
    RecordingRenderDevice& device() { return device_; }

    // One frame of the game view's scene, the device's record holding only
    // it: the background in screen units, the world under the camera.
    void drawFrame(GameWorld& world)
    {
        device_.clear();
        world.renderBackground(*batch_);
        batch_->pushTransform();
        world.camera().applyToBatch(*batch_);
        world.render(*batch_);
        batch_->popTransform();
        batch_->flushPending();
    }

private:
    RecordingRenderDevice        device_;
    std::unique_ptr<SpriteBatch> batch_;
    std::unique_ptr<AssetStore>  store_;
};

// The scripted player of a benchmark: it runs right (turning about every
// turnSteps steps when that is above 0), presses jump every jumpPeriod steps
// and holds it for jumpHold.
struct ScriptedRunner {
    int turnSteps = 0;
    int jumpPeriod = 90;
    int jumpHold = 20;
};

// A level object's property map: its type, name and rect.
inline PropertyMap solidMap(const char* type, const char* name, Rect r)
{
    PropertyMap map;
    map.setString("type", type);
    map.setString("name", name);
    map.setInt("x", int32_t(r.x));
    map.setInt("y", int32_t(r.y));
    map.setInt("w", int32_t(r.w));
    map.setInt("h", int32_t(r.h));
    return map;
}

// A playable world of the level that goes straight into its first stage (no
// intro), its player on the runner's input at the step the caller counts in
// step. The caller seeds the random draws first.
inline std::unique_ptr<GameWorld> scriptedWorld(const LevelData& level, const int& step, ScriptedRunner runner)
{
    RunState run;
    run.firstAttempt = false;
    auto world = std::make_unique<GameWorld>(level, run, true, nullptr);
    world->setInputSource([&step, runner] {
        GameInput in;
        in.moveX = runner.turnSteps > 0 && (step / runner.turnSteps) % 2 ? -1 : 1;
        const int t = step % runner.jumpPeriod;
        in.jump = t == 0 ? buttonPressed : (t < runner.jumpHold ? buttonHeld : buttonUp);
        return in;
    });
    return world;
}

// A bench-only shot that keeps a count of bullets in flight: it flies straight
// at speed (units per second) without gravity, scans for the player with one
// attack box and bounces off whatever solid it meets.
class BenchBullet : public Entity {
public:
    BenchBullet(GameWorld* world, Vec2 at, Vec2 direction, float speed)
        : Entity(world, at, 12.0f, 12.0f), direction_(direction), speed_(speed)
    {
        auto box = std::make_unique<HitboxComponent>(this, nullptr, kCategoryPlayer, 0, 1);
        box->boxes = {{kBoxAttack, Rect::centredOn(Vec2(), 12.0f, 12.0f), 0}};
        addComponent(std::move(box));
    }
    EntityKind typeId() const override { return kKindBullet; }
    int32_t    renderLayers() const override { return 32768; }
    int32_t    solidMask() const override { return 9; }
    bool       affectedByGravity() const override { return false; }
    void       update(float dt) override
    {
        velocity = direction_ * speed_;
        hitbox()->scanHits();
        Entity::update(dt);
        if (lastContact.touched) direction_ = bounceVelocity(direction_, lastContact.normal).normalized();
    }

private:
    Vec2  direction_;
    float speed_;
};

// Adds count bench bullets at random places inside the area, each flying a
// random way at speed (units per second).
inline void addBenchBullets(GameWorld& world, int count, const Rect& area, float speed)
{
    for (int i = 0; i < count; ++i) {
        const Vec2 at(randomRange(area.x, area.x + area.w), randomRange(area.y, area.y + area.h));
        world.entities().add(new BenchBullet(&world, at, randomDirection(), speed));
    }
}

// operator new calls so far in this program (counted in WorldStepBench.cpp).
int64_t benchAllocations();

// Microseconds.
struct StepTimes {
    double medianUs = 0.0;
    double p99Us = 0.0;
};

inline StepTimes stepTimesOf(std::vector<double> times)
{
    if (times.empty()) return {};
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[size_t(double(times.size()) * 0.99)]};
}

// The median of one figure over the runs.
template <class Run>
double medianOver(const std::vector<Run>& runs, double Run::*field)
{
    std::vector<double> v;
    for (const Run& r : runs) v.push_back(r.*field);
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}
