/*
 * Builds one recording device, batch and font store for the whole suite and deletes them after its
 * last test, so a font set selected by one test stays selected for the next.
 */
#include "tests/support/SampleFonts.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/ResourcePack.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

void SampleFontsTest::SetUpTestSuite()
{
    device = new RecordingRenderDevice;
    setRenderDevice(device);
    batch = new SpriteBatch(1000);
    store = new AssetStore(batch);
    FileResourcePack pack(sourceDir() + "/data/font");
    store->loadFonts(&pack);
}

void SampleFontsTest::TearDownTestSuite()
{
    // The store goes before the batch it was given.
    delete store;
    store = nullptr;
    shutdownFontStashes();
    delete batch;
    batch = nullptr;
    setRenderDevice(nullptr);
    delete device;
    device = nullptr;
}

} // namespace testing_support
