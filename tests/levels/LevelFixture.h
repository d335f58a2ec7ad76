#pragma once
// Shared pieces of the level tests: the store's tables and palette from the
// sample data (no textures), a delegate that counts the world's reports, and
// a level built in code from stage zones, floors and entities.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "game/world/GameDelegate.h"
#include "game/level/GameWorld.h"
#include "game/save/SaveData.h"
#include "game/level/LevelData.h"
#include "tests/support/TestSupport.h"

namespace level_test {

constexpr float kStep = 1.0f / 60.0f;

struct Reports : GameDelegate {
    void onLevelLost() override { ++lost; }
    void onLevelWon() override { ++won; }
    int  lost = 0;
    int  won  = 0;
};

// The sample data's tables and palette behind theAssetStore, for one test.
class StoreScope {
public:
    StoreScope()
    {
        oldRoot_ = rootPath();
        setDataFolders(testing_support::sourceDir());
        store_ = std::make_unique<AssetStore>();
        store_->loadData();
        theAssetStore = store_.get();
    }
    ~StoreScope()
    {
        theAssetStore = nullptr;
        setDataFolders(oldRoot_);
    }

private:
    std::unique_ptr<AssetStore> store_;
    std::string                 oldRoot_;
};

// The "showTips" setting for one test.
struct TipsSetting {
    explicit TipsSetting(bool on) : old(currentSaveData().showTips()) { currentSaveData().setShowTips(on); }
    ~TipsSetting() { currentSaveData().setShowTips(old); }
    bool old;
};

// A run that is not the first attempt: no intro, straight to Active.
inline RunState retried()
{
    RunState run;
    run.firstAttempt = false;
    return run;
}

// A world of a level with its reports, stepped at 60 Hz.
struct World {
    explicit World(const LevelData& data, RunState run = retried()) : world(data, run, true, &reports) {}
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) world.update(kStep);
    }
    Reports   reports;
    GameWorld world;
};

// A level written as code: each object is a property map.
class LevelBuilder {
public:
    explicit LevelBuilder(std::string name = "test") { data.name = std::move(name); }

    PropertyMap& level() { return data.properties; }
    PropertyMap& solid(const std::string& type, const std::string& name, Rect r)
    {
        PropertyMap map;
        map.setString("type", type);
        map.setString("name", name);
        map.setInt("x", int32_t(r.x));
        map.setInt("y", int32_t(r.y));
        map.setInt("w", int32_t(r.w));
        map.setInt("h", int32_t(r.h));
        data.solids.push_back(map);
        return data.solids.back();
    }
    PropertyMap& stage(const std::string& name, Rect r, const std::string& type, const std::string& next = "")
    {
        PropertyMap& map = solid("stage_zone", name, r);
        map.setString("stageType", type);
        if (!next.empty()) map.setString("nextStage", next);
        return map;
    }
    PropertyMap& entity(const std::string& type, Vec2 at, const std::string& name = "")
    {
        PropertyMap map;
        map.setString("type", type);
        map.setString("name", name);
        map.setInt("x", int32_t(at.x));
        map.setInt("y", int32_t(at.y));
        data.entities.push_back(map);
        return data.entities.back();
    }
    void script(const std::string& text) { data.script = parseLevelScript(text, data.name + ".txt"); }

    LevelData data;
};

// One stage "a" (the last) of the given type and width on a floor, with the
// player's spawn near its left edge.
inline LevelBuilder lastStage(const std::string& type, float width = 2000.0f)
{
    LevelBuilder b;
    b.level().setString("firstStage", "a");
    b.stage("a", {0, 0, width, 600}, type);
    b.solid("basic", "floor", {-200, 520, width + 400, 80});
    b.entity("player_spawn", {200, 480});
    return b;
}

// Two stages side by side on one floor, the player's spawn in the first:
// "a" from x 0 to 1200, then "b" (types and overlap as asked).
inline LevelBuilder twoStages(const std::string& firstType, const std::string& secondType, float secondX = 1200.0f)
{
    LevelBuilder b;
    b.level().setString("firstStage", "a");
    b.stage("a", {0, 0, 1200, 600}, firstType, "b");
    b.stage("b", {secondX, 0, 1200, 600}, secondType);
    b.solid("basic", "floor", {-200, 520, 3000, 80});
    b.entity("player_spawn", {200, 480});
    return b;
}

} // namespace level_test
