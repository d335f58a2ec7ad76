// What the HUD draws, with the sample data's layouts, art, palette and fonts:
// every triangle the batch hands the device is named by the region its
// texture coordinates fall in (text has none). In every language the combo
// column, the hit counter and the labels entities draw over the world keep
// clear of the tutorial box, and the stage-clear title stays on its plate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/assets/HudLayout.h"
#include "engine/core/MathUtil.h"
#include "engine/text/Font.h"
#include "game/level/GameWorld.h"
#include "game/level/Hud.h"
#include "game/level/RunState.h"
#include "game/player/PlayerBullet.h"
#include "game/player/StyleBonusDefs.h"
#include "game/save/SaveData.h"
#include "game/text/Language.h"
#include "game/text/TextLookup.h"
#include "game/world/Entity.h"
#include "tests/support/SampleStore.h"

namespace {

// A triangle as the device received it. The colour is that of the first vertex alone, so a
// gradient across the triangle goes unseen here; p and uv keep the vertex order, so p[k] and uv[k]
// belong together.
struct Tri {
    std::string region; // empty for text
    Colour      colour;
    Vec2        p[3];
    Vec2        uv[3];

    // Axis-aligned bounds. For turned art they are larger than the shape itself, so the tests that
    // need the true extent of a turned quad work from p instead.
    Rect box() const { return Rect::fromPoints(Vec2(std::min({p[0].x, p[1].x, p[2].x}), std::min({p[0].y, p[1].y, p[2].y})),
                                               Vec2(std::max({p[0].x, p[1].x, p[2].x}), std::max({p[0].y, p[1].y, p[2].y}))); }
};

// Stands in for an enemy and counts how often the HUD's overlay pass reaches it. The off-screen
// answer is fixed by the constructor, so it does not depend on the camera or on where the entity
// stands.
class Watcher : public Entity {
public:
    Watcher(GameWorld* world, Vec2 p, bool away) : Entity(world, p, 20, 20), away_(away) {}
    EntityKind typeId() const override { return kKindGrunt; }
    int32_t    renderLayers() const override { return 0; }
    bool       isOffscreen() const override { return away_; }
    void       drawHudOverlay(SpriteBatch&) override { ++overlays; }

    int overlays = 0;

private:
    bool away_;
};

// A tutorial sign over the world: its label and arrow in the HUD's overlay pass.
class Sign : public Entity {
public:
    Sign(GameWorld* world, Vec2 p, std::string text) : Entity(world, p, 40, 40), text_(std::move(text)) {}
    EntityKind typeId() const override { return kKindTutorialCue; }
    int32_t    renderLayers() const override { return 0; }
    void       drawHudOverlay(SpriteBatch& batch) override { drawTutorialArrow(batch, text_, 1.0f, 1.0f); }

private:
    std::string text_;
};

// Rounds rather than truncates: a channel such as 64/255 may come back from the float a hair under
// 64, and the exact alpha comparisons in the tests would then miss it. Expects 0 to 1; beyond that
// the byte wraps.
uint8_t byteOf(float f) { return uint8_t(std::lround(f * 255.0f)); }

// Whether a drawn text's quad (turned, perhaps) meets a rectangle: no axis of
// either separates them.
bool meets(const DrawnText& text, const Rect& r)
{
    // The corners go round the rectangle in order, because the loop below takes each neighbouring
    // pair, and the last with the first, as an edge. The text's corners must be in such an order
    // too.
    const Vec2 box[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
    // Tries only the edge normals of its first argument, which is why the result below asks it
    // both ways round.
    auto       separated = [&](const Vec2* a, const Vec2* b) {
        for (int i = 0; i < 4; ++i) {
            const Vec2 edge = a[(i + 1) % 4] - a[i];
            // The normal is left unscaled: both shapes are projected on the same axis and only
            // compared, so its length does not matter. An edge of no length projects everything to
            // 0 and never separates.
            const Vec2 axis(-edge.y, edge.x);
            float      minA = 1e9f, maxA = -1e9f, minB = 1e9f, maxB = -1e9f;
            for (int k = 0; k < 4; ++k) {
                const float pa = a[k].x * axis.x + a[k].y * axis.y, pb = b[k].x * axis.x + b[k].y * axis.y;
                minA = std::min(minA, pa), maxA = std::max(maxA, pa), minB = std::min(minB, pb), maxB = std::max(maxB, pb);
            }
            // Strict comparisons, so shapes that merely touch count as meeting.
            if (maxA < minB || maxB < minA) return true;
        }
        return false;
    };
    // Both calls are needed. A label turned by 45 degrees near a corner of the rectangle can
    // overlap it on both the x and y axes, and only the label's own normals then show the gap.
    return !separated(text.corners, box) && !separated(box, text.corners);
}

class HudDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.selectFontsForLanguageCode("en");
        // Copies name and rectangle once per test, leaving out entries without a region. The order
        // of this list matters where regions overlap, as regionAt() returns the first match.
        for (const auto& [name, entry] : store.regions())
            if (entry.region) regions.push_back({name, *entry.region});
    }
    // Empties the list while the world is still whole: the entities were built with a pointer to
    // it, and the fixture's members are destroyed only after this.
    void TearDown() override { world.entities().clear(); }

