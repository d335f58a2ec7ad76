#pragma once
// A small asset store for the effect tests: one atlas of named regions and
// sequences, a palette, optional HUD layouts, all written into a temporary
// folder and loaded through the real AssetStore, which becomes theAssetStore
// for the lifetime of the fixture. Drawing goes into a batch whose pending
// vertices the tests read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "tests/support/AssetFixtures.h"
#include "platform/skeleton/SkeletonData.h"
#include "tests/support/TestSupport.h"

class FxTestAssets : public testing::Test {
protected:
    // Regions of the test atlas "fxtest" (512 x 512): name, x, y, w, h.
    static std::vector<asset_fixtures::FixtureImage> defaultRegions();
    // The palette file's body (items and lists).
    static std::string defaultPalette();

    void SetUp() override;
    void TearDown() override;
    // Writes "/gfx/hud/<name>.xml" and loads the data again (layouts and palette).
    void writeHudLayout(const std::string& name, const std::string& xml);
    void reloadData();

    // The skeleton tests' fixture rig read with the engine's loader, so its
    // attachments ("body", "arm") find their regions in the test atlas.
    static std::unique_ptr<skel::SkeletonData> fixtureSkeleton();
    // Flushes the batch; every vertex drawn since the last clearBatch, in order.
    std::vector<BatchVertex> drawn();
    void                     clearBatch();

    testing_support::TempDir     dir;
    RecordingRenderDevice        device;
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<AssetStore>  store;
    AssetStore*                  previousStore = nullptr;
};
