// The attack table: rows of an attack, windows and their defaults, custom
// events, hit and pull boxes, mirroring and aligning, the builders' fixed
// parts, and the sample table against the player's animations.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/DataTable.h"
#include "engine/core/MathUtil.h"
#include "game/player/AttackTable.h"
#include "game/player/ComboHit.h"
#include "tests/support/AssetFixtures.h"

namespace {

// Four header rows (never read as attacks, even one that looks like an
// attack), mixed line endings, then three attacks; "tail" ends the table.
const char* const kTable =
    "##,name,first,count\n"
    "# header\r\n"
    "attack,alpha\n"
    "# header\n"
    "attack,alpha\r\n"
    "frames,20\n"
    "timeline,move_cancel,10,4\n"
    "timeline,next_attack_input,2,8\n"
    "timeline,next_attack_action,6,6\n"
    "timeline,translate,0,5\r\n"
    "timeline,slam,3,2\n"
    "timeline,translate,1,7\n"
    "timeline,floating,0,3\n"
    "timeline,floating,5,9\n"
    "note,whatever,1,2\n"
    "pullbox,,1,10,60,0,100,50,,,,,,,,40,-8,1,0\n"
    "hitbox,,3,4,40,-8,56,40,2,3,launcher,dir_big,15,4,20\n"
    "hitbox,,5,2,-10,12,20,10,x,,Launcher,huge\n"
    "attack,beta\n"
    "frames,12\n"
    "timeline,jump_cancel,1,2\n"
    "timeline,shoot_cancel,3,3\n"
    "timeline,next_special_input,4,1\n"
    "timeline,next_super_input,7,2\n"
    "timeline,next_attack_action,6,6\n"
    "attack,tail\n"
    "frames,9\n"
    "hitbox,,0,9,0,0,10,10,0,1,basic,none,1,1,0";

// Parses the text anew on each call and returns the table by value, so no test can see changes
// made by another.
DataTable table()
{
    DataTable t;
    t.loadFromText(kTable);
    return t;
}

// Looks up one attack by name in a fresh copy of the table. The parser reports nothing back here:
// for a name it does not find, the caller gets a definition with 0 frames and no events.
AttackDef parsed(const std::string& name)
{
    AttackDef def;
    parseAttackTable(table(), name, def);
    return def;
}

// Compares a window as first frame plus count, not first and last frame; `what` labels the
// failure, since many windows are checked from the same two lines.
void expectWindow(const FrameWindow& w, int32_t first, int32_t count, const char* what)
{
    EXPECT_EQ(w.first, first) << what;
    EXPECT_EQ(w.count, count) << what;
}

} // namespace

// Reading starts at the attack row with the wanted name and stops at the next attack row. The
// look-alike "attack,alpha" in the header must be skipped: taken as the start, it would give way
// at once to the real alpha row and leave the attack empty.
TEST(AttackTable, ReadsAnAttacksRowsUntilTheNextAttack)
{
    const AttackDef a = parsed("alpha");
    EXPECT_EQ(a.frames, 20);
    // alpha has two floating rows, 0,3 and then 5,9. The later one replaces the earlier; they are
    // neither merged nor kept side by side.
    expectWindow(a.floating, 5, 9, "a later row overwrites a window");
    expectWindow(a.moveCancel, 10, 4, "move_cancel");
    // Defaults of the rows the attack leaves out.
    expectWindow(a.jumpCancel, 10, 4, "jump_cancel follows move_cancel");
    // The two cancels fall back to different windows: jump_cancel copies move_cancel (10,4), while
    // shoot_cancel copies next_attack_action (6,6).
    expectWindow(a.shootCancel, 6, 6, "shoot_cancel follows next_attack_action");
    expectWindow(a.nextSpecialInput, 2, 8, "special input follows attack input");
    expectWindow(a.nextSpecialAction, 6, 6, "special action follows attack action");
    // This default comes from the frame count: start 0, count 20 for an attack of 20 frames.
    expectWindow(a.nextSuperInput, 0, 20, "super input: the whole attack");
    expectWindow(a.nextSuperAction, 0, 20, "super action: the whole attack");
    expectWindow(a.freezeGame, 0, 0, "no freeze");

    // Custom events: the last window of a repeated name, listed twice.
    ASSERT_EQ(a.customEventNames, (std::vector<std::string>{"translate", "slam", "translate"}));
    expectWindow(a.customEvents.at("translate"), 1, 7, "translate");
    expectWindow(a.customEvents.at("slam"), 3, 2, "slam");

    // The rows of the next attack do not leak in.
    EXPECT_EQ(a.events.size(), 3u);
}