    // Everything drawn by f, triangle by triangle.
    template <class F>
    std::vector<Tri> drawn(F f)
    {
        // Draws recorded by an earlier call would otherwise be counted again; several tests draw
        // more than once and compare the results.
        sample.device.clear();
        f(sample.batch());
        // The batch holds back its last run of vertices until it is flushed, so without this the
        // end of the drawing would be missing from the device's list.
        sample.batch().flushPending();
        std::vector<Tri> out;
        for (const auto& draw : sample.device.draws) {
            if (draw.call.kind != PrimitiveKind::Triangles) continue;
            // Takes vertices in threes with no index list; one or two left over at the end are
            // ignored.
            for (size_t i = 0; i + 2 < draw.vertices.size(); i += 3) {
                Tri t;
                Vec2 c;
                for (int k = 0; k < 3; ++k) {
                    const BatchVertex& v = draw.vertices[i + size_t(k)];
                    t.p[k] = Vec2(v.x, v.y);
                    t.uv[k] = Vec2(v.u, v.v);
                    // The centroid is used for the lookup because the vertices lie on the region's
                    // borders, which a neighbour in the atlas may share. A point inside the
                    // triangle also works for partly filled art.
                    c += t.uv[k] / 3.0f;
                }
                const BatchVertex& v = draw.vertices[i];
                t.colour = Colour(byteOf(v.r), byteOf(v.g), byteOf(v.b), byteOf(v.a));
                t.region = regionAt(draw.call.textureUnits[0], c);
                out.push_back(t);
            }
        }
        return out;
    }
    std::vector<Tri> frame()
    {
        return drawn([&](SpriteBatch& b) { hud.draw(b); });
    }
    // Returns the first region on this texture that holds the point, borders included. "solidfill"
    // is passed over, so plain filled shapes come out with an empty name, just as text does.
    std::string regionAt(int32_t texture, Vec2 uv) const
    {
        for (const auto& [name, r] : regions)
            if (r.textureId == texture && uv.x >= r.uLeft && uv.x <= r.uRight && uv.y >= r.vTop && uv.y <= r.vBottom &&
                name != "solidfill")
                return name;
        return {};
    }
    // Keeps the drawing order, which lets a test tell two uses of the same art apart by position.
    static std::vector<Tri> of(const std::vector<Tri>& tris, const std::string& region)
    {
        std::vector<Tri> out;
        std::copy_if(tris.begin(), tris.end(), std::back_inserter(out), [&](const Tri& t) { return t.region == region; });
        return out;
    }
    // Counts two triangles as one quad and drops an odd one. Suits whole sprites; fans and cut
    // shapes are counted or measured as triangles instead.
    static int quads(const std::vector<Tri>& tris, const std::string& region) { return int(of(tris, region).size()) / 2; }
    // Picks text by its exact alpha, so text that is fading needs the alpha of that moment. Plain
    // fills with the same alpha are counted as well, since they have no region name either.
    static int glyphs(const std::vector<Tri>& tris, uint8_t alpha)
    {
        return int(std::count_if(tris.begin(), tris.end(),
                                 [&](const Tri& t) { return t.region.empty() && t.colour.a == alpha; })) / 2;
    }
    Colour colour(const char* name) { return store.palette().colour(name); }
    static bool sameRgb(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

    // Declaration order is construction order: store refers into sample and hud into world, so
    // each must follow its owner. The world is also destroyed before the store.
    testing_support::SampleStore                       sample;
    AssetStore&                                        store = sample.store();
    std::vector<std::pair<std::string, TextureRegion>> regions;
    GameWorld                                          world;
    Hud&                                               hud = world.hud();
};

} // namespace

TEST_F(HudDrawTest, HeartsFillByHitPointsAndTheLastOnePulses)
{
    // Two hit points to a heart, so four hearts. With 5 points two are full, the third is half and
    // pulses; with 6 the third is full and still the last one filled; with 0 none pulses.
    hud.state.maxHitPoints = 8;
    hud.time = 1.0f / 2.4f; // the pulse at its top
    struct Case {
        int hp, full, half, pulsing; // pulsing: index of the heart, -1 none
    };
    for (const Case& c : {Case{5, 2, 1, 2}, Case{6, 3, 0, 2}, Case{0, 0, 0, -1}, Case{8, 4, 0, 3}}) {
        hud.state.hitPoints = c.hp;
        const std::vector<Tri> tris = frame();
        EXPECT_EQ(quads(tris, "hud_heart_full"), c.full) << c.hp;
        EXPECT_EQ(quads(tris, "hud_heart_half"), c.half) << c.hp;
        std::vector<Tri> outlines = of(tris, "hud_heart_outline");
        // Every heart has its outline, filled or not: four quads of two triangles, even at 0 hit
        // points.
        ASSERT_EQ(outlines.size(), 8u) << c.hp;
        // Sorting by left edge brings the two triangles of each heart together, since both span
        // the full width of their quad. Pair i, at 2i and 2i + 1, is then heart i from the left.
        std::sort(outlines.begin(), outlines.end(), [](const Tri& a, const Tri& b) { return a.box().x < b.box().x; });
        for (int i = 0; i < 4; ++i) {
            const float w = std::max(outlines[size_t(2 * i)].box().w, outlines[size_t(2 * i + 1)].box().w);
            // The pulse's top widens the heart by 12 %, from 48 to 53.76; the others must stay at
            // 48.
            EXPECT_NEAR(w, i == c.pulsing ? 48.0f * 1.12f : 48.0f, 0.05f) << c.hp << " heart " << i;
        }
    }
}

