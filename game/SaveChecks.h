#pragma once
// The save data's rules for what only the game knows (SaveRules in
// game/save/SaveData.h): the level list's ids, each level's arena stages
// (counted in its level file once, on first ask), the abilities the pickups
// unlock, and the hash a pending score must carry. The application lends them
// to the save data while it runs.

#include "game/save/SaveData.h"

const SaveRules& gameSaveRules();
