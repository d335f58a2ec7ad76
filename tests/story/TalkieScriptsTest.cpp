// The dialogue tables: script layout with its sentinels, the one-liners in level
// order, every record's English fallback, and the speaker labels and line texts
// in the current language.

#include <gtest/gtest.h>

#include <set>

#include "game/level/LevelList.h"
#include "game/story/TalkieScripts.h"
#include "game/tables/TextTables.h"
#include "game/text/Language.h"

namespace {

// The current language is global state. It is set back to English on both sides of each test, so a
// test that switches to Japanese or walks through the languages cannot affect the next one.
class TalkieTables : public ::testing::Test {
protected:
    void SetUp() override { chooseLanguage("en"); }
    void TearDown() override { chooseLanguage("en"); }
};

TEST_F(TalkieTables, TheDefaultLineIsTheEmptySentinel)
{
    // The mood of the sentinel is the word "none", not an empty string. With text id 0 the text
    // comes from the English line, which is empty here.
    const TalkieLine empty;
    EXPECT_EQ(empty.musicMood, "none");
    EXPECT_EQ(empty.speaker, 0);
    EXPECT_EQ(empty.flags, 0);
    EXPECT_EQ(empty.textId, 0);
    EXPECT_EQ(empty.text(), "");
    for (const TalkieActor& actor : empty.actors) EXPECT_EQ(actor, TalkieActor());
}

TEST_F(TalkieTables, ScriptsHoldTheirLinesBetweenTwoSentinels)
{
    // The entry counts include both sentinels. The 14 entries of preboss1 hold 12 spoken lines
    // with ids 236 to 247, and preboss2 goes on at 248. The last script ends at 288, just before
    // the first one-liner at 289.
    const struct {
        const char* name;
        size_t      entries;
        int         firstText;
        const char* background;
    } cases[] = {{"preboss1", 14, 236, "talkie_bg_world1"},
                 {"preboss2", 16, 248, "talkie_bg_world2"},
                 {"preboss3", 17, 262, "talkie_bg_world3"},
                 {"preboss4", 14, 277, "talkie_bg_world4"}};
    ASSERT_EQ(kTalkieScripts.size(), std::size(cases));
    const std::set<std::string> moods = {"none", "normal", "cosmic", "sad"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TalkieScript* script = findTalkieScript(c.name);
        // The lookup returns a pointer that is null for unknown names, so the test has to stop
        // here before reading through it.
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->backgroundRegion, c.background);
        const std::vector<TalkieLine>& lines = script->lines;
        ASSERT_EQ(lines.size(), c.entries);
        EXPECT_EQ(lines.front(), TalkieLine());
        EXPECT_EQ(lines.back(), TalkieLine());
        // The range leaves out both sentinels. Writing it as i + 1 < size also keeps the unsigned
        // arithmetic from wrapping on an empty list.
        for (size_t i = 1; i + 1 < lines.size(); ++i) {
            const TalkieLine& line = lines[i];
            SCOPED_TRACE("line " + std::to_string(i));
            EXPECT_EQ(line.textId, c.firstText + int(i) - 1) << "lines follow their text ids";
            EXPECT_EQ(line.englishLine, kUiTextEn[size_t(line.textId)]);
            EXPECT_FALSE(line.englishLine.empty());
            EXPECT_TRUE(moods.count(line.musicMood)) << line.musicMood;
            // The speaker is used as an index into the two actors on the next line, so a bad value
            // must end the test first.
            ASSERT_TRUE(line.speaker == 0 || line.speaker == 1);
            EXPECT_FALSE(line.actors[line.speaker].name.empty()) << "someone speaks";
        }
    }
    EXPECT_EQ(findTalkieScript("preboss5"), nullptr);
    EXPECT_EQ(findTalkieScript("Preboss1"), nullptr);
    EXPECT_EQ(findTalkieScript(""), nullptr);
}

TEST_F(TalkieTables, OneLinersFollowThePlayOrderOfTheLevels)
{
    // 21 levels plus a sentinel at either end.
    ASSERT_EQ(kLevelOneLiners.size(), 23u);
    EXPECT_EQ(kLevelOneLiners.front(), TalkieLine());
    EXPECT_EQ(kLevelOneLiners.back(), TalkieLine());
    const std::vector<std::string>& ids = levelIdsInPlayOrder();
    ASSERT_EQ(ids.size(), 21u);
    for (size_t i = 0; i < ids.size(); ++i) {
        // The leading sentinel shifts the table by one: level 0 is entry 1 with id 289, and level
        // 20 is entry 21 with id 309.
        const TalkieLine& line = kLevelOneLiners[i + 1];
        SCOPED_TRACE(ids[i]);
        // In a one-liner the second actor slot does not hold a character: its name is the level
        // id, which is what the lookup by level goes by.
        EXPECT_EQ(line.actors[1], TalkieActor(ids[i], ""));
        EXPECT_EQ(line.textId, 289 + int(i));
        EXPECT_EQ(line.englishLine, kUiTextEn[size_t(line.textId)]);
        EXPECT_EQ(line.speaker, 0);
        EXPECT_FALSE(line.actors[0].name.empty());
        // One-liners leave the mood empty, unlike the sentinels around them, which say "none".
        EXPECT_EQ(line.musicMood, "");
        EXPECT_EQ(line.flags, 0);
    }
}