TEST_F(HudDrawTest, ShotsInTheHeatColourThenEmptyAndTheOverheatLayer)
{
    hud.state.bulletSlots = 16;
    hud.state.bullets = 10;
    hud.state.heat = 0.5f;
    std::vector<Tri> tris = of(frame(), "hud_bullet");
    const Colour heat = playerBulletHudColour(0.5f);
    // Compares the whole colour, alpha included, and halves the triangle count to get shots. Of
    // the 16 slots, 10 are loaded and 6 empty.
    auto count = [&](Colour c) {
        return std::count_if(tris.begin(), tris.end(), [&](const Tri& t) { return t.colour == c; }) / 2;
    };
    EXPECT_EQ(count(heat), 10);
    EXPECT_EQ(count(colour("hud_bullet_empty")), 6);

    // Overheated, at the blink's top: the extra layer at 10 % of the overheat
    // left and more has twice the strength it has at 5 %.
    hud.state.overheated = true;
    hud.time = 1.0f / 3.0f;
    std::vector<int> alphas;
    // The strength follows the overheat left divided by 0.1, at most 1: 0.1 gives the full 128,
    // and 0.05 gives half of it, 64.
    for (float left : {0.1f, 0.05f}) {
        hud.state.overheatLeft = left;
        tris = of(frame(), "hud_bullet");
        const Colour hot = colour("hud_bullet_overheat");
        // Matched without alpha, because the alpha is what is being measured here.
        const auto   layer = std::find_if(tris.begin(), tris.end(), [&](const Tri& t) { return sameRgb(t.colour, hot); });
        ASSERT_NE(layer, tris.end());
        alphas.push_back(layer->colour.a);
        // The layer lies over all 16 slots, not just the 10 that hold shots.
        EXPECT_EQ(std::count_if(tris.begin(), tris.end(), [&](const Tri& t) { return sameRgb(t.colour, hot); }) / 2, 16);
    }
    EXPECT_EQ(alphas[0], 128);
    EXPECT_EQ(alphas[1], 64);
}

TEST_F(HudDrawTest, SuperRingFillsEasedAndTheFullRingHasRaysAndAFadingMask)
{
    const Rect ring = store.hudLayout("player").elementRect("super_fill");
    // Layout rectangles are relative to the player panel, so its origin is added to get the point
    // the drawn vertices turn about.
    const Vec2 centre = kHudPlayerOrigin + ring.centre();
    hud.state.superMeter = 180;
    std::vector<Tri> tris = of(frame(), "hud_super_ring_fill");
    ASSERT_EQ(tris.size(), 12u);
    float lo = 1.0f, hi = 0.0f;
    for (const Tri& t : tris)
        for (Vec2 p : t.p) {
            // The vertices at the centre have no meaningful angle and would spoil the smallest and
            // largest turn.
            if ((p - centre).length() < 1.0f) continue;
            // Turns counted clockwise from the top, with y running down the screen: a point to the
            // right gives 0.25. One to the left gives -0.25, which the next line brings to 0.75.
            float turn = std::atan2(p.x - centre.x, -(p.y - centre.y)) / kTwoPi;
            if (turn < 0.0f) turn += 1.0f;
            lo = std::min(lo, turn);
            hi = std::max(hi, turn);
        }
    EXPECT_NEAR(lo, 0.4f, 1e-3f);
    // The fill starts at 0.4 of a turn and sweeps 0.55 when complete. Half a meter, 180 of 360, is
    // eased to 0.5625, so the sweep ends at 0.4 + 0.309.
    EXPECT_NEAR(hi, 0.4f + 0.55f * 0.5625f, 1e-3f); // 0.7094 of a turn

    hud.state.superMeter = 360;
    hud.superReadyTime = 0.5f;
    tris = frame();
    // A full meter swaps the partial fill for the full ring's own art, so the two are never both
    // drawn here.
    EXPECT_TRUE(of(tris, "hud_super_ring_fill").empty());
    EXPECT_EQ(quads(tris, "hud_super_ring_full"), 1);
    EXPECT_EQ(quads(tris, "hud_superbeam_ray"), 8);
    const std::vector<Tri> rings = of(tris, "hud_super_ring"); // the meter's ground and the mask
    ASSERT_EQ(rings.size(), 4u);
    // Ground and mask share their art and the ground is drawn first, so index 2 is the mask's
    // first triangle. At 0.5 s it is a sixth of the way through its fade from 0.4 s to 1 s.
    EXPECT_EQ(rings[2].colour, hudWhite(255.0f * (1.0f - inverseLerp(0.5f, 0.4f, 1.0f))));
    hud.superReadyTime = 1.0f;
    EXPECT_EQ(of(frame(), "hud_super_ring").size(), 2u) << "the mask is gone after a second";
}

