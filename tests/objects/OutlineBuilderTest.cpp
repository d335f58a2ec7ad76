// The outline and icing brushes built at the level start: the pieces of a lone
// solid in their order and names, edges shared within a group (dash pads by
// their colour), slopes, caps and runs, the right cap's look one column on,
// one-way platforms, and hand-placed automatic brushes removed.

#include "game/objects/OutlineBuilder.h"
#include "tests/levels/LevelFixture.h"
#include "tests/objects/SceneFixture.h"

using namespace scene_test;

namespace {

// One generated brush as the tests read it.
struct Piece {
    std::string name;
    std::string sprite;
    Vec2        at;
    int32_t     flips;

    bool operator==(const Piece& o) const
    {
        return name == o.name && sprite == o.sprite && at == o.at && flips == o.flips;
    }
};

std::ostream& operator<<(std::ostream& out, const Piece& p)
{
    return out << p.name << " " << p.sprite << " (" << p.at.x << ", " << p.at.y << ") flips " << p.flips;
}

constexpr int32_t H = 1, V = 2; // flip flags

// A dash pad stand-in: solid kind 4, reporting its colour as its palette index.
class PadSolid : public Solid {
public:
    PadSolid(GameWorld* world, Rect r, int32_t colour) : Solid(world, r), colour(colour) {}
    SolidKind typeId() const override { return kSolidDashpad; }
    int32_t   slopeKind() const override { return kSlopeFlat; }
    bool      isOneWay() const override { return false; }
    int32_t   paletteIndex() const override { return colour; }
    int32_t   colour;
};

} // namespace

class OutlineBuilderTest : public SceneTest {
protected:
    SolidBasic* outlined(Rect r, int32_t palette, bool left = true, bool right = true, bool bottom = true)
    {
        SolidBasic* s = basic(r, palette);
        s->outlineLeft = left;
        s->outlineRight = right;
        s->outlineBottom = bottom;
        return s;
    }
    SolidBasic* iced(Rect r, int32_t palette, bool leftCap, bool rightCap, bool slope = false, bool flip = false)
    {
        SolidBasic* s = basic(r, palette, false, slope, flip);
        s->icing = true;
        s->icingLeftCap = leftCap;
        s->icingRightCap = rightCap;
        s->icingName = "icing_snow";
        return s;
    }
    std::vector<Piece> build()
    {
        OutlineBuilder builder(*world);
        removeAutoBrushes(builder);
        builder.build();
        std::vector<Piece> pieces;
        for (const auto& b : world->brushes())
            if (isAutoBrushLayer(b->layer)) pieces.push_back({b->name, b->brushId, b->position, b->flipFlags});
        return pieces;
    }
    static std::vector<std::string> sprites(const std::vector<Piece>& pieces)
    {
        std::vector<std::string> out;
        for (const Piece& p : pieces) out.push_back(p.sprite);
        return out;
    }
};

TEST_F(OutlineBuilderTest, ALoneSolidIsOutlinedInOrderEdgesThenBottomThenCorners)
{
    world->setWorldIndex(1);
    outlined({200.0f, 400.0f, 120.0f, 80.0f}, 2);
    const std::vector<Piece> expected = {
        {"auto000", "auto_outline_left_1", {180, 400}, 0},
        {"auto001", "auto_outline_left_1", {300, 400}, H},
        {"auto002", "auto_outline_left_1", {180, 440}, 0},
        {"auto003", "auto_outline_left_1", {300, 440}, H},
        {"auto004", "auto_outline_bottom_1", {200, 460}, 0},
        {"auto005", "auto_outline_bottom_1", {240, 460}, 0},
        {"auto006", "auto_outline_bottom_1", {280, 460}, 0},
        {"auto007", "auto_outline_corner", {180, 460}, V},
        {"auto008", "auto_outline_corner", {300, 460}, H | V},
    };
    EXPECT_EQ(build(), expected);
    const Colour outline = store()->worldPalette(1).colour("outline", 2);
    for (const auto& b : world->brushes()) {
        EXPECT_EQ(b->tint, outline) << b->name;
        EXPECT_EQ(b->layer, "auto_outline");
    }
}

TEST_F(OutlineBuilderTest, NeighboursOfOneGroupShareTheirEdgeOthersDoNot)
{
    // Same palette side by side: only the outer edges.
    outlined({0.0f, 0.0f, 80.0f, 40.0f}, 2, true, true, false);
    outlined({80.0f, 0.0f, 80.0f, 40.0f}, 2, true, true, false);
    std::vector<Piece> pieces = build();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].at, Vec2(-20.0f, 0.0f));
    EXPECT_EQ(pieces[1].at, Vec2(140.0f, 0.0f));

    // Different palettes: both sides of the seam.
    static_cast<SolidBasic*>(world->solids()[1].get())->palette = 3;
    EXPECT_EQ(build().size(), 4u);

    // A dash pad of the same colour joins the group; of another colour it does not.
    SetUp();
    outlined({0.0f, 0.0f, 80.0f, 40.0f}, 2, false, true, false);
    auto* pad = static_cast<PadSolid*>(world->addSolid(std::make_unique<PadSolid>(world.get(), Rect(80, 0, 80, 40), 2)));
    EXPECT_TRUE(build().empty());
    pad->colour = 3;
    EXPECT_EQ(build().size(), 1u);
}

