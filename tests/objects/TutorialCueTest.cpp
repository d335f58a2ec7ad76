// Tutorial cues and the tutorial abilities' names and prompts: the cue's label,
// its activation by the view and its arrow only with tips on; names to ids and
// back, the unknown name's fallback and its log line; the prompt box's layout
// when it draws.

#include "engine/text/Font.h"
#include "game/input/KeyGlyphs.h"
#include "game/level/ObjectFactory.h"
#include "game/objects/TutorialCue.h"
#include "game/objects/TutorialPrompt.h"
#include "game/save/SaveData.h"
#include "game/text/TextLookup.h"
#include "game/world/ActivationComponent.h"
#include "game/world/TutorialAbility.h"
#include "tests/objects/SceneFixture.h"

using namespace scene_test;

using TutorialCueTest = SceneTest;

TEST_F(TutorialCueTest, ACueIsLabelledByItsKindAndWaitsForTheView)
{
    // The position is the centre of the cue: 500 - 120 / 2 = 440 and 400 - 80 / 2 = 360 give the
    // corner of the box checked below.
    PropertyMap map = defaultObjectProperties(kKindTutorialCue, {500.0f, 400.0f}, "cue");
    map.setInt("w", 120);
    map.setInt("h", 80);
    map.setInt("cue", 1);
    std::unique_ptr<Entity> made(createEntity(kKindTutorialCue, *world, map));
    // Only borrowed: made keeps ownership. The cast also proves that the factory built a cue for
    // this kind.
    auto* cue = dynamic_cast<TutorialCue*>(made.get());
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->typeId(), EntityKind(0x0000002600000002ll));
    EXPECT_EQ(cue->collisionBox(), Rect(440.0f, 360.0f, 120.0f, 80.0f));
    EXPECT_EQ(cue->renderLayers(), 0);
    EXPECT_TRUE(cue->isFrozen());
    // Cue 1 takes text 208 and cue 0 text 207. A number outside the known cues, such as 5, gets a
    // fixed label instead of a text lookup.
    EXPECT_EQ(cue->label(), getText(208));
    std::unique_ptr<TutorialCue> jump(TutorialCue::create(world.get(), {}, 1.0f, 1.0f, 0));
    EXPECT_EQ(jump->label(), getText(207));
    std::unique_ptr<TutorialCue> odd(TutorialCue::create(world.get(), {}, 1.0f, 1.0f, 5));
    EXPECT_EQ(odd->label(), "(unknown)");

    // Active once its box lies wholly in the view, parked once it leaves it.
    auto* activation = static_cast<ActivationComponent*>(cue->getComponent(kComponentActivation));
    ASSERT_NE(activation, nullptr);
    EXPECT_EQ(activation->activateMode, 3);
    EXPECT_EQ(activation->deactivateMode, 2);
    // With no delegate set, nothing else is told when the cue wakes or parks.
    EXPECT_EQ(activation->delegate, nullptr);
}

TEST_F(TutorialCueTest, TheArrowShowsOnlyWithTipsOn)
{
    std::unique_ptr<TutorialCue> cue(TutorialCue::create(world.get(), {960.0f, 540.0f}, 100.0f, 100.0f, 0));
    // The save data is shared by all tests, so the setting is put back at the end. The check
    // between is an EXPECT, which lets the test run on to that line even when it fails.
    const bool old = currentSaveData().showTips();
    currentSaveData().setShowTips(false);
    EXPECT_TRUE(frameVertices([&](SpriteBatch& b) { cue->drawHudOverlay(b); }).empty());
    currentSaveData().setShowTips(old);
}

TEST(TutorialAbilities, NamesAndIdsBothWaysWithThePunchComboForAnythingElse)
{
    EXPECT_EQ(abilityIdFromName("super"), 16);
    EXPECT_EQ(abilityIdFromName("move"), 0);
    EXPECT_EQ(abilityIdFromName("dash_bullet_eater"), 11);
    // The round trip fails if two ids share a name or an id has none, since an empty name falls
    // back to 2.
    for (int32_t id = 0; id < kTutorialAbilityCount; ++id) EXPECT_EQ(abilityIdFromName(abilityName(id)), id);
    // 17 and -1 lie just past either end of the ids, the last being 16, and give an empty name.
    EXPECT_EQ(abilityName(17), "");
    EXPECT_EQ(abilityName(-1), "");

    // Capturing starts before the first unknown name, because a name that was already reported
    // would leave no line to count.
    testing::internal::CaptureStderr();
    // Names must match whole: "dash" is only the start of "dash_bullet_eater" and falls back to 2.
    // It comes twice so that the log can show a single report.
    for (const char* unknown : {"Punch", "", "dash", "dash"}) EXPECT_EQ(abilityIdFromName(unknown), 2) << unknown;
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing_support::occurrences(log, "\"Punch\""), 1u) << log;
    EXPECT_EQ(testing_support::occurrences(log, "\"dash\""), 1u) << "a name is reported once";
}

