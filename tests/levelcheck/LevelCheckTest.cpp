// The level checker: every level of the data folder passes; each fixture of
// tests/levelcheck/fixtures changes one thing of a passing level and gives
// that error; the tool prints one line per finding and fails on any.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/wait.h>

#include "engine/core/DataTable.h"
#include "engine/core/Files.h"
#include "game/level/LevelData.h"
#include "game/level/LevelScript.h"
#include "tests/levels/LevelFixture.h"
#include "tests/levelcheck/LevelCheckTool.h"
#include "tests/support/TestSupport.h"
#include "tools/levelcheck/LevelCheck.h"

using namespace level_test;
using levelcheck_test::listed;
using levelcheck_test::runTool;
using testing_support::binaryDir;
using testing_support::sourceDir;

namespace {

// The path has no trailing slash, so each caller adds one before the file name.
std::string fixtureDir(const std::string& name) { return sourceDir() + "/tests/levelcheck/fixtures/" + name; }

// The findings of a fixture folder: its one level, with its own level-score
// table when it has one.
std::vector<levelcheck::Finding> checkFixture(const std::string& name)
{
    // Relies on the caller for a live StoreScope and for catching standard error. This function
    // sets up neither, and both tests that call it do so before their first fixture.
    const std::string              dir   = fixtureDir(name);
    const std::vector<std::string> files = listDirectory(dir, "xml");
    // EXPECT and not ASSERT, because an ASSERT returns without a value and this function has one
    // to return. A folder with two levels fails here, yet its first listed file is still checked.
    EXPECT_EQ(files.size(), 1u) << dir;
    // front() on an empty list is undefined, and the EXPECT above does not stop the function. The
    // empty result then also fails the caller's count in EachFixtureGivesItsError, as every row
    // there expects at least one finding.
    if (files.empty()) return {};
    const LevelData level = levelcheck::readLevelFile(dir + "/" + files.front());
    // Without a table of its own the fixture goes through the one-argument checkLevel, as the
    // shipped levels do. Only a fixture that is about scores needs to carry a level_score.dat.
    if (!fileExists(dir + "/level_score.dat")) return levelcheck::checkLevel(level);
    DataTable scores;
    // Keeps what the table prints while it loads out of the test's output. The callers are
    // capturing standard error at this point, which does not clash: gtest allows one open capture
    // per stream, and this one is closed again before the check runs.
    testing::internal::CaptureStdout();
    scores.load(dir + "/level_score.dat");
    testing::internal::GetCapturedStdout();
    return levelcheck::checkLevel(level, scores);
}

} // namespace

TEST(LevelCheck, EveryShippedLevelAndThePassingFixturesHaveNoFinding)
{
    // Declared first, so it outlives every level and finding made below it.
    StoreScope store;
    testing::internal::CaptureStderr(); // the world's own notes while it builds
    const std::vector<std::string> levels = listDirectory(sourceDir() + "/data/levels", "xml");
    // With an empty or moved folder the loop below would run zero times and the test would pass
    // without having checked a level.
    ASSERT_FALSE(levels.empty());
    for (const std::string& file : levels) {
        const auto findings = levelcheck::checkLevel(levelcheck::readLevelFile(sourceDir() + "/data/levels/" + file));
        EXPECT_TRUE(findings.empty()) << listed(findings);
    }
    // Run through the same checkFixture as the failing fixtures. If one of these had a finding of
    // its own, the totals expected of fixtures built like it would be off by that finding.
    for (const char* name : {"valid", "valid_boss"}) {
        const auto findings = checkFixture(name);
        EXPECT_TRUE(findings.empty()) << name << "\n" << listed(findings);
    }
    // The captured text is dropped: findings come back as return values, and listed prints them
    // when a check fails.
    testing::internal::GetCapturedStderr();
}