TEST_F(HudDrawTest, LowEnergyBlinksTheEmptyMeterAndTheVignetteHasAThreshold)
{
    hud.time = 0.25f; // the blink at its top
    const Colour low = colour("hud_special_low");
    // One value on each side of the limit: 80 warns, and 100 already does not.
    for (int special : {80, 100}) {
        hud.state.special = special;
        hud.energyTrail.reset(400.0f);
        // The trail is set to the meter's own value by hand, so no trailing stretch is left
        // between the two when the frame is drawn.
        hud.energyTrail.value = float(special);
        const std::vector<Tri> tris = of(frame(), "hud_energy_segment");
        const bool warned = std::any_of(tris.begin(), tris.end(), [&](const Tri& t) { return sameRgb(t.colour, low); });
        EXPECT_EQ(warned, special < 100) << special;
    }
    hud.vignetteAlpha = 0.001f;
    // A barely visible vignette is skipped altogether; at full strength it is four quads, one for
    // each quarter of the screen.
    EXPECT_EQ(quads(frame(), "hud_lowhp_vignette"), 0);
    hud.vignetteAlpha = 1.0f;
    EXPECT_EQ(quads(frame(), "hud_lowhp_vignette"), 4);
}

TEST_F(HudDrawTest, VignetteQuartersSampleTheirArtHalfAPixelInside)
{
    // Sampled up to the art's very edge, the filter blends in the atlas pixels
    // beyond it: a seam along the screen's centre lines where the quarters meet.
    hud.vignetteAlpha = 1.0f;
    const TextureRegion* art = store.region("hud_lowhp_vignette");
    ASSERT_NE(art, nullptr);
    // Half a pixel of the atlas in texture coordinates. The checks below allow a further 1e-6 for
    // float rounding.
    const float du = 0.5f / art->textureWidth, dv = 0.5f / art->textureHeight;
    const std::vector<Tri> tris = of(frame(), "hud_lowhp_vignette");
    ASSERT_EQ(tris.size(), 8u);
    // Starts from a real triangle, so that the union holds nothing but what was drawn.
    Rect covered = tris[0].box();
    for (const Tri& t : tris) {
        covered = Rect::united(covered, t.box());
        for (const Vec2& uv : t.uv) {
            EXPECT_GE(uv.x, art->uLeft + du - 1e-6f);
            EXPECT_LE(uv.x, art->uRight - du + 1e-6f);
            EXPECT_GE(uv.y, art->vTop + dv - 1e-6f);
            EXPECT_LE(uv.y, art->vBottom - dv + 1e-6f);
        }
    }
    // Only the texture coordinates are drawn in; the quads themselves must reach the screen's
    // edges and each other.
    EXPECT_EQ(covered, Rect(0.0f, 0.0f, 1920.0f, 1080.0f)) << "the quarters still fill the screen";
}

TEST_F(HudDrawTest, StageClearPanelDrawsOnlyItselfAndTheCombo)
{
    auto* enemy = new Watcher(&world, {100, 100}, false);
    world.entities().add(enemy);
    hud.state.mood = "happy";
    // The ordinary frame comes first to show that the portrait and the overlay are drawn with this
    // state. Without it, their absence behind the panel would prove nothing.
    EXPECT_EQ(quads(frame(), "hud_portrait_happy"), 1);
    EXPECT_EQ(enemy->overlays, 1);

    hud.showStageClear({{"Perfect", 2000, "hud_icon_perfectCombo"}});
    hud.stageClearTimer = 2.0f;
    const std::vector<Tri> tris = frame();
    EXPECT_EQ(quads(tris, "hud_stageclear_bg"), 1);
    EXPECT_EQ(quads(tris, "hud_icon_perfectCombo"), 1);
    EXPECT_EQ(quads(tris, "hud_portrait_happy"), 0);
    EXPECT_TRUE(of(tris, "hud_portrait_bg").empty());
    // The counter is still at 1 from the first frame, so the second did not call the overlay at
    // all.
    EXPECT_EQ(enemy->overlays, 1) << "not even the enemies' health bars";
}

