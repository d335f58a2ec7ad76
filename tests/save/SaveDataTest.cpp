// SaveData: defaults, the XML text in both directions, setters and dirty levels,
// level records, and every kind of broken file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/LevelResult.h"
#include "game/save/SaveData.h"

namespace {

// The version goes in front because fromText takes the fields of a document only when it can read
// a version that is not too old. Without it each body used below would come back as plain defaults
// and the tests would prove nothing.
std::string wrap(const std::string& body) { return "<savedata><version>11</version>" + body + "</savedata>"; }

// A save data with every field away from its default.
SaveData everyFieldChanged()
{
    SaveData data;
    data.setShowTips(false);
    data.setScreenshake(3);
    data.setFlashingEffects(false);
    data.setDisplayMode(1600, 900, false);
    data.setLanguage("de");
    PadBindings pad = defaultPadBindings();
    pad[actionJump] = padInputY;
    pad[actionDash] = padInputR;
    data.setPadBindings(pad);
    KeyBindings keys = defaultKeyBindings();
    keys[actionJump] = 87; // W
    keys[actionLeft] = 65; // A
    data.setKeyBindings(keys);
    data.setControllerVibration(false);
    data.setSoundVolume(4);
    data.setMusicVolume(7);
    data.setHasPlayedIntro(true);
    data.setHasShownUploadLaterMsgbox(true);
    // One flag is set and one is off, so the round trip has to carry the value as well as the
    // name.
    data.setAbility("dash", true);
    data.setAbility("hookshot", false);
    data.setTutorialViewSeen("tut_jump", true);
    // The combo mixes its flags so a lost or swapped one shows. The second record below is the
    // opposite extreme: no grade, no combo, not complete and no hash.
    data.submitLevelRecord("1_1", LevelRecord::withValues(9876543LL, gradeA, 5400, {false, true, true, false},
                                                           true, std::string(40, 'a')));
    data.submitLevelRecord("0_tutorial", LevelRecord::withValues(7, gradeNone, 0, {}, false, ""));
    return data;
}

// Compares through the getters, so a failure names the field that differs. The dirty level is left
// out, since it is not part of the saved text; the round trip test checks it separately.
void expectSame(const SaveData& a, const SaveData& b)
{
    EXPECT_EQ(a.version(), b.version());
    EXPECT_EQ(a.showTips(), b.showTips());
    EXPECT_EQ(a.screenshake(), b.screenshake());
    EXPECT_EQ(a.flashingEffects(), b.flashingEffects());
    EXPECT_EQ(a.screenWidth(), b.screenWidth());
    EXPECT_EQ(a.screenHeight(), b.screenHeight());
    EXPECT_EQ(a.fullscreen(), b.fullscreen());
    EXPECT_EQ(a.language(), b.language());
    using PadMap = std::map<std::string, PadInput>;
    using KeyMap = std::map<std::string, int32_t>;
    // The casts to the base map select std::map's own ==, which compares every name and value in
    // the table, including entries for names that are not actions of the game.
    EXPECT_EQ(static_cast<const PadMap&>(a.padBindings()), static_cast<const PadMap&>(b.padBindings()));
    EXPECT_EQ(static_cast<const KeyMap&>(a.keyBindings()), static_cast<const KeyMap&>(b.keyBindings()));
    EXPECT_EQ(a.controllerVibration(), b.controllerVibration());
    EXPECT_EQ(a.soundVolume(), b.soundVolume());
    EXPECT_EQ(a.musicVolume(), b.musicVolume());
    EXPECT_EQ(a.hasPlayedIntro(), b.hasPlayedIntro());
    EXPECT_EQ(a.hasShownUploadLaterMsgbox(), b.hasShownUploadLaterMsgbox());
    EXPECT_EQ(a.levels(), b.levels());
    EXPECT_EQ(a.abilities(), b.abilities());
    EXPECT_EQ(a.tutorialViewsSeen(), b.tutorialViewsSeen());
}

} // namespace

