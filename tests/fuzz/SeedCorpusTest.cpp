// Every fuzz target on every file of its seed corpus (tests/fuzz/seeds/<name>/),
// under the test build's sanitizers, each file in a child process whose end is
// the verdict, one test per target (so ctest runs them
// side by side). A crash input that fuzzing finds is fixed in the code and its
// file added to the seeds, so it stays fixed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/TestSupport.h"

namespace fuzzing {
// Test names and failures show the target by its name.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
} // namespace fuzzing

namespace {

constexpr unsigned kSecondsPerInput = 300; // a hung target fails instead of holding the run

std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzSeeds : public ::testing::TestWithParam<fuzzing::Target> {};

TEST_P(FuzzSeeds, EveryFileOfTheSeedCorpusRuns)
{
    const fuzzing::Target&      target = GetParam();
    const std::filesystem::path folder = std::filesystem::path(QV_SOURCE_DIR) / "tests/fuzz/seeds" / target.name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << target.name << " has no seed corpus";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    EXPECT_FALSE(files.empty()) << target.name;
    std::sort(files.begin(), files.end());
    // A target tells a fault by aborting (or its sanitizer ends it); it returns
    // 0 whatever it met. So each input runs in a child process, whose end is
    // the verdict, and a fault names its file instead of ending the test. The
    // empty input runs first here, which also loads what the target loads once.
    target.entry(nullptr, 0);
    for (const auto& file : files) {
        const std::vector<uint8_t> bytes = readFile(file);
        EXPECT_EQ(testing_support::exitCodeInChild([&] { return target.entry(bytes.data(), bytes.size()); },
                                                   kSecondsPerInput),
                  0)
            << target.name << " faulted on " << file.string();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzSeeds, ::testing::ValuesIn(fuzzing::targets()),
                         [](const ::testing::TestParamInfo<fuzzing::Target>& info) { return std::string(info.param.name); });

} // namespace