TEST_F(HudDrawTest, OffscreenArrowsSitOnTheInsetBoundsAndPointOut)
{
    // A camera at zoom 1 over the virtual screen.
    world.camera() = Camera(&world.shake(), Rect(0, 0, 1920, 1080), Rect());
    world.camera().reset(Vec2(960, 540), {}, 1.0f);
    const Camera& camera = world.camera();
    struct Case {
        Vec2 screen;         // where the enemy is on screen
        Vec2 arrow;          // the arrow's centre
    };
    // The bounds are inset by 8 % of the screen: 1766.4 is 92 % of 1920, 153.6 is 8 % of it and
    // 993.6 is 92 % of 1080. The first enemy is out on one axis and keeps its y; the second is out
    // on both and gets a corner.
    for (const Case& c : {Case{{5000, 540}, {1766.4f, 540}}, Case{{-400, 2000}, {153.6f, 993.6f}}}) {
        // The world point that shows at c.screen.
        const Vec2 origin = camera.worldToScreen({0, 0});
        // Two sample points give the camera's offset and scale, which are then inverted to place
        // the enemy. This holds for a camera that shifts and scales without turning.
        const Vec2 unit = camera.worldToScreen({1, 1}) - origin;
        const Vec2 at((c.screen.x - origin.x) / unit.x, (c.screen.y - origin.y) / unit.y);
        const std::vector<Tri> tris = drawn([&](SpriteBatch& b) { hud.drawOffscreenArrows(b, {at}); });
        ASSERT_EQ(tris.size(), 2u);
        // The arrow is turned, but the centre of its bounds is still the centre of the quad.
        const Rect box = Rect::united(tris[0].box(), tris[1].box());
        EXPECT_NEAR(box.centre().x, c.arrow.x, 0.1f);
        EXPECT_NEAR(box.centre().y, c.arrow.y, 0.1f);
        // The art points along +u: the arrow's +u side faces the enemy.
        Vec2 tip, tail;
        float uMax = -1e9f, uMin = 1e9f;
        for (const Tri& t : tris)
            for (int k = 0; k < 3; ++k) {
                // Two corners share the largest u and two the smallest, and the first found is
                // kept. Tip minus tail may therefore be a diagonal of the quad rather than its
                // axis.
                if (t.uv[k].x > uMax) { uMax = t.uv[k].x; tip = t.p[k]; }
                if (t.uv[k].x < uMin) { uMin = t.uv[k].x; tail = t.p[k]; }
            }
        const Vec2 towards = (c.screen - c.arrow).normalized();
        const Vec2 pointing = (tip - tail).normalized();
        // The dot product of two unit vectors: above 0.5 means within 60 degrees. That leaves room
        // for a diagonal, 45 degrees off on a square arrow, yet fails one that points sideways or
        // back.
        EXPECT_GT(pointing.x * towards.x + pointing.y * towards.y, 0.5f);
    }
}

TEST_F(HudDrawTest, ScoreShowsFaintLeadingZerosUpToSixDigits)
{
    struct Case {
        int64_t score;
        int     bright, faint;
    };
    // Padding fills up to six places: 1234 gets two zeros and 1234567 none. A score of 0 still
    // shows one bright digit after five faint ones.
    for (const Case& c : {Case{1234, 4, 2}, Case{1234567, 7, 0}, Case{0, 1, 5}}) {
        const std::vector<Tri> tris = drawn([&](SpriteBatch& b) { hud.drawScore(b, kHudScorePosition, c.score); });
        EXPECT_EQ(glyphs(tris, 255), c.bright) << c.score;
        EXPECT_EQ(glyphs(tris, 64), c.faint) << c.score;
        float right = 0.0f, faintRight = 0.0f, brightLeft = 1e9f;
        for (const Tri& t : tris) {
            right = std::max(right, t.box().right());
            if (t.colour.a == 64) faintRight = std::max(faintRight, t.box().right());
            else brightLeft = std::min(brightLeft, t.box().x);
        }
        // The score is aligned by its right end, so longer numbers grow to the left of the given
        // position.
        EXPECT_LE(right, kHudScorePosition.x + 0.5f) << c.score;
        // Glyph quads carry a pixel or two of padding.
        if (c.faint) {
            EXPECT_LE(faintRight, brightLeft + 3.0f) << "the zeros sit left of the digits";
        }
    }
}

TEST_F(HudDrawTest, RankBadgeDrainsFromTheTopAfterItsFirstTenth)
{
    ComboTracker combo; // rank D
    // Passed through the same hudAlpha() as the HUD's own alphas, so the stored bytes can be
    // compared exactly.
    const float  full = float(hudAlpha(0.8f * 255.0f)), faint = float(hudAlpha(0.3f * 255.0f));
    struct Case {
        float fraction;
        float faintShare; // of the badge's height
    };
    // The faint share is 1 - fraction / 0.9, not below 0: nothing has drained at 0.9, half at 0.45
    // and everything at 0.
    for (const Case& c : {Case{1.0f, 0.0f}, Case{0.9f, 0.0f}, Case{0.45f, 0.5f}, Case{0.0f, 1.0f}}) {
        const std::vector<Tri> bg = of(drawn([&](SpriteBatch& b) { hud.drawRankBadge(b, {960, 540}, combo, c.fraction, 1.0f); }),
                                       "hud_rank_bg_d");
        ASSERT_FALSE(bg.empty()) << c.fraction;
        float faintArea = 0.0f, area = 0.0f;
        for (const Tri& t : bg) {
            const Vec2  e1 = t.p[1] - t.p[0], e2 = t.p[2] - t.p[0];
            // Half the cross product of two edges, which is the area however the badge is turned.
            // Comparing areas also works for any number of pieces the badge is cut into.
            const float a = std::fabs(e1.x * e2.y - e1.y * e2.x) / 2.0f;
            area += a;
            EXPECT_TRUE(t.colour.a == full || t.colour.a == faint) << c.fraction;
            if (t.colour.a == faint) faintArea += a;
        }
        EXPECT_NEAR(faintArea / area, c.faintShare, 1e-3f) << c.fraction;
    }
}

