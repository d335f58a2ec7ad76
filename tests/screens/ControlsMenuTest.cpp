// The controls menus: the working copy and its conflicts, apply, reset and
// cancel, the way out by back (the keyboard menu's, shown on its prompt bar;
// none in the gamepad menu, whose every row is in view), the keyboard menu's
// rows in view in every language, and the key listener's keys.

#include "engine/assets/AssetStore.h"
#include "game/input/KeyGlyphs.h"
#include "game/save/Bindings.h"
#include "game/screens/ControlsMenu.h"
#include "game/screens/KeyControlsMenu.h"
#include "game/screens/KeyListenerMenu.h"
#include "game/screens/MenuDrawing.h"
#include "game/text/Language.h"
#include "tests/screens/SettingsHarness.h"

using namespace screens_test;

namespace {

constexpr int kKeyZ = 90;
constexpr int kKeyK = 75;
constexpr int kKeyEnter = 257;
constexpr int kKeyEscape = 256;
constexpr int kKeyLeftShift = 340;

} // namespace

class ControlsMenuTest : public SettingsTest {
protected:
    std::vector<std::string> warned()
    {
        std::vector<std::string> keys;
        for (const ListMenuItem& i : topAs<ListMenu>()->items()) {
            if (i.leftIcon == kWarningIcon) keys.push_back(i.key);
        }
        return keys;
    }
};

TEST_F(ControlsMenuTest, GamepadMenuShowsTheBindingsWithoutConflicts)
{
    push(createControlsMenu());
    EXPECT_EQ(top()->id(), "m_controls");
    const std::pair<const char*, const char*> shown[] = {{"action_jump", "A"},  {"action_attack", "X"},
                                                         {"action_special", "Y"}, {"action_shoot", "RT"},
                                                         {"action_dash", "LT"},  {"action_superbeam", "B"}};
    for (const auto& [key, name] : shown) EXPECT_EQ(shownOption(key), name) << key;
    EXPECT_TRUE(warned().empty());
    EXPECT_TRUE(item("apply")->enabled);
}

TEST_F(ControlsMenuTest, SharedPadInputsAreMarkedAndBlockApply)
{
    push(createControlsMenu());
    select("action_attack");
    step(leftInput()); // X -> B
    step(leftInput()); // B -> A, jump's input
    EXPECT_EQ(warned(), (std::vector<std::string>{"action_jump", "action_attack"}));
    EXPECT_FALSE(item("apply")->enabled);
    select("action_jump");
    step(rightInput()); // A -> B, superbeam's
    step(rightInput()); // B -> X, now free
    EXPECT_TRUE(warned().empty());
    EXPECT_TRUE(item("apply")->enabled);
    choose("apply");
    EXPECT_EQ(top()->id(), "m_splash");
    EXPECT_EQ(currentSaveData().padBindings().read("jump"), padInputX);
    EXPECT_EQ(currentSaveData().padBindings().read("attack"), padInputA);
}

TEST_F(ControlsMenuTest, ResetAndCancelOnlyStoreOnApply)
{
    PadBindings custom = defaultPadBindings();
    custom["jump"] = padInputY;
    custom["special"] = padInputA;
    currentSaveData().setPadBindings(custom);
    currentSaveData().clearDirty();

    push(createControlsMenu());
    step(pressed(false, true));
    EXPECT_EQ(top()->id(), "m_controls") << "back does nothing";
    choose("reset");
    EXPECT_EQ(shownOption("action_jump"), "A");
    choose("cancel");
    EXPECT_EQ(top()->id(), "m_splash");
    EXPECT_TRUE(currentSaveData().padBindings().equals(custom));
    EXPECT_EQ(currentSaveData().dirtyLevel(), 0);

    push(createControlsMenu());
    choose("reset");
    choose("apply");
    EXPECT_TRUE(currentSaveData().padBindings().equals(defaultPadBindings()));
    EXPECT_EQ(currentSaveData().dirtyLevel(), 1);
}

