// The sample data behind the effects and the HUD, for names that live in
// tables and are built at run time, out of the asset checker's sight: every
// definition's sprite or frames and its colour, and every element of the HUD
// layouts with its region.

#include <gtest/gtest.h>

#include <tinyxml2.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/render/RenderDevice.h"
#include "game/fx/FxInfoTable.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

class SampleFxData : public testing::Test {
protected:
    void SetUp() override
    {
        setRenderDevice(&device);
        setDataFolders(sourceDir());
        previous = theAssetStore;
        theAssetStore = &store;
        testing::internal::CaptureStderr();
        store.loadAll();
        loadLog = testing::internal::GetCapturedStderr();
    }
    void TearDown() override
    {
        theAssetStore = previous;
        setRenderDevice(nullptr);
    }

    RecordingRenderDevice device;
    AssetStore            store;
    AssetStore*           previous = nullptr;
    std::string           loadLog;
};

} // namespace

TEST_F(SampleFxData, EveryDefinitionFindsItsArtAndColours)
{
    for (const NamedFxInfo& entry : fxInfoTable()) {
        const FxInfo& info = entry.info;
        if (info.isSequence) {
            const SpriteFrames* frames = store.regionSequence(info.sprite);
            ASSERT_NE(frames, nullptr);
            EXPECT_FALSE(frames->empty()) << entry.name << ": frames " << info.sprite << "0";
            // Played sequences show visibly different frames: more than one.
            if (!info.randomFrame) {
                EXPECT_GT(frames->size(), 1u) << entry.name;
            }
        } else {
            EXPECT_TRUE(store.hasRegion(info.sprite)) << entry.name << ": region " << info.sprite;
        }
        if (!info.colour.empty()) {
            EXPECT_GE(store.palette().colourCount(info.colour), info.randomColour ? 2 : 1)
                << entry.name << ": colour " << info.colour;
        }
    }
    // Sparks cut the upper half of the circle by pixels.
    const RegionEntry circle = store.regionEntry("fx_circle");
    EXPECT_EQ(circle.width, 64.0f);
    EXPECT_EQ(circle.height, 64.0f);
}

TEST_F(SampleFxData, HudLayoutsLoadEveryElementTheyList)
{
    EXPECT_EQ(loadLog.find("HUD layout"), std::string::npos) << loadLog;
    for (const std::string& file : listDirectory(dataPath() + folderHud, "xml")) {
        const std::string name = file.substr(0, file.size() - 4);
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.LoadFile((dataPath() + folderHud + "/" + file).c_str()), tinyxml2::XML_SUCCESS) << file;
        size_t children = 0;
        for (auto* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) ++children;
        EXPECT_EQ(store.hudLayout(name).elements().size(), children) << file;
        EXPECT_GT(store.hudLayout(name).width(), 0.0f) << file;
    }
    for (const char* bar : {"enemy_hp_sm", "enemy_hp_md", "enemy_hp_he", "enemy_hp_boss"}) {
        EXPECT_TRUE(store.hudLayout(bar).element("meter")) << bar;
        EXPECT_TRUE(store.hudLayout(bar).element("outline")) << bar;
    }
    // The energy meter's segments are slanted quads.
    const HudElement* segment = store.hudLayout("player").element("energy_meter_0");
    ASSERT_TRUE(segment);
    EXPECT_NE(segment->corners[0], Vec2(0, 0));
}