// An input window and its action window default as a pair. Giving only the input row also switches
// off the default for the action, so a table that sets one has to set the other for the action to
// open.
TEST(AttackTable, GivenRowsReplaceTheDefaults)
{
    const AttackDef b = parsed("beta");
    expectWindow(b.jumpCancel, 1, 2, "jump_cancel");
    expectWindow(b.shootCancel, 3, 3, "shoot_cancel");
    expectWindow(b.nextSpecialInput, 4, 1, "special input");
    // beta does have next_attack_action 6,6, which would be the default here. It is not used,
    // because the row next_special_input 4,1 is present.
    expectWindow(b.nextSpecialAction, 0, 0, "special action stays closed once special input is given");
    expectWindow(b.nextSuperInput, 7, 2, "super input");
    // Same rule for the super: without the next_super_input row this would be 0,12, the whole
    // attack.
    expectWindow(b.nextSuperAction, 0, 0, "super action stays closed once super input is given");
}

TEST(AttackTable, BuildsHitAndPullBoxesInTableOrder)
{
    const AttackDef a = parsed("alpha");
    ASSERT_EQ(a.events.size(), 3u);

    const AttackEvent& pull = a.events[0];
    EXPECT_EQ(pull.type, kAttackEventPull);
    EXPECT_EQ(pull.box.index, 0);
    EXPECT_EQ(pull.box.flags, kBoxAttack);
    // The table gives a box by its centre and size, the Rect by its corner: 60 - 100/2 = 10 and 0
    // - 50/2 = -25.
    EXPECT_EQ(pull.box.rect, Rect(10, -25, 100, 50));
    EXPECT_EQ(pull.pullPoint, Vec2(40, -8));
    EXPECT_TRUE(pull.pullX);
    EXPECT_FALSE(pull.pullY);
    // A pull event leaves its hit part invalid, so check the type or this flag before reading hit
    // data.
    EXPECT_FALSE(pull.hit.valid);
    EXPECT_TRUE(pull.enabled);

    // Box indexes count pull and hit boxes together.
    const AttackEvent& hit = a.events[1];
    EXPECT_EQ(hit.type, kAttackEventHit);
    EXPECT_EQ(hit.box.index, 1);
    expectWindow(hit.window, 3, 4, "hit window");
    // Centre (40, -8) and size 56 by 40 give the corner 40 - 28 = 12, -8 - 20 = -28.
    EXPECT_EQ(hit.box.rect, Rect(12, -28, 56, 40));
    EXPECT_TRUE(hit.hit.valid);
    EXPECT_EQ(hit.hit.hitIndex, 2);
    EXPECT_EQ(hit.hit.damage, 3);
    EXPECT_EQ(hit.hit.impact.kind, impactLauncher);
    EXPECT_EQ(hit.hit.impact.effect, 3); // "dir_big"
    // Sign and push are not in the row; a freshly parsed hit box points right, and mirroring or
    // aligning turns it later.
    EXPECT_EQ(hit.hit.impact.sign, 1);
    EXPECT_EQ(hit.hit.impact.push, Vec2(1, 0));
    // The combo key is the name of the attack, not a column of the row.
    EXPECT_EQ(hit.hit.combo.key, "alpha");
    EXPECT_EQ(hit.hit.combo.points, 15);
    EXPECT_EQ(hit.hit.combo.style, 4);
    EXPECT_EQ(hit.hit.combo.hold, 20);

    // Text where a number belongs reads 0; unknown names read as "basic" and "none".
    const AttackEvent& odd = a.events[2];
    EXPECT_EQ(odd.box.index, 2);
    EXPECT_EQ(odd.hit.hitIndex, 0);
    EXPECT_EQ(odd.hit.damage, 0);
    // Impact names are matched with their case: "launcher" is known above, but "Launcher" in this
    // row falls back to basic.
    EXPECT_EQ(odd.hit.impact.kind, impactBasic);
    EXPECT_EQ(odd.hit.impact.effect, 0);
    // The row ends after the effect name, so the missing combo columns read as 0 too.
    EXPECT_EQ(odd.hit.combo.points, 0);
}

