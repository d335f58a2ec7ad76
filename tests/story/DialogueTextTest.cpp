// The words of the dialogue in every language, laid out with the real fonts the
// way the talkie view and the level-clear tally lay them out: each line fits its
// box, and the Japanese texts break exactly where the dialogue expects forced
// line breaks.

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/text/WordWrap.h"
#include "game/story/TalkieScripts.h"
#include "game/text/Language.h"
#include "tests/support/SampleFonts.h"

namespace {

// The boxes the words must fit (font slot 2, the language's regular face).
constexpr float kTalkieWidth = 1100.0f;
constexpr float kTalkieSize = 64.0f;
constexpr float kTalkieSmallSize = 40.0f;
constexpr size_t kTalkieLines = 3;
constexpr size_t kTalkieSmallLines = 4;
constexpr float kOneLinerWidth = 560.0f;
constexpr float kOneLinerSize = 40.0f;
constexpr size_t kOneLinerLines = 4;

// Dialogue and one-liner ids whose Japanese text carries its own line breaks.
const std::set<int> kJapaneseBroken = {239, 240, 243, 245, 246, 252, 253, 254, 258, 262, 263, 265, 266, 268,
                                       272, 275, 278, 280, 281, 282, 285, 290, 291, 293, 294, 295, 296, 297,
                                       298, 299, 300, 301, 302, 303, 304, 305, 306, 307};

class DialogueText : public testing_support::SampleFontsTest {
protected:
    static std::string shown(const std::vector<std::string>& lines)
    {
        std::string out;
        for (const std::string& line : lines) out += "\n  [" + line + "]";
        return out;
    }
};

TEST_F(DialogueText, EveryTalkieLineFitsTheDialogueBoxInEveryLanguage)
{
    for (const LanguageRow& row : kLanguageTable) {
        store->selectFontsForLanguageCode(std::string(row.code));
        for (const TalkieScript& script : kTalkieScripts) {
            for (const TalkieLine& line : script.lines) {
                if (line.textId == 0) continue;
                const std::string& text = (*row.table)[size_t(line.textId)];
                ASSERT_FALSE(text.empty()) << row.code << " id " << line.textId;
                const bool  small = (line.flags & kTalkieFlagSmallText) != 0;
                const auto  lines = wrapText(text, 2, small ? kTalkieSmallSize : kTalkieSize, kTalkieWidth);
                EXPECT_LE(lines.size(), small ? kTalkieSmallLines : kTalkieLines)
                    << row.code << " id " << line.textId << shown(lines);
            }
        }
    }
}

TEST_F(DialogueText, EveryOneLinerFitsTheTallyBoxInEveryLanguage)
{
    for (const LanguageRow& row : kLanguageTable) {
        store->selectFontsForLanguageCode(std::string(row.code));
        for (const TalkieLine& line : kLevelOneLiners) {
            if (line.textId == 0) continue;
            const std::string& text = (*row.table)[size_t(line.textId)];
            ASSERT_FALSE(text.empty()) << row.code << " id " << line.textId;
            const auto lines = wrapText(text, 2, kOneLinerSize, kOneLinerWidth);
            EXPECT_LE(lines.size(), kOneLinerLines) << row.code << " id " << line.textId << shown(lines);
        }
    }
}

TEST_F(DialogueText, JapaneseBreaksExactlyTheListedLines)
{
    for (int id = 236; id <= 309; ++id) {
        const bool broken = kUiTextJa[size_t(id)].find('\n') != std::string::npos;
        EXPECT_EQ(broken, kJapaneseBroken.count(id) == 1) << "id " << id << ": " << kUiTextJa[size_t(id)];
    }
}

} // namespace
