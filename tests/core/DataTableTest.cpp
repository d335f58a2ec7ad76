// Tuning tables: the CSV reading (line ends, empty cells, files that do not fit
// the grid) and the lookups by column, section and key with their fallbacks.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DataTable.h"
#include "tests/support/TestSupport.h"

using testing_support::TempDir;

namespace {

// Loads text while keeping the "Read datafile" line out of the test output.
std::string loadCapturing(DataTable& table, const std::string& text)
{
    // gtest allows one stdout capture at a time, so a caller must not already be capturing stdout.
    // A stderr capture is separate and may be open around this call.
    testing::internal::CaptureStdout();
    table.loadFromText(text);
    return testing::internal::GetCapturedStdout();
}

// Counting from 0, the header is row 0, the section rows are 1 and 4, and the key grunt stands in
// rows 2 and 5. That duplicate lets the tests show which row a lookup settles on.
const char* const kEnemyTable = "##,name,hp,speed\n"
                                "# EnemyInfo\n"
                                "grunt,Grunt,10,2.5\n"
                                "drone,Drone,4,6\n"
                                "# AgentInfo\n"
                                "grunt,Agent grunt,99, 12abc\n";

} // namespace

TEST(DataTable, EmptyCellsCountButATrailingCommaAddsNone)
{
    DataTable table;
    // The report gives columns before rows. The text splits into "a", "" and "b", and nothing is
    // counted after the last comma, hence 3x1.
    EXPECT_EQ(loadCapturing(table, "a,,b,\n"), "Read datafile (3x1)\n");
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.maxColumns(), 3);
    EXPECT_EQ(table.cellAt(0, 0), "a");
    EXPECT_EQ(table.cellAt(1, 0), "");
    EXPECT_EQ(table.cellAt(2, 0), "b");
    EXPECT_EQ(table.cellAt(3, 0), "");
}

TEST(DataTable, LineEndingsDoNotChangeTheRows)
{
    // All three texts must give the same three rows. The blank lines in the first two are dropped,
    // and the last text also lacks a closing line end, so its final row must still be stored.
    const std::string lf = "##,x,y\nk, 1,2\n\n\nq,3,4\n";
    const std::string crlf = "##,x,y\r\nk, 1,2\r\n\r\nq,3,4\r\n";
    const std::string cr = "##,x,y\rk, 1,2\rq,3,4";
    for (const std::string& text : {lf, crlf, cr}) {
        DataTable table;
        loadCapturing(table, text);
        ASSERT_EQ(table.rowCount(), 3);
        EXPECT_EQ(table.maxColumns(), 3);
        EXPECT_EQ(table.cellAt(1, 1), " 1"); // spaces belong to the cell
        EXPECT_EQ(table.cellAt(2, 2), "4");
        EXPECT_EQ(table.cell("y", "", "q"), "4");
    }
}

TEST(DataTable, LooksUpByColumnSectionAndKey)
{
    DataTable table;
    loadCapturing(table, "##,P,Q\nK,3,9\n");
    // Q names column 2 in row 0, K is found in row 1, and the cell where they meet is "9". The
    // empty section name means no section is asked for.
    EXPECT_EQ(table.cell("Q", "", "K"), "9");
    EXPECT_EQ(table.intCell("Q", "", "K"), 9);
    EXPECT_FLOAT_EQ(table.floatCell("P", "", "K"), 3.0f);

    loadCapturing(table, kEnemyTable);
    // The search starts from the section row 4, so it passes over the grunt in row 2 and stops at
    // row 5.
    EXPECT_EQ(table.cell("name", "AgentInfo", "grunt"), "Agent grunt");
    EXPECT_EQ(table.cell("name", "", "grunt"), "Grunt"); // first one below the header
    EXPECT_EQ(table.cell("name", "EnemyInfo", "drone"), "Drone");
    EXPECT_FLOAT_EQ(table.floatCell("speed", "EnemyInfo", "grunt"), 2.5f);
    EXPECT_EQ(table.intCell("speed", "AgentInfo", "grunt"), 12); // " 12abc" reads like atoi
    EXPECT_EQ(table.intCell("name", "", "grunt"), 0);            // letters read as 0
}

