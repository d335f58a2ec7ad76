#pragma once
// The asset store's five font sets from the sample "/font" pack, drawn through a
// SpriteBatch into a recording device. Loaded once per test suite (the CJK
// collections are large); a test picks a language's set with
// store->selectFontsForLanguageCode.

#include <gtest/gtest.h>

class AssetStore;
class RecordingRenderDevice;
class SpriteBatch;

namespace testing_support {

class SampleFontsTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    static inline RecordingRenderDevice* device = nullptr;
    static inline SpriteBatch*           batch = nullptr;
    static inline AssetStore*            store = nullptr;
};

} // namespace testing_support
