// The menu stack: held directions become presses, transitions drop input and
// keep a popped menu until they end, removals inside a menu's own update wait
// for the update to return, and the transition looks of both menus.

#include <cmath>
#include <functional>
#include <memory>

#include <GLFW/glfw3.h>

#include "engine/input/Keyboard.h"
#include "game/screens/AppMenuView.h"
#include "game/screens/ListMenu.h"
#include "game/screens/MenuStack.h"
#include "tests/screens/ScreensFixture.h"

using namespace screens_test;

namespace {

// A menu that counts what reaches it and can act from inside its update.
class Probe : public Menu {
public:
    // The flag is optional and is set by the destructor, which lets a test see when the stack
    // frees a menu. It must outlive the stack, so the tests declare their flags first.
    Probe(std::string id, int32_t kind = menuPlain, bool* deleted = nullptr)
        : Menu(std::move(id)), kind_(kind), deleted_(deleted)
    {
    }
    ~Probe() override
    {
        if (deleted_) *deleted_ = true;
    }
    int32_t kind() const override { return kind_; }
    // The counts are raised before the hook runs, so they hold even if the hook removes this menu
    // from its stack.
    void    update(float, MenuInput& input) override
    {
        ++updates;
        if (input.confirm) ++confirms;
        if (onUpdate) onUpdate(*this);
        ++afterHook; // touches the menu after the hook: a freed menu shows under the sanitizer
    }

    // Runs inside update() and may change the owning stack, popping this very menu included.
    std::function<void(Probe&)> onUpdate;
    int                         updates = 0;
    int                         confirms = 0;
    int                         afterHook = 0;

private:
    int32_t kind_;
    bool*   deleted_;
};

// Steps until the running transition has ended; returns the step count.
int runOutTransition(MenuStack& stack, MenuInput input, float dt = kStep)
{
    int steps = 0;
    // The cap of 200 steps keeps a transition that never ends from hanging the test; callers then
    // notice through their own checks.
    while (stack.transition() && steps < 200) {
        stack.update(dt, input);
        ++steps;
    }
    return steps;
}

} // namespace

// One run of held input: `input` is asked for each step, counted from 0, and `presses` lists the
// expected presses in step order.
struct StickCase {
    const char*                    name;
    int                            steps;
    std::function<MenuInput(int)>  input;
    std::vector<std::string>       presses; // "step dir"
};

TEST(MenuStackInput, HeldDirectionsRepeatOnOneSharedTimer)
{
    // Steps of 1/64 s add up exactly: the repeat is due every 16 steps.
    constexpr float dt = 1.0f / 64.0f;
    // Sixteen steps of 1/64 s are a quarter of a second. In the fifth case right joins at step 20,
    // which fires right alone and restarts the timer: up, which was due at 32, waits until 36 and
    // comes together with right. Positive stick y is down and negative x is left, and a push of
    // exactly 0.5 doesn't count as held. A release forgets the hold, so the next press fires at
    // once.
    const StickCase cases[] = {
        {"up held 0.6 s from a standstill", 39, [](int) { MenuInput in; in.up = true; return in; },
         {"0 up", "16 up", "32 up"}},
        {"stick at exactly 0.5 is not held", 20, [](int) { MenuInput in; in.stick = {0.0f, -0.5f}; return in; }, {}},
        {"stick beyond 0.5 is held", 1, [](int) { MenuInput in; in.stick = {0.0f, 0.51f}; return in; }, {"0 down"}},
        {"stick left and the down key on one step", 1,
         [](int) { MenuInput in; in.stick = {-0.8f, 0.0f}; in.down = true; return in; }, {"0 down", "0 left"}},
        {"a new direction restarts the shared timer", 41,
         [](int step) { MenuInput in; in.up = true; in.stick = {step >= 20 ? 0.9f : 0.0f, 0.0f}; return in; },
         {"0 up", "16 up", "20 right", "36 up", "36 right"}},
        {"a release and a new press repeat at once", 3,
         [](int step) { MenuInput in; in.left = step != 1; return in; }, {"0 left", "2 left"}},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The repeat timer lives in the stack, so each case gets a new one and starts from a
        // standstill.
        MenuStack                stack(new Probe("m_probe"));
        std::vector<std::string> presses;
        for (int step = 0; step < c.steps; ++step) {
            MenuInput in = c.input(step);
            // Rewrites the input in place: directions go in as held, from keys or stick, and come
            // out set just on the steps that count as a press.
            stack.stickRepeat(dt, in);
            const std::string at = std::to_string(step);
            // This order, up, right, down, left, fixes how presses on one step are listed, so the
            // expected lists have to follow it, as in "0 down" before "0 left".
            if (in.up) presses.push_back(at + " up");
            if (in.right) presses.push_back(at + " right");
            if (in.down) presses.push_back(at + " down");
            if (in.left) presses.push_back(at + " left");
        }
        EXPECT_EQ(presses, c.presses);
    }
}