TEST_F(OutlineBuilderTest, InnerCornersWhereTheGroupTurns)
{
    // An L of one group: a column on the left over a wide floor.
    outlined({0.0f, 0.0f, 40.0f, 40.0f}, 1, false, true, false);
    outlined({0.0f, 40.0f, 160.0f, 40.0f}, 1, false, false, false);
    const std::vector<Piece> pieces = build();
    const std::vector<Piece> expected = {
        {"auto000", "auto_outline_left_1", {20, 0}, H},
        // Tile (0, 0) has the group right-below but not right: the turn at its bottom-right.
        {"auto001", "auto_outline_corner_inner", {20, 20}, V},
    };
    EXPECT_EQ(pieces, expected);
}

TEST_F(OutlineBuilderTest, PaletteMinusOneHasNoOutlineButItsIcing)
{
    SolidBasic* s = iced({0.0f, 0.0f, 80.0f, 40.0f}, -1, false, false);
    s->outlineLeft = s->outlineRight = s->outlineBottom = true;
    EXPECT_EQ(sprites(build()), (std::vector<std::string>{"icing_snow_1", "icing_snow_1"}));
    for (const auto& b : world->brushes()) {
        EXPECT_EQ(b->layer, "auto_icing");
        EXPECT_EQ(b->tint, colourWhite);
    }
}

