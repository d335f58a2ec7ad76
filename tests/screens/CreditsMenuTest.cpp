// The credits: their lines, the scroll with its fades and held directions, the
// two ways out, the backdrop, and a missing image.

#include "engine/assets/AssetStore.h"
#include "game/screens/CreditsMenu.h"
#include "tests/screens/SettingsHarness.h"

using namespace screens_test;

namespace {

constexpr int kKeyUp = 265;
constexpr int kKeyDown = 264;

} // namespace

class CreditsMenuTest : public SettingsTest {
protected:
    // The stack holds the menu, so the returned pointer may be read only while the credits are
    // still open.
    CreditsMenu* open(bool afterEnding = false)
    {
        push(createCreditsMenu(afterEnding));
        return topAs<CreditsMenu>();
    }
    // Steps with nothing pressed, the credits' scroll read after each.
    void run(int steps, CreditsMenu* credits, std::vector<float>* scrolls = nullptr)
    {
        // Once the credits close by themselves the top differs and the loop ends. The closed menu
        // is only compared by address; its scroll is read after a step only if it is still on top.
        for (int i = 0; i < steps && top() == credits; ++i) {
            stack().update(kStep, MenuInput());
            endStep();
            if (scrolls && top() == credits) scrolls->push_back(credits->scroll());
        }
    }
};

TEST_F(CreditsMenuTest, HoldsSeventyEightLinesAndTheirHeights)
{
    CreditsMenu* credits = open();
    const auto&  entries = credits->entries();
    ASSERT_EQ(entries.size(), 78u);
    EXPECT_EQ(entries.front().line, "Quelvaro");
    EXPECT_EQ(entries.front().size, 100.0f);
    EXPECT_EQ(entries.back().line, "For everyone who ever came second.");
    float sum = 0.0f;
    int   images = 0;
    for (const CreditsEntry& e : entries) {
        sum += e.height();
        if (e.kind == CreditsEntry::kindImage) {
            ++images;
            EXPECT_EQ(e.height(), theAssetStore->region(e.region)->height) << e.region;
        }
    }
    EXPECT_EQ(images, 2);
    EXPECT_FLOAT_EQ(credits->totalHeight(), sum);
    // The voice lines name the story's speakers.
    int voices = 0;
    // Each comparison adds 1 for a line that contains the name, so the sum counts such lines.
    for (const CreditsEntry& e : entries) voices += e.line.find("(Dodov)") != std::string::npos;
    EXPECT_EQ(voices, 1);

    const CreditsEntry missing = CreditsEntry::image("credits_no_such_mark");
    EXPECT_EQ(missing.height(), 0.0f) << "a missing image takes no room";
}

TEST_F(CreditsMenuTest, ScrollsFadesAndEndsByItself)
{
    CreditsMenu* credits = open();
    EXPECT_EQ(credits->fadeAlpha(), 0.0f) << "invisible at scroll 0";
    std::vector<float> scrolls;
    run(77, credits, &scrolls); // 1.28 s: 64 pixels at 50 a second
    EXPECT_NEAR(scrolls.back(), 77.0f * 50.0f / 60.0f, 0.01f);
    EXPECT_FLOAT_EQ(credits->fadeAlpha(), 1.0f);
    // Empties the record of sounds, so that the last check hears only what the run-out starts.
    startedSounds();

    const float end = credits->totalHeight() + CreditsMenu::kRunOut;
    // The distance left after the first 64 pixels, turned into steps at 50 pixels and 60 steps a
    // second, plus 10 spare. The spare steps are not taken, because run stops when the credits
    // close.
    const int   steps = int((end - 64.0f) / 50.0f * 60.0f) + 10;
    run(steps, credits, &scrolls);
    settle();
    EXPECT_EQ(top()->id(), "m_splash") << "closed after running out";
    // The last scroll read is from before the closing step. A step moves 50 / 60, about 0.83
    // pixels, so it lies within one pixel of the end.
    EXPECT_GT(scrolls.back(), end - 1.0f);
    EXPECT_TRUE(startedSounds().empty()) << "running out makes no sound";
}

TEST_F(CreditsMenuTest, HeldDirectionsChangeTheSpeed)
{
    CreditsMenu* credits = open();
    // The fourth argument is the action, 1 for press and 0 for release. run passes an empty
    // MenuInput, so the held key reaches the credits through this callback alone.
    keyCallback(nullptr, kKeyUp, 0, 1, 0);
    run(60, credits);
    keyCallback(nullptr, kKeyUp, 0, 0, 0);
    EXPECT_EQ(credits->scroll(), 0.0f) << "held up at the start stays at 0";
    EXPECT_EQ(credits->fadeAlpha(), 0.0f);

    keyCallback(nullptr, kKeyDown, 0, 1, 0);
    run(60, credits);
    keyCallback(nullptr, kKeyDown, 0, 0, 0);
    // Sixty steps are one second, so holding down scrolls five times as fast as the 50 pixels a
    // second without a key.
    EXPECT_NEAR(credits->scroll(), 250.0f, 0.5f);
}

TEST_F(CreditsMenuTest, ConfirmClosesWithTheConfirmSound)
{
    open();
    startedSounds();
    step(pressed(true));
    EXPECT_EQ(top()->id(), "m_splash");
    EXPECT_EQ(startedSounds(), (std::vector<std::string>{"menu/confirm"}));
}

TEST_F(CreditsMenuTest, AfterTheEndingTheLastWorldIsBehind)
{
    const MenuBackdrop ending = open(true)->queryBackdrop();
    EXPECT_EQ(ending.world, 3);
    EXPECT_FLOAT_EQ(ending.scroll, 3.0f);
    EXPECT_TRUE(ending.showCharacter);
    const MenuBackdrop title = open(false)->queryBackdrop();
    EXPECT_EQ(title.world, 0);
    EXPECT_FLOAT_EQ(title.scroll, Menu::kDefaultScroll);
    EXPECT_TRUE(title.showCharacter);
}
