#pragma once
// A level's best score kept in the save data for a later leaderboard upload,
// with the integrity hash (40 hexadecimal digits) computed over id and score.

#include <cstdint>
#include <string>

struct PendingScore {
    std::string levelId;
    int64_t     score = 0;
    std::string hash;
};
