// The screen check (tools/screencheck) in a real window: every screen of its
// catalogue in every language, each text judged against the texts, panels,
// portraits and icons around it and against the pixels behind it. A finding
// fails the test, named with its screen, language, kind and texts. The
// gallery stays in the build folder as screencheck/<language>/ (index.html
// pages through every screen with its findings framed) for a person to look at.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/text/Language.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr double kRunSeconds = 240.0; // the whole catalogue in one language, sanitised, on a loaded machine
constexpr int    kMinScreens = 34;    // the screen table's length (tools/screenview/Screens.cpp)

class ScreenCheckWindow : public ::testing::TestWithParam<std::string_view> {};

// Runs the check over every screen in one language; every finding fails.
TEST_P(ScreenCheckWindow, EveryScreenReadsClearly)
{
    const std::string language(GetParam());
    ASSERT_TRUE(haveDisplay());
    const std::string gallery = binaryDir() + "/screencheck/" + language;
    std::filesystem::remove_all(gallery);
    TempDir     home;
    GameProcess check(binaryDir() + "/tools/screencheck/screencheck", home.path(), "", {gallery, language});
    ASSERT_EQ(check.waitForExit(kRunSeconds), 0) << check.output();
    int          screens = 0;
    const size_t done = check.output().find("screen check done: ");
    ASSERT_NE(done, std::string::npos) << check.output();
    std::sscanf(check.output().c_str() + done, "screen check done: %d", &screens);
    EXPECT_GE(screens, kMinScreens);

    // A picture of every screen.
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(gallery)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".png" && name.find("-marked") == std::string::npos) ++pictures;
    }
    EXPECT_EQ(pictures, screens);

    // findings.txt: screen, language, kind, text, what it meets, numbers; tab-separated.
    std::ifstream list(gallery + "/findings.txt");
    ASSERT_TRUE(list.good());
    std::string findings;
    for (std::string line; std::getline(list, line);) findings += "\n  " + line;
    EXPECT_TRUE(findings.empty()) << "findings (the gallery is " << gallery << "):" << findings;
}

std::vector<std::string_view> everyLanguage()
{
    std::vector<std::string_view> codes;
    for (const LanguageRow& row : kLanguageTable) codes.push_back(row.code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(, ScreenCheckWindow, ::testing::ValuesIn(everyLanguage()),
                         [](const ::testing::TestParamInfo<std::string_view>& info) { return std::string(info.param); });

} // namespace
