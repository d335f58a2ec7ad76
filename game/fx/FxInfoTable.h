#pragma once
// The game's effect definitions: 26 constants keyed "FxInfo_" + a name, built
// once on first use and never changed. Effects are asked for by name through
// findFxInfo; the emitter and the world's spawns copy a definition before they
// adjust it.

#include <string_view>
#include <vector>

#include "game/fx/FxInfo.h"

struct NamedFxInfo {
    const char* name;
    FxInfo      info;
};

// Every definition in table order.
const std::vector<NamedFxInfo>& fxInfoTable();

// The definition of that exact name, or null for a name outside the table
// (the table is never added to).
const FxInfo* findFxInfo(std::string_view name);
