// The game's region and colour lookups: a name no atlas holds draws nothing
// and is reported once, however often it is asked for.

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Palette.h"
#include "game/fx/SpriteLookup.h"
#include "tests/support/SampleStore.h"

namespace {

// Asks the game's region and colour lookups for names that exist and names that do not, with the
// sample data loaded by the fixture's member. A missing region gives null and one log line, and
// can be asked about afterwards with wasReportedMissing. The last test uses no fixture, because it
// has to run with the global store pointer cleared.
class SpriteLookup : public ::testing::Test {
protected:
    testing_support::SampleStore sample;
};

TEST_F(SpriteLookup, MissingRegionIsNullAndReportedOnce)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sprite::region("no_such_sprite_anywhere"), nullptr);
    EXPECT_EQ(sprite::region("no_such_sprite_anywhere"), nullptr);
    EXPECT_EQ(sprite::region("no_such_sprite_anywhere"), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(sprite::wasReportedMissing("no_such_sprite_anywhere"));
    size_t lines = 0;
    // Counts each place the name occurs, moving on by one character after a hit so that the search
    // ends.
    for (size_t at = log.find("no_such_sprite_anywhere"); at != std::string::npos;
         at = log.find("no_such_sprite_anywhere", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << log;
}

TEST_F(SpriteLookup, PresentRegionAndColoursComeFromTheData)
{
    ASSERT_NE(sprite::region("playerbullet0"), nullptr);
    EXPECT_FALSE(sprite::wasReportedMissing("playerbullet0"));
    // The heat colours read as green, yellow and red.
    const Colour green = sprite::colour("hud_bullet_green");
    const Colour yellow = sprite::colour("hud_bullet_yellow");
    const Colour red = sprite::colour("hud_bullet_red");
    // Compares channels with wide margins, so shades may change as long as the hue stays
    // recognisable.
    EXPECT_GT(green.g, green.r + 60);
    EXPECT_GT(yellow.r, 180);
    EXPECT_GT(yellow.g, 180);
    EXPECT_LT(yellow.b, 120);
    EXPECT_GT(red.r, red.g + 80);
    EXPECT_EQ(sample.store().palette().colourCount("fx_playerBullet_hit"), 3);
}

TEST(SpriteLookupWithoutStore, AnswersNothingAndTheMissingColour)
{
    AssetStore* old = theAssetStore;
    theAssetStore = nullptr;
    EXPECT_EQ(sprite::region("playerbullet0"), nullptr);
    const Colour c = sprite::colour("hud_reticle");
    EXPECT_EQ(c.r, Palette::kMissingColour.r);
    EXPECT_EQ(c.g, Palette::kMissingColour.g);
    // Put back by hand; the checks above do not leave the test early, so this line is reached.
    theAssetStore = old;
}

} // namespace