TEST(SaveDataDefaults, FreshInstall)
{
    const SaveData data;
    EXPECT_EQ(data.version(), 11);
    EXPECT_TRUE(data.showTips());
    EXPECT_EQ(data.screenshake(), 10);
    EXPECT_TRUE(data.flashingEffects());
    // A size of 0 by 0 is valid only together with fullscreen. The same size in a window counts as
    // damage and is repaired to 1280 by 720, as OutOfRangeValuesAreRepaired shows.
    EXPECT_EQ(data.screenWidth(), 0);
    EXPECT_EQ(data.screenHeight(), 0);
    EXPECT_TRUE(data.fullscreen());
    EXPECT_EQ(data.language(), "");
    EXPECT_TRUE(data.padBindings().equals(defaultPadBindings()));
    EXPECT_TRUE(data.keyBindings().equals(defaultKeyBindings()));
    EXPECT_TRUE(data.controllerVibration());
    EXPECT_EQ(data.soundVolume(), 10);
    EXPECT_EQ(data.musicVolume(), 10);
    EXPECT_FALSE(data.hasPlayedIntro());
    EXPECT_TRUE(data.levels().empty());
    EXPECT_FALSE(data.hasAbility("dash"));
    EXPECT_FALSE(data.hasSeenTutorialView("tut_jump"));
    EXPECT_FALSE(data.hasShownUploadLaterMsgbox());
    // Fresh data counts as unchanged, so defaults alone give no reason to save.
    EXPECT_EQ(data.dirtyLevel(), 0);
    // Asking for a level without a record gives a default record, not an error. Its rank 7 is the
    // "-" entry at the end of the table in RankTexts.
    EXPECT_EQ(data.levelRecord("1_1"), LevelRecord());
    EXPECT_EQ(LevelRecord().rank, 7);
}

TEST(SaveDataDefaults, DerivedGains)
{
    SaveData data;
    // The two gains scale differently: music at its full volume of 10 gives 0.8, while sound at 5
    // of 10 gives 0.5.
    EXPECT_FLOAT_EQ(data.musicGain(), 0.8f);
    data.setSoundVolume(5);
    EXPECT_FLOAT_EQ(data.soundGain(), 0.5f);
    data.setScreenshake(0);
    EXPECT_FLOAT_EQ(data.screenshakeScale(), 0.0f);
}

TEST(SaveDataText, EveryFieldSurvivesTheRoundTrip)
{
    // Starting from values that differ from the defaults matters: a field that is not written, or
    // not read back, returns to its default and fails the comparison.
    const SaveData original = everyFieldChanged();
    SaveTextReport report;
    const SaveData copy = SaveData::fromText(original.toText(), &report);
    EXPECT_EQ(report.status, SaveTextStatus::ok);
    // No repairs means the reader took each value as it was written. A repair would also point to
    // a writer that makes text its own reader rejects.
    EXPECT_EQ(report.repairs, 0);
    EXPECT_EQ(copy.dirtyLevel(), 0);
    expectSame(original, copy);
    EXPECT_EQ(copy.levelRecord("1_1").perfectCombo, (std::vector<bool>{false, true, true, false}));
    // Writing the copy again must give identical text, which also covers order and formatting that
    // the getters cannot show.
    EXPECT_EQ(copy.toText(), original.toText());
}

