/*
 * Holds comma-separated text as rows of cells and finds a cell by names instead of indices.
 * Loading replaces the whole table and cuts it to kColumns by kRows. A lookup takes the column
 * from a row starting with "##", then the section from a row starting with "# " and its name, then
 * the row whose first cell is the key. All reads end in slot, which answers out-of-range positions
 * with a shared empty string.
 */
#include "engine/core/DataTable.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"

namespace {

const char* const kHeaderMark = "##";
const char* const kSectionMark = "# ";

} // namespace

// Static, so that functions returning a reference have something lasting to return when there is
// no cell.
const std::string& emptyString()
{
    static const std::string empty;
    return empty;
}

DataTable::DataTable() = default;

void DataTable::clear()
{
    rows_.clear();
    maxColumns_ = 0;
    rowCount_ = 0;
    source_ = kNothingLoaded;
}

void DataTable::load(const std::string& path)
{
    const std::string text = readFileToString(path);
    if (text.empty()) logError("Data table %s is missing or empty: every lookup in it finds nothing", path.c_str());
    // Called for empty text too, so a failed load leaves no rows of the previous table behind.
    loadText(text, path);
}

void DataTable::loadFromText(const std::string& text) { loadText(text, "(text)"); }

void DataTable::loadText(const std::string& text, const std::string& source)
{
    clear();
    source_ = source;
    int32_t droppedRows = 0;
    int32_t widestLine = 0;
    for (const std::string& line : splitString(text, "\n\r")) {
        // Rows count non-empty lines only, so row indices can differ from line numbers in the
        // file.
        if (line.empty()) continue;
        const std::vector<std::string> cells = splitString(line, ",");
        const int32_t count = static_cast<int32_t>(cells.size());
        // Measured before any cut and for dropped rows too, so the log shows the full width.
        if (count > widestLine) widestLine = count;
        if (rowCount_ >= kRows) {
            ++droppedRows;
            continue;
        }
        const int32_t kept = count < kColumns ? count : kColumns;
        // Rows keep their own lengths; short ones are not padded, and slot checks against the
        // actual row.
        rows_.emplace_back(cells.begin(), cells.begin() + kept);
        if (kept > maxColumns_) maxColumns_ = kept;
        ++rowCount_;
    }
    if (droppedRows > 0 || widestLine > kColumns) {
        logError("Data table %s does not fit %dx%d cells (%d rows dropped, widest line %d cells): cut", source.c_str(),
                 kColumns, kRows, droppedRows, widestLine);
    }
    std::printf("Read datafile (%dx%d)\n", maxColumns_, rowCount_);
    std::fflush(stdout);
}

const std::string& DataTable::slot(int32_t column, int32_t row) const
{
    if (row < 0 || size_t(row) >= rows_.size() || column < 0 || size_t(column) >= rows_[size_t(row)].size())
        return emptyString();
    return rows_[size_t(row)][size_t(column)];
}

const std::string& DataTable::cellAt(int32_t column, int32_t row) const
{
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return emptyString();
    return slot(column, row);
}

// Given the rows "##,hp,speed", "# enemies" and "bat,3,5", asking for speed, enemies, bat finds
// column 2, section row 1 and key row 2, and returns "5". Parts not found fall back to 0: an
// unknown column reads column 0, an unknown section searches from row 0, and an unknown key reads
// row 0.
std::string DataTable::cell(const std::string& column, const std::string& section, const std::string& rowKey) const
{
    // The column and the header row that names it.
    int32_t columnIndex = 0;
    int32_t start = 0;
    bool    found = false;
    // A table may have several header rows. The first that names the column wins, and the later
    // searches start from it.
    for (int32_t row = 0; row < rowCount_ && !found; ++row) {
        if (slot(0, row) != kHeaderMark) continue;
        for (int32_t c = 0; c < maxColumns_; ++c) {
            if (slot(c, row) == column) {
                columnIndex = c;
                start = row;
                found = true;
                break;
            }
        }
    }

    if (!section.empty()) {
        const std::string sectionRow = kSectionMark + section;
        int32_t sectionStart = 0;
        for (int32_t row = start; row < rowCount_; ++row) {
            if (slot(0, row) == sectionRow) {
                sectionStart = row;
                break;
            }
        }
        start = sectionStart;
    }

    int32_t keyRow = 0;
    // Runs to the end of the table and does not stop at the next section row.
    for (int32_t row = start; row < rowCount_; ++row) {
        if (slot(0, row) == rowKey) {
            keyRow = row;
            break;
        }
    }
    return slot(columnIndex, keyRow);
}

int32_t DataTable::intCell(const std::string& column, const std::string& section, const std::string& rowKey) const
{
    return toInt(cell(column, section, rowKey));
}

float DataTable::floatCell(const std::string& column, const std::string& section, const std::string& rowKey) const
{
    // atof's reading, narrowed to float without overflowing it.
    const double value = std::strtod(cell(column, section, rowKey).c_str(), nullptr);
    // Converting a double beyond float's range is undefined, so "1e39" becomes FLT_MAX. Infinities
    // and NaN pass through unchanged, and text without a number reads as 0.
    if (std::isfinite(value) && value > FLT_MAX) return FLT_MAX;
    if (std::isfinite(value) && value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}
