// The screen check (tools/screencheck) in a real window: every screen of its
// catalogue in four languages, each text judged against the texts, panels,
// portraits and icons around it and against the pixels behind it. The gallery
// stays in the build folder as screencheck/<language>/ (index.html pages through every
// screen with its findings framed) for a person to look at.
//
// The faults below are known and being mended; each names the screen, the
// languages, the kind of finding and the texts (or "*": every text of that
// kind on the screen) with what they meet. The test passes while the check
// finds nothing else, and names every finding that is new. An entry the check
// no longer meets is printed, so the list can be emptied as the fixes land.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr double kRunSeconds = 240.0; // the whole catalogue in one language, sanitised, on a loaded machine
constexpr int    kMinScreens = 31;    // the catalogue's length (tools/screencheck/Screens.cpp)

struct Known {
    const char* screen;
    const char* languages; // "*" or codes, comma-separated
    const char* kind;      // as the check names it
    const char* text;      // the text the finding is about, or "*"
    const char* other;     // what it meets, or "*"
    const char* fault;
};

const Known kKnown[] = {
    {"talkie", "*", "portrait", "*", "talkie_actor_dodov_angry",
     "the speaker's portrait stands behind the speech box and its name tab"},
    {"tally", "*", "contrast", "*", "*",
     "the rows, the banner's title and the prompts stand on the light rays without a backing"},
    {"stageclear", "*", "contrast", "*", "*", "the KNOCKOUT! title on its plate"},
    {"stageclear", "*", "panel-edge", "*", "hud_stageclear_bg", "the bonus lines run off the KNOCKOUT! plate"},
    {"hud", "*", "panel-edge", "*", "hud_tutorial_box", "the combo's bonus lines run into the tip box"},
    {"hud", "fr", "text", "x5 ! PENTA-BROYAGE !", "Se déplacer", "a bonus line over the tip's words"},
    {"hud", "*", "contrast", "2x", "", "the combo's multiplier on its pill"},
    {"levelselect", "*", "contrast", "*", "",
     "the cells' labels on their pictures (a shadow, no outline) and the world's name on its light banner"},
    {"networkerror", "*", "contrast", "*", "", "the level select below the error, as above"},
    {"levelselect", "de,it", "text", "*", "888888", "the score's label runs into a six-digit score"},
    {"networkerror", "de,it", "text", "*", "888888", "the level select below the error, as above"},
    {"gameover", "*", "contrast", "*", "", "the prompt over the level, without a bar behind it"},
    {"gameover", "fr,de,es_ES,it,ru,ja", "text", "*", "*",
     "the level's tutorial cue shows through the game-over title"},
    {"gameover", "fr,de,es_ES,it,ru,ja", "icon", "*", "hud_tutorial_arrow",
     "the level's tutorial cue shows through the game-over title"},
    {"retry", "fr,de,es_ES,it,ru,ja", "text", "x 6", "*", "the level's tutorial cue shows through the lives left"},
};

struct Finding {
    std::string screen, language, kind, text, other, detail;
    std::string line() const
    {
        return screen + " (" + language + ") " + kind + ": \"" + text + "\"" + (other.empty() ? "" : " / " + other) +
               " " + detail;
    }
};

std::vector<std::string> split(const std::string& text, char delimiter)
{
    std::vector<std::string> out;
    std::stringstream        in(text);
    for (std::string piece; std::getline(in, piece, delimiter);) out.push_back(piece);
    return out;
}

bool inList(const std::string& list, const std::string& code)
{
    const std::vector<std::string> codes = split(list, ',');
    return list == "*" || std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool matches(const Known& k, const Finding& f)
{
    return f.screen == k.screen && inList(k.languages, f.language) && f.kind == k.kind &&
           (std::string(k.text) == "*" || f.text == k.text) && (std::string(k.other) == "*" || f.other == k.other);
}

// Runs the check over every screen in one language and fails on each finding
// the list above does not hold.
void checkScreensIn(const std::string& language)
{
    ASSERT_TRUE(haveDisplay());
    const std::string gallery = binaryDir() + "/screencheck/" + language;
    std::filesystem::remove_all(gallery);
    TempDir     home;
    GameProcess check(binaryDir() + "/tools/screencheck/screencheck", home.path(), "", {gallery, language});
    ASSERT_EQ(check.waitForExit(kRunSeconds), 0) << check.output();
    int screens = 0;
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

    std::ifstream list(gallery + "/findings.txt");
    ASSERT_TRUE(list.good());
    std::string       unknown;
    std::vector<bool> met(std::size(kKnown), false);
    for (std::string line; std::getline(list, line);) {
        std::vector<std::string> f = split(line, '\t');
        f.resize(6);
        const Finding                  finding{f[0], f[1], f[2], f[3], f[4], f[5]};
        bool                           known = false;
        for (size_t k = 0; k < std::size(kKnown); ++k) {
            if (!matches(kKnown[k], finding)) continue;
            known = met[k] = true;
        }
        if (!known) unknown += "\n  " + finding.line();
    }
    EXPECT_TRUE(unknown.empty()) << "new findings (the gallery is " << gallery << "):" << unknown;
    for (size_t k = 0; k < std::size(kKnown); ++k) {
        if (!met[k] && inList(kKnown[k].languages, language)) {
            std::printf("known finding no longer met in %s: %s %s \"%s\" %s: %s\n", language.c_str(),
                        kKnown[k].screen, kKnown[k].kind, kKnown[k].text, kKnown[k].other, kKnown[k].fault);
        }
    }
}

} // namespace

// English, the two languages of the longest words and a language of another
// script; tools/screencheck with no language runs all 11.
TEST(ScreenCheckWindow, EveryScreenInEnglishFindsOnlyTheKnownFaults) { checkScreensIn("en"); }

TEST(ScreenCheckWindow, EveryScreenInFrenchFindsOnlyTheKnownFaults) { checkScreensIn("fr"); }

TEST(ScreenCheckWindow, EveryScreenInGermanFindsOnlyTheKnownFaults) { checkScreensIn("de"); }

TEST(ScreenCheckWindow, EveryScreenInJapaneseFindsOnlyTheKnownFaults) { checkScreensIn("ja"); }