TEST(SaveDataText, WrittenFormat)
{
    SaveData data;
    data.setLanguage("fr");
    data.submitLevelRecord("1_2", LevelRecord::withValues(4200, gradeS, 99, {false, true, true, false}, true, ""));
    // The buffer is filled with 'x' beforehand, so the zero byte found below must have been put
    // there by toText.
    std::vector<char> buffer(size_t(kSaveBufferBytes), 'x');
    // The count includes the closing zero byte, so the text itself is count - 1 characters long.
    const int64_t count = data.toText(buffer.data(), kSaveBufferBytes);
    ASSERT_GT(count, 0);
    EXPECT_EQ(buffer[size_t(count - 1)], '\0');
    const std::string text(buffer.data(), size_t(count - 1));
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test. It
    // fixes the order of the elements, the combo written as one digit per flag (false, true, true,
    // false gives 0110), and empty lists written as self-closing elements.
    EXPECT_EQ(text.rfind("<savedata><version>11</version><showTips>1</showTips><screenshake>10</screenshake>"
                         "<flashingEffects>1</flashingEffects><screenWidth>0</screenWidth>"
                         "<screenHeight>0</screenHeight><fullscreen>1</fullscreen><language>fr</language>"
                         "<controllerVibration>1</controllerVibration><soundVolume>10</soundVolume>"
                         "<musicVolume>10</musicVolume><hasPlayedIntro>0</hasPlayedIntro>"
                         "<usl_hasShownMsgbox>0</usl_hasShownMsgbox><levels><level name=\"1_2\" score=\"4200\" "
                         "rank=\"S\" frames=\"99\" perfectCombo=\"0110\" complete=\"1\" uploadScoreLaterHash=\"\"/>"
                         "</levels><playerAbility/><hasSeenTutorialView/><inputScheme>"
                         "<action name=\"attack\" value=\"x\"/>",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("<inputKeyMap><action name=\"attack\" keycode=\"90\"/>"), std::string::npos);
    // The two closing tags are 14 and 11 characters, hence 25. Nothing may follow the root
    // element.
    EXPECT_EQ(text.substr(text.size() - 25), "</inputKeyMap></savedata>");
}

TEST(SaveDataText, TooSmallABufferIsLeftUntouched)
{
    const SaveData data;
    // The size needed is the text plus its zero byte.
    const int64_t needed = int64_t(data.toText().size() + 1);
    std::vector<char> buffer(size_t(needed), '#');
    // One byte short gives 0 and leaves the '#' filling whole: the size is settled before anything
    // is copied, so a caller never holds half a save. The exact size is enough, as the last check
    // shows.
    EXPECT_EQ(data.toText(buffer.data(), needed - 1), 0);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(size_t(needed), '#'));
    EXPECT_EQ(data.toText(buffer.data(), needed), needed);
}

TEST(SaveDataText, VersionHandling)
{
    SaveTextReport report;
    // An older version is refused as a whole. The volume of 3 is readable, yet the result keeps
    // the default of 10.
    SaveData old = SaveData::fromText("<savedata><version>10</version><soundVolume>3</soundVolume></savedata>", &report);
    EXPECT_EQ(report.status, SaveTextStatus::oldVersion);
    EXPECT_EQ(old.soundVolume(), 10);

    // A newer version is read for the fields known here and keeps its number. Writing it back says
    // 12, not 11, so the file is not passed off as an older one.
    SaveData newer = SaveData::fromText("<savedata><version>12</version><soundVolume>3</soundVolume></savedata>", &report);
    EXPECT_EQ(report.status, SaveTextStatus::ok);
    EXPECT_EQ(newer.soundVolume(), 3);
    EXPECT_EQ(newer.version(), 12);
    EXPECT_EQ(newer.toText().rfind("<savedata><version>12</version>", 0), 0u);

    // A missing, a non-numeric and an empty version are treated alike: the volume beside it is
    // ignored even though it is valid.
    for (const char* text : {"<savedata><soundVolume>3</soundVolume></savedata>",
                             "<savedata><version>eleven</version><soundVolume>3</soundVolume></savedata>",
                             "<savedata><version></version><soundVolume>3</soundVolume></savedata>"}) {
        const SaveData data = SaveData::fromText(text, &report);
        EXPECT_EQ(report.status, SaveTextStatus::noVersion) << text;
        EXPECT_EQ(data.soundVolume(), 10) << text;
    }
}

TEST(SaveDataText, BrokenDocumentsGiveTheDefaults)
{
    struct Case {
        const char*    text;
        SaveTextStatus status;
    };
    // Each case but the empty one and the garbage holds a valid version and a volume of 3, so
    // taking over anything from a rejected document would show in the comparison with the
    // defaults. The last case is well-formed XML and fails only on the name of its root.
    const Case cases[] = {
        {"", SaveTextStatus::notXml},
        {"<savedata><version>11</version><soundVolume>3</soundVolume>", SaveTextStatus::notXml}, // cut short
        {"\xff\xfe garbage", SaveTextStatus::notXml},
        {"<settings><version>11</version><soundVolume>3</soundVolume></settings>", SaveTextStatus::noRoot},
    };
    for (const Case& c : cases) {
        SaveTextReport report;
        const SaveData data = SaveData::fromText(c.text, &report);
        EXPECT_EQ(report.status, c.status) << c.text;
        expectSame(data, SaveData());
    }
}

