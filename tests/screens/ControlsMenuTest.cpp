// The controls menus: the working copy and its conflicts, apply, reset and
// cancel, no way out by back, and the key listener's keys.

#include "game/input/Bindings.h"
#include "game/screens/ControlsMenu.h"
#include "game/screens/KeyControlsMenu.h"
#include "game/screens/KeyListenerMenu.h"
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
    step(pressed(false, true));
    EXPECT_EQ(top()->id(), "m_key_controls") << "back does nothing";
    choose("reset");
    EXPECT_TRUE(warned().empty());
    EXPECT_TRUE(item("apply")->enabled);
    EXPECT_TRUE(topAs<KeyControlsMenu>()->working().equals(defaultKeyBindings()));
}
