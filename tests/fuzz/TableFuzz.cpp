// Tuning tables: CSV text with "##" header rows, "# " sections and keyed rows.

#include <string>

#include "engine/core/DataTable.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

int fuzzTable(const uint8_t* data, size_t size)
{
    DataTable table;
    table.loadFromText(std::string(reinterpret_cast<const char*>(data), size));
    // Look every cell of the first column up by the names the table itself holds.
    for (int32_t row = 0; row < table.rowCount(); ++row) {
        const std::string& key = table.cellAt(0, row);
        const std::string& column = table.cellAt(row % (table.maxColumns() + 1), 0);
        table.intCell(column, "", key);
        table.floatCell(column, key, key);
    }
    return 0;
}

} // namespace

QV_FUZZ_TARGET("table", fuzzTable)