TEST(SaveDataText, OneBadValueKeepsOnlyThatDefault)
{
    // Each value is judged by itself, so "loud" costs the sound volume and leaves the music volume
    // after it alone. Flags take the word false as well as numbers, and 7 counts as true. An empty
    // element counts as no value, and an unknown one is passed over. The report argument may be
    // left out.
    const SaveData data = SaveData::fromText(wrap("<soundVolume>loud</soundVolume><musicVolume>4</musicVolume>"
                                                  "<showTips>maybe</showTips><flashingEffects>false</flashingEffects>"
                                                  "<hasPlayedIntro>7</hasPlayedIntro><screenshake></screenshake>"
                                                  "<mystery>1</mystery><language>pt</language>"));
    EXPECT_EQ(data.soundVolume(), 10);
    EXPECT_EQ(data.musicVolume(), 4);
    EXPECT_TRUE(data.showTips());
    EXPECT_FALSE(data.flashingEffects());
    EXPECT_TRUE(data.hasPlayedIntro());
    EXPECT_EQ(data.screenshake(), 10);
    EXPECT_EQ(data.language(), "pt");
}

TEST(SaveDataText, MissingListsKeepTheirDefaults)
{
    // A list that is absent leaves the bindings at their defaults instead of emptying them, so a
    // save without these elements still has working controls.
    const SaveData data = SaveData::fromText(wrap("<soundVolume>2</soundVolume>"));
    EXPECT_EQ(data.soundVolume(), 2);
    EXPECT_TRUE(data.levels().empty());
    EXPECT_TRUE(data.abilities().empty());
    EXPECT_TRUE(data.padBindings().equals(defaultPadBindings()));
    EXPECT_TRUE(data.keyBindings().equals(defaultKeyBindings()));
}

TEST(SaveDataText, LevelRecords)
{
    // The list is read by attributes, not by element name, so the "record" element counts too. A
    // level without a name is kept under the empty id, which makes three ids from four elements,
    // as 1_1 appears twice.
    const SaveData data = SaveData::fromText(
        wrap("<levels><level name=\"1_1\" score=\"  77xyz\" rank=\"Z\" frames=\"12\" perfectCombo=\"0110\" complete=\"1\"/>"
             "<record name=\"1_2\" score=\"99999999999999999999\" rank=\"S+\" frames=\"soon\" complete=\"true\" "
             "uploadScoreLaterHash=\"abc\"/>"
             "<level score=\"5\"/>"
             "<level name=\"1_1\" score=\"80\" rank=\"B\" perfectCombo=\"0110\"/></levels>"));
    ASSERT_EQ(data.levels().size(), 3u);
    // The later record replaces the earlier one whole: frames 12 and complete 1 are gone, not
    // merged. Loading does not apply the keep-the-best rule of submitLevelRecord, under which a
    // complete record would have stayed.
    const LevelRecord first = data.levelRecord("1_1"); // the later record of the same id wins
    EXPECT_EQ(first.score, 80);
    EXPECT_EQ(first.rank, gradeB);
    EXPECT_EQ(first.frames, 0);
    EXPECT_FALSE(first.complete);
    EXPECT_EQ(first.perfectCombo, (std::vector<bool>{false, true, true, false}));
    const LevelRecord second = data.levelRecord("1_2");
    // Twenty nines are more than a signed 64-bit integer can hold, so the score must stop at the
    // ceiling and not wrap around.
    EXPECT_EQ(second.score, kScoreCeiling); // no higher score is kept
    EXPECT_EQ(second.rank, gradeSPlus);
    EXPECT_EQ(second.frames, 0);
    EXPECT_TRUE(second.complete);
    EXPECT_EQ(data.levelRecord("").score, 5);
    EXPECT_EQ(data.levelRecord("").rank, gradeNone);

    // An unknown rank becomes "no grade" and is written as "-", so the Z is lost at the next save.
    const SaveData z = SaveData::fromText(wrap("<levels><level name=\"a\" rank=\"Z\"/></levels>"));
    EXPECT_NE(z.toText().find("rank=\"-\""), std::string::npos);
}