TEST_F(HudDrawTest, HitCounterFromTwoHits)
{
    hud.shownHits = 1;
    // The frame holds other bright text too, so the count at one hit is the base and only the
    // increase is tested.
    const int base = glyphs(frame(), 255);
    hud.shownHits = 2;
    EXPECT_GT(glyphs(frame(), 255), base) << "the count and its label";
}

TEST_F(HudDrawTest, RankMultiplierShowsForASecondAfterTheRankChanges)
{
    ComboTracker combo;
    struct Case {
        int32_t style;  // 400: rank A; 0: rank D
        float   rankAge;
        bool    shown;
    };
    // The multiplier is solid until 1.2 s and gone by 1.6 s, so 1.4 catches it halfway through the
    // fade and 1.7 after it. Rank D shows none, even just after a change.
    for (const Case& c : {Case{400, 0.5f, true}, Case{400, 1.4f, true}, Case{400, 1.7f, false}, Case{0, 0.5f, false}}) {
        combo.style = c.style;
        combo.rankAge = c.rankAge;
        const std::vector<Tri> tris = drawn([&](SpriteBatch& b) { hud.drawRankBadge(b, {960, 540}, combo, 1.0f, 1.0f); });
        EXPECT_EQ(quads(tris, c.style ? "hud_rank_a" : "hud_rank_d"), 1);
        // Looks for text at full alpha and at the alpha the fade should have at this age. The same
        // glyphs may be counted under both, which does no harm as only their presence matters.
        EXPECT_EQ(glyphs(tris, 255) + glyphs(tris, hudAlpha(255.0f * (1.0f - inverseLerp(c.rankAge, 1.2f, 1.6f)))) > 0,
                  c.shown)
            << c.style << " at " << c.rankAge;
    }
}

TEST_F(HudDrawTest, ComboPanelListsTheThreeNewestBonusesShownOnTheHud)
{
    // Every line has a repeat count of 3: one count pill each.
    ComboTracker combo;
    combo.points = 100;
    combo.style = 10;
    // The fourth value decides whether the HUD lists the bonus: 0 here, 1 for the others. The last
    // is the line's age, 0.5 s, well before the fade.
    ComboEntry hidden{"hidden", 10, 3, 0, 0.5f};
    combo.bonuses.push_back(hidden);
    for (int i = 0; i < 5; ++i) combo.bonuses.push_back(ComboEntry{"b" + std::to_string(i), 10, 3, 1, 0.5f});
    auto pills = [&](const ComboTracker& c) {
        return quads(drawn([&](SpriteBatch& b) { hud.drawComboPanel(b, c, 1.0f, {0, 0}, 1.0f); }),
                     "hud_combo_counter_pill");
    };
    ComboTracker one;
    one.points = 100;
    one.bonuses.push_back(ComboEntry{"b", 10, 3, 1, 0.5f});
    // How many quads one line's pill takes is measured from a single line, so the test does not
    // depend on how the pill is put together.
    const int perLine = pills(one);
    ASSERT_GT(perLine, 0);
    EXPECT_EQ(pills(combo), 3 * perLine);
    // The current attack's line shows without a count.
    combo.hits.push_back(ComboEntry{"punch", 50, 3, 1, 0.5f});
    // The punch also has a count of 3; a pill for it would raise the total.
    EXPECT_EQ(pills(combo), 3 * perLine);

    // Lines fade between 1.6 s and 2 s of age.
    one.bonuses[0].age = 2.0f;
    EXPECT_EQ(pills(one), 0);
    one.bonuses[0].age = 1.8f;
    const std::vector<Tri> pill = of(drawn([&](SpriteBatch& b) { hud.drawComboPanel(b, one, 1.0f, {0, 0}, 1.0f); }),
                                     "hud_combo_counter_pill");
    ASSERT_FALSE(pill.empty());
    // 1.8 s is midway between 1.6 s and 2 s, so the pill has half its alpha.
    EXPECT_EQ(pill[0].colour.a, hudAlpha(0.5f * 255.0f));
}

