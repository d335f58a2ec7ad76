// A seeded run of mutated copies of the sample level and its script: bytes
// flipped, cut, duplicated, numbers made huge, brackets and tags broken. Every
// copy must load (logging what it skips) and its world must build and run a
// few seconds without a crash or a sanitizer report.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/level/LevelData.h"
#include "tests/levels/LevelFixture.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int      kMutants      = 240;
constexpr uint32_t kSeed         = 20261217;

const char* const kInsertions[] = {
    "99999999999999999999", "-99999999999999999999", "1e39", "-1e39", "nan", "inf", "[", "]", " [ ", " ] ",
    "<", ">", "</entity>", "<entity>", "\"", "&#0;", "&bogus;", ":", " key: ", "\r", "\n", "\t", "#",
    "<property name=\"x\" type=\"int\" value=\"2147483647\"/>",
    "<property name=\"w\" type=\"int\" value=\"-2147483648\"/>",
    "<property name=\"type\" type=\"string\" value=\"stage_zone\"/>",
    "<property name=\"nextStage\" type=\"string\" value=\"s1\"/>",
    "<property name=\"firstStage\" type=\"string\" value=\"floor\"/>",
    "<property name=\"worldIndex\" type=\"int\" value=\"-7\"/>",
    "<property name=\"dir\" type=\"float\" value=\"1e30\"/>",
};

std::string mutate(const std::string& text, std::mt19937& rng)
{
    std::string out   = text;
    const int   edits = 1 + int(rng() % 6);
    for (int e = 0; e < edits && !out.empty(); ++e) {
        const size_t at = rng() % out.size();
        switch (rng() % 6) {
        case 0: out[at] = char(rng() % 256); break;                          // flip a byte
        case 1: out.resize(at); break;                                       // truncate
        case 2: out.erase(at, 1 + rng() % 40); break;                        // cut a piece
        case 3: out.insert(at, out.substr(rng() % out.size(), rng() % 80)); break; // duplicate a piece
        default: out.insert(at, kInsertions[rng() % std::size(kInsertions)]); break;
        }
    }
    return out;
}

constexpr int kMutantSteps = 180; // three seconds of play

// Builds the world of a mutant and runs it for a few seconds, the player
// running right and jumping now and then.
void runMutant(const LevelData& data)
{
    level_test::Reports reports;
    GameWorld           world(data, RunState(), true, &reports);
    int                 step = 0;
    world.setInputSource([&step] {
        GameInput in;
        in.moveX = 1;
        in.jump  = step % 40 < 10 ? buttonHeld : buttonUp;
        return in;
    });
    for (step = 0; step < kMutantSteps; ++step) world.update(level_test::kStep);
}

} // namespace

TEST(MutatedLevel, EveryMutantLoadsAndRuns)
{
    const std::string xml    = testing_support::readFile(testing_support::sourceDir() + "/data/levels/1_1.xml");
    const std::string script = testing_support::readFile(testing_support::sourceDir() + "/data/levels/1_1.txt");
    ASSERT_FALSE(xml.empty());
    ASSERT_FALSE(script.empty());

    level_test::StoreScope store;
    seedRandomWith(kSeed);
    std::mt19937 rng(kSeed);
    testing::internal::CaptureStderr();
    int loadedObjects = 0;
    for (int i = 0; i < kMutants; ++i) {
        const bool      mutateXml = i % 3 != 2;
        const LevelData data      = parseLevelData("mutant", mutateXml ? mutate(xml, rng) : xml,
                                                   mutateXml ? script : mutate(script, rng));
        loadedObjects += int(data.entities.size() + data.solids.size());
        runMutant(data);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_GT(loadedObjects, 0); // many mutants keep most of the level
    EXPECT_NE(log.find("mutant.xml line"), std::string::npos);
}
