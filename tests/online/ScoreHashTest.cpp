// SHA-1 against the FIPS 180 examples, the stored-score hash (pinned: save
// files hold it), the warning line of the upload command, and its two labels.

#include <gtest/gtest.h>

#include <string>

#include "game/save/SaveData.h"
#include "game/online/ScoreHash.h"
#include "game/online/Sha1.h"
#include "game/text/Language.h"

namespace {

// Feeds known texts to SHA-1, then follows that digest into the score hash and the save.
// scoreUploadHash turns an id and a score into a hash, withPending stores such hashes in a
// SaveData, and validatePendingScores compares each against its record again. The same kind of
// save also drives the upload label, which depends on the number of pending scores and on the
// language chosen last. That language is shared state, so the label test chooses one before it
// reads a label.
TEST(Sha1Test, DigestsOfTheStandardExamples)
{
    // The lengths matter as much as the letters, because SHA-1 works on 64-byte blocks and adds at
    // least 9 bytes of padding. The 56-byte text needs 56 + 9 = 65 bytes and so spills into a
    // second block, the 112-byte one fits in two, and the million bytes fill exactly 15625 blocks,
    // which leaves the padding a block of its own.
    const std::pair<std::string, const char*> vectors[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    // The failure message is cut to 60 characters, or the last text would print a million.
    for (const auto& [text, digest] : vectors) EXPECT_EQ(sha1Hex(text), digest) << text.substr(0, 60);
}

TEST(Sha1Test, PiecesAcrossBlockEdgesGiveTheWholeDigestAndFinalStartsAfresh)
{
    const std::string text = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    Sha1 hasher;
    // The pieces are 1, 54 and 1 bytes long, 56 together, so the hasher has to carry a part-filled
    // block from one update to the next.
    hasher.update(text.substr(0, 1));
    hasher.update(text.substr(1, 54));
    hasher.update(text.substr(55));
    EXPECT_EQ(hasher.final(), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // With no update in between, this is the digest of the empty text: final has cleared the
    // state, and the "abc" below is hashed as if by a new object.
    EXPECT_EQ(hasher.final(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    hasher.update("abc");
    EXPECT_EQ(hasher.final(), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(ScoreHashTest, HashesArePinnedAndTellEveryChangeApart)
{
    // Digests of "<id>_<score>_<salt>" taken with another SHA-1 program.
    EXPECT_EQ(scoreUploadHash("1_1", 1234), "3a7408bacaa2a690e8981f1b9f870f8ec17c0fd7");
    // A negative score goes into the hashed text with its minus sign.
    EXPECT_EQ(scoreUploadHash("2_boss", -5), "76545fa3cf1dc90c45a038fe59d75c76df3ed187");
    EXPECT_EQ(scoreUploadHash("1_2", 1234), "47eebf6df00b5311689e17b4740e5710e5edadc0");

    const std::string good = scoreUploadHash("1_1", 1234);
    struct Case {
        const char* id;
        int64_t     score;
        std::string hash;
        bool        valid;
    };
    // The same digest value in capitals must be refused, as the comparison is of exact text.
    std::string upper = good;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    const Case cases[] = {
        {"1_1", 1234, good, true},
        {"1_1", 1235, good, false},
        {"1_2", 1234, good, false},
        {"1_1", 1234, upper, false},
        {"1_1", 1234, good + "\n", false},
        {"1_1", 1234, "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPendingScoreValid(c.id, c.score, c.hash), c.valid) << c.id << " " << c.score << " " << c.hash;
}

// The hash is taken as given and not worked out here, so a case can pair a score with the hash of
// another.
SaveData withPending(const std::vector<std::tuple<std::string, int64_t, std::string>>& scores)
{
    SaveData save;
    for (const auto& [id, score, hash] : scores)
        save.submitLevelRecord(id, LevelRecord::withValues(score, 1, 100, {}, true, hash));
    return save;
}

TEST(ScoreHashTest, ValidationPrintsOneLineWithTheFailedCountAndChangesNothing)
{
    struct Case {
        const char*                                               what;
        std::vector<std::tuple<std::string, int64_t, std::string>> scores;
        int                                                       failed;
    };
    // In the second case 501 carries the hash made for 500, so one of two fails. The third has the
    // right length, 40 characters, but the wrong digests.
    const Case cases[] = {
        {"all valid", {{"1_1", 500, scoreUploadHash("1_1", 500)}, {"2_3", -1, scoreUploadHash("2_3", -1)}}, 0},
        {"one changed score", {{"1_1", 501, scoreUploadHash("1_1", 500)}, {"2_3", 7, scoreUploadHash("2_3", 7)}}, 1},
        {"another salt's hashes", {{"1_1", 1, std::string(40, 'a')}, {"1_2", 1, std::string(40, '0')}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveData save = withPending(c.scores);
        // The text form is kept to show that validation leaves the save as it found it.
        const std::string before = save.toText();
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(validatePendingScores(save), c.failed);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        // No failure prints nothing at all, and a single one still reads "1 scores".
        EXPECT_EQ(printed, c.failed == 0 ? "" : "warning: " + std::to_string(c.failed) + " scores could not validate!\n");
        EXPECT_EQ(save.toText(), before);
        // A score that fails stays pending: in the last case both fail and the count is still 2.
        EXPECT_EQ(save.pendingUploadCount(), int32_t(c.scores.size()));
    }
}

TEST(ScoreHashTest, TheLabelCountsPendingScoresWithTheSingularForOne)
{
    // German words the singular and the plural differently.
    chooseLanguage("de");
    // "x" is no valid hash, yet each score counts, since the label goes by what is pending and not
    // by what validates.
    const SaveData one = withPending({{"1_1", 5, "x"}});
    const SaveData three = withPending({{"1_1", 5, "x"}, {"1_2", 5, "x"}, {"1_3", 5, "x"}});
    EXPECT_TRUE(hasPendingScores(one));
    EXPECT_FALSE(hasPendingScores(SaveData()));
    EXPECT_EQ(pendingScoresLabel(one), "Punktzahl hochladen (1 ausstehend)");
    EXPECT_EQ(pendingScoresLabel(three), "Punktzahlen hochladen (3 ausstehend)");
    // The label is put together at each call, so the same save now reads in English.
    chooseLanguage("en");
    EXPECT_EQ(pendingScoresLabel(three), "Upload Scores (3 pending)");
}

} // namespace