TEST_F(HudDrawTest, TutorialBoxOnlyWithTipsOnAndTheCheckpointBannerMakesRoomForIt)
{
    // The save data outlives this test, so the player's setting is kept and put back at the end
    // for the tests that follow.
    const bool tips = currentSaveData().showTips();
    currentSaveData().setShowTips(true);
    world.showTip(3);
    hud.showCheckpointBanner();
    hud.checkpointTimer = 1.0f; // in place, before its fade
    struct Case {
        bool  tips;
        float bannerY;
    };
    // The same tip stays active in both cases and only the setting changes. With tips off the
    // banner's centre is at 150; with the box on show it moves down to 300.
    for (const Case& c : {Case{true, 300.0f}, Case{false, 150.0f}}) {
        currentSaveData().setShowTips(c.tips);
        const std::vector<Tri> tris = frame();
        EXPECT_EQ(quads(tris, "hud_tutorial_box") > 0, c.tips);
        const std::vector<Tri> banner = of(tris, "hud_checkpoint");
        ASSERT_EQ(banner.size(), 2u);
        EXPECT_NEAR(Rect::united(banner[0].box(), banner[1].box()).centre().y, c.bannerY, 0.5f) << c.tips;
    }
    currentSaveData().setShowTips(tips);
}

// Names the HUD builds or keeps in tables, out of the asset checker's sight.
TEST_F(HudDrawTest, EveryNameTheHudAsksForIsInTheSampleData)
{
    const HudLayout& layout = store.hudLayout("player");
    for (const char* mood : kHudMoods) EXPECT_NE(layout.element(std::string("portrait_") + mood), nullptr) << mood;
    // Zero is included, as is the number of lives a fresh run starts with, so that both ends of
    // the range have their element.
    for (int lives = 0; lives <= RunState().lives; ++lives)
        EXPECT_NE(layout.element("lives_" + std::to_string(lives)), nullptr) << lives;
    for (const char* name : {"bg", "super_bg", "super_fill", "super_full", "super_full_mask", "frame", "heart_full",
                             "heart_half", "heart_outline", "bullet", "overheat", "energy_meter_0", "energy_meter_1",
                             "energy_meter_2", "energy_meter_3", "energy_outline"})
        EXPECT_NE(layout.element(name), nullptr) << name;
    for (int32_t rank = 0; rank < kRankCount; ++rank) {
        EXPECT_NE(rankRegions(rank).letter, nullptr) << rank;
        EXPECT_NE(rankRegions(rank).background, nullptr) << rank;
    }
    for (const char* name : {"hud_lowhp_vignette", "hud_superbeam_ray", "hud_checkpoint", "hud_alert_final",
                             "hud_alert_arena", "hud_offscreen_arrow", "hud_go", "hud_tutorial_box",
                             "hud_combo_counter_pill", "hud_stageclear_bg", "hud_super_sparkles0"})
        EXPECT_TRUE(store.hasRegion(name)) << name;
    for (const char* name : {"hud_lowhp_vignette", "hud_portrait_bg_default", "hud_portrait_bg_super", "hud_super_bg",
                             "hud_super_ray", "hud_bullet_overheat", "hud_bullet_empty", "hud_special_low",
                             "hud_special_full", "hud_special_half", "hud_special_active", "hud_icon"})
        EXPECT_TRUE(store.palette().hasColour(name)) << name;
    for (int world = 0; world < kWorldCount; ++world)
        EXPECT_TRUE(store.worldPalette(world).hasColour("hud_secondary")) << world;
}

