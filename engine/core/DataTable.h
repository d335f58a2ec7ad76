#pragma once
// A CSV tuning table ("/enemy.dat", "/player.dat", "/level_score.dat"): a fixed
// grid of 48 columns by 300 rows of text cells, one row per non-empty line.
// Cells are separated by ","; there is no quoting and spaces belong to the
// cell. A row whose first cell is "##" names the columns below it; a row whose
// first cell is "# " + name opens a section; any other row is a data row keyed
// by its first cell. Readers look cells up by name (cell, intCell, floatCell)
// or walk the grid (cellAt, maxColumns, rowCount). Lookups never report a miss:
// they fall back to column 0 / row 0, so callers that must know compare text.
// The grid is never resized; a file that does not fit is cut, with one log line.

#include <cstdint>
#include <string>
#include <vector>

class DataTable {
public:
    static constexpr int32_t kColumns = 48; // cells kept per row
    static constexpr int32_t kRows = 300;   // rows kept per table

    DataTable();

    // Replaces the contents with the file at path. A missing or unreadable file
    // leaves an empty table and a log line naming it. Prints "Read datafile
    // (%dx%d)".
    void load(const std::string& path);
    // Same, from text already in memory.
    void loadFromText(const std::string& text);
    void clear();

    // Copy of the cell in the named column (first "##" row naming it), in the
    // section (may be empty), in the first row keyed by rowKey at or after the
    // header row (or section row).
    std::string cell(const std::string& column, const std::string& section, const std::string& rowKey) const;
    // The same cell read like atoi / atof; 0 without a number.
    int32_t     intCell(const std::string& column, const std::string& section, const std::string& rowKey) const;
    float       floatCell(const std::string& column, const std::string& section, const std::string& rowKey) const;

    // The cell at (column, row); empty outside the grid.
    const std::string& cellAt(int32_t column, int32_t row) const;
    // The largest number of cells on one row (at most kColumns).
    int32_t maxColumns() const { return maxColumns_; }
    // Rows filled, in file order (at most kRows).
    int32_t rowCount() const { return rowCount_; }
    // Where the contents came from, for log lines: the path, "(text)", or
    // "(nothing loaded)".
    const std::string& source() const { return source_; }

private:
    // A cell of the grid; the cells no line filled read as empty.
    const std::string& slot(int32_t column, int32_t row) const;
    void               loadText(const std::string& text, const std::string& source);

    // The filled rows, each as many cells as its line had (at most kColumns):
    // the grid holds only what the file wrote into it.
    std::vector<std::vector<std::string>> rows_;
    int32_t                  maxColumns_ = 0;
    int32_t                  rowCount_ = 0;
    std::string              source_ = kNothingLoaded;

    static constexpr const char* kNothingLoaded = "(nothing loaded)";
};

// An empty string, for lookups that return a reference on a miss.
const std::string& emptyString();