TEST_F(TalkieTables, ZidStaysHiddenUntilTheFirstSceneNamesHim)
{
    // These indices count the opening sentinel, so entry 2 is the second spoken line (id 237) and
    // entry 8 is the eighth (id 243).
    const std::vector<TalkieLine>& first = findTalkieScript("preboss1")->lines;
    EXPECT_TRUE(first[2].actors[1].hideName);
    EXPECT_EQ(first[2].actors[1].mood, "cosmic");
    EXPECT_FALSE(first[8].actors[1].hideName);
    EXPECT_EQ(first[8].actors[1].name, "zid");
    // Entry 3 belongs to the third level in play order, after 0_tutorial and 1_1.
    EXPECT_TRUE(kLevelOneLiners[3].actors[0].hideName) << "1_2";
}

TEST_F(TalkieTables, SpeakerLabelsFollowNameHiddenFlagAndLanguage)
{
    const struct {
        TalkieActor actor;
        const char* english;
        const char* japanese;
    } cases[] = {
        {{"dodov", "angry"}, "Dodov", "ドドフ"},
        {{"zid", "cosmic"}, "Zid", "ジッド"},
        {{"reruvu", "happy"}, "Reruvu", "レルヴ"},
        {{"dodov", "angry", true}, "???", "???"},
        {{"zid", "cosmic", true}, "???", "???"},
        {{"Dodov", "angry"}, "???", "???"},
        {{"dodo", ""}, "???", "???"},
        {{"dodovv", ""}, "???", "???"},
        {{"", ""}, "???", "???"},
        {{"1_1", ""}, "???", "???"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actor.displayName(), c.english) << c.actor.name;
    // The same actor objects are asked again after the switch, which shows that the label is
    // looked up at the time of the call and not stored in the actor.
    chooseLanguage("ja");
    for (const auto& c : cases) EXPECT_EQ(c.actor.displayName(), c.japanese) << c.actor.name;
}

TEST_F(TalkieTables, ALineShowsItsTextIdInTheCurrentLanguageElseItsEnglishLine)
{
    // This English line differs from the table's text, so the test would notice if text()
    // preferred it over the id.
    const TalkieLine withId = makeTalkieLine(TalkieActor("dodov", "angry"), TalkieActor(), 0, "fallback", 236,
                                             "normal", kTalkieFlagShake);
    const TalkieLine withoutId = makeTalkieLine(TalkieActor(), TalkieActor("zid", "sad"), 1, "Only English", 0,
                                                "sad", 0);
    // Both lines are built once, before the loop, so text() has to follow each language change by
    // itself.
    for (const LanguageRow& row : kLanguageTable) {
        chooseLanguage(std::string(row.code));
        EXPECT_EQ(withId.text(), (*row.table)[236]) << row.code;
        EXPECT_EQ(withoutId.text(), "Only English") << row.code;
    }
}

TEST_F(TalkieTables, MakeAndCopyKeepEveryField)
{
    // The fields differ from their defaults and the two actors from each other, so a dropped or
    // swapped argument shows up.
    const TalkieLine made = makeTalkieLine(TalkieActor("zid", "cosmic", true), TalkieActor("reruvu", "happy"), 1,
                                           "Words", 250, "cosmic", kTalkieFlagCosmic | kTalkieFlagSmallText);
    EXPECT_EQ(made.actors[0], TalkieActor("zid", "cosmic", true));
    EXPECT_EQ(made.actors[1], TalkieActor("reruvu", "happy"));
    EXPECT_EQ(made.speaker, 1);
    EXPECT_EQ(made.englishLine, "Words");
    EXPECT_EQ(made.textId, 250);
    EXPECT_EQ(made.musicMood, "cosmic");
    EXPECT_EQ(made.flags, kTalkieFlagCosmic | kTalkieFlagSmallText);
    EXPECT_EQ(copyTalkieLine(made), made);
    TalkieLine other;
    other = made;
    EXPECT_EQ(other, made);
    // Guards the equality checks above: a comparison that held for any two lines would fail here.
    EXPECT_FALSE(TalkieLine() == made);
}

} // namespace
