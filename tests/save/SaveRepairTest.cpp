// A save file with every impossible value a hand edit or damage can give,
// read with the game's rules: each field is repaired or dropped (records of
// ids that are not the game's levels kept aside in the file, never shown),
// each repair is said in one line naming the field, and the game's two loads
// at start-up say it once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Files.h"
#include "game/SaveChecks.h"
#include "game/online/ScoreHash.h"
#include "game/save/SaveData.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

const char* const kImpossibleSave =
    "<savedata><version>2147483647</version><soundVolume>7</soundVolume><levels>"
    "<level name=\"1_1\" score=\"-9223372036854775808\" rank=\"A\" frames=\"-60\" "
    "perfectCombo=\"1111111111111111111111111111111111111111\" complete=\"-1\" uploadScoreLaterHash=\"deadbeef\"/>"
    "<level name=\"1_2\" score=\"9223372036854775807\" rank=\"S\" frames=\"600\" complete=\"1\"/>"
    "<level name=\"9_99\" score=\"5\" rank=\"B\" frames=\"1\" complete=\"1\"/>"
    "<level name=\"\" score=\"6\" rank=\"C\" frames=\"1\" complete=\"yes\"/>"
    "</levels><playerAbility><item name=\"crush\" value=\"1\"/><item name=\"teleport\" value=\"1\"/></playerAbility>"
    "<inputScheme><action name=\"jump\" value=\"q\"/></inputScheme>"
    "<inputKeyMap><action name=\"jump\" keycode=\"99999\"/></inputKeyMap></savedata>";

// The save data's rules of the running game over the sample data's levels.
class SaveRepairTest : public ::testing::Test {
protected:
    SaveRepairTest() : oldRoot_(rootPath())
    {
        setDataFolders(sourceDir());
        setSaveRules(&gameSaveRules());
    }
    ~SaveRepairTest() override
    {
        setSaveRules(nullptr);
        setDataFolders(oldRoot_);
    }
    std::string oldRoot_;
};

} // namespace

TEST_F(SaveRepairTest, EveryImpossibleValueIsRepairedOrDroppedAndNamed)
{
    SaveTextReport report;
    const SaveData data = SaveData::fromText(kImpossibleSave, &report);
    ASSERT_EQ(report.status, SaveTextStatus::ok);
    EXPECT_EQ(data.version(), kSaveDataVersion);
    EXPECT_EQ(data.soundVolume(), 7) << "a sound value stays";

    const LevelRecord first = data.levelRecord("1_1");
    EXPECT_EQ(first.score, 0);
    EXPECT_EQ(first.frames, 0);
    EXPECT_EQ(first.perfectCombo.size(), 1u) << "1_1 has one arena stage";
    EXPECT_FALSE(first.complete) << "\"-1\" is not a flag";
    EXPECT_EQ(first.uploadScoreLaterHash, "");
    EXPECT_EQ(data.levelRecord("1_2").score, kScoreCeiling);
    EXPECT_TRUE(data.isLevelComplete("1_2"));
    EXPECT_EQ(data.pendingUploadCount(), 0) << "a hash that does not validate leaves nothing pending";

    EXPECT_EQ(data.levels().size(), 2u) << "only the level list's ids are shown";
    EXPECT_FALSE(data.hasLevelRecord("9_99"));
    EXPECT_EQ(data.otherLevels().size(), 2u);
    const std::string written = data.toText();
    EXPECT_NE(written.find("name=\"9_99\""), std::string::npos) << "kept in the file";
    EXPECT_NE(written.find("<level name=\"\""), std::string::npos);

    EXPECT_TRUE(data.hasAbility("crush"));
    EXPECT_EQ(data.abilities().count("teleport"), 0u);
    EXPECT_EQ(data.keyBindings().read("jump"), defaultKeyBindings().read("jump"));
    EXPECT_EQ(data.padBindings().read("jump"), padInputA);

    // One line per repair, naming its field.
    const std::vector<std::string> fields = {"version", "1_1 score",  "1_1 frames", "1_1 complete",  "1_1 has 40 perfect",
                                             "1_1 pending", "1_2 score", "\"9_99\"",   "\"\" is not",  "teleport",
                                             "pad binding \"jump\"", "key binding \"jump\""};
    for (const std::string& field : fields) {
        const auto lines = std::count_if(report.notes.begin(), report.notes.end(),
                                         [&](const std::string& line) { return line.find(field) != std::string::npos; });
        EXPECT_EQ(lines, 1) << field;
    }
    EXPECT_EQ(report.notes.size(), fields.size());
    EXPECT_EQ(report.repairs, int32_t(fields.size()) - 2) << "records kept aside are no repair";

    // Read again as written, nothing is left to repair.
    SaveTextReport again;
    const SaveData reread = SaveData::fromText(written, &again);
    EXPECT_EQ(again.repairs, 0);
    EXPECT_EQ(reread.toText(), written);
}

TEST_F(SaveRepairTest, AScoreWithItsOwnHashStaysPending)
{
    const std::string hash = scoreUploadHash("1_1", 4200);
    const SaveData    data = SaveData::fromText("<savedata><version>11</version><levels><level name=\"1_1\" score=\"4200\" "
                                                "rank=\"A\" complete=\"1\" uploadScoreLaterHash=\"" +
                                                hash + "\"/></levels></savedata>");
    EXPECT_EQ(data.pendingUploadCount(), 1);
}

// The game loads the file twice at start-up: the repairs are said once.
TEST_F(SaveRepairTest, TheTwoLoadsAtStartSayEachRepairOnce)
{
    TempDir   home;
    ScopedEnv dataHome("XDG_DATA_HOME", home.path());
    home.write("Quelvaro/savedata.xml", kImpossibleSave);
    testing::internal::CaptureStderr();
    for (int load = 0; load < 2; ++load) {
        SaveData data;
        EXPECT_TRUE(loadSaveFile(data));
        EXPECT_EQ(data.dirtyLevel(), 1) << "repaired: written back at the next save";
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(log, "1_1 score"), 1u) << log;
    EXPECT_EQ(occurrences(log, "teleport"), 1u) << log;
}