TEST(LevelCheck, EachFixtureGivesItsError)
{
    StoreScope store;
    // A row holds when at least one finding has exactly this where and contains this message, and
    // the fixture gives exactly count findings in all. The message can therefore be a fragment,
    // while where must be complete.
    struct Case {
        const char* fixture;
        const char* where;
        const char* message;
        size_t      count; // findings in all
    };
    // The script line numbers count lines in the fixture's own script, so adding a line near its
    // top shifts every row that points below it. A count above 1 means that one change sets off
    // several findings. wall_across_the_walk gives 2 and has two rows, each naming one of them, so
    // together they pin both.
    const Case cases[] = {
        {"first_stage_missing", "level", "\"firstStage\" \"nowhere\" names no stage zone", 1},
        {"next_stage_missing", "solid s1", "\"nextStage\" \"s9\" names no stage zone", 1},
        {"stage_type_unknown", "solid s2", "\"stageType\" \"fight\" is not basic or arena", 1},
        {"stage_zoom_unknown", "solid s1", "\"stageZoom\" \"huge\" is not normal, wide or close", 1},
        {"spawn_outside_first_stage", "level", "no \"player_spawn\" lies inside the first stage", 1},
        {"spawn_without_floor", "entity start", "no floor below it", 1},
        {"player_entity", "entity hero", "a \"player\" entity", 1},
        {"checkpoint_without_spawn", "entity arena_checkpoint", "no \"player_spawn\" lies inside its stage \"s2\"", 1},
        {"checkpoint_in_first_stage", "entity early_checkpoint", "lies in the first stage \"s1\"", 1},
        {"checkpoint_in_the_ground", "entity sunk_checkpoint", "it stands 40 units into the ground", 1},
        {"unknown_entity_type", "entity oops", "type \"gruntt\" is no entity kind", 1},
        {"unknown_solid_type", "solid wall", "type \"wal\" is no solid kind", 1},
        {"unknown_wait", "script line 24", "\"wait forever\" is no wait condition", 1},
        {"unknown_command", "script line 9", "unknown command \"spawn\"", 1},
        {"run_no_block", "script line 21", "\"run s2_more\" names no block", 1},
        {"wait_script_no_block", "script line 22", "\"wait script s2_more\" names no block", 1},
        {"run_cycle", "script line 27", "lead back to block \"s2_extra\"", 1},
        {"block_without_end", "script line 27", "block \"s2_extra\" has no \"end\"", 1},
        {"begin_rnd_without_end_rnd", "script line 14", "\"begin_rnd\" without \"end_rnd\"", 1},
        {"glued_bracket", "script line 9", "bracket glued to a word in \"[2\"", 2},
        {"wait_time_not_integer", "script line 23", "\"wait time\" takes whole seconds", 1},
        {"wait_tutorial_not_shown", "script line 17", "\"wait tutorial jump\" without a \"tutorial_show jump\"", 1},
        {"wait_tutorial_hidden", "script line 19", "\"wait tutorial jump\" without a \"tutorial_show jump\"", 1},
        {"unknown_ability", "script line 18", "\"jumping\" is no tutorial ability", 1},
        {"tutorial_info_no_skill", "script line 20", "\"tutorial_info kick\" names no skill", 1},
        {"add_not_enemy", "script line 9", "\"spikeball\" is no enemy", 1},
        {"add_zone_missing", "script line 9", "\"nowhere\" names no spawn zone", 1},
        {"add_zone_narrow", "script line 9", "spawn zone \"sp\" is 60 wide, narrower than 48 + 16", 4},
        {"add_zone_no_floor", "script line 9", "spawn zone \"sp\" reaches no floor for ground enemies", 4},
        {"add_set_undefined", "script line 12", "enemy set \"trio\" is not defined", 1},
        {"add_pattern_missing", "script line 13", "\"lane\" names no \"spawnpattern_line\"", 1},
        {"player_enter_no_solid", "script line 3", "\"player_enter\" names no solid \"gat\"", 1},
        {"slope_invalid", "solid ramp", "a slope must be whole 20-unit tiles", 1},
        {"world_index", "level", "\"worldIndex\" 7 is outside 0..3", 1},
        {"boss_no_arena_stage", "level", "a boss level without an arena stage with \"bossStage\"", 1},
        {"boss_wrong_index", "entity boss", "\"bossIndex\" 2 is not the world's 0", 1},
        {"boss_two_bosses", "level", "2 \"boss\" entities, the level needs one", 1},
        {"boss_missing_phase_block", "level", "no script block \"boss0_phase1\"", 1},
        {"score_no_row", "level_score.dat", "no row for the level", 1},
        {"score_not_falling", "level_score.dat", "thresholds do not fall from S to C", 1},
        {"score_s_zero", "level_score.dat", "an S threshold of 0 grades every result X", 2},
        // Each a change to the shipped 1_1 that loads cleanly and can hold the player for good.
        {"stage_chain_loop", "solid s2", "\"nextStage\" \"s1\" leads back to a stage already played", 1},
        {"next_stage_out_of_reach", "solid s1", "the next stage \"s2\" is out of the player's reach", 1},
        {"property_type_unknown", "level file line 146", "property \"nextStage\" of unknown type \"String\" ignored", 1},
        {"property_type_mismatch", "solid s2", "\"musicProgression\" is stored as float but read as int", 1},
        {"enemy_set_unknown_kind", "enemy set pair member 1", "type \"grunts\" is no entity kind", 1},
        {"enemy_set_not_enemy", "enemy set pair member 1", "\"spikeball\" is no enemy", 1},
        {"block_twice", "script line 14", "a second block \"s1\" (the first begins at line 3)", 1},
        {"wait_tutorial_never_done", "script line 11", "\"wait tutorial punch\": the game never marks that tip done", 1},
        {"wave_count_cut", "script line 10", "count 200 is outside 0..100 and the game cuts it to 100", 1},
        {"wave_repeat_cut", "script line 10", "repeat 500 is outside 0..100 and the game cuts it to 100", 1},
        {"speed_unknown", "script line 9", "\"speed quick\" is no wave speed", 1},
        {"solid_too_wide", "solid floor", "4000000 x 80 units, larger than", 1},
        // Each a change to a shipped level that the older rules passed while it holds the player for good.
        {"enter_zone_in_the_ground", "script line 5", "no player reaches \"s1_end\" in stage \"s1\"", 1},
        {"wall_across_the_walk", "script line 5", "solid \"rock_wall\" stands in the way", 2},
        {"wall_across_the_walk", "solid s1", "no player gets into the next stage \"s2\"", 2},
        {"next_stage_in_the_ground", "solid s1", "no player gets into the next stage \"s2\"", 1},
        {"pickup_in_the_ground", "entity drill", "no player reaches the ability pickup in stage \"s2\"", 1},
        {"retry_spawn_in_the_ground", "entity retry_s2",
         "56 units inside solid \"floor\", which does not hold it: the player falls through it and out of the stage: "
         "every retry from checkpoint \"checkpoint\" in stage \"s2\" is lost", 1},
        {"init_waits_on_its_stage", "script line 17",
         "block \"s2\" begins only once \"s2_init\" has ended, and block \"s2_init\" waits at line 17", 1},
        {"tip_without_a_shooter", "script line 11", "stage \"s2\" lacks an enemy shot to eat with a dash", 1},
        {"no_scroll_zone_too_tall", "solid hold_at_wall", "reaches out of stage \"s1\"", 1},
        {"camera_zone_in_the_ground", "solid cam_s1", "no player reaches the camera zone", 1},
    };
    // Opened once around the whole loop, since a second capture of the same stream while this one
    // is open would abort the test program.
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        // Adds the fixture's name to each failure below, including the one raised inside
        // checkFixture.
        SCOPED_TRACE(c.fixture);
        const auto findings = checkFixture(c.fixture);
        bool       found    = false;
        // Any finding may match, so the order in which the checker reports them is free to change.
        for (const levelcheck::Finding& f : findings)
            found = found || (f.where == c.where && f.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << listed(findings);
        // Catches side effects that the search above would miss, such as a second finding from the
        // same mistake. Being an EXPECT, it lets the remaining fixtures run after a failure.
        EXPECT_EQ(findings.size(), c.count) << listed(findings);
    }
    testing::internal::GetCapturedStderr();
}