TEST(SaveDataText, FlagListsAndBindings)
{
    // An item without a value reads as false but still takes a place in the list, and one without
    // a name goes under the empty name. That makes three abilities.
    const SaveData data = SaveData::fromText(
        wrap("<playerAbility><item name=\"dash\" value=\"1\"/><item name=\"shoot\"/><item value=\"1\"/></playerAbility>"
             "<hasSeenTutorialView><item name=\"tut\" value=\"true\"/></hasSeenTutorialView>"
             "<inputScheme><action name=\"jump\" value=\"r\"/><action name=\"taunt\" value=\"b\"/></inputScheme>"
             "<inputKeyMap><action name=\"jump\" keycode=\"87\"/><action name=\"taunt\" keycode=\"70\"/></inputKeyMap>"));
    EXPECT_TRUE(data.hasAbility("dash"));
    EXPECT_FALSE(data.hasAbility("shoot"));
    EXPECT_EQ(data.abilities().size(), 3u);
    EXPECT_TRUE(data.abilities().at(""));
    EXPECT_TRUE(data.hasSeenTutorialView("tut"));
    EXPECT_EQ(data.padBindings().read(actionJump), padInputR);
    EXPECT_EQ(data.padBindings().read(actionDash), padInputL); // not named: default
    // A binding for an action the game does not know is kept beside the others, for pad and keys
    // alike.
    EXPECT_EQ(data.padBindings().read("taunt"), padInputB);
    EXPECT_EQ(data.keyBindings().read(actionJump), 87);
    EXPECT_EQ(data.keyBindings().read(actionAttack), 90);
    EXPECT_EQ(data.keyBindings().read("taunt"), 70);
}

TEST(SaveDataText, OutOfRangeValuesAreRepaired)
{
    struct Case {
        const char* body;
        int32_t     sound, music, shake, width, height;
        bool        fullscreen;
    };
    // Volumes and shake are pulled to the nearest end of 0 to 10: 99 becomes 10 and -3 becomes 0.
    // The screen size is repaired as a pair, so one bad side replaces both, and the good 1600 is
    // lost with the -900. The fullscreen flag stays as it was read.
    const Case cases[] = {
        {"<soundVolume>99</soundVolume><musicVolume>-3</musicVolume><screenshake>11</screenshake>", 10, 0, 10, 0, 0,
         true},
        {"<screenWidth>0</screenWidth><screenHeight>0</screenHeight><fullscreen>0</fullscreen>", 10, 10, 10, 1280, 720,
         false},
        {"<screenWidth>1600</screenWidth><screenHeight>-900</screenHeight><fullscreen>0</fullscreen>", 10, 10, 10,
         1280, 720, false},
        {"<screenWidth>100000</screenWidth><screenHeight>900</screenHeight><fullscreen>1</fullscreen>", 10, 10, 10,
         1280, 720, true},
    };
    for (const Case& c : cases) {
        SaveTextReport report;
        const SaveData data = SaveData::fromText(wrap(c.body), &report);
        EXPECT_EQ(report.status, SaveTextStatus::ok);
        // Only the presence of a repair is checked, since one body can need several.
        EXPECT_GT(report.repairs, 0) << c.body;
        EXPECT_EQ(data.soundVolume(), c.sound) << c.body;
        EXPECT_EQ(data.musicVolume(), c.music) << c.body;
        EXPECT_EQ(data.screenshake(), c.shake) << c.body;
        EXPECT_EQ(data.screenWidth(), c.width) << c.body;
        EXPECT_EQ(data.screenHeight(), c.height) << c.body;
        EXPECT_EQ(data.fullscreen(), c.fullscreen) << c.body;
    }
    // The other side of the rule: a valid window size and a volume of 0, the lowest allowed, must
    // pass without a repair. A needless one would mark a sound file as changed at each load.
    SaveTextReport report;
    SaveData::fromText(wrap("<screenWidth>1280</screenWidth><screenHeight>720</screenHeight><fullscreen>0</fullscreen>"
                            "<soundVolume>0</soundVolume>"),
                       &report);
    EXPECT_EQ(report.repairs, 0);
}

