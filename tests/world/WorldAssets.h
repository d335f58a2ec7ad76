#pragma once
// The sample data loaded the way the game loads it, for the world tests that draw
// or need skeletons and the enemy table: shaders, the "spine" and "hud" atlases,
// the grading images, the skeletons and the tuning tables, once per test suite,
// through a recording render device.

#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/core/ResourcePack.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "tests/support/TestSupport.h"
#include "tests/world/WorldFixture.h"

namespace world_test {

class WorldAssetsTest : public WorldTest {
protected:
    static void SetUpTestSuite()
    {
        setRenderDevice(&device());
        setDataFolders(testing_support::sourceDir());
        batch() = std::make_unique<SpriteBatch>(4000);
        store() = std::make_unique<AssetStore>(batch().get());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        if (ResourcePack* pack = openResourcePack(dataPath(), folderShaders)) {
            store()->loadShaders(pack);
            pack->release();
        }
        store()->handOverDefaultShader(*batch());
        const std::string gfx = dataPath() + folderGfx;
        store()->addAtlas("spine", gfx + "/spine", true);
        store()->addAtlas("hud", gfx + "/hud", true);
        store()->loadGradingImages(dataPath() + folderGrading);
        previous() = theAssetStore;
        theAssetStore = store().get();
        store()->loadSkeletons(dataPath() + folderSpine, 0.25f);
        store()->loadData();
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite()
    {
        theAssetStore = previous();
        store().reset();
        batch().reset();
        setRenderDevice(nullptr);
    }
    void SetUp() override
    {
        WorldTest::SetUp();
        device().clear();
    }

    static RecordingRenderDevice&         device() { static RecordingRenderDevice d; return d; }
    static std::unique_ptr<SpriteBatch>&  batch() { static std::unique_ptr<SpriteBatch> b; return b; }
    static std::unique_ptr<AssetStore>&   store() { static std::unique_ptr<AssetStore> s; return s; }
    static AssetStore*&                   previous() { static AssetStore* p = nullptr; return p; }
};

} // namespace world_test
