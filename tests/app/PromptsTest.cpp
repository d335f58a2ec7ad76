// Key glyphs on different keyboard layouts, pad glyph sets, prompt glyphs on
// each device, and the labels and key search of the rebinding menus.

#include <gtest/gtest.h>

#include <map>

#include "engine/input/Gamepads.h"
#include "engine/input/Keyboard.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/input/ActivePad.h"
#include "game/input/BindingLabels.h"
#include "game/input/KeyGlyphs.h"
#include "game/morvikApp.h"
#include "game/text/Language.h"
#include "game/text/TextLookup.h"

namespace {

// A fake layout: key code -> the character the layout puts on it.
void useLayout(std::map<int32_t, std::string> layout)
{
    // The lambda keeps its own copy of the layout, since the query is called after this function
    // has returned. A key missing from the map gives an empty string, meaning that the layout puts
    // no character on it.
    setKeyNameQuery([layout](int32_t key) {
        auto it = layout.find(key);
        return it == layout.end() ? std::string() : it->second;
    });
}

GamepadSnapshot pad(int32_t id, const std::string& name, bool aDown = false)
{
    GamepadSnapshot snapshot;
    snapshot.present = true;
    snapshot.id = id;
    snapshot.name = name;
    // A trigger axis runs from -1 released to 1 fully pressed, so a zero would read as half
    // pressed.
    snapshot.leftTrigger = snapshot.rightTrigger = -1.0f;
    snapshot.a = aDown;
    return snapshot;
}

// Makes the pad the active device: it appears, then presses A.
void activatePad(const std::string& name)
{
    // The first scan shows the pad with A up and the second with A down, so that the button counts
    // as newly pressed.
    applyGamepadScan({pad(0, name)});
    applyGamepadScan({pad(0, name, true)});
    ASSERT_TRUE(pollPressStart());
    ASSERT_TRUE(isPadActive());
}

// Layout, pads, save data and glyph lookup are global, so each test starts from a known state and
// leaves no fake behind. Tests add to regions only the glyphs they need; any other name is looked
// up as missing.
struct PromptFixture : ::testing::Test {
    std::map<std::string, TextureRegion> regions;

    void SetUp() override
    {
        useLayout({});
        resetActivePad();
        clearGamepads();
        currentSaveData() = SaveData();
        setGlyphRegionLookup([this](const std::string& name) -> const TextureRegion* {
            auto it = regions.find(name);
            return it == regions.end() ? nullptr : &it->second;
        });
    }
    void TearDown() override
    {
        // Both lookups are taken out again; the glyph lookup points into this fixture, which is
        // destroyed after the test.
        setKeyNameQuery(nullptr);
        setGlyphRegionLookup(nullptr);
        clearGamepads();
        resetActivePad();
    }
    void glyph(const std::string& name, float w, float h)
    {
        TextureRegion r;
        r.textureId = 7;
        r.width = w;
        r.height = h;
        regions[name] = r;
    }
};

} // namespace

TEST_F(PromptFixture, KeyGlyphsFollowTheLayoutWhereTheKeyDependsOnIt)
{
    struct Case {
        int32_t     key;
        std::string character; // what the layout produces on it
        std::string glyph;
    };
    // A fixed key has one glyph whatever the layout says. Other keys take the glyph of their
    // character, then the key's own glyph, then key_unknown: key 91 gives key_s_cedilla for ş but
    // key_left_bracket for €.
    const Case cases[] = {
        {290, "x", "key_f1"},                       // fixed keys ignore the layout
        {32, "", "key_space"},
        {90, "y", "key_y"},                         // German Z key
        {59, "\xC3\xB6", "key_o_diaeresis"},        // ö on the semicolon key
        {91, "\xC5\x9F", "key_s_cedilla"},          // ş on the left bracket key
        {91, "\xE2\x82\xAC", "key_left_bracket"},   // € has no glyph: the key's own
        {65, "", "key_a"},                          // no character: fallback
        {283, "", "key_unknown"},                   // Print Screen is not in the table
        {305, "", "key_unknown"},                   // F16 neither
        {-1, "", "key_unknown"},
        {320, "", "key_kp_0"},
        {341, "", "key_left_control"},
    };
    for (const Case& c : cases) {
        // Each case replaces the whole layout, so no character carries over from the case before.
        useLayout({{c.key, c.character}});
        EXPECT_EQ(keyDisplayName(c.key), c.glyph) << c.key;
    }
}

TEST_F(PromptFixture, TablesHaveTheirFullSize)
{
    EXPECT_EQ(glfwKeyGlyphTable().size(), 106u);
    EXPECT_EQ(charKeyGlyphTable().size(), 200u);
}

TEST_F(PromptFixture, PadGlyphSetFromTheMakerAndCachedPerName)
{
    EXPECT_EQ(padGlyphSet(3), "xbox"); // not tracked
    applyGamepadScan({pad(0, "Wireless Controller"), pad(1, "PS4 Controller"), pad(2, "SONY Wireless Pad")});
    // A name without a known mark gets the xbox set, the same answer as for an id that is not
    // tracked.
    EXPECT_EQ(padGlyphSet(0), "xbox");
    EXPECT_EQ(padGlyphSet(1), "ps4");
    EXPECT_EQ(padGlyphSet(2), "ps4");
    EXPECT_EQ(padGlyphName("ps4", padInputR), "button_ps4_r");
    EXPECT_EQ(padGlyphName("xbox", 9), "");
}

