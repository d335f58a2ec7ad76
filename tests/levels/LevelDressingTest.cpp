// How the levels are dressed: every ground texture brush lies on ground. A
// brick or rock tile wider than its wall, or stopping short of the floor,
// shows as texture hanging over the sky and as a strip of bare wall below it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Rect.h"
#include "game/level/LevelData.h"
#include "game/level/LevelList.h"
#include "game/objects/Brush.h"
#include "tests/levels/LevelFixture.h"
#include "tests/support/TestSupport.h"
#include "tools/datagen/AssetLists.h"

namespace {

constexpr int kSamples = 8; // per side of a brush

} // namespace

// Points spread over each texture brush (inside the level's rectangle; the
// slope pieces, drawn to follow their slope, aside) all lie in a plain solid
// that is not a one-way platform.
TEST(LevelDressing, EveryGroundTextureLiesOnItsGround)
{
    level_test::StoreScope                         data;
    std::map<std::string, assetlists::RegionSpec> art;
    for (const auto& region : assetlists::readRegionList(testing_support::sourceDir() + "/tools/datagen/regions.txt"))
        art[region.name] = region;
    for (const std::string& id : levelIdsInPlayOrder()) {
        SCOPED_TRACE(id);
        const LevelData level = loadLevelData(levelFilePath(id));
        ASSERT_FALSE(level.brushes.empty());
        const Rect      bounds(0.0f, 0.0f, float(level.properties.getInt("levelWidth")),
                               float(level.properties.getInt("levelHeight")));
        std::vector<Rect> ground;
        for (const PropertyMap& solid : level.solids) {
            if (solid.getString("type") != "basic" || solid.getBool("f_platform")) continue;
            ground.push_back(Rect(float(solid.getInt("x")), float(solid.getInt("y")), float(solid.getInt("w")),
                                  float(solid.getInt("h"))));
        }
        for (const PropertyMap& brush : level.brushes) {
            if (brush.getString("brushLayer") != kTextureBrushLayer) continue;
            const auto found = art.find(brush.getString("brushID"));
            ASSERT_NE(found, art.end()) << brush.getString("name");
            if (found->second.shape == "texture_slope") continue;
            const Rect r(float(brush.getInt("x")), float(brush.getInt("y")),
                         float(found->second.width) / kBrushTexelsPerUnit,
                         float(found->second.height) / kBrushTexelsPerUnit);
            int overAir = 0;
            for (int i = 0; i < kSamples; ++i) {
                for (int j = 0; j < kSamples; ++j) {
                    const Vec2 p(r.x + (float(i) + 0.5f) * r.w / float(kSamples),
                                 r.y + (float(j) + 0.5f) * r.h / float(kSamples));
                    if (!bounds.containsPoint(p)) continue;
                    bool onGround = false;
                    for (const Rect& g : ground) onGround = onGround || g.containsPoint(p);
                    overAir += onGround ? 0 : 1;
                }
            }
            EXPECT_EQ(overAir, 0) << brush.getString("name") << " hangs over the air";
        }
    }
}