// An unknown pad code reads as "a" (and is written back so); a key code no
// keyboard sends falls back to the action's default key.
TEST(SaveDataText, UnknownPadCodesReadAsAUnknownKeysAsTheDefault)
{
    SaveTextReport report;
    const SaveData data = SaveData::fromText(
        wrap("<inputScheme><action name=\"dash\" value=\"q\"/><action name=\"jump\" value=\"B\"/></inputScheme>"
             "<inputKeyMap><action name=\"attack\" keycode=\"9999\"/><action name=\"shoot\"/>"
             "<action name=\"jump\" keycode=\"-1\"/><action name=\"dash\" keycode=\"81\"/></inputKeyMap>"),
        &report);
    // Two pad repairs, "q" and the capital "B", as codes are case-sensitive, and three key
    // repairs: 9999, the missing keycode and -1. The 81 for dash is valid and does not count.
    EXPECT_EQ(report.repairs, 5);
    EXPECT_EQ(data.padBindings().read(actionDash), padInputA);
    EXPECT_EQ(data.padBindings().read(actionJump), padInputA);
    EXPECT_NE(data.toText().find("<action name=\"dash\" value=\"a\"/>"), std::string::npos);
    EXPECT_EQ(data.keyBindings().read(actionAttack), 90);
    EXPECT_EQ(data.keyBindings().read(actionShoot), 67);
    EXPECT_EQ(data.keyBindings().read(actionJump), 32);
    EXPECT_EQ(data.keyBindings().read(actionDash), 81);
}

TEST(SaveDataSetters, DirtyLevels)
{
    SaveData data;
    // Setting the value a field already has is not a change, so the level stays 0.
    data.setSoundVolume(10);
    EXPECT_EQ(data.dirtyLevel(), 0);
    data.setSoundVolume(6);
    EXPECT_EQ(data.dirtyLevel(), 1);
    data.clearDirty();
    data.setSoundVolume(6);
    EXPECT_EQ(data.dirtyLevel(), 0);

    // The three display values are compared together; changing the fullscreen flag alone is enough
    // to raise the level.
    data.setDisplayMode(0, 0, true);
    EXPECT_EQ(data.dirtyLevel(), 0);
    data.setDisplayMode(0, 0, false);
    EXPECT_EQ(data.dirtyLevel(), 1);

    // Settings raise the level to 1, while abilities, tutorial views and level records raise it to
    // 2. The level holds the highest reached since the last clearDirty.
    data.setAbility("dash", true);
    EXPECT_EQ(data.dirtyLevel(), 2);
    data.setLanguage("it"); // never lowers
    EXPECT_EQ(data.dirtyLevel(), 2);

    data.clearDirty();
    data.setTutorialViewSeen("new_page", false); // entered as false, no change
    EXPECT_EQ(data.dirtyLevel(), 0);
    EXPECT_EQ(data.tutorialViewsSeen().count("new_page"), 1u);
    data.setTutorialViewSeen("new_page", true);
    EXPECT_EQ(data.dirtyLevel(), 2);

    data.clearDirty();
    KeyBindings keys = defaultKeyBindings();
    // An entry for an unknown action does not count as a change of the key bindings. The jump key
    // added next does.
    keys["not_an_action"] = 5;
    data.setKeyBindings(keys);
    EXPECT_EQ(data.dirtyLevel(), 0);
    keys[actionJump] = 87;
    data.setKeyBindings(keys);
    EXPECT_EQ(data.dirtyLevel(), 1);
    EXPECT_EQ(data.keyBindings().read(actionJump), 87);

    // The key change above had already raised the level to 1, so this shows that a reset does not
    // clear it: the restored defaults still have to be saved.
    data.setDefaults();
    EXPECT_EQ(data.dirtyLevel(), 1);
    EXPECT_EQ(data.keyBindings().read(actionJump), 32);
}

