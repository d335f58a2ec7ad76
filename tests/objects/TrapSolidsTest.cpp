// The trap solids with the real player: dash and jump pads (when they fire,
// the push and the launch, their set-up from the level and their sprites),
// the dash portal's fit and pass, and the passes each trap solid draws in.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetStore.h"
#include "game/objects/DashPad.h"
#include "game/objects/DashPortal.h"
#include "game/objects/JumpPad.h"
#include "game/objects/PadSprite.h"
#include "game/objects/Rail.h"
#include "game/objects/SolidPressureActivated.h"
#include "game/objects/TrapServices.h"
#include "game/player/Player.h"
#include "game/world/PropertyMap.h"
#include "tests/objects/TrapFixture.h"

namespace trap_test {
namespace {

const PropertyMap kNoProperties;

// The upward normal of a slope of the rect, from its rise alone: kind 1 falls
// to the right, kind 2 rises to it.
Vec2 slopeNormal(const Rect& r, int32_t kind)
{
    // Y grows downwards, so the negative y points up. For a rect of 120 by 40 the down slope gives
    // (40, -120), which scales to about (0.316, -0.949); the other slope gives the same with x
    // negated.
    const Vec2 n = kind == kSlopeDown ? Vec2(r.h, -r.w) : Vec2(-r.h, -r.w);
    return n * (1.0f / n.length());
}

class TrapSolids : public TrapTest {
protected:
    // The player standing on the solid's surface at x.
    Player* standOn(const Solid& s, float x)
    {
        // The position is the player's centre, so this leaves the feet 4 units above the surface,
        // and player() then snaps them down onto it. No step runs, so a test can set the player's
        // velocity before the pad is tried.
        Player* p = player({x, s.surfaceYAt(x) - kPlayerHeight / 2.0f - 4.0f});
        EXPECT_TRUE(p->isStandingOn(s));
        return p;
    }
};

TEST_F(TrapSolids, ADashPadPushesOnlyAPlayerWhoStandsOnItAndIsNotRising)
{
    floor({-400, 40, 800, 40});
    auto*   pad = addSolid(new DashPad(&world, {-60, 0, 120, 40}, false, false, false));
    Player* p = standOn(*pad, 0);

    // The pad is tried with no step in between, so the value set here is the one it sees. Negative
    // y is upwards.
    p->lastVelocity.y = -5.0f; // jumped onto it, still rising
    EXPECT_FALSE(world.tryDashPad(*p, 1, true));
    EXPECT_EQ(p->forcedMoveMode, 0);

    p->lastVelocity.y = 0.0f; // landed
    // On a flat pad the push runs level: direction -1 times 240 units gives x = -240 and no y,
    // spread over 40 frames.
    ASSERT_TRUE(world.tryDashPad(*p, -1, true));
    EXPECT_EQ(p->forcedMoveMode, 2);
    EXPECT_EQ(p->forcedMoveFrames, 40);
    EXPECT_NEAR(p->forcedMoveDistance.x, -240.0f, 1e-3f);
    EXPECT_NEAR(p->forcedMoveDistance.y, 0.0f, 1e-3f);
    EXPECT_EQ(newSounds(), std::vector<std::string>{"trap/dashpad/dash"});
    // The last argument marks the start of a dash. A later call with false still pushes, even
    // though the player is already in a forced move.
    EXPECT_TRUE(world.tryDashPad(*p, 1, false));
    EXPECT_TRUE(newSounds().empty()) << "only the dash's start sounds";

    world.setState(kStateLevelIntro);
    EXPECT_FALSE(world.tryDashPad(*p, 1, true)) << "pads work in the Active state only";
    world.setState(kStateActive);
    // The pad ends at x = 60, so a player centred near 400 is well clear of it.
    p->position.x += 400.0f;
    EXPECT_FALSE(world.tryDashPad(*p, 1, true)) << "off the pad";
}

TEST_F(TrapSolids, ADashPadPushesAlongItsSlopeButNeverDownwards)
{
    struct Case {
        bool    flip;
        int32_t dir;
    };
    // Both slopes are tried in both directions, so two of the four cases lead uphill and two
    // downhill.
    for (const Case c : {Case{false, 1}, Case{false, -1}, Case{true, 1}, Case{true, -1}}) {
        SCOPED_TRACE(testing::Message() << "flip " << c.flip << " dir " << c.dir);
        const Rect r{-60, 0, 120, 40};
        auto*      pad = addSolid(new DashPad(&world, r, true, c.flip, false));
        Player*    p = standOn(*pad, 0);
        ASSERT_TRUE(world.tryDashPad(*p, c.dir, false));
        const Vec2 n = slopeNormal(r, pad->slopeKind());
        // A quarter turn of the normal gives the direction along the surface. For the down slope
        // (0.316, -0.949) becomes (0.949, 0.316), so direction 1 asks for about (227.7, 75.9) and
        // direction -1 for (-227.7, -75.9).
        Vec2       expected = Vec2(-n.y, n.x) * (240.0f * float(c.dir));
        // The downhill push loses its y and keeps its x unchanged: (227.7, 75.9) becomes (227.7,
        // 0), not a level push of the full 240.
        expected.y = std::min(expected.y, 0.0f);
        EXPECT_NEAR(p->forcedMoveDistance.x, expected.x, 1e-2f);
        EXPECT_NEAR(p->forcedMoveDistance.y, expected.y, 1e-2f);
        EXPECT_LE(p->forcedMoveDistance.y, 0.0f);
        // The solid stays in the world, so it is moved instead of removed. The player is deleted
        // with the entities, and standOn gives the world a new one in the next case.
        pad->setRect({5000, 5000, 1, 1}); // out of the way of the next case
        world.entities().clear();
    }
}

TEST_F(TrapSolids, AJumpPadLaunchesAwayFromItsSurfaceStretchedSideways)
{
    struct Case {
        bool    slope, flip;
        int32_t side;
    };
    for (const Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{true, true, -1}}) {
        SCOPED_TRACE(testing::Message() << "slope " << c.slope << " flip " << c.flip);
        const Rect r{-60, 0, 120, 40};
        auto*      pad = addSolid(new JumpPad(&world, r, c.slope, c.flip));
        Player*    p = standOn(*pad, 0);
        // 7 is no value the pad reports, so the check below proves that the call wrote side.
        int32_t    side = 7;
        ASSERT_TRUE(world.tryJumpPad(*p, side));
        const Vec2 n = c.slope ? slopeNormal(r, pad->slopeKind()) : Vec2(0.0f, -1.0f);
        // The launch is 160 units along the normal with x stretched by half. A flat pad gives (0,
        // -160); a slope of 120 by 40 gives about 75.9 sideways and 151.8 up.
        EXPECT_NEAR(p->forcedMoveDistance.x, n.x * 160.0f * 1.5f, 1e-2f);
        EXPECT_NEAR(p->forcedMoveDistance.y, n.y * 160.0f, 1e-2f);
        EXPECT_EQ(p->forcedMoveMode, 1);
        EXPECT_EQ(p->forcedMoveFrames, 30);
        EXPECT_EQ(side, c.side);
        EXPECT_EQ(newSounds(), std::vector<std::string>{"trap/jumppad/jump"});
        // The step also updates the audio. Without it the next case's jump sound would fall in the
        // same audio update and not start again.
        steps(1);
        pad->setRect({5000, 5000, 1, 1}); // out of the way of the next case
        world.entities().clear();
    }
    // With no pad underfoot the call fails but still sets side, to 0, so a caller never keeps an
    // old value.
    Player* p = player({3000, 0});
    int32_t side = 7;
    EXPECT_FALSE(world.tryJumpPad(*p, side));
    EXPECT_EQ(side, 0);
}

TEST_F(TrapSolids, PadsTakeTheirTileVariantAndTheColourOfThePlainSolidBelow)
{
    // The variant numbers expected for a dash pad and a jump pad of the same rect. 0 means that no
    // sprite fits: a slope of 120 by 80 has one as a jump pad only, and a flat pad 160 wide has
    // none. The size need not be exact, as 118 by 42 still counts as 120 by 40.
    struct Case {
        Rect    rect;
        bool    slope;
        int32_t dash, jump;
    };
    for (const Case c : {Case{{0, 0, 120, 40}, false, 1, 1}, Case{{0, 0, 120, 40}, true, 2, 2},
                         Case{{0, 0, 120, 80}, true, 0, 3}, Case{{0, 0, 118, 42}, false, 1, 1},
                         Case{{0, 0, 160, 40}, false, 0, 0}, Case{{0, 0, 120, 80}, false, 0, 0}}) {
        EXPECT_EQ(padTileVariant(c.rect, c.slope, false), c.dash) << c.rect.w << "x" << c.rect.h << " " << c.slope;
        EXPECT_EQ(padTileVariant(c.rect, c.slope, true), c.jump) << c.rect.w << "x" << c.rect.h << " " << c.slope;
    }

    // The shadow colour is read from the palette of this world index, so it is set before the pads
    // are linked.
    world.setWorldIndex(1);
    // All three solids lie at the same place under the pads, with the two to be skipped added
    // first. Taking the first would give colour 1 and taking the second -1, so only the right
    // choice gives 2.
    addSolid(new SolidBasic(&world, {0, 40, 400, 80}, true, false, false, 1, false, false, false, false, false, false,
                            "")); // one-way: skipped
    floor({0, 40, 400, 80});      // no colour: skipped
    floor({0, 40, 400, 80}, 2);
    auto* dash = addSolid(new DashPad(&world, {0, 0, 120, 40}, false, false, false));
    // This pad also lies above the coloured solid and differs from the first in its last flag,
    // which is what leaves it without a colour.
    auto* platform = addSolid(new DashPad(&world, {200, 0, 120, 40}, false, false, true));
    auto* jump = addSolid(new JumpPad(&world, {0, 0, 120, 40}, false, false));
    auto* lonely = addSolid(new JumpPad(&world, {1000, 0, 120, 40}, false, false));
    // Linking is what looks for the solid below, so it comes after all solids are in the world.
    for (Solid* s : {static_cast<Solid*>(dash), static_cast<Solid*>(platform), static_cast<Solid*>(jump),
                     static_cast<Solid*>(lonely)})
        s->link(kNoProperties);
    EXPECT_EQ(dash->colourIndex, 2);
    EXPECT_EQ(dash->paletteIndex(), 2) << "the outlines treat it as a solid of that colour";
    EXPECT_EQ(platform->colourIndex, -1);
    EXPECT_EQ(jump->shadowColour, store().worldPalette(1).colour("outline", 2));
    EXPECT_EQ(lonely->shadowColour, colourWhite);
    EXPECT_EQ(dash->tileVariant, 1);
}

TEST_F(TrapSolids, PadsShowTheirAnimatedAndActiveSpritesWhileThePlayerStandsOnThem)
{
    floor({-400, 40, 800, 40});
    auto* dash = addSolid(new DashPad(&world, {-60, 0, 120, 40}, false, false, false));
    auto* jump = addSolid(new JumpPad(&world, {200, 0, 120, 40}, false, false));
    dash->link(kNoProperties);
    jump->link(kNoProperties);
    standOn(*dash, 0);
    // The pads learn in their update that the player stands on them, so a step must run before
    // pressed is checked.
    steps(1);
    EXPECT_TRUE(dash->pressed);
    EXPECT_FALSE(jump->pressed);

    // Frames of 20 steps: the dash pad counts up, the jump pad down.
    struct Case {
        int32_t frames, dashNumber, jumpNumber;
    };
    // The dash number is frames / 20 % 4 + 1 and the jump number is 5 minus that. At 79 this gives
    // 4 and 1, and at 80 both wrap round to 1 and 4. The cases sit on either side of a change.
    for (const Case c : {Case{0, 1, 4}, Case{19, 1, 4}, Case{20, 2, 3}, Case{79, 4, 1}, Case{80, 1, 4}}) {
        // Only the counter is set and no step runs, so both pads stay as the step above left them.
        world.setFrameCount(c.frames);
        dash->render(batch(), 4);
        jump->render(batch(), 4);
        EXPECT_TRUE(drew("trap_dashpad_1x3_" + std::to_string(c.dashNumber) + "_active")) << c.frames;
        EXPECT_TRUE(drew("trap_jumppad_1x3_" + std::to_string(c.jumpNumber))) << c.frames;
        // Emptied in each round, or drew could find a region left over from the round before.
        takeVertices();
    }
    jump->render(batch(), 3);
    EXPECT_TRUE(drew("trap_jumppad_1x3_shadow"));
    takeVertices();
}

TEST_F(TrapSolids, EachTrapSolidDrawsInItsOwnPasses)
{
    // The floor's top is at 400, where the pads and the spikes end, and it has a palette index, so
    // linking finds a coloured solid below them.
    floor({-2000, 400, 4000, 40}, 0);
    std::vector<std::pair<Solid*, std::vector<int>>> cases = {
        {addSolid(new DashPad(&world, {0, 360, 120, 40}, false, false, false)), {4}},
        {addSolid(new JumpPad(&world, {200, 360, 120, 40}, false, false)), {3, 4}},
        {addSolid(new JumpPad(&world, {400, 360, 160, 40}, false, false)), {4}}, // no sprite: no shadow
        {addSolid(new DashPortal(&world, {600, 200, 40, 200})), {4, 5}},
        {addSolid(new Rail(&world, {700, 300, 200, 20}, false, false, true)), {4}},
        {addSolid(new SolidDisolvingPlatform(&world, {900, 300, 120, 20})), {4}},
        {addSolid(new SolidSpikes(&world, {1100, 360, 120, 40})), {3, 4}},
    };
    for (auto& [solid, passes] : cases) {
        solid->link(kNoProperties);
        // Passes 0 to 5 are all tried, so drawing in a pass that is not listed fails just like
        // missing a listed one.
        for (int pass = 0; pass < 6; ++pass) {
            solid->render(batch(), pass);
            // Taking the vertices also empties the batch, so each pass is judged by its own
            // output.
            const bool drawn = takeVertices() > 0;
            const bool expected = std::find(passes.begin(), passes.end(), pass) != passes.end();
            EXPECT_EQ(drawn, expected) << solidKindName(solid->typeId()) << " pass " << pass;
        }
    }
}

TEST_F(TrapSolids, ADashingEntityPassesAPortalItFitsOrIsFittedIntoByACollidingMove)
{
    // The portal spans 240..400; the entity is 36 x 72, its right side 1 unit
    // short of the portal's left side.
    struct Case {
        const char* what;
        float       feet;
        int32_t     dir;
        bool        ceiling; // a solid touching the entity's head
        bool        passes;
        float       feetAfter;
    };
    for (const Case c : {Case{"inside", 400, 1, false, true, 400},
                         Case{"head above the top: moved down by the overlap + 1", 300, 1, false, true, 313},
                         Case{"feet below the bottom: moved up", 420, 1, false, true, 399.99f},
                         Case{"a ceiling stops the move up", 420, 1, true, false, 420},
                         Case{"the portal is behind", 400, -1, false, false, 400}}) {
        SCOPED_TRACE(c.what);
        // Each case has a world of its own, so no portal or ceiling from an earlier case can take
        // part.
        GameWorld w;
        w.setStageRect({-2000, -2000, 4000, 4000});
        w.setState(kStateActive);
        // The centre is 36 above the feet. With feet at 300 the head is at 228, 12 above the
        // portal's top at 240, and a move of 12 + 1 brings the feet to 313. With feet at 420 the
        // entity must rise just past the portal's bottom at 400, to 399.99.
        auto* s = new StandIn(&w, {11, c.feet - 36.0f});
        w.entities().add(s);
        auto* portal = static_cast<DashPortal*>(w.addSolid(std::make_unique<DashPortal>(&w, Rect{30, 240, 40, 160})));
        // The ceiling's underside is exactly at the head, 348 for feet at 420, so the fitting move
        // is blocked, the feet stay where they were and the pass is refused.
        if (c.ceiling)
            w.addSolid(std::make_unique<SolidBasic>(&w, Rect{-40, c.feet - 72.0f - 10.0f, 60, 10}, false, false, false,
                                                    -1, false, false, false, false, false, false, ""));
        EXPECT_EQ(w.tryDashPortal(*s, c.dir), c.passes);
        EXPECT_NEAR(s->position.y + 36.0f, c.feetAfter, 0.02f);
        EXPECT_EQ(portal->active, c.passes);
        // A pass adds half the entity's width, the portal's width and 8 to the centre: 11 + 18 +
        // 40 + 8 = 77. A refused dash leaves x alone.
        EXPECT_NEAR(s->position.x, c.passes ? 11.0f + 18.0f + 40.0f + 8.0f : 11.0f, 1e-3f);
    }
}

TEST_F(TrapSolids, APortalStaysActiveNinetyStepsAndSendsParticlesEveryTwentieth)
{
    auto* portal = addSolid(new DashPortal(&world, {0, 0, 40, 160}));
    portal->activate();
    EXPECT_EQ(newSounds(), std::vector<std::string>{"trap/dashPortal/activate"});
    // The counts stop one step short of each limit and then cross it: 59 + 1 for the doors, then
    // 29 + 1 more, 90 in all, for the portal itself.
    steps(59);
    portal->render(batch(), 4);
    EXPECT_TRUE(drew("trap_dashportal_door_active"));
    takeVertices();
    steps(1);
    portal->render(batch(), 4);
    EXPECT_TRUE(drew("trap_dashportal_door")) << "the doors light 60 steps";
    takeVertices();
    steps(29);
    EXPECT_TRUE(portal->active);
    steps(1);
    EXPECT_FALSE(portal->active);
    // The counter keeps its last value when the portal turns off.
    EXPECT_EQ(portal->fxFrame, 90);
}

} // namespace
} // namespace trap_test