TEST(TutorialAbilities, PromptsCarryTheirGlyphRowsAndTexts)
{
    // Titles and texts are text ids. A text of 0 means that the prompt has none and its string
    // must be empty.
    const struct {
        int32_t              id;
        std::vector<int32_t> glyphs;
        int                  title, text;
    } rows[] = {
        {2, {1, 1, 1, 1}, 163, 0}, {3, {12, 10, 1}, 164, 165}, {7, {13, 10, 5}, 169, 0},
        {10, {6}, 171, 173},       {14, {0, 10, 2}, 177, 181}, {16, {4}, 179, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const TutorialPrompt p = makeAbilityPrompt(row.id);
        EXPECT_EQ(p.glyphs, row.glyphs);
        EXPECT_EQ(p.title, getText(row.title));
        EXPECT_EQ(p.text, row.text ? getText(row.text) : "");
    }
    const TutorialPrompt none = makeAbilityPrompt(17);
    EXPECT_TRUE(none.glyphs.empty());
    EXPECT_EQ(none.title, "");
    EXPECT_EQ(none.text, "");
}

// Drawn, the box puts its glyphs left to right 6 apart and its title 16 after
// them, centred 30 below the top; measured and drawn boxes agree.
TEST(TutorialAbilities, ThePromptBoxDrawsWhereItMeasures)
{
    // Every glyph gets the same 50 by 40 region, so the layout needs no loaded assets. The region
    // is static because the lookup hands out a pointer that must outlive the call.
    setGlyphRegionLookup([](const std::string&) -> const TextureRegion* {
        static TextureRegion glyph = [] {
            TextureRegion r;
            r.textureId = 1;
            r.width = 50.0f;
            r.height = 40.0f;
            return r;
        }();
        return &glyph;
    });
    const TutorialPrompt prompt{{promptUp, promptPlus, promptAttack}, "Launcher", ""};
    // Three glyphs have two gaps between them.
    const float          row = promptGlyphsSize(promptUp).w + promptGlyphsSize(promptPlus).w +
                      promptGlyphsSize(promptAttack).w + 2.0f * kPromptGlyphGap;
    ASSERT_GT(row, 0.0f);
    RecordingRenderDevice device;
    setRenderDevice(&device);
    {
        SpriteBatch  batch(2000);
        const Rect   drawn = drawPromptBox(&batch, {100.0f, 200.0f}, prompt, colourWhite);
        // Without a batch the function only measures, and it must return the same box as the
        // drawing call.
        const Rect   measured = drawPromptBox(nullptr, {100.0f, 200.0f}, prompt, colourWhite);
        // The recorder sees nothing until the batch is flushed, so this comes before its draws are
        // read.
        batch.flushPending();
        EXPECT_EQ(drawn, measured);
        EXPECT_EQ(measured, Rect(100.0f, 200.0f, 720.0f, 64.0f));
        // The three glyph quads start at 100 and step by their widths and the gap.
        std::vector<float> lefts;
        // Each quad is six vertices, and the smallest x among them is its left edge. The glyphs
        // are drawn before the title, so the first three edges belong to them.
        for (const auto& d : device.draws)
            for (size_t i = 0; i + 6 <= d.vertices.size(); i += 6) {
                float lo = d.vertices[i].x;
                for (size_t k = i; k < i + 6; ++k) lo = std::min(lo, d.vertices[k].x);
                lefts.push_back(lo);
            }
        ASSERT_GE(lefts.size(), 3u);
        EXPECT_FLOAT_EQ(lefts[0], 100.0f);
        EXPECT_FLOAT_EQ(lefts[1], 100.0f + promptGlyphsSize(promptUp).w + kPromptGlyphGap);
    }
    // Both are globals, and the device is local to this test, so neither may stay set after it.
    setRenderDevice(nullptr);
    setGlyphRegionLookup(nullptr);
}