TEST(MenuStackTransitions, InputIsDroppedUntilTheStepAfterTheTransitionEnds)
{
    auto*     below = new Probe("m_below", menuList);
    MenuStack stack(below);
    auto*     above = new Probe("m_above", menuList);
    stack.push(above, true);

    int steps = 0;
    float seconds = 0.0f;
    while (stack.transition()) {
        // Confirm is given on every step, so a single input slipping through the transition would
        // show in the counters below.
        stack.update(kStep, pressed(true));
        seconds += kStep;
        ++steps;
        ASSERT_LT(steps, 100);
    }
    // The time is added up in whole steps, so it may run over by one step; the small extra is for
    // float rounding.
    EXPECT_NEAR(seconds, 0.5f, kStep + 1e-4f) << "a push lasts half a second";
    EXPECT_EQ(above->updates, 0) << "no update during the transition nor on the step it ended";
    EXPECT_EQ(below->updates, 0);
    // The first update with no transition at its start is the first to reach the top menu, and the
    // menu below still gets none.
    stack.update(kStep, pressed(true));
    EXPECT_EQ(above->updates, 1);
    EXPECT_EQ(above->confirms, 1);
}

TEST(MenuStackTransitions, AnimatedPopKeepsTheMenuUntilItsTransitionEnds)
{
    bool      deleted = false;
    MenuStack stack(new Probe("m_bottom"));
    stack.push(new Probe("m_top", menuPlain, &deleted), false);
    // The stack's top changes at once, while the popped menu stays alive as the outgoing one
    // because it is still to be drawn fading out.
    stack.pop(true);
    EXPECT_EQ(stack.top()->id(), "m_bottom");
    ASSERT_NE(stack.transition(), nullptr);
    EXPECT_TRUE(stack.transition()->popping);
    stack.update(kStep, MenuInput());
    EXPECT_FALSE(deleted);
    runOutTransition(stack, MenuInput());
    EXPECT_TRUE(deleted);
}

TEST(MenuStackTransitions, ANewChangeEndsTheRunningOneAndFreesItsPoppedMenu)
{
    bool      deleted = false;
    MenuStack stack(new Probe("m_bottom"));
    stack.push(new Probe("m_popped", menuPlain, &deleted), false);
    stack.pop(true);
    stack.update(kStep, MenuInput());
    // Pushing in the middle of the pop ends that transition early and frees its menu. The new one
    // starts at progress 0, from the menu that was on top by then, "m_bottom", not from the one
    // that was popped.
    stack.push(new Probe("m_next"), true);
    EXPECT_TRUE(deleted);
    ASSERT_NE(stack.transition(), nullptr);
    EXPECT_EQ(stack.transition()->outgoing->id(), "m_bottom");
    EXPECT_EQ(stack.transition()->incoming->id(), "m_next");
    EXPECT_FLOAT_EQ(stack.transition()->progress, 0.0f);
}