// The type each key is read as comes from the game's own readers, for every
// kind of object: the level's settings, entities, solids, brushes and the
// members of enemy sets (made by the checker, since they spawn only in play).
TEST(LevelCheck, AKeyStoredWithAnotherTypeThanTheGameReadsIsNamed)
{
    StoreScope      store;
    // Read once and never changed. Each case works on its own copy, so one case's wrong type
    // cannot show up in the next.
    const LevelData shipped = levelcheck::readLevelFile(sourceDir() + "/data/levels/1_1.xml");
    struct Case {
        const char* where;
        const char* message;
        // A plain function pointer is enough here because the lambdas capture nothing and convert
        // to it.
        void (*change)(LevelData&);
    };
    // Each change stores a key under the wrong type, for example drawSolids as the int 1 where a
    // bool is read. The objects are picked by position: entities[2] has to be tree_start,
    // solids[0] has to be s1 and the last brush but one has to be platform_frost_left. Reordering
    // 1_1 therefore breaks the expected where, even though the checker still works.
    const Case cases[] = {
        {"level", "\"drawSolids\" is stored as int but read as bool",
         [](LevelData& l) { l.properties.setInt("drawSolids", 1); }},
        {"entity tree_start", "\"x\" is stored as float but read as int",
         [](LevelData& l) { l.entities[2].setFloat("x", 230.0f); }},
        {"solid s1", "\"nextStage\" is stored as int but read as string",
         [](LevelData& l) { l.solids[0].setInt("nextStage", 2); }},
        {"brush platform_frost_left", "\"hflip\" is stored as int but read as bool",
         [](LevelData& l) { l.brushes[l.brushes.size() - 2].setInt("hflip", 1); }},
        {"enemy set pair member 2", "\"addArmourSpecial\" is stored as string but read as bool",
         [](LevelData& l) {
             // A member with correctly typed keys, used twice. Only the second copy gets the bad
             // key, at index 1, and the finding must say member 2, because members are counted
             // from 1. The untouched first copy must add no finding.
             PropertyMap grunt;
             grunt.setString("type", "grunt");
             grunt.setInt("x", 2000);
             grunt.setInt("y", 500);
             l.enemySets["pair"] = {grunt, grunt};
             l.enemySets["pair"][1].setString("addArmourSpecial", "true");
         }},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        LevelData level = shipped;
        c.change(level);
        const auto findings = levelcheck::checkLevel(level);
        // An ASSERT, because findings[0] is read next and does not exist in an empty list. Exactly
        // one finding also shows that the change upset nothing else.
        ASSERT_EQ(findings.size(), 1u) << listed(findings);
        EXPECT_EQ(findings[0].where, c.where);
        EXPECT_NE(findings[0].message.find(c.message), std::string::npos) << findings[0].message;
    }
    testing::internal::GetCapturedStderr();
}