// The table text has no newline after its last row and no attack row to close it, so the parser
// has to take the end of the text as the end of both.
TEST(AttackTable, TheLastRowOfTheTableBelongsToItsAttack)
{
    const AttackDef t = parsed("tail");
    EXPECT_EQ(t.frames, 9);
    ASSERT_EQ(t.events.size(), 1u);
    EXPECT_EQ(t.events[0].hit.hitIndex, 0);
}

TEST(AttackTable, AMissingAttackOrTableLeavesAnEmptyDefinition)
{
    // "ALPHA" shows that attack names are matched with their case, and the empty name must not
    // match a row with blank cells.
    for (const char* name : {"gamma", "", "ALPHA"}) {
        const AttackDef m = parsed(name);
        EXPECT_EQ(m.frames, 0) << name;
        EXPECT_TRUE(m.events.empty()) << name;
        // The whole-attack default must not show up as an open window when no attack was found.
        expectWindow(m.nextSuperInput, 0, 0, name);
    }
    AttackDef none;
    parseAttackTable(DataTable(), "alpha", none);
    EXPECT_EQ(none.frames, 0);
}

// Mirroring is a flip about x = 0 applied to the current values, not a move to an absolute side.
// It must run once per attack, as a second call undoes the first.
TEST(AttackTable, MirroringTurnsBoxesPushesAndPullPointsAndTwiceGivesThemBack)
{
    AttackDef a = parsed("alpha");
    const AttackDef original = a;
    a.facing = -1;
    a.mirrorForFacing();
    // The box spans x 10 to 110. Flipped it spans -110 to -10, so the new corner is the negated
    // right edge, not the negated left one.
    EXPECT_EQ(a.events[0].box.rect, Rect(-110, -25, 100, 50));
    EXPECT_EQ(a.events[0].pullPoint, Vec2(-40, -8));
    EXPECT_EQ(a.events[1].hit.impact.sign, -1);
    EXPECT_EQ(a.events[1].hit.impact.push, Vec2(-1, 0));

    // The facing is still -1 after the first call, which is why this call flips again. Negation
    // loses no precision, so the results can be compared exactly.
    a.mirrorForFacing();
    for (size_t i = 0; i < a.events.size(); ++i) {
        EXPECT_EQ(a.events[i].box.rect, original.events[i].box.rect) << i;
        EXPECT_EQ(a.events[i].hit.impact.sign, original.events[i].hit.impact.sign) << i;
        EXPECT_EQ(a.events[i].hit.impact.push, original.events[i].hit.impact.push) << i;
        EXPECT_EQ(a.events[i].pullPoint, original.events[i].pullPoint) << i;
    }

    AttackDef right = parsed("alpha");
    right.mirrorForFacing(); // facing +1 changes nothing
    EXPECT_EQ(right.events[1].box.rect, original.events[1].box.rect);
}

// y grows downward, so (0.6, 0.8) points down and to the right. Boxes and pull points use only
// their x distance along the direction, but differ in what becomes of their y.
TEST(AttackTable, AligningPlacesBoxesPushesAndPullPointsAlongTheDirection)
{
    AttackDef a = parsed("alpha");
    const Vec2 down(0.6f, 0.8f);
    a.alignToDirection(down);
    // The hit box's centre (40, -8) goes to 40 along the direction, keeping its y offset.
    const Vec2 centre = a.events[1].box.rect.centre();
    EXPECT_NEAR(centre.x, 24.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 32.0f - 8.0f, 1e-4f);
    EXPECT_NEAR(a.events[1].hit.impact.push.x, 0.6f, 1e-6f);
    EXPECT_NEAR(a.events[1].hit.impact.push.y, 0.8f, 1e-6f);
    EXPECT_EQ(a.events[1].hit.impact.sign, 1);
    // The pull point (40, -8) also goes 40 along the direction, to (24, 32), but unlike the box it
    // drops its own y offset of -8.
    EXPECT_NEAR(a.events[0].pullPoint.x, 24.0f, 1e-4f);
    EXPECT_NEAR(a.events[0].pullPoint.y, 32.0f, 1e-4f);

    AttackDef back = parsed("alpha");
    back.alignToDirection(Vec2(-1.0f, 0.0f));
    // The sign follows the x side of the direction, so a push to the left gives -1.
    EXPECT_EQ(back.events[1].hit.impact.sign, -1);
}