// With a tip on show (each of the 17, in every language), a combo of three
// long bonus lines and a hit counter: no text of the column or the counter
// meets the tutorial box; and a tutorial sign whose label would stand under
// the box, beside it another, is placed clear of the box, the column and the
// other sign.
TEST_F(HudDrawTest, TheComboColumnHitCounterAndSignsKeepClearOfTheTutorialBox)
{
    const bool tips = currentSaveData().showTips();
    currentSaveData().setShowTips(true);
    ComboTracker combo;
    combo.points = 135;
    combo.style = 160;
    combo.hits = {ComboEntry{"punch1", 10, 1, 1, 0.5f}};
    combo.bonuses = {ComboEntry{"enemy_kill", 25, 3, 1, 0.5f}, ComboEntry{"kill_streak_5", 100, 1, 1, 0.5f},
                     ComboEntry{"bullet_eater_20", 300, 2, 1, 0.5f}};
    for (const LanguageRow& row : kLanguageTable) {
        chooseLanguage(std::string(row.code));
        // The fonts must follow the language: another script needs its own glyphs, and the widths
        // measured below depend on them.
        store.selectFontsForLanguageCode(std::string(row.code));
        // The strings by which the column's and the counter's texts are recognised, rebuilt for
        // each language. They must match what the HUD writes, "12" being shownHits below; a text
        // not in the set is not held to the column's rule.
        std::set<std::string> column = {getText(145), "12", std::to_string(combo.scoreWithMultiplier())};
        for (const ComboEntry& e : combo.hits) column.insert({styleBonusCaption(e.key), "+" + std::to_string(e.points)});
        for (const ComboEntry& e : combo.bonuses) column.insert({styleBonusCaption(e.key), "+" + std::to_string(e.points)});
        for (int32_t tip = 0; tip < kTipCount; ++tip) {
            SCOPED_TRACE(std::string(row.code) + " tip " + std::to_string(tip));
            // A new world for every tip, so no timer, label position or earlier tip carries over
            // into the next case.
            GameWorld fresh;
            Hud&      h = fresh.hud();
            fresh.showTip(tip);
            // Lets the tip come on show before drawing; the check that the box is not empty
            // depends on it.
            for (int i = 0; i < 40; ++i) fresh.tickTips();
            h.state.combo = combo;
            h.state.comboTimer = kHudComboFrames;
            h.shownHits = 12;
            // One sign whose first placement (above, right) stands under the box, one left of it.
            fresh.camera() = Camera(&fresh.shake(), Rect(0, 0, 1920, 1080), Rect());
            fresh.camera().reset(Vec2(960, 540), {}, 1.0f);
            // Signs live in the world, so the wanted screen points are turned back into world
            // positions through the camera just set.
            const Vec2 under = fresh.camera().screenToWorld(Vec2(900.0f, 240.0f));
            const Vec2 beside = fresh.camera().screenToWorld(Vec2(700.0f, 260.0f));
            const std::string shoot = getText(205);
            fresh.entities().add(new Sign(&fresh, beside, shoot));
            fresh.entities().add(new Sign(&fresh, under, shoot));

            std::vector<DrawnText> texts;
            setTextDrawObserver([&](const DrawnText& t) { texts.push_back(t); });
            const std::vector<Tri> tris = drawn([&](SpriteBatch& b) { h.draw(b); });
            // The observer holds a reference to texts, which ends with this pass of the loop, so
            // it must be removed before then.
            setTextDrawObserver(nullptr);
            const std::vector<Tri> box = of(tris, "hud_tutorial_box");
            ASSERT_FALSE(box.empty());
            Rect area = box[0].box();
            for (const Tri& t : box) area = Rect::united(area, t.box());
            const HudKeepOut& kept = h.lastOverlayKeepOut();
            ASSERT_EQ(kept.labels.size(), 2u) << "both signs are drawn";
            int signs = 0; // the signs' labels come before the box's own texts, which may read the same
            for (const DrawnText& t : texts) {
                if (column.count(t.text)) {
                    // Tested with the text's turned corners rather than its bounds, which could
                    // reach the box where the slanted text itself does not.
                    EXPECT_FALSE(meets(t, area)) << "\"" << t.text << "\" meets the tutorial box";
                } else if (t.text == shoot && signs++ < 2) {
                    EXPECT_FALSE(meets(t, area)) << "a sign's label meets the tutorial box";
                    EXPECT_FALSE(meets(t, kept.column)) << "a sign's label meets the combo column";
                }
            }
            EXPECT_FALSE(kept.labels[0].intersects(kept.labels[1])) << "the two signs' labels meet";
            // The signs point to this world, which goes at the end of the loop body, so they are
            // removed first, as TearDown() does for the fixture's own.
            fresh.entities().clear();
        }
    }
    // Language and fonts are shared state; later tests expect English again.
    chooseLanguage("en");
    store.selectFontsForLanguageCode("en");
    currentSaveData().setShowTips(tips);
}

// A title wider than the stage-clear plate's art stretches the plate: the
// title ends inside it in every language.
TEST_F(HudDrawTest, TheStageClearTitleEndsOnItsPlate)
{
    // With no bonus lines the panel is drawn with its title, which is the text this test measures.
    hud.showStageClear({});
    hud.stageClearTimer = 2.0f; // in place, before its fade
    for (const LanguageRow& row : kLanguageTable) {
        SCOPED_TRACE(row.code);
        chooseLanguage(std::string(row.code));
        store.selectFontsForLanguageCode(std::string(row.code));
        std::vector<DrawnText> texts;
        setTextDrawObserver([&](const DrawnText& t) { texts.push_back(t); });
        const std::vector<Tri> plate = of(frame(), "hud_stageclear_bg");
        setTextDrawObserver(nullptr);
        ASSERT_EQ(plate.size(), 2u);
        ASSERT_FALSE(texts.empty());
        // The title is the first text of the frame; the comparison below stops the test if another
        // text ever comes before it.
        const DrawnText& title = texts.front();
        ASSERT_EQ(title.text, getText(131));
        // In the plate's own (turned) frame: the title's right end lies before the plate's.
        const Vec2  along = (title.corners[1] - title.corners[0]).normalized();
        float       plateEnd = -1e9f;
        for (const Tri& t : plate)
            for (const Vec2& p : t.p) plateEnd = std::max(plateEnd, p.x * along.x + p.y * along.y);
        const float titleEnd = std::max(title.corners[1].x * along.x + title.corners[1].y * along.y,
                                        title.corners[2].x * along.x + title.corners[2].y * along.y);
        EXPECT_LT(titleEnd, plateEnd);
    }
    chooseLanguage("en");
    store.selectFontsForLanguageCode("en");
}
