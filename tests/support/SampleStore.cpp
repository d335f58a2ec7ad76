#include "tests/support/SampleStore.h"

#include "engine/core/Files.h"
#include "engine/text/FontStash.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

SampleStore::SampleStore()
{
    setRenderDevice(&device);
    setDataFolders(sourceDir());
    batch_ = std::make_unique<SpriteBatch>(8000);
    store_ = std::make_unique<AssetStore>(batch_.get());
    previous_ = theAssetStore;
    theAssetStore = store_.get(); // skeletons find their regions through it while loading
    store_->loadAll();
    batch_->flushPending();
}

SampleStore::~SampleStore()
{
    theAssetStore = previous_;
    store_.reset();
    // The font stashes draw into the batch they were made with; the next
    // store's fonts make their own.
    shutdownFontStashes();
    batch_.reset();
    setRenderDevice(nullptr);
}

} // namespace testing_support