TEST(SaveDataRecords, SubmitKeepsTheBest)
{
    SaveData data;
    const LevelRecord first = LevelRecord::withValues(1000, gradeB, 600, {true}, true, "hash1");
    EXPECT_TRUE(data.submitLevelRecord("2_1", first));
    EXPECT_EQ(data.dirtyLevel(), 2);
    data.clearDirty();

    // Between two complete records only a higher score wins. An equal score is refused despite its
    // better grade and fewer frames, and a refused record leaves the dirty level alone.
    EXPECT_FALSE(data.submitLevelRecord("2_1", LevelRecord::withValues(1000, gradeA, 1, {}, true, "")));
    EXPECT_FALSE(data.submitLevelRecord("2_1", LevelRecord::withValues(999, gradeA, 1, {}, false, "")));
    EXPECT_EQ(data.dirtyLevel(), 0);
    EXPECT_EQ(data.levelRecord("2_1"), first);

    // The winner replaces the stored record in full, even where it is worse, as with the combo
    // flag that was true before.
    const LevelRecord better = LevelRecord::withValues(1001, gradeA, 500, {false}, true, "");
    EXPECT_TRUE(data.submitLevelRecord("2_1", better));
    EXPECT_EQ(data.levelRecord("2_1"), better); // the hash goes with the old record
    EXPECT_TRUE(data.isLevelComplete("2_1"));

    // Complete beats incomplete whatever the score.
    EXPECT_TRUE(data.submitLevelRecord("3_1", LevelRecord::withValues(9000, gradeC, 1, {}, false, "")));
    // An incomplete run is stored too, but having a record does not make the level complete.
    EXPECT_FALSE(data.isLevelComplete("3_1"));
    EXPECT_TRUE(data.submitLevelRecord("3_1", LevelRecord::withValues(10, gradeD, 1, {}, true, "")));
    EXPECT_TRUE(data.isLevelComplete("3_1"));
}

TEST(SaveDataRecords, PendingUploadsInLevelOrder)
{
    SaveData data;
    // The levels go in out of order on purpose, so the sorted result cannot come from the order of
    // the calls. A hash that is not empty marks a score as waiting for upload, which leaves 1_2
    // out and gives two.
    data.submitLevelRecord("2_1", LevelRecord::withValues(20, 1, 0, {}, true, "bbb"));
    data.submitLevelRecord("1_1", LevelRecord::withValues(10, 1, 0, {}, true, "aaa"));
    data.submitLevelRecord("1_2", LevelRecord::withValues(15, 1, 0, {}, true, ""));
    EXPECT_EQ(data.pendingUploadCount(), 2);
    const std::vector<PendingScore> pending = data.pendingUploads();
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].levelId, "1_1");
    EXPECT_EQ(pending[0].score, 10);
    EXPECT_EQ(pending[0].hash, "aaa");
    EXPECT_EQ(pending[1].levelId, "2_1");
}

TEST(LevelGrades, RankTexts)
{
    // The position in this table is the grade's number, so the order must match the grade
    // constants. Both directions are checked against it.
    const char* texts[] = {"S+", "S", "A", "B", "C", "D", "X", "-"};
    for (int32_t grade = 0; grade < 8; ++grade) {
        EXPECT_EQ(rankText(grade), texts[grade]);
        EXPECT_EQ(rankFromText(texts[grade]), grade);
    }
    // A number outside 0 to 7 has no text, on either side.
    EXPECT_EQ(rankText(8), "");
    EXPECT_EQ(rankText(-1), "");
    // Texts must match exactly: lower case or a trailing space is enough to fall back to 7, the
    // same grade that "-" gives.
    for (const char* other : {"s", "", "S+ ", "Z", "s+"}) EXPECT_EQ(rankFromText(other), 7) << other;
}
