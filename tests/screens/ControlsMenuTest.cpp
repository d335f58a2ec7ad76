// The controls menus: the working copy and its conflicts, apply, reset and
// cancel, the way out by back (shown on both menus' prompt bars: at once when
// nothing changed, else after asking to apply or discard a rebinding, which is
// never dropped unasked), both menus' rows in view in every language, and the
// key listener's keys.

#include <functional>

#include "engine/assets/AssetStore.h"
#include "game/input/KeyGlyphs.h"
#include "game/save/Bindings.h"
#include "game/screens/ControlsLeaveBox.h"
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

// Both menus name the back input on their prompt bars and leave by it: at
// once without a change; with one, a box asks, whose back returns to the menu
// with the change still there, whose third button discards it and leaves, and
// whose confirm applies it and leaves (offered only while no two actions share
// an input).
TEST_F(ControlsMenuTest, BackLeavesAtOnceOrAsksNeverDroppingARebinding)
{
    struct Menus {
        const char* id;
        std::function<Menu*()> open;
        std::function<void()> change;   // a rebinding of jump that leaves no conflict
        std::function<void()> conflict; // jump onto the attack's input
        std::function<bool()> stored;   // the stored jump is the changed one
    };
    const Menus menus[] = {
        // Every pad input is taken: a change without a conflict swaps two.
        {"m_controls", [] { return createControlsMenu(); },
         [&] {
             step(moved(false, true, false, false)); // jump: A to B
             select("action_superbeam");
             step(moved(false, false, false, true)); // super beam: B to A
         },
         [&] { step(moved(false, true, false, false)); },
         [] { return currentSaveData().padBindings().read("jump") != defaultPadBindings().read("jump"); }},
        {"m_key_controls", [] { return createKeyControlsMenu(); },
         [&] { choose("action_jump"); stepWithKeys({kKeyK}); },
         [&] { choose("action_jump"); stepWithKeys({kKeyZ}); },
         [] { return currentSaveData().keyBindings().read("jump") == kKeyK; }},
    };
    enum class Answer { None, Back, Discard, Apply };
    for (const Menus& m : menus) {
        for (const Answer answer : {Answer::None, Answer::Back, Answer::Discard, Answer::Apply}) {
            SCOPED_TRACE(std::string(m.id) + " answer " + std::to_string(int(answer)));
            currentSaveData().setPadBindings(defaultPadBindings());
            currentSaveData().setKeyBindings(defaultKeyBindings());
            currentSaveData().clearDirty();
            push(m.open());
            EXPECT_EQ(top()->backPrompt(), "Back");
            if (answer == Answer::None) {
                step(pressed(false, true));
                EXPECT_EQ(top()->id(), "m_splash") << "nothing changed: back leaves at once";
                continue;
            }
            m.change();
            ASSERT_EQ(top()->id(), m.id);
            step(pressed(false, true));
            ASSERT_EQ(top()->id(), ControlsLeaveBox::kId) << "a change is not dropped unasked";
            if (answer == Answer::Back) {
                step(pressed(false, true));
                EXPECT_EQ(top()->id(), m.id) << "back returns to the menu";
                choose("apply");
                EXPECT_TRUE(m.stored()) << "the change was still there";
            } else {
                step(pressed(answer == Answer::Apply, false, answer == Answer::Discard));
                EXPECT_EQ(top()->id(), "m_splash");
                EXPECT_EQ(m.stored(), answer == Answer::Apply);
                EXPECT_EQ(currentSaveData().dirtyLevel(), answer == Answer::Apply ? 1 : 0);
            }
        }
        // A conflict cannot be applied: the box offers back and discard only.
        push(m.open());
        m.conflict();
        step(pressed(false, true));
        ASSERT_EQ(top()->id(), ControlsLeaveBox::kId);
        step(pressed(true, false));
        EXPECT_EQ(top()->id(), ControlsLeaveBox::kId) << "no apply while two actions share an input";
        step(pressed(false, false, true));
        EXPECT_EQ(top()->id(), "m_splash");
    }
}

// Wherever the cursor stands in either menu, its row is drawn whole below the
// menu's top and above the prompt bar, in every language's fonts.
TEST_F(ControlsMenuTest, TheCursorRowStaysInViewAboveThePromptBar)
{
    for (const LanguageRow& language : kLanguageTable) {
        for (const bool keyboard : {true, false}) {
            const std::string code(language.code);
            SCOPED_TRACE(code + (keyboard ? " keyboard" : " gamepad"));
            chooseLanguage(code);
            theAssetStore->selectFontsForLanguageCode(code);
            push(keyboard ? static_cast<Menu*>(createKeyControlsMenu()) : createControlsMenu());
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
    }
    chooseLanguage("en");
    theAssetStore->selectFontsForLanguageCode("en");
}