TEST_F(ControlsMenuTest, KeyListenerBindsTheNextBindableKey)
{
    push(createKeyControlsMenu());
    EXPECT_EQ(top()->id(), "m_key_controls");
    EXPECT_EQ(item("action_attack")->rightIcon, "key_z");
    choose("action_attack");
    ASSERT_EQ(top()->id(), "m_key_listener");

    stepWithKeys({kKeyEnter});
    EXPECT_EQ(top()->id(), "m_key_listener") << "Enter never binds";
    stepWithKeys({kKeyK, kKeyZ});
    ASSERT_EQ(top()->id(), "m_key_controls");
    EXPECT_EQ(topAs<KeyControlsMenu>()->working().read("attack"), kKeyK) << "the lower key code wins";
    EXPECT_EQ(item("action_attack")->rightIcon, "key_k");
    EXPECT_EQ(currentSaveData().keyBindings().read("attack"), kKeyZ) << "nothing stored before apply";

    choose("action_attack");
    stepWithKeys({kKeyEscape}, pressed(false, true));
    ASSERT_EQ(top()->id(), "m_key_controls");
    EXPECT_EQ(topAs<KeyControlsMenu>()->working().read("attack"), kKeyK) << "Escape cancels";

    choose("apply");
    EXPECT_EQ(currentSaveData().keyBindings().read("attack"), kKeyK);
}

TEST_F(ControlsMenuTest, KeyShownTwiceBlocksApplyUntilReset)
{
    push(createKeyControlsMenu());
    choose("action_jump");
    stepWithKeys({kKeyLeftShift}); // dash's key
    EXPECT_EQ(warned(), (std::vector<std::string>{"action_jump", "action_dash"}));
    EXPECT_FALSE(item("apply")->enabled);
    choose("reset");
    EXPECT_TRUE(warned().empty());
    EXPECT_TRUE(item("apply")->enabled);
    EXPECT_TRUE(topAs<KeyControlsMenu>()->working().equals(defaultKeyBindings()));
}

// The keyboard menu scrolls, so apply, reset and cancel lie below its first
// rows: the back input leaves it as cancel does, and its prompt bar says so.
TEST_F(ControlsMenuTest, BackLeavesTheKeyboardMenuAsCancelDoes)
{
    push(createKeyControlsMenu());
    EXPECT_EQ(top()->backPrompt(), "Back");
    choose("action_jump");
    stepWithKeys({kKeyK});
    ASSERT_EQ(top()->id(), "m_key_controls");
    step(pressed(false, true));
    EXPECT_EQ(top()->id(), "m_splash");
    EXPECT_EQ(currentSaveData().keyBindings().read("jump"), defaultKeyBindings().read("jump"));
    EXPECT_EQ(currentSaveData().dirtyLevel(), 0);
}

// Wherever the cursor stands, its row is drawn whole below the menu's top and
// above the prompt bar, in every language's fonts.
TEST_F(ControlsMenuTest, TheKeyboardMenusCursorRowStaysInView)
{
    for (const LanguageRow& language : kLanguageTable) {
        const std::string code(language.code);
        SCOPED_TRACE(code);
        chooseLanguage(code);
        theAssetStore->selectFontsForLanguageCode(code);
        push(createKeyControlsMenu());
        auto* menu = topAs<ListMenu>();
        ASSERT_NE(menu, nullptr);
        forgetDrawing();
        drawPromptBar(batch(), 1.0f, "", promptConfirm, menu->backPrompt(), promptBack, {}, {});
        float promptTop = kPromptBarY;
        for (const DrawnQuad& q : allQuads()) promptTop = std::min(promptTop, q.bounds.y);
        const int bands = 3; // the sample data's menu_selection_ regions
        for (int i = 0; i < int(menu->items().size()); ++i) {
            if (!menu->items()[size_t(i)].selectable()) continue;
            menu->setSelected(i);
            forgetDrawing();
            stack().render(batch());
            const std::vector<DrawnQuad> band = drawnRegion("menu_selection_" + std::to_string(i % bands));
            ASSERT_EQ(band.size(), 1u) << menu->items()[size_t(i)].key;
            const float half = menu->itemSize(i).y / 2.0f;
            EXPECT_GE(band[0].centre().y - half, menu->frameRect().content.y) << menu->items()[size_t(i)].key;
            EXPECT_LE(band[0].centre().y + half, promptTop) << menu->items()[size_t(i)].key;
        }
        stack().pop(false);
    }
    chooseLanguage("en");
    theAssetStore->selectFontsForLanguageCode("en");
}