// Asking for an unknown event adds a closed window under that name, so the lookup changes the
// definition and needs one that is not const.
TEST(AttackTable, CustomEventsAskedForButMissingAreClosedWindows)
{
    AttackDef a = parsed("alpha");
    const FrameWindow w = a.customEvent("translate_x");
    EXPECT_EQ(w.count, 0);
    EXPECT_FALSE(inFrameWindow(w, 0));
    EXPECT_EQ(a.customEvents.count("translate_x"), 1u);
    // slam is 3,2 and covers frames 3 and 4; frame 5, first plus count, is already outside.
    EXPECT_TRUE(inFrameWindow(a.customEvent("slam"), 4));
    EXPECT_FALSE(inFrameWindow(a.customEvent("slam"), 5));
}

// The builders' fixed parts, and the sample table's frames against the rig's
// animation lengths.
TEST(AttackTable, BuildersSetTheirKindsPartsAndTheSampleTableFitsTheRig)
{
    // Declared before the skeleton so that it is destroyed after it: the skeleton is built on rig
    // data taken from this store.
    asset_fixtures::SampleStoreScope sample;
    const skel::SkeletonData*        rig = sample.store().skeletonData("dodov");
    ASSERT_NE(rig, nullptr);
    SkeletonAnimation skeleton(rig);

    struct Case {
        AttackDef   def;
        AttackKind  kind;
        const char* name;
        const char* animation;
        const char* sound;
        float       soundIndex; // -1: no "index"
        HitPauseRequest first, later;
        bool        slowed;
        int32_t     specialCost, superCost;
    };
    // The sound index is not the step of the combo: punch3 plays index 4, because the launcher
    // shares "player/punch" and takes index 3.
    const Case cases[] = {
        {buildPunch(1, 0), AttackKind::Punch, "punch0", "ground0", "player/punch", 0, {0, 0}, {0, 0}, true, 0, 0},
        {buildPunch(1, 1), AttackKind::Punch, "punch1", "ground1", "player/punch", 1, {0, 0}, {0, 0}, true, 0, 0},
        {buildPunch(1, 2), AttackKind::Punch, "punch2", "ground2", "player/punch", 2, {0, 0}, {0, 0}, true, 0, 0},
        {buildPunch(1, 3), AttackKind::Punch, "punch3", "ground3", "player/punch", 4, {0, 0}, {0, 0}, true, 0, 0},
        {buildAirPunch(1, 0), AttackKind::AirPunch, "airpunch0", "air0", "player/airpunch", 0, {0, 0}, {0, 0}, true, 0, 0},
        {buildAirPunch(1, 1), AttackKind::AirPunch, "airpunch1", "air1", "player/airpunch", 1, {0, 0}, {0, 0}, true, 0, 0},
        {buildAirPunch(1, 2), AttackKind::AirPunch, "airpunch2", "air2", "player/airpunch", 2, {0, 0}, {0, 0}, true, 0, 0},
        {buildLauncher(1), AttackKind::Launcher, "launcher", "ground_launch", "player/punch", 3, {3, 0}, {0, 0}, true, 0, 0},
        {buildDrill(1), AttackKind::Drill, "drill", "special_drill", "player/drill", -1, {3, 0}, {1, 0}, false, 100, 0},
        {buildAerialDash(Vec2(1, 0), 160), AttackKind::AerialDash, "dash", "special_air_up", "player/aerial_dash", -1,
         {3, 0}, {0, 0}, false, 100, 0},
        {buildSpin(1), AttackKind::Spin, "spin", "special_uppercut", "player/uppercut", -1, {3, 0}, {0, 0}, true, 100, 0},
        {buildCrush(1), AttackKind::Crush, "crush", "special_crush", "player/crush", -1, {6, 0}, {2, 0}, true, 100, 0},
        {buildSuper(1, true), AttackKind::Super, "super", "super", "", -1, {12, 0}, {0, 0}, true, 0, 360},
        {buildSuper(1, false), AttackKind::Super, "super", "super_air", "", -1, {12, 0}, {0, 0}, true, 0, 360},
    };
    for (const Case& c : cases) {
        const AttackDef& d = c.def;
        EXPECT_EQ(d.kind, int32_t(c.kind)) << c.name;
        EXPECT_EQ(d.name, c.name);
        EXPECT_EQ(d.animation.name, c.animation) << c.name;
        EXPECT_EQ(d.sound.eventPath, c.sound) << c.name;
        // A negative index skips the lookup, since at() throws when a sound has no such parameter.
        if (c.soundIndex >= 0) {
            EXPECT_EQ(d.sound.parameters.at("index"), c.soundIndex) << c.name;
        }
        EXPECT_EQ(d.firstHitPause.pauseFrames, c.first.pauseFrames) << c.name;
        EXPECT_EQ(d.laterHitPause.pauseFrames, c.later.pauseFrames) << c.name;
        EXPECT_EQ(d.slowedByEnemies, c.slowed) << c.name;
        EXPECT_EQ(d.specialCost, c.specialCost) << c.name;
        EXPECT_EQ(d.superCost, c.superCost) << c.name;
        // Frame counts are the animation's length in steps.
        EXPECT_EQ(d.frames, int32_t(std::lround(skeleton.animationDuration(c.animation) * 60.0f))) << c.name;
        // Every hit box names an impact and an effect.
        for (const AttackEvent& e : d.events)
            if (e.type == kAttackEventHit) {
                EXPECT_NE(e.hit.impact.kind, impactNone) << c.name;
                // An effect name the parser does not know reads as 0, so a misspelt one in the
                // sample table fails here.
                EXPECT_NE(e.hit.impact.effect, 0) << c.name;
            }

    }

    // The super: box 0 around the player, 1..24 the beam with rising hit
    // indexes, all hit boxes, after the freeze.
    const AttackDef super = buildSuper(1, true);
    // Fatal, because the loop indexes the first 25 events directly; further events are allowed.
    ASSERT_GE(super.events.size(), 25u);
    for (int32_t i = 0; i < 25; ++i) {
        EXPECT_EQ(super.events[size_t(i)].type, kAttackEventHit) << i;
        EXPECT_EQ(super.events[size_t(i)].hit.hitIndex, i) << i;
        if (i > 0) {
            // First plus count is the first frame after the freeze, so a beam box may open on that
            // very frame.
            EXPECT_GE(super.events[size_t(i)].window.first, super.freezeGame.first + super.freezeGame.count);
        }
    }
    // The drill: rising hit indexes and a pull box.
    const AttackDef drill = buildDrill(1);
    // Starting at -1 lets the first hit box have index 0. From there each index must be strictly
    // greater than the one before, in table order.
    int32_t pulls = 0, lastIndex = -1;
    for (const AttackEvent& e : drill.events) {
        if (e.type == kAttackEventPull) {
            ++pulls;
        } else {
            EXPECT_GT(e.hit.hitIndex, lastIndex);
            lastIndex = e.hit.hitIndex;
        }
    }
    EXPECT_EQ(pulls, 1);
    EXPECT_GE(lastIndex, 2);
}

