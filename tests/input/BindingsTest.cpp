// Action names, default bindings, pad-input codes and binding comparison.

#include <gtest/gtest.h>

#include "game/save/Bindings.h"

// Checks the binding tables as plain values, with no window or device: the defaults, the
// one-letter pad codes, reads of missing actions, comparison and the filter for key codes. The
// cases share no state; each builds its own tables from the defaults. What links them is the
// fallback to A: a missing pad action reads as padInputA and so does an unreadable code, so
// comparison can find two tables equal although one lacks an entry.
TEST(Bindings, Defaults)
{
    const KeyBindings keys = defaultKeyBindings();
    const std::pair<const char*, int32_t> expected[] = {
        {"up", 265},  {"left", 263},    {"down", 264}, {"right", 262}, {"jump", 32},
        {"attack", 90}, {"special", 88}, {"shoot", 67}, {"dash", 340},  {"superbeam", 341},
    };
    EXPECT_EQ(keys.size(), 10u);
    for (const auto& [action, key] : expected) EXPECT_EQ(keys.read(action), key) << action;
    // Comparing vectors fixes the order of the names as well, which the lookups by name above
    // cannot see.
    EXPECT_EQ(keyActionNames(), (std::vector<std::string>{"up", "left", "down", "right", "jump", "attack", "special",
                                                           "shoot", "dash", "superbeam"}));

    const PadBindings pad = defaultPadBindings();
    EXPECT_EQ(pad.size(), 6u);
    EXPECT_EQ(pad.read("jump"), padInputA);
    EXPECT_EQ(pad.read("attack"), padInputX);
    EXPECT_EQ(pad.read("special"), padInputY);
    EXPECT_EQ(pad.read("superbeam"), padInputB);
    EXPECT_EQ(pad.read("shoot"), padInputR);
    EXPECT_EQ(pad.read("dash"), padInputL);
    EXPECT_EQ(padActionNames(), (std::vector<std::string>{"jump", "attack", "special", "shoot", "dash", "superbeam"}));
    for (const std::string& action : keyActionNames()) EXPECT_TRUE(isKnownKeyCode(keys.read(action))) << action;
}

TEST(Bindings, PadInputCodes)
{
    // The inputs serve as indices into this array, so it must keep the order of the values 0 to 5.
    const char* codes[] = {"a", "b", "x", "y", "l", "r"};
    EXPECT_EQ(padInputList(), (std::vector<PadInput>{0, 1, 2, 3, 4, 5}));
    for (PadInput input : padInputList()) {
        EXPECT_EQ(padInputCode(input), codes[input]);
        EXPECT_EQ(padInputFromCode(codes[input]), input);
    }
    // Codes must match exactly, including case and spaces. Since a bad code converts to A, the
    // same result as "a", isPadInputCode is what tells the two apart.
    for (const char* other : {"A", "", "lt", "q", "a "}) {
        EXPECT_EQ(padInputFromCode(other), padInputA) << other;
        EXPECT_FALSE(isPadInputCode(other)) << other;
    }
    EXPECT_EQ(padInputCode(6), "");
    EXPECT_EQ(padInputCode(-1), "");
}

TEST(Bindings, MissingActionsReadAsZero)
{
    PadBindings pad = defaultPadBindings();
    pad.erase("dash");
    // read leaves the table as it is, hence the count of 0 after it.
    EXPECT_EQ(pad.read("dash"), padInputA);
    EXPECT_EQ(pad.count("dash"), 0u);
    EXPECT_EQ(pad["dash"], padInputA); // the subscript adds the entry
    EXPECT_EQ(pad.count("dash"), 1u);
}

TEST(Bindings, ComparisonCountsOnlyTheActions)
{
    KeyBindings a = defaultKeyBindings();
    KeyBindings b = defaultKeyBindings();
    b["not_an_action"] = 12;
    EXPECT_TRUE(a.equals(b));
    b[actionShoot] = 70;
    EXPECT_FALSE(a.equals(b));

    PadBindings p = defaultPadBindings();
    PadBindings q = defaultPadBindings();
    q.erase(actionJump); // reads as A, which is jump's default
    EXPECT_TRUE(p.equals(q));
    // An explicit A differs from dash's default of L, so here the tables part.
    q[actionDash] = padInputA;
    EXPECT_FALSE(p.equals(q));
}

TEST(Bindings, KnownKeyCodes)
{
    // The samples sit on the edges of the accepted ranges: 57 is known and 58 is not, 269 is and
    // 270 is not, 348 is and 349 is not.
    for (int32_t key : {32, 39, 44, 57, 59, 61, 65, 90, 93, 96, 161, 162, 256, 269, 280, 284, 290, 314, 320, 336, 340,
                        348})
        EXPECT_TRUE(isKnownKeyCode(key)) << key;
    for (int32_t key : {-1, 0, 31, 33, 58, 60, 64, 94, 160, 255, 270, 289, 315, 337, 339, 349, 9999})
        EXPECT_FALSE(isKnownKeyCode(key)) << key;
}
