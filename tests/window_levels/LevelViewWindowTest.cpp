// The sample level in a real window: tools/levelview starts the game on 1_1.
// Once the intro has faded in, the scene shows: the tilted sky, the parallax
// ranges, the ground's textures in the tint of the ground they cover, grass
// icing, the outline along the level's edge, props behind the play (a tree's
// trunk) and in front of the ground; the player stands there. Held Right walks
// the player into the arena, paved in its own tint, where the grunt stands (the
// save has seen the style page the arena opens, so nothing covers the fight).
// The HUD stands over it: the shots in their no-heat green and the full energy
// meter in the top-left panel; shooting in the arena heats the shots up.
// Screenshots are kept as level-view-intro.ppm, level-view-arena.ppm and
// level-view-fight.ppm in the build folder.
// Level 1_2's first screen holds one of each trap and gadget (its checkpoint
// stands at the arena's door, past it); each shows in its own place and
// colour (level-view-traps.ppm).

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/window_app/TitleRoad.h"

using namespace testing_support;

namespace {

constexpr int    kTopBar      = kLetterboxTop;
constexpr long   kFramesToFadeIn = 1200; // the level's load and its intro's fade
constexpr int    kTolerance   = 16;

struct Rgb {
    int r, g, b;
};
// Colours of the sample data (tools/datagen): world 1's top sky colour, the
// "texture" tints of palette indices 0 (the walk) and 1 (the arena paving),
// the "outline" colours of the same indices, the tree's bark, the player's
// orange plating and the grunt's red one.
constexpr Rgb kSkyTop{13, 18, 51};
constexpr Rgb kWalkTint{232, 184, 120};
constexpr Rgb kArenaTint{184, 192, 112};
constexpr Rgb kWalkOutline{74, 36, 16};
constexpr Rgb kArenaOutline{46, 58, 20};
constexpr Rgb kBark{96, 64, 44};
constexpr Rgb kPlayerHead{216, 152, 72};
constexpr Rgb kGruntRed{168, 60, 60};
constexpr Rgb kGruntLight{190, 100, 95};
constexpr Rgb kShotsCool{48, 224, 72};   // "hud_bullet_green"
constexpr Rgb kEnergyFull{48, 208, 255}; // "hud_special_full"

using PixelTest = std::function<bool(Screenshot::Pixel)>;

// Pixels that pass, one sample per step x step pixels of the virtual screen
// (rows from row0 to row1 of it, columns from col0 to col1).
int count(const Screenshot& shot, const PixelTest& test, int step = 4, int row0 = 0, int row1 = 1080, int col0 = 0,
          int col1 = 1920)
{
    int n = 0;
    for (int y = kTopBar + row0; y < kTopBar + row1; y += step)
        for (int x = col0; x < col1; x += step)
            if (test(shot.at(x, y))) ++n;
    return n;
}

PixelTest near(Rgb c, int tolerance = kTolerance)
{
    return [=](Screenshot::Pixel p) { return nearColour(p, c.r, c.g, c.b, tolerance); };
}

// Light grey art under a tint: the pixel is the tint scaled down (mortar to face).
PixelTest tintedBy(Rgb tint)
{
    return [=](Screenshot::Pixel p) {
        if (p.r < 90) return false;
        const float k = float(p.r) / float(tint.r);
        return std::abs(float(p.g) - k * float(tint.g)) < 8.0f && std::abs(float(p.b) - k * float(tint.b)) < 8.0f &&
               k < 1.02f;
    };
}

// The grunt's plating, in its shade and its light.
bool gruntRed(Screenshot::Pixel p)
{
    return nearColour(p, kGruntRed.r, kGruntRed.g, kGruntRed.b, kTolerance) ||
           nearColour(p, kGruntLight.r, kGruntLight.g, kGruntLight.b, kTolerance);
}

bool green(Screenshot::Pixel p) { return p.g > p.r + 40 && p.g > p.b + 40; }
// The parallax ranges: dark violet (the sky's lowest band is rose).
bool range(Screenshot::Pixel p) { return p.b > p.r && p.b >= p.g && p.r < 110 && p.b < 140 && p.b > 40; }

// Level 1_2's first stage (960 x 540 units) fills the virtual screen at two
// pixels a unit. What shows where, in the sample data's colours as drawn (the
// graded ones measured off a screenshot): a region of the level in units,
// where the object's colour must cover at least `least` samples (one sample a
// unit). Moving objects get the band of their track.
struct TrapSighting {
    const char* what;
    int         x0, y0, x1, y1; // level units
    PixelTest   test;
    int         least;
};

int countInLevel(const Screenshot& shot, const TrapSighting& s)
{
    return count(shot, s.test, 2, s.y0 * 2, s.y1 * 2, s.x0 * 2, s.x1 * 2);
}

std::vector<TrapSighting> trapSightings()
{
    // The dash wall: its navy box at three quarters over the sky.
    const PixelTest navy = [](Screenshot::Pixel p) { return p.b > 100 && p.r < 30 && p.g < 30; };
    return {
        {"turret (its barrel below the HUD's portrait)", 20, 50, 100, 150, near({48, 58, 80}, 14), 200},
        {"wall beam (body along its track)", 200, 20, 460, 90, near({51, 120, 255}), 300},
        {"homing turret (violet dome)", 860, 20, 950, 110, near({160, 96, 252}), 200},
        {"spike ball (red, on its track)", 560, 40, 960, 160, near({224, 64, 64}), 300},
        {"hookshot anchor (cyan ring)", 530, 150, 590, 210, near({64, 224, 240}), 60},
        {"rail (cyan bar)", 100, 280, 300, 300, near({0, 255, 255}, 4), 1500},
        {"dissolving platform (world 1 tiles)", 340, 270, 460, 300, near({184, 106, 58}), 500},
        {"jump pad (green)", 110, 460, 250, 530, near({64, 208, 96}), 700},
        {"dash pad (blue chevrons)", 270, 460, 410, 530, near({48, 144, 240}), 500},
        {"spikes (grey teeth)", 440, 430, 560, 480, near({154, 154, 164}, 8), 150},
        {"dash portal (barred doors)", 580, 320, 660, 480, near({177, 169, 225}, 8), 300},
        {"destroy wall (green outline)", 800, 320, 840, 480, near({163, 213, 94}), 500},
        {"dash wall (navy)", 880, 320, 920, 480, navy, 600},
    };
}

} // namespace