// Facing depends only on the sign of x, the pose only on how far the direction dips below the
// horizontal, the same on both sides.
TEST(AttackTable, AerialDashFacesAndPosesByItsDirection)
{
    struct Case {
        Vec2        direction;
        int32_t     facing;
        const char* animation;
    };
    // These bracket the switch of pose: 19.5 degrees below the horizontal still uses the up
    // animation, 20.5 degrees uses the down one. Directions that rise, with negative y, keep the
    // up animation however steep they are.
    const float a20 = toRadians(20.5f), a19 = toRadians(19.5f);
    const Case cases[] = {
        {{1, 0}, 1, "special_air_up"},
        {{0, 1}, 1, "special_air_down"}, // x 0 counts as right
        {{-1, 0}, -1, "special_air_up"},
        {{std::cos(a20), std::sin(a20)}, 1, "special_air_down"},
        {{-std::cos(a19), std::sin(a19)}, -1, "special_air_up"},
        {{-0.6f, 0.8f}, -1, "special_air_down"},
        {{0.6f, -0.8f}, 1, "special_air_up"},
    };
    for (const Case& c : cases) {
        const AttackDef d = buildAerialDash(c.direction, 180.0f);
        EXPECT_EQ(d.facing, c.facing) << c.direction.x << "," << c.direction.y;
        EXPECT_EQ(d.animation.name, c.animation) << c.direction.x << "," << c.direction.y;
        // The direction is stored exactly as given; a dash to the left keeps its negative x
        // alongside the facing of -1.
        EXPECT_EQ(d.direction, c.direction);
        EXPECT_EQ(d.distance, 180.0f);
    }
}
