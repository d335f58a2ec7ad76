// Text helpers, the shared formatting scratch and the Timeline.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Easing.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Timeline.h"

using Pieces = std::vector<std::string>;

// The second string is a set of characters, not one separator: in "a\r\nb\nc" the CR and the LF
// each end a piece, so an empty piece lies between them. A separator at the very end opens no
// further piece, which is why "," gives one empty piece and "" gives none. With no delimiters the
// whole text is one piece.
TEST(TextUtil, SplitKeepsInnerEmptyPiecesButNotATrailingOne)
{
    struct Case {
        const char* text;
        const char* delimiters;
        Pieces      pieces;
    };
    const Case cases[] = {
        {"a,,b,", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"abc", ",", {"abc"}},
        {"", ",", {}},
        {",", ",", {""}},
        {"a\r\nb\nc", "\r\n", {"a", "", "b", "c"}},
        {"x y", "", {"x y"}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitString(c.text, c.delimiters), c.pieces) << c.text;
}

TEST(TextUtil, PrefixesSubstringsAndCase)
{
    EXPECT_TRUE(startsWith("abc", ""));
    EXPECT_TRUE(startsWith("v_game", "v_"));
    EXPECT_FALSE(startsWith("ab", "abc"));
    EXPECT_FALSE(startsWith("m_pause", "v_"));
    EXPECT_EQ(substrFrom("abc", 1), "bc");
    EXPECT_EQ(substrFrom("abc", 3), "");
    EXPECT_EQ(substrFrom("abc", 99), "");
    EXPECT_EQ(toLowerAscii("Ab-Z\xC3\x89"), "ab-z\xC3\x89"); // bytes beyond ASCII untouched
}

// Both kinds of slash separate, and the last of either wins. With true the text from the last dot
// on is dropped, so "archive.tar.gz" keeps its ".tar". A path that ends in a slash has an empty
// name.
TEST(TextUtil, FileNameOf)
{
    EXPECT_EQ(fileNameOf("C:\\data\\gfx/hud.xml", true), "hud");
    EXPECT_EQ(fileNameOf("C:\\data\\gfx/hud.xml", false), "hud.xml");
    EXPECT_EQ(fileNameOf("archive.tar.gz", true), "archive.tar");
    EXPECT_EQ(fileNameOf("data/levels/", true), "");
    EXPECT_EQ(fileNameOf("noext", true), "noext");
}

TEST(TextUtil, NumbersReadLikeAtoiAndWrite)
{
    EXPECT_EQ(toInt("12ab"), 12);
    EXPECT_EQ(toInt("x"), 0);
    EXPECT_EQ(toInt("  -7"), -7);
    EXPECT_EQ(toInt(""), 0);
    EXPECT_EQ(toInt("99999999999"), INT32_MAX); // saturates rather than overflowing
    EXPECT_EQ(toInt("-99999999999"), INT32_MIN);
    EXPECT_EQ(toInt64("9000000000123"), INT64_C(9000000000123));
    EXPECT_EQ(intToString(-42), "-42");
    EXPECT_EQ(int64ToString(INT64_C(-9000000000123)), "-9000000000123");
}

// Hundredths are cut, not rounded: 83456 ms is 1 minute, 23 seconds and 456 ms, shown as .45, and
// 59999 stays at 00:59.99 instead of turning into a full minute. Negative times show as zero.
TEST(TextUtil, FormatTimeMs)
{
    EXPECT_EQ(formatTimeMs(83456), "01:23.45");
    EXPECT_EQ(formatTimeMs(0), "00:00.00");
    EXPECT_EQ(formatTimeMs(3600000), "60:00.00"); // no wrap into hours
    EXPECT_EQ(formatTimeMs(59999), "00:59.99");
    EXPECT_EQ(formatTimeMs(-5000), "00:00.00");
}

// The first text is compared before the second call, because both pointers are the same buffer and
// the second call overwrites what the first one wrote.
TEST(FormatScratch, FormatsIntoTheSharedBuffer)
{
    const char* first = formatScratch("%d%s", 3, "\xC3\x97");
    EXPECT_STREQ(first, "3\xC3\x97");
    const char* second = formatScratch("level %s", "1_boss");
    EXPECT_EQ(first, second); // one buffer for everyone
    EXPECT_STREQ(second, "level 1_boss");
    // Its own contents may be an argument.
    EXPECT_STREQ(formatScratch("[%s]", formatScratch("%05d", 42)), "[00042]");
}

TEST(FormatScratch, LongTextsAreCutWithoutSplittingACharacter)
{
    // The report comes once per process, so whether it appears here depends on which tests ran
    // before. The output is captured to keep it out of the log and is not compared.
    testing::internal::CaptureStderr();
    const std::string ascii(2000, 'a');
    const char* text = formatScratch("%s", ascii.c_str());
    EXPECT_EQ(std::string(text), std::string(kFormatScratchSize - 1, 'a'));

    // 510 bytes of ASCII then a two-byte character that would straddle the end.
    const std::string pad(kFormatScratchSize - 2, 'b');
    // Of the 512 bytes 511 can hold text. The pad and a two-byte character need 512, so the
    // character goes as a whole, and the "tail" behind it as well.
    text = formatScratch("%s\xC3\x97tail", pad.c_str());
    EXPECT_EQ(std::string(text), pad);

    // A three-byte character that starts exactly where it no longer fits.
    const std::string pad2(kFormatScratchSize - 3, 'c');
    text = formatScratch("%s\xE2\x82\xAC", pad2.c_str());
    EXPECT_EQ(std::string(text), pad2);
    // A character that fits exactly stays.
    text = formatScratch("%s\xC3\x97", pad2.c_str());
    EXPECT_EQ(std::string(text), pad2 + "\xC3\x97");
    testing::internal::GetCapturedStderr(); // the one-time report of the cut
}

TEST(Timeline, StepsFollowEachOtherAndCuesExtendTheLength)
{
    Timeline timeline;
    // slide_in runs from 0 to 0.3 and hold from 0.3 to 1.3. At 0.8 hold is half done, and the sine
    // ease turns 0.5 into sin(pi/4). A null ease leaves the fraction as it is.
    timeline.setSteps({"slide_in", "hold"}, {0.3f, 1.0f}, 0.0f);
    EXPECT_FLOAT_EQ(timeline.startOf("hold"), 0.3f);
    EXPECT_FLOAT_EQ(timeline.length(), 1.3f);
    EXPECT_NEAR(timeline.progress("hold", 0.8f, easeOutSine), std::sin(3.14159265f / 4.0f), 1e-5f);
    EXPECT_FLOAT_EQ(timeline.progress("hold", 0.1f, easeOutSine), 0.0f);
    EXPECT_FLOAT_EQ(timeline.progress("hold", 5.0f, nullptr), 1.0f);
    EXPECT_FLOAT_EQ(timeline.progress("slide_in", 0.15f, nullptr), 0.5f);
    EXPECT_FLOAT_EQ(timeline.progress("missing", 0.5f, easeOne), 0.0f);

    // The length is the later of the last step's end and the latest cue, so moving the cue back
    // from 2.0 to 0.5 brings the length back to the steps' 1.3.
    timeline.setCue("flash", 2.0f);
    EXPECT_FLOAT_EQ(timeline.length(), 2.0f);
    timeline.setCue("flash", 0.5f); // replaced, not added
    EXPECT_FLOAT_EQ(timeline.length(), 1.3f);
}

TEST(Timeline, UnknownStepsAndShortDurationLists)
{
    Timeline timeline;
    EXPECT_FLOAT_EQ(timeline.length(), 0.0f);
    timeline.setSteps({}, {}, 4.0f);
    EXPECT_FLOAT_EQ(timeline.length(), 0.0f);

    // Asking for a step that is not there adds it as {0, 0}.
    EXPECT_FLOAT_EQ(timeline.startOf("ghost"), 0.0f);
    EXPECT_FLOAT_EQ(timeline.progress("ghost", 0.0f, nullptr), 0.0f);
    EXPECT_FLOAT_EQ(timeline.progress("ghost", 0.1f, nullptr), 1.0f);

    testing::internal::CaptureStderr();
    // With one duration for three names just a is set. The start offset counts towards the length:
    // 2 + 1 = 3.
    timeline.setSteps({"a", "b", "c"}, {1.0f}, 2.0f); // more names than durations
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_FLOAT_EQ(timeline.startOf("a"), 2.0f);
    EXPECT_FLOAT_EQ(timeline.length(), 3.0f);
    EXPECT_FLOAT_EQ(timeline.progress("b", 2.5f, nullptr), 0.0f); // b was never set
}