TEST(LevelViewWindow, EveryTrapAndGadgetOfTheSampleLevelShows)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/levelview/levelview", home.path(), "", {"1_2"});
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << view.output();

    // Under the intro's overlay nothing has its colour yet; once it has faded,
    // every object shows at once.
    const std::vector<TrapSighting> sightings = trapSightings();
    auto allShow = [&](const Screenshot& s) {
        for (const TrapSighting& sighting : sightings)
            if (countInLevel(s, sighting) < sighting.least) return false;
        return true;
    };
    Screenshot shot = waitForScreenInFrames(window, allShow, kFramesToFadeIn);
    shot.savePpm(binaryDir() + "/level-view-traps.ppm");
    for (const TrapSighting& sighting : sightings)
        EXPECT_GE(countInLevel(shot, sighting), sighting.least) << sighting.what;
    requestClose(window);
    EXPECT_EQ(view.waitForExit(kExitSeconds), 0) << view.output();
}

TEST(LevelViewWindow, TheSceneFadesInAndTheArenaShowsTheGrunt)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    SaveData seen;
    seen.setTutorialViewSeen("style_points", true);
    title_road::writeSave(home.path(), seen);
    GameProcess view(binaryDir() + "/tools/levelview/levelview", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << view.output();

    // The first frames are under the intro's dark overlay, with the camera
    // zooming in; once it has settled, the outline of the level's left end
    // runs down the screen's left edge.
    const PixelTest walkGround = tintedBy(kWalkTint);
    const PixelTest leftEnd = near(kWalkOutline, 6);
    Screenshot intro = waitForScreenInFrames(
        window, [&](const Screenshot& s) { return count(s, leftEnd, 1, 880, 1080, 0, 12) > 400; }, kFramesToFadeIn);
    intro.savePpm(binaryDir() + "/level-view-intro.ppm");
    ASSERT_GT(count(intro, leftEnd, 1, 880, 1080, 0, 12), 400) << "the outline at the level's left end" << view.output();
    EXPECT_GT(count(intro, walkGround), 9000) << "the ground in the tint of its palette";
    EXPECT_GT(count(intro, near(kSkyTop, 10), 4, 0, 80, 1500, 1920), 300) << "the sky's top colour at the top right";
    // Below the sky's bands the sky is rose; the ranges stand in front of it.
    EXPECT_GT(count(intro, range, 4, 600, 850), 6000) << "the parallax ranges";
    EXPECT_GT(count(intro, green, 4, 800, 920), 400) << "grass icing along the ground";
    EXPECT_GT(count(intro, near(kBark, 6)), 60) << "a tree behind the play";
    EXPECT_GT(count(intro, green, 4, 1020, 1080), 100) << "a bush in front of the ground";
    EXPECT_GT(count(intro, near(kPlayerHead), 2), 200);
    EXPECT_EQ(count(intro, gruntRed), 0); // the grunt waits in the arena
    EXPECT_GT(count(intro, near(kShotsCool), 2, 60, 180, 150, 450), 100) << "the HUD's shots";
    EXPECT_GT(count(intro, near(kEnergyFull), 2, 160, 220, 150, 450), 300) << "the HUD's energy meter";

    // Walk right into the arena (the intro takes no input): Right is held
    // until the grunt shows.
    auto gruntShows = [](const Screenshot& s) { return count(s, gruntRed) > 100; };
    ASSERT_TRUE(gruntShows(holdKeyUntil(window, "Right", gruntShows, 20 * kFramesASecond))) << "no grunt";
    // The grunt can show while the camera still eases over the walk's last
    // stretch: wait for the view to settle on the arena as well.
    Screenshot arena = waitForScreenInFrames(
        window, [&](const Screenshot& s) { return gruntShows(s) && count(s, walkGround) < 2000; },
        10 * kFramesASecond);
    arena.savePpm(binaryDir() + "/level-view-arena.ppm");
    EXPECT_GT(count(arena, gruntRed), 100);
    EXPECT_GT(count(arena, near(kPlayerHead), 2), 200);
    EXPECT_GT(count(arena, tintedBy(kArenaTint)), 9000) << "the arena's paving in its own tint";
    EXPECT_LT(count(arena, walkGround), 2000);
    // The camera may still be easing up to the arena's left end.
    EXPECT_GT(count(arena, near(kArenaOutline, 6), 1, 880, 1080, 0, 480), 400) << "the paving's outline";
    EXPECT_GT(count(arena, range, 4, 600, 850), 6000);

    // Shooting heats the HUD's shots out of their green.
    const int cool = count(arena, near(kShotsCool), 2, 60, 180, 150, 450);
    Screenshot fight = holdKeyUntil(
        window, "c", [&](const Screenshot& s) { return count(s, near(kShotsCool), 2, 60, 180, 150, 450) < cool / 2; },
        10 * kFramesASecond);
    fight.savePpm(binaryDir() + "/level-view-fight.ppm");
    EXPECT_LT(count(fight, near(kShotsCool), 2, 60, 180, 150, 450), cool / 2) << "the shots heat up";
    requestClose(window);
    EXPECT_EQ(view.waitForExit(kExitSeconds), 0) << view.output();
}
