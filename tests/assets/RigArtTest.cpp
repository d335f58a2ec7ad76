// The rigs' sample art (tools/datagen/RobotParts.h): every "rig_" shape in the
// region list is a part the generator draws, each head looks right (the way
// every rig faces unflipped) and a hurt head's face differs from its own.
// The parts are drawn here in one neutral grey, so the checks see the
// drawing and not the kinds' colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "tests/support/TestSupport.h"
#include "tools/datagen/AssetLists.h"
#include "tools/datagen/RobotParts.h"

using namespace testing_support;

namespace {

constexpr int         kSide = 96;                 // pixels of the test drawings
constexpr datagen::Rgb kGrey{128, 128, 128};      // a fill near none of the lights
constexpr float       kLeastFaceChange = 0.03f;   // share of a head's pixels a hurt face changes

bool isRigShape(const std::string& shape) { return shape.rfind("rig_", 0) == 0; }

std::set<std::string> rigShapes()
{
    std::set<std::string> shapes;
    for (const auto& r : assetlists::readRegionList(sourceDir() + "/tools/datagen/regions.txt"))
        if (isRigShape(r.shape)) shapes.insert(r.shape);
    return shapes;
}

datagen::Image drawn(const std::string& shape, int w = kSide, int h = kSide)
{
    datagen::Image image(w, h);
    datagen::drawRobotPart(image, 0, 0, w, h, kGrey, shape);
    return image;
}

// A lit pixel: an eye, a visor or a lens, a bright colour (the grey part's own
// shades stay darker, and white glints and cracks are not the face).
bool lit(const uint8_t* p)
{
    const int most = std::max({p[0], p[1], p[2]}), least = std::min({p[0], p[1], p[2]});
    return p[3] > 128 && most >= 200 && most - least >= 40;
}

} // namespace

TEST(RigArt, EveryRigShapeInTheListIsAPartTheGeneratorDraws)
{
    const std::set<std::string> shapes = rigShapes();
    ASSERT_FALSE(shapes.empty());
    for (const std::string& shape : shapes) {
        EXPECT_TRUE(datagen::isRobotPart(shape)) << shape;
        datagen::Image image = drawn(shape);
        int            opaque = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) opaque += image.at(x, y)[3] > 128;
        EXPECT_GT(opaque, kSide * kSide / 10) << shape << " draws next to nothing";
    }
    for (const char* stray : {"rig_", "rig_head", "rig_head_", "rig_head_visor_hurt_hurt", "rig_torso_visor", "rig_gun"})
        EXPECT_FALSE(datagen::isRobotPart(stray)) << stray;
}

TEST(RigArt, HeadsLookRightAndAHurtHeadChangesItsFace)
{
    int heads = 0;
    for (const std::string& shape : rigShapes()) {
        const std::string hurtEnd = "_hurt";
        if (shape.rfind("rig_head_", 0) != 0 || shape.size() < hurtEnd.size() ||
            shape.compare(shape.size() - hurtEnd.size(), hurtEnd.size(), hurtEnd) == 0)
            continue;
        ++heads;
        for (const std::string& look : {shape, shape + hurtEnd}) {
            datagen::Image image = drawn(look);
            // An antenna's light or a glint may sit at the back; the face is most of the light.
            int left = 0, right = 0;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    if (lit(image.at(x, y))) ++(x < kSide / 2 ? left : right);
            EXPECT_GT(right, 0) << look << " has no eyes or visor";
            EXPECT_GT(right, 2 * left) << look << ": its eyes and visor are not on the right (" << left << " lit pixels left, "
                                       << right << " right)";
        }
        datagen::Image well = drawn(shape), hurt = drawn(shape + hurtEnd);
        int            changed = 0;
        for (size_t i = 0; i < well.rgba.size(); i += 4)
            changed += std::abs(int(well.rgba[i]) - int(hurt.rgba[i])) + std::abs(int(well.rgba[i + 1]) - int(hurt.rgba[i + 1])) +
                           std::abs(int(well.rgba[i + 2]) - int(hurt.rgba[i + 2])) >
                       60;
        EXPECT_GT(changed, int(kLeastFaceChange * kSide * kSide)) << shape << ": its hurt face looks the same";
    }
    EXPECT_GT(heads, 0);
}