TEST(MenuStackRemovals, AMenuPoppingPastItselfInItsOwnUpdateLivesUntilTheUpdateReturns)
{
    // The language menu goes back to the splash without animation from inside
    // its own update, taking itself and the menus between with it.
    bool title = false, options = false, language = false;
    MenuStack stack(new Probe("m_splash"));
    stack.push(new Probe("m_mainmenu", menuList, &title), false);
    stack.push(new Probe("m_options", menuList, &options), false);
    auto* running = new Probe("m_language", menuList, &language);
    stack.push(running, false);
    // The hook pops three menus, the running one among them. The stack already shows the splash on
    // top inside the hook, but freeing has to wait: update() still touches its own members after
    // the hook returns.
    running->onUpdate = [&](Probe& self) {
        self.owner()->popTo("m_splash", false);
        EXPECT_FALSE(language) << "deleted while its update runs";
        EXPECT_FALSE(title);
        EXPECT_EQ(self.owner()->top()->id(), "m_splash");
    };
    // By the time the stack's own update returns, the removed menus are freed. Without animation
    // there is no transition to keep any of them.
    stack.update(kStep, MenuInput());
    EXPECT_TRUE(language);
    EXPECT_TRUE(title);
    EXPECT_TRUE(options);
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.transition(), nullptr);
}

TEST(MenuStackRemovals, PopToAndFind)
{
    bool      middleDeleted = false, topDeleted = false;
    MenuStack stack(new Probe("m_root"));
    auto*     found = new Probe("m_found");
    stack.push(found, false);
    stack.push(new Probe("m_middle", menuPlain, &middleDeleted), false);
    stack.push(new Probe("m_top", menuPlain, &topDeleted), false);

    // Asking for the menu already on top is a no-op even with animation requested: no menu goes
    // and no transition starts.
    stack.popTo("m_top", true);
    EXPECT_EQ(stack.size(), 4u) << "the top's own id changes nothing";
    EXPECT_EQ(stack.transition(), nullptr);

    // Just the old top is needed for the animation, so "m_middle" is freed now and "m_top" when
    // the transition has run out.
    stack.popTo("m_found", true);
    EXPECT_TRUE(middleDeleted) << "menus between go at once";
    EXPECT_FALSE(topDeleted) << "the top leaves with its transition";
    EXPECT_EQ(stack.top(), found);
    ASSERT_NE(stack.transition(), nullptr);
    EXPECT_EQ(stack.transition()->outgoing->id(), "m_top");
    EXPECT_EQ(stack.transition()->incoming, found);
    runOutTransition(stack, MenuInput());
    EXPECT_TRUE(topDeleted);

    // Makes a second menu with the same id, so that find() has to choose; it returns the one
    // nearer the bottom.
    stack.push(new Probe("m_found"), false);
    EXPECT_EQ(stack.find("m_found"), found) << "the lowest of two with one id";
    EXPECT_EQ(stack.find("m_absent"), nullptr);
}

TEST(MenuStackRemovals, ClearFreesTheMenusAndAPoppedOneInTransition)
{
    bool popped = false, bottom = false;
    auto stack = std::make_unique<MenuStack>(new Probe("m_bottom", menuPlain, &bottom));
    stack->push(new Probe("m_top", menuPlain, &popped), false);
    stack->pop(true);
    // The stack object is still alive when the flags are read, so it is clear() that freed both
    // menus and not the destructor. The popped menu is no longer counted in the stack, but its
    // transition still holds it.
    stack->clear();
    EXPECT_TRUE(popped);
    EXPECT_TRUE(bottom);
    EXPECT_EQ(stack->size(), 0u);
}

TEST(MenuBackdropQuery, ListMenusShowTheCharacterAndMenusMayChangeTheDefaults)
{
    // Sets the world and the scroll but leaves showCharacter alone. The backdrop comes in already
    // filled with the defaults, so that field keeps the value a list menu gets.
    class Shifted : public Probe {
    public:
        using Probe::Probe;
        void backgroundState(MenuBackdrop& out) const override
        {
            out.world = 2;
            out.scroll = 1.5f;
        }
    };
    const Probe   list("m_list", menuList);
    const Probe   self("m_self", menuSelfDrawn);
    const Shifted shifted("m_shifted", menuList);
    // The defaults are world 0 and scroll 0.75; whether the character shows depends on the menu's
    // kind, true for a list and false for a self-drawn menu.
    EXPECT_EQ(list.queryBackdrop().world, 0);
    EXPECT_TRUE(list.queryBackdrop().showCharacter);
    EXPECT_FLOAT_EQ(list.queryBackdrop().scroll, 0.75f);
    EXPECT_FALSE(self.queryBackdrop().showCharacter);
    EXPECT_EQ(shifted.queryBackdrop().world, 2);
    EXPECT_TRUE(shifted.queryBackdrop().showCharacter);
    EXPECT_FLOAT_EQ(shifted.queryBackdrop().scroll, 1.5f);
}