// Changes to the shipped levels that hold the player or never act, each
// named by what causes it. Each change is one an author makes in a moment.
TEST(LevelCheck, WhatHoldsAPlayerOrNeverActsIsNamedByItsCause)
{
    StoreScope store;
    // The explicit return type matters: without it the lambda would return a copy, and the setInt
    // calls in the cases would change that copy and leave the level as shipped.
    auto named = [](std::vector<PropertyMap>& maps, const std::string& name) -> PropertyMap& {
        for (PropertyMap& map : maps)
            if (map.getString("name", "") == name) return map;
        // Records the failure and carries on, since a reference has to be returned. The first
        // object stands in for the missing one, so the list must not be empty.
        ADD_FAILURE() << "no object " << name;
        return maps.front();
    };
    // The level's script with one piece of text replaced.
    auto script = [](LevelData& l, const std::string& from, const std::string& to) {
        // The text is read from the file again because the level holds its script already parsed.
        // Each call starts from the shipped text, so a second call on the same level would lose
        // the first one's replacement.
        std::string  text = readFileToString(sourceDir() + "/data/levels/" + l.name + ".txt");
        const size_t at   = text.find(from);
        // Leaves only this lambda, not the test. The level then keeps its shipped script and the
        // case goes on to its own checks.
        ASSERT_NE(at, std::string::npos) << from;
        // Only the first occurrence is replaced. A from text that ends in a newline swaps whole
        // lines, so the added commands stay on lines of their own.
        l.script = parseLevelScript(text.replace(at, from.size(), to));
    };
    struct Case {
        const char* level;
        const char* where;
        const char* message;
        // std::function and not a function pointer, since these lambdas capture the helpers named
        // and script. Both are locals of this test and outlive the table.
        std::function<void(LevelData&)> change;
    };
    const Case cases[] = {
        // 1_4's zone where it stood before it was mended.
        {"1_4", "solid hold_at_wall", "never acts: it holds the scroll only while it straddles the window's left edge, "
                                      "which in stage \"s1\" runs from 0 to 1600",
         [&](LevelData& l) { named(l.solids, "hold_at_wall").setInt("x", 1600); }},
        {"1_4", "solid hold_at_wall", "holds the scroll of stage \"s1\" for good: once the window's left edge comes to 1002",
         [&](LevelData& l) {
             // The zone now spans 1000 to 1000 + 700 = 1700, while the window's left edge goes no
             // further than 1600 in this stage. Once inside the zone the edge can never come out
             // on the far side, whereas in the case above the zone only begins where the edge
             // stops.
             named(l.solids, "hold_at_wall").setInt("x", 1000);
             named(l.solids, "hold_at_wall").setInt("w", 700);
         }},
        {"1_1", "solid cam_s1", "the camera zone lies in no stage",
         [&](LevelData& l) { named(l.solids, "cam_s1").setInt("x", 2600); }},
        // The zone moved into the next stage, where the player comes only once this one is clear.
        {"1_1", "script line 5", "it lies outside the stage, where the player is kept until the stage is clear",
         [&](LevelData& l) { named(l.solids, "s1_end").setInt("x", 1700); }},
        {"1_1", "script line 5", "\"wait script s1\" inside that very block holds for good",
         [&](LevelData& l) { script(l, "wait player_enter s1_end", "wait script s1"); }},
        {"1_1", "script line 10", "stage \"s2\" lacks a one-way platform that the player reaches",
         [&](LevelData& l) {
             script(l, "tutorial_info style_points\n", "tutorial_show fall_thru\nwait tutorial fall_thru\n");
         }},
        {"1_1", "script line 7", "stage \"s1\" lacks an enemy to dash through",
         [&](LevelData& l) {
             script(l, "wait player_enter s1_end\n",
                    "wait player_enter s1_end\ntutorial_show dash_enemies\nwait tutorial dash_enemies\n");
         }},
        // Inside the arena's wall, the player falls onto the floor and walks out: said, but the level goes on.
        {"1_2", "entity retry_s2", "72 units inside solid \"arena_wall\", which does not hold it: the player falls "
                                   "through it onto \"floor\"; move the spawn out of it",
         [&](LevelData& l) { named(l.entities, "retry_s2").setInt("x", 1900); }},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        // The message is part of the trace because several cases share both level and where, such
        // as the two for hold_at_wall.
        SCOPED_TRACE(std::string(c.level) + ": " + c.message);
        // Read afresh for every case, as the cases use different levels and each changes its own
        // in place.
        LevelData level = levelcheck::readLevelFile(sourceDir() + "/data/levels/" + c.level + ".xml");
        c.change(level);
        const auto findings = levelcheck::checkLevel(level);
        ASSERT_EQ(findings.size(), 1u) << listed(findings);
        EXPECT_EQ(findings[0].where, c.where);
        EXPECT_NE(findings[0].message.find(c.message), std::string::npos) << findings[0].message;
    }
    // What a tip needs is there: 1_1's first stage has a platform to drop through.
    LevelData level = levelcheck::readLevelFile(sourceDir() + "/data/levels/1_1.xml");
    // The counterpart of the fall_thru case above: the same tip is a finding in s2 and none in s1,
    // so what a tip needs is looked for in the stage whose block waits for it.
    script(level, "wait player_enter s1_end\n",
           "tutorial_show fall_thru\nwait tutorial fall_thru\ntutorial_hide\nwait player_enter s1_end\n");
    // The second checkLevel call is evaluated only when the expectation fails, to list the
    // findings.
    EXPECT_TRUE(levelcheck::checkLevel(level).empty()) << listed(levelcheck::checkLevel(level));
    testing::internal::GetCapturedStderr();
}

