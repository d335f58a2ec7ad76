#pragma once
// The sample data folder loaded whole, as the game loads it at start-up
// (loadAll), behind theAssetStore for the lifetime of the object, drawing into
// a recording render device. For tests that draw with the real sprites or
// need the real rigs.

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"

namespace testing_support {

class SampleStore {
public:
    SampleStore();
    ~SampleStore();
    SampleStore(const SampleStore&) = delete;
    SampleStore& operator=(const SampleStore&) = delete;

    AssetStore&  store() { return *store_; }
    SpriteBatch& batch() { return *batch_; }

    RecordingRenderDevice device;

private:
    std::unique_ptr<SpriteBatch> batch_;
    std::unique_ptr<AssetStore>  store_;
    AssetStore*                  previous_ = nullptr;
};

} // namespace testing_support