TEST_F(PromptFixture, PromptGlyphsOnKeyboardAndPad)
{
    KeyBindings keys = defaultKeyBindings();
    // Key 341 is left Control, so the glyph expected below comes from the binding stored in the
    // save.
    keys[actionSuperbeam] = 341;
    currentSaveData().setKeyBindings(keys);
    EXPECT_EQ(promptGlyphNames(promptSuperbeam), (std::vector<std::string>{"key_left_control"}));
    EXPECT_EQ(promptGlyphNames(promptConfirm), (std::vector<std::string>{"key_enter"}));
    EXPECT_EQ(promptGlyphNames(promptMove).size(), 4u);
    EXPECT_EQ(promptGlyphNames(promptLeftRight).size(), 2u);
    // Numbers outside the prompts, on either side, give no glyphs and a zero size.
    EXPECT_TRUE(promptGlyphNames(15).empty());
    EXPECT_TRUE(promptGlyphNames(-1).empty());
    EXPECT_EQ(promptGlyphsSize(15), Rect::zero());

    // From here the same prompts answer for the pad. Jump follows its new binding to X, and moving
    // shows one stick where the keyboard needed four keys.
    activatePad("DualShock 4");
    PadBindings pads = defaultPadBindings();
    pads[actionJump] = padInputX;
    currentSaveData().setPadBindings(pads);
    EXPECT_EQ(promptGlyphNames(promptJump), (std::vector<std::string>{"button_ps4_x"}));
    EXPECT_EQ(promptGlyphNames(promptBack), (std::vector<std::string>{"button_ps4_b"}));
    EXPECT_EQ(promptGlyphNames(promptMove), (std::vector<std::string>{"button_shared_leftstick"}));
}

TEST_F(PromptFixture, PromptsMeasureAndDrawSideBySideAndSkipMissingGlyphs)
{
    KeyBindings keys = defaultKeyBindings();
    keys[actionLeft] = 65;  // A
    keys[actionRight] = 68; // D
    currentSaveData().setKeyBindings(keys);
    glyph("key_a", 40, 40);
    glyph("key_d", 64, 48);
    // The widths add up with a gap of 6 between the glyphs, 40 + 6 + 64 = 110, and the height is
    // that of the taller one.
    EXPECT_EQ(promptGlyphsSize(promptLeftRight), Rect(0, 0, 110, 48));

    RecordingRenderDevice device;
    setRenderDevice(&device);
    {
        // The inner scope ends the batch while the device is still set.
        SpriteBatch batch(600);
        drawPrompt(batch, promptLeftRight, {100, 50}, colourWhite);
        // Each glyph is a quad of two triangles, six vertices, so vertex 6 starts the second one
        // at 100 + 40 + 6 = 146.
        ASSERT_EQ(batch.vertexCount(), 12);
        EXPECT_FLOAT_EQ(batch.vertexAt(0)->x, 100.0f);
        EXPECT_FLOAT_EQ(batch.vertexAt(6)->x, 146.0f);

        regions.erase("key_d"); // a glyph the atlases lack draws nothing
        drawPrompt(batch, promptLeftRight, {100, 50}, colourWhite);
        // The batch still holds the first 12 vertices, and this draw adds only the six of key_a.
        EXPECT_EQ(batch.vertexCount(), 18);
    }
    // The device is local to this test, so the global pointer must not outlive it.
    setRenderDevice(nullptr);
}

TEST_F(PromptFixture, RebindingTakesTheLowestPressedBindableKey)
{
    clearKeyState();
    keyCallback(nullptr, 90, 0, 1, 0);
    keyCallback(nullptr, 32, 0, 1, 0);
    // Z went down first, yet Space is returned: the lowest key code wins, not the order of
    // pressing.
    EXPECT_EQ(firstPressedBindableKey(), 32);
    advanceInputStep();
    EXPECT_EQ(firstPressedBindableKey(), -1); // held, no longer pressed

    // Escape, Enter, Print Screen and left Super are newly pressed here, but none of them may be
    // bound.
    for (int32_t key : {256, 257, 283, 343}) keyCallback(nullptr, key, 0, 1, 0);
    EXPECT_EQ(firstPressedBindableKey(), -1);
    clearKeyState();
}

TEST_F(PromptFixture, LabelsOfActionsAndPadButtons)
{
    chooseLanguage("en");
    EXPECT_EQ(keyActionLabel(actionUp), getText(38));
    EXPECT_EQ(keyActionLabel(actionSuperbeam), getText(47));
    // An unknown action has an empty label, and so has one that the pad menu does not offer, such
    // as up.
    EXPECT_EQ(keyActionLabel("pause"), "");
    EXPECT_EQ(padActionLabel(actionUp), "");
    EXPECT_EQ(padActionLabel(actionJump), getText(42));
    EXPECT_EQ(padButtonName(padInputL), "LT");
    // An unknown button still gets a readable name here, while padGlyphName answers the same
    // number with an empty string.
    EXPECT_EQ(padButtonName(9), "Unknown");
    activatePad("Sony DualShock 4");
    // Button names follow the active pad's glyph set, so the same input changes from LT to L2.
    EXPECT_EQ(padButtonName(padInputL), "L2");
    EXPECT_EQ(padButtonName(padInputA), "Cross");
}
