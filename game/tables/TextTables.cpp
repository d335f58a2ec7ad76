/*
 * Copies one language's literals, id by id, into strings the table owns.
 */
#include "game/tables/TextTables.h"

UiText makeUiText(const char* const (&texts)[kTextCount])
{
    UiText table;
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = texts[i];
    return table;
}
