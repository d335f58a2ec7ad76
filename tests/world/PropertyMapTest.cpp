// Property maps answer a stored value only for the getter of its exact type.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "game/world/PropertyMap.h"

// Fills small maps through the typed setters and reads them back through matching and mismatching
// getters, so each result shows either the stored value or the fallback handed in. A name holds
// one value of one type, and a direction is kept as an ordinary float under its name.
TEST(PropertyMap, GettersAnswerOnlyTheirOwnType)
{
    PropertyMap m;
    m.setFloat("x", 3.0f);
    m.setInt("n", 5);
    m.setBool("b", true);
    m.setString("s", "text");

    EXPECT_EQ(m.getInt("x", 7), 7); // a float is no int
    EXPECT_FLOAT_EQ(m.getFloat("x", 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(m.getFloat("n", 1.5f), 1.5f); // nor an int a float
    EXPECT_EQ(m.getString("b", "none"), "none");
    EXPECT_TRUE(m.getBool("b", false));
    EXPECT_EQ(m.getString("s"), "text");
    EXPECT_EQ(m.getInt("missing", -1), -1);
    EXPECT_TRUE(m.hasType("n", PropertyType::Int));
    EXPECT_FALSE(m.hasType("n", PropertyType::Float));
    EXPECT_FALSE(m.hasType("missing", PropertyType::String));
}

TEST(PropertyMap, SettingANameAgainReplacesValueAndType)
{
    PropertyMap m;
    m.setInt("x", 4);
    m.setString("x", "four");
    EXPECT_EQ(m.size(), 1u);
    // The earlier 4 must not survive: the name now holds a string, so the int getter gives back
    // its fallback.
    EXPECT_EQ(m.getInt("x", 0), 0);
    EXPECT_EQ(m.getString("x"), "four");
    EXPECT_EQ(m.values().at("x").intValue, 0); // the other fields are empty
}

TEST(PropertyMap, DirectionsAreStoredInUnitsOfPi)
{
    struct Case {
        Vec2  direction;
        float stored;
    };
    for (const Case& c : {Case{{0.0f, 1.0f}, 0.5f}, {{1.0f, 0.0f}, 0.0f}, {{-1.0f, 0.0f}, 1.0f},
                          {{0.0f, -1.0f}, -0.5f}, {{1.0f, 1.0f}, 0.25f}}) {
        PropertyMap m;
        m.setDirection("dir", c.direction);
        // The stored number is the vector's angle divided by pi: (1, 1) lies at pi/4 and gives
        // 0.25, (0, -1) at -pi/2 gives -0.5.
        EXPECT_NEAR(m.getFloat("dir"), c.stored, 1e-6f);
        const Vec2 back = m.getDirection("dir");
        // Only the angle is kept, so (1, 1) comes back with length one, near (0.707, 0.707).
        const Vec2 unit = c.direction.normalized();
        EXPECT_NEAR(back.x, unit.x, 1e-5f);
        EXPECT_NEAR(back.y, unit.y, 1e-5f);
    }
    EXPECT_EQ(PropertyMap().getDirection("dir"), Vec2(1.0f, 0.0f)); // absent: along +x
}