TEST(LevelCheck, TheToolPrintsOneLinePerFindingAndFailsOnAny)
{
    // This test needs no StoreScope, because the checks run in the tool's own process.
    std::string out, errors;
    EXPECT_EQ(runTool("", out, &errors), 0) << out; // every level of the data folder
    // runTool has already left out the "Read datafile" lines, so an empty string means that no
    // finding was printed.
    EXPECT_EQ(out, "");
    // Each level's world is built with its art loaded, as the game loads it:
    // no entity is told its rig or region is missing.
    EXPECT_EQ(errors, "");
    // runTool appends to out, so without this the next comparison would also see the earlier
    // output.
    out.clear();
    // Two files with one finding each: the tool goes on after the first bad level, prints in the
    // order of its arguments and still exits with 1. Both files are called 1_2.xml, which is why
    // both lines begin with 1_2.
    EXPECT_EQ(runTool(fixtureDir("unknown_entity_type") + "/1_2.xml " + fixtureDir("world_index") + "/1_2.xml", out), 1);
    EXPECT_EQ(out, "1_2: entity oops: type \"gruntt\" is no entity kind\n"
                   "1_2: level: \"worldIndex\" 7 is outside 0..3\n");
    out.clear();
    // The level is the passing fixture, so the one finding can come only from the table given with
    // --scores.
    EXPECT_EQ(runTool("--scores " + fixtureDir("score_not_falling") + "/level_score.dat " + fixtureDir("valid") + "/1_2.xml",
                      out),
              1);
    EXPECT_EQ(out, "1_2: level_score.dat: thresholds do not fall from S to C\n");
    out.clear();
    // Levels can also be given by bare name. 1_1 passes and prints nothing, while the unknown name
    // becomes an ordinary finding in the same format and sets the exit status to 1.
    EXPECT_EQ(runTool("1_1 no_such_level", out), 1);
    EXPECT_EQ(out, "no_such_level: level: no such level file\n");
}
