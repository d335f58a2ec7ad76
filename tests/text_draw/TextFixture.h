#pragma once
// Real faces from the system's font folders in the four slots, drawn through a
// SpriteBatch into a recording device. Loaded once per test suite: the CJK
// collection is large.
//   slot 0 DejaVu Sans Mono, 1 DejaVu Sans, 2 DejaVu Sans Bold, 3 Noto Sans CJK (JP face)

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ResourcePack.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"

inline constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";
inline constexpr const char* kNotoCjkFolder = "/usr/share/fonts/opentype/noto";

class TextFixture : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        device = new RecordingRenderDevice;
        setRenderDevice(device);
        batch = new SpriteBatch(20000);
        FileResourcePack dejavu(kDejaVuFolder);
        FileResourcePack noto(kNotoCjkFolder);
        fonts[0].load(&dejavu, "DejaVuSansMono.ttf", "mono", batch, kFontStashKey);
        fonts[1].load(&dejavu, "DejaVuSans.ttf", "sans", batch, kFontStashKey);
        fonts[2].load(&dejavu, "DejaVuSans-Bold.ttf", "sans bold", batch, kFontStashKey);
        fonts[3].load(&noto, "NotoSansCJK-Regular.ttc", "cjk", batch, kFontStashKey);
        for (int slot = 0; slot < kFontSlotCount; ++slot) setFontInSlot(slot, &fonts[slot]);
    }
    static void TearDownTestSuite()
    {
        shutdownFontStashes();
        delete batch;
        setRenderDevice(nullptr);
        delete device;
    }

protected:
    void SetUp() override
    {
        for (int slot = 0; slot < kFontSlotCount; ++slot) ASSERT_TRUE(fonts[slot].isLoaded()) << slot;
        batch->flushPending();
        device->clear();
    }
    // Quads of text drawn since the last flush (6 vertices each).
    int pendingQuads() const { return int(batch->vertexCount()) / 6; }

    static inline RecordingRenderDevice* device = nullptr;
    static inline SpriteBatch*           batch = nullptr;
    static inline Font                   fonts[kFontSlotCount];
};