TEST_F(OutlineBuilderTest, SlopesTakeOneAnglePieceEveryTwoOrFourColumnsAndNoOutline)
{
    struct Case {
        const char*       what;
        Rect              rect;
        bool              rises;
        std::vector<Piece> expected;
    };
    const Case cases[] = {
        {"2:1 falling", {0, 0, 160, 80}, false,
         {{"auto000", "icing_snow_2_angle", {0, -20}, H}, {"auto001", "icing_snow_2_angle", {80, 20}, H}}},
        {"2:1 rising", {0, 0, 160, 80}, true,
         {{"auto000", "icing_snow_2_angle", {0, 20}, 0}, {"auto001", "icing_snow_2_angle", {80, -20}, 0}}},
        {"3:1 still steps by two", {0, 0, 240, 80}, false,
         {{"auto000", "icing_snow_2_angle", {0, -20}, H},
          {"auto001", "icing_snow_2_angle", {80, 20}, H},
          {"auto002", "icing_snow_2_angle", {160, 60}, H}}},
        {"4:1 steps by four", {0, 0, 320, 80}, true,
         {{"auto000", "icing_snow_4_angle", {0, 20}, 0}, {"auto001", "icing_snow_4_angle", {160, -20}, 0}}},
        {"3.5:1 rounds half away from zero to 4", {0, 0, 280, 80}, false,
         {{"auto000", "icing_snow_4_angle", {0, -20}, H}, {"auto001", "icing_snow_4_angle", {160, 20}, H}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SolidBasic* s = iced(c.rect, 2, true, true, true, c.rises);
        s->outlineLeft = s->outlineRight = s->outlineBottom = true;
        EXPECT_EQ(build(), c.expected);
    }
}

TEST_F(OutlineBuilderTest, FlatIcingRunsWithTheirCaps)
{
    // Alone: five pieces, the left cap right after the first, the right cap last.
    iced({100.0f, 300.0f, 200.0f, 40.0f}, 1, true, true);
    const std::vector<Piece> expected = {
        {"auto000", "icing_snow_1", {100, 280}, 0}, {"auto001", "icing_snow_end", {80, 280}, H},
        {"auto002", "icing_snow_1", {140, 280}, 0}, {"auto003", "icing_snow_1", {180, 280}, 0},
        {"auto004", "icing_snow_1", {220, 280}, 0}, {"auto005", "icing_snow_1", {260, 280}, 0},
        {"auto006", "icing_snow_end", {300, 280}, 0},
    };
    EXPECT_EQ(build(), expected);

    // A block of the group on the middle column splits the top into two runs
    // (the block's own inner corners follow them on the outline layer).
    basic({180.0f, 260.0f, 40.0f, 40.0f}, 1);
    const std::vector<std::string> split = {"icing_snow_1", "icing_snow_end", "icing_snow_1", "icing_snow_end",
                                            "icing_snow_1", "icing_snow_end", "icing_snow_1", "icing_snow_end",
                                            "auto_outline_corner_inner", "auto_outline_corner_inner"};
    const std::vector<Piece> pieces = build();
    EXPECT_EQ(sprites(pieces), split);
    ASSERT_EQ(pieces.size(), 10u);
    EXPECT_EQ(pieces[3].at, Vec2(180.0f, 280.0f)) << "the right cap at the covered column";
    EXPECT_EQ(pieces[5].at, Vec2(200.0f, 280.0f)) << "the next run's left cap";
    EXPECT_EQ(pieces[5].flips, H);
}

TEST_F(OutlineBuilderTest, CapsGiveWayToLevelNeighboursButTheRightOneLooksAColumnFurther)
{
    struct Case {
        const char* what;
        Rect        neighbour;
        bool        sloped;
        size_t      caps;
    };
    // The iced solid spans 0..120 with its top at 0.
    const Case cases[] = {
        {"nothing beside", {1000, 0, 40, 40}, false, 2},
        {"a level neighbour on the left", {-80, 0, 80, 40}, false, 1},
        {"a level neighbour 80 wide on the right", {120, 0, 80, 40}, false, 1},
        {"a level neighbour one tile wide on the right", {120, 0, 40, 40}, false, 2},
        {"a lower neighbour on the left", {-80, 40, 80, 40}, false, 2},
        {"a slope rising from the row above on the left", {-80, -40, 80, 80}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        iced({0.0f, 0.0f, 120.0f, 40.0f}, 1, true, true);
        basic(c.neighbour, 5, false, c.sloped, true);
        size_t caps = 0;
        for (const Piece& p : build()) caps += p.sprite == "icing_snow_end";
        EXPECT_EQ(caps, c.caps);
    }
}

TEST_F(OutlineBuilderTest, OneWayPlatformsNeverTakePart)
{
    SolidBasic* platform = iced({0.0f, 0.0f, 80.0f, 20.0f}, 1, true, true);
    platform->oneWay = true;
    platform->outlineLeft = platform->outlineRight = platform->outlineBottom = true;
    EXPECT_TRUE(build().empty());

    // Nor do they close an edge as a neighbour of the same palette.
    outlined({80.0f, 0.0f, 80.0f, 40.0f}, 1, true, false, false);
    EXPECT_EQ(build().size(), 1u);
}

TEST_F(OutlineBuilderTest, NamesCountOnPastNineHundredNinetyNine)
{
    OutlineBuilder builder(*world);
    EXPECT_EQ(builder.nextName(), "auto000");
    builder.count = 999;
    EXPECT_EQ(builder.nextName(), "auto999");
    EXPECT_EQ(builder.nextName(), "auto1000");
}

TEST_F(OutlineBuilderTest, TheLevelStartReplacesHandPlacedAutomaticBrushes)
{
    level_test::LevelBuilder level = level_test::lastStage("basic");
    PropertyMap& floor = level.data.solids.back();
    floor.setInt("palette", 1);
    floor.setBool("outlineBottom", true);
    for (const char* layer : {"auto_outline", "fg0", "auto_icing", "bg1"}) {
        PropertyMap brush;
        brush.setString("name", std::string("hand_") + layer);
        brush.setString("brushLayer", layer);
        brush.setString("brushID", "tile");
        level.data.brushes.push_back(brush);
    }
    GameWorld started(level.data, RunState(), true, nullptr);
    std::vector<std::string> names;
    for (const auto& b : started.brushes()) names.push_back(b->name);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "hand_fg0");
    EXPECT_EQ(names[1], "hand_bg1");
    EXPECT_EQ(names[2], "auto000");
    for (size_t i = 2; i < names.size(); ++i) EXPECT_EQ(started.brushes()[i]->brushId, "auto_outline_bottom_1");
}

// A solid millions of units wide once made a brush per 40-unit column of its
// edges at the level start (200,008 brushes and seconds for 4,000,000). The
// world cuts solids to kMaxSolidSize when it takes the level, saying so; a zone
// keeps its size.
TEST_F(OutlineBuilderTest, AVeryWideSolidIsCutToSizeWhenTheLevelIsRead)
{
    level_test::LevelBuilder level = level_test::lastStage("basic");
    PropertyMap& floor = level.data.solids.back();
    floor.setInt("w", 4000000);
    floor.setInt("palette", 1);
    floor.setBool("outlineBottom", true);
    floor.setBool("icing", true);
    floor.setString("icingName", "icing_snow");
    level.solid("zone", "deep", {0, 2000, 4000000, 40});
    testing::internal::CaptureStderr();
    GameWorld   started(level.data, RunState(), true, nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Level test: solid \"floor\" of 4000000 x 80 is larger than " + std::to_string(kMaxSolidSize) +
                       " on a side, cut to " + std::to_string(kMaxSolidSize) + " x 80"),
              std::string::npos)
        << log;
    EXPECT_EQ(findSolid(started, "floor")->rect().w, float(kMaxSolidSize));
    EXPECT_EQ(findSolid(started, "deep")->rect().w, 4000000.0f);
    // A bottom piece and an icing piece per column, and the ends.
    EXPECT_LE(started.brushes().size(), size_t(2 * kMaxSolidSize / int32_t(kOutlineTile) + 8));
}