TEST(DataTable, MissesFallBackToColumnAndRowZero)
{
    DataTable table;
    loadCapturing(table, kEnemyTable);
    // No such column: column 0, so the key itself comes back.
    EXPECT_EQ(table.cell("armour", "", "drone"), "drone");
    // No such key: row 0 of the column, its own name.
    EXPECT_EQ(table.cell("hp", "", "boss"), "hp");
    // The fallback cell holds the text "hp", which reads as 0. A caller asking for a number
    // therefore can't tell a missing key from a real zero.
    EXPECT_EQ(table.intCell("hp", "", "boss"), 0);
    // No such section: the key search starts at row 0.
    EXPECT_EQ(table.cell("hp", "BossInfo", "grunt"), "10");
}

TEST(DataTable, LaterHeaderRowsNameTheirOwnBlock)
{
    DataTable table;
    // Both b and d name column 2, so the column alone can't tell them apart. b is named in row 0
    // and leads to k in row 1, while d is named in row 2 and leads to k in row 3.
    loadCapturing(table, "##,a,b\nk,1,2\n##,c,d\nk,3,4\n");
    EXPECT_EQ(table.cell("b", "", "k"), "2");
    EXPECT_EQ(table.cell("d", "", "k"), "4"); // search starts at the header naming d
}

TEST(DataTable, ReadsFilesAndReloadsFromScratch)
{
    TempDir dir;
    const std::string first = dir.write("first.dat", "##,a,b,c,d\nk,1,2,3,4\nm,5\n");
    const std::string second = dir.write("second.dat", "##,a\nk,7\n");
    DataTable table;
    // One capture spans both loads, so the expected text also fixes their order. The helper isn't
    // used because it loads from text, not from a path.
    testing::internal::CaptureStdout();
    table.load(first);
    table.load(second);
    // The widest row sets the column count: the short row "m,5" leaves the first table at five
    // columns.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Read datafile (5x3)\nRead datafile (2x2)\n");
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.maxColumns(), 2);
    // In the first file this cell held "2" and the one checked next held "m", so leftovers would
    // show up here.
    EXPECT_EQ(table.cellAt(2, 1), ""); // nothing left of the first file
    EXPECT_EQ(table.cellAt(0, 2), "");
    EXPECT_EQ(table.intCell("a", "", "k"), 7);
}

TEST(DataTable, MissingFileGivesAnEmptyTableNamedByItsPath)
{
    TempDir dir;
    DataTable table;
    // Filling the table first makes the later checks mean something: without a reset, the lookup
    // of a and k would still give 1.
    loadCapturing(table, "##,a\nk,1\n");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    table.load(dir.file("nowhere.dat"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Read datafile (0x0)\n");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(dir.file("nowhere.dat") + " is missing or empty"), std::string::npos) << log;
    EXPECT_EQ(table.source(), dir.file("nowhere.dat"));
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.maxColumns(), 0);
    EXPECT_EQ(table.cell("a", "", "k"), "");
    EXPECT_EQ(table.intCell("a", "", "k"), 0);
    EXPECT_EQ(table.floatCell("a", "Sec", "k"), 0.0f);
}

TEST(DataTable, FileLargerThanTheGridIsCutAndLogged)
{
    std::string text;
    for (int row = 0; row < DataTable::kRows + 50; ++row) text += "r" + std::to_string(row) + ",x\n";
    std::string wide = "wide";
    for (int c = 1; c < DataTable::kColumns + 20; ++c) wide += "," + std::to_string(c);
    // The wide row goes in front and becomes row 0, which moves each r row down by one. With 300
    // rows kept, the last one, row 299, holds r298.
    text = wide + "\n" + text;

    DataTable table;
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadCapturing(table, text), "Read datafile (48x300)\n");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("cut"), std::string::npos) << errors;
    // The first line end must also be the last character, so cutting both rows and columns still
    // logs a single line. On empty text both sides would be npos, so the check above is what
    // proves that something was logged.
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line per cut file: " << errors;

    EXPECT_EQ(table.rowCount(), DataTable::kRows);
    EXPECT_EQ(table.maxColumns(), DataTable::kColumns);
    EXPECT_EQ(table.cellAt(DataTable::kColumns - 1, 0), "47");
    EXPECT_EQ(table.cellAt(0, DataTable::kRows - 1), "r298");
    EXPECT_EQ(table.cellAt(DataTable::kColumns, 0), "");
    EXPECT_EQ(table.cellAt(0, DataTable::kRows), "");
    EXPECT_EQ(table.cellAt(-1, -1), "");
    EXPECT_EQ(table.cell("x", "", "r350"), "wide"); // cut rows are not found
}

TEST(DataTable, EmptyStringIsEmpty) { EXPECT_TRUE(emptyString().empty()); }