namespace {

// Half a sine wave as a smooth step: 0 gives 0, 0.5 gives 0.5 and 1 gives 1, with the slope flat
// at both ends.
float ease(float u) { return std::sin((u - 0.5f) * 3.14159265f) * 0.5f + 0.5f; }

} // namespace

// One moment of a transition and the look expected for one of its two menus; `ofOutgoing` says
// which of them is asked about.
struct LookCase {
    const char* name;
    bool        selfDrawnIncoming;
    bool        popping;
    float       progress;
    bool        ofOutgoing;
    MenuTransitionLook look;
};

TEST(MenuTransitionLooks, FollowTheCrossFadeOfBothMenus)
{
    // Progress 0.1 is halfway through the old title's slide, which ends at 0.2, so the slide is
    // the sine of 45 degrees, about 0.707.
    const float slideAt01 = std::sin(0.5f * 3.14159265f / 2.0f);
    // Each look gives alpha, panel shown, panel morph, title alpha and title slide. Between two
    // lists the old one fades by 0.2, its panel glides from 0.18 to 0.5, and the new one fades in
    // from 0.4 to 1: at 0.34 the glide is (0.34 - 0.18) / 0.32 = 0.5, and at 0.7 the fade is 0.3 /
    // 0.6 = 0.5. The old list alone shows the panel, so it isn't drawn twice. With a self-drawn
    // menu each side has its own half of the time.
    const LookCase cases[] = {
        {"old list at the start", false, false, 0.0f, true, {1.0f, true, 0.0f, 1.0f, 0.0f}},
        {"old list half faded, title sliding left", false, false, 0.1f, true,
         {ease(0.5f), true, 0.0f, ease(0.5f), -slideAt01}},
        {"old list's title slides right on a pop", false, true, 0.1f, true,
         {ease(0.5f), true, 0.0f, ease(0.5f), slideAt01}},
        {"old panel gliding, items gone", false, false, 0.34f, true, {0.0f, true, ease(0.5f), 0.0f, 0.0f}},
        {"old panel at the new frame", false, false, 0.6f, true, {0.0f, true, 1.0f, 0.0f, 0.0f}},
        {"new list hidden before 0.4", false, false, 0.3f, false, {0.0f, false, 0.0f, 0.0f, 0.0f}},
        {"new list half in, title from the right", false, false, 0.7f, false,
         {ease(0.5f), false, 0.0f, ease(0.5f), 1.0f - slideAt01}},
        {"new list's title comes from the left on a pop", false, true, 0.7f, false,
         {ease(0.5f), false, 0.0f, ease(0.5f), -(1.0f - slideAt01)}},
        {"list leaving for a self-drawn menu, first half", true, false, 0.25f, true,
         {ease(0.5f), true, 1.0f, ease(0.5f), 0.0f}},
        {"list gone in the second half", true, false, 0.75f, true, {0.0f, false, 0.0f, 0.0f, 0.0f}},
        {"self-drawn menu fading in, second half", true, false, 0.75f, false,
         {ease(0.5f), true, 1.0f, ease(0.5f), 0.0f}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        Probe          list("m_old", menuList);
        Probe          incoming("m_new", c.selfDrawnIncoming ? menuSelfDrawn : menuList);
        // The transition merely points at these two locals, with no stack involved, so any
        // progress can be set directly.
        MenuTransition t{&list, &incoming, c.popping, c.progress};
        const MenuTransitionLook got = menuTransitionCurve(c.ofOutgoing ? &list : &incoming, &t);
        EXPECT_NEAR(got.alpha, c.look.alpha, 1e-4f);
        EXPECT_EQ(got.showPanel, c.look.showPanel);
        EXPECT_NEAR(got.panelMorph, c.look.panelMorph, 1e-4f);
        EXPECT_NEAR(got.titleAlpha, c.look.titleAlpha, 1e-4f);
        EXPECT_NEAR(got.titleSlide, c.look.titleSlide, 1e-4f);
    }
}

TEST(MenuTransitionLooks, SelfDrawnMenusFadeAtTheirOwnSpeed)
{
    Probe          out("m_out", menuSelfDrawn), in("m_in", menuSelfDrawn), other("m_other", menuSelfDrawn);
    // At progress 0.25 the outgoing alpha is 1 - 0.25 times the speed, so 0.75 or 0.5, and the
    // incoming one is 0.25 times the speed. A menu that isn't part of the transition, or a null
    // transition, gives full alpha.
    MenuTransition t{&out, &in, false, 0.25f};
    EXPECT_FLOAT_EQ(menuTransitionAlpha(&out, &t, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(menuTransitionAlpha(&out, &t, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(menuTransitionAlpha(&in, &t, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(menuTransitionAlpha(&other, &t, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(menuTransitionAlpha(&in, nullptr, 2.0f), 1.0f);
    // At speed 2 this would be 1.6, so it shows that alpha is held at 1.
    t.progress = 0.8f;
    EXPECT_FLOAT_EQ(menuTransitionAlpha(&in, &t, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(menuTransitionDuration(t), 0.5f);
}

class MenuViewTest : public ScreensTest {};

TEST_F(MenuViewTest, TheViewFeedsSampledInputToItsTopMenu)
{
    class NoChoice : public ListMenuDelegate {
        void onItemChosen(MenuStack*, ListMenu*, ListMenuItem*) override {}
    } delegate;
    auto* menu = new ListMenu("m_list", "", {ListMenuItem::button("a", "A"), ListMenuItem::button("b", "B")},
                              &delegate);
    AppMenuView view("v_menus", menu);
    // Calls the keyboard callback directly, with no window, so the view finds the key held when it
    // samples input in update().
    keyCallback(nullptr, GLFW_KEY_DOWN, 0, GLFW_PRESS, 0);
    view.update(kStep);
    EXPECT_EQ(menu->selected(), 1);
    view.update(kStep);
    EXPECT_EQ(menu->selected(), 1) << "a held key repeats only after a quarter second";
}

TEST_F(MenuViewTest, ThePanelGlidesBetweenListsAndSlidesOutBeforeASelfDrawnMenu)
{
    class NoChoice : public ListMenuDelegate {
        void onItemChosen(MenuStack*, ListMenu*, ListMenuItem*) override {}
    } delegate;
    auto*     narrow = new ListMenu("m_narrow", "", {ListMenuItem::button("a", "A")}, &delegate);
    // Forty wide letters make the frame broader than the narrow menu's, so the glide has a
    // distance to cover: 320, from 670 to 990.
    auto*     wide = new ListMenu("m_wide", "", {ListMenuItem::button("w", std::string(40, 'W'))}, &delegate);
    MenuStack stack(narrow);
    ASSERT_FLOAT_EQ(narrow->frameRect().frame.right(), 670.0f);
    ASSERT_FLOAT_EQ(wide->frameRect().frame.right(), 990.0f);

    // The small allowance keeps rounding from costing one step too many. A target of 2 can't be
    // reached, so stepTo(2.0f) runs until the transition is gone.
    auto stepTo = [&](float progress) {
        // Steps of 1/64 s: progress lands exactly on multiples of 1/32.
        while (stack.transition() && stack.transition()->progress + 1e-6f < progress)
            stack.update(1.0f / 64.0f, MenuInput());
    };
    auto panels = [&] {
        forgetDrawing();
        stack.render(batch());
        return drawnRegion("menu_bg");
    };

    std::vector<DrawnQuad> panel = panels();
    ASSERT_EQ(panel.size(), 1u);
    // The panel art is 1080 wide and its right edge stands 120 beyond the frame's, so its left
    // edge is at 670 + 120 - 1080 = -290.
    EXPECT_FLOAT_EQ(panel[0].bounds.x, 670.0f + 120.0f - 1080.0f);

    stack.push(wide, true);
    stepTo(0.34375f); // the panel glides from 0.18 over 0.32 of the transition
    // Progress 0.34375 is about 0.512 of the way through the glide, which the easing turns into a
    // morph of about 0.518.
    const float morph = std::sin(((0.34375f - 0.18f) / 0.32f - 0.5f) * 3.14159265f) * 0.5f + 0.5f;
    panel = panels();
    ASSERT_EQ(panel.size(), 1u) << "the new menu draws no panel of its own yet";
    // The frame edge has moved to about 836, which puts the art's left edge near -124. The edge is
    // held at 960 at most, so the wide menu's 990 is never used in full.
    EXPECT_NEAR(panel[0].bounds.x, std::min(670.0f + 320.0f * morph, 960.0f) + 120.0f - 1080.0f, 0.01f);
    stepTo(2.0f);

    stack.push(new Probe("m_self", menuSelfDrawn), true);
    stepTo(0.25f);
    panel = panels();
    ASSERT_EQ(panel.size(), 1u);
    // At rest the art's right edge would be 960 + 120 = 1080, with the frame held to 960. Half
    // faded, it is at 540, so the left edge is at -540.
    EXPECT_NEAR(panel[0].bounds.x, 0.5f * (960.0f + 120.0f) - 1080.0f, 0.01f) << "half slid out at half faded";
    stepTo(0.5f);
    EXPECT_TRUE(panels().empty());
}

// A slow frame runs many catch-up steps on the keys of one event poll. A tap
// held across them moves the cursor once; a key still held when the keys are
// read again repeats, as its time has come.
class SlowFrameMenuTest : public GameScreensTest {};

TEST_F(SlowFrameMenuTest, ATapOnASlowFrameMovesTheCursorOnce)
{
    class NoChoice : public ListMenuDelegate {
        void onItemChosen(MenuStack*, ListMenu*, ListMenuItem*) override {}
    } delegate;
    // Four entries leave room for every expected move: the cursor goes from 0 to 3, so one move
    // too many shows as a wrong index instead of being hidden by the list's end.
    auto* menu = new ListMenu("m_list", "",
                              {ListMenuItem::button("a", "A"), ListMenuItem::button("b", "B"),
                               ListMenuItem::button("c", "C"), ListMenuItem::button("d", "D")},
                              &delegate);
    app->viewStack()->push(new AppMenuView("v_menus", menu));
    constexpr double kSlowFrame = 0.6; // seconds: 18 steps, more than a repeat's worth of view time

    keyCallback(nullptr, GLFW_KEY_DOWN, 0, GLFW_PRESS, 0);
    // The keys are sampled once for the whole frame, so its later steps can't tell whether the key
    // is still down and must not repeat it.
    app->advance(kSlowFrame);
    EXPECT_EQ(menu->selected(), 1);
    keyCallback(nullptr, GLFW_KEY_DOWN, 0, GLFW_RELEASE, 0);
    app->advance(kStep);
    EXPECT_EQ(menu->selected(), 1) << "the tap moved the cursor once";

    // After the release this counts as a new press, so it moves the cursor at once, from 1 to 2,
    // and again just once for the slow frame.
    keyCallback(nullptr, GLFW_KEY_DOWN, 0, GLFW_PRESS, 0);
    app->advance(kSlowFrame);
    EXPECT_EQ(menu->selected(), 2);
    app->advance(kStep); // read again, still held: its repeat is due
    EXPECT_EQ(menu->selected(), 3);
    // Lets go of the key and runs a step that reads it, so the hold doesn't carry over into what
    // runs next.
    keyCallback(nullptr, GLFW_KEY_DOWN, 0, GLFW_RELEASE, 0);
    app->advance(kStep);
}
