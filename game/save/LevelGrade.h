#pragma once
// A won level's grade: 0 "S+", 1 "S", 2 "A", 3 "B", 4 "C", 5 "D", 6 "X" (no
// score data), 7 "-" (no result); the save file stores the same numbers as
// these texts. How a run is graded: game/level/LevelResult.h.

#include <cstdint>
#include <string>

inline constexpr int32_t gradeSPlus = 0;
inline constexpr int32_t gradeS = 1;
inline constexpr int32_t gradeA = 2;
inline constexpr int32_t gradeB = 3;
inline constexpr int32_t gradeC = 4;
inline constexpr int32_t gradeD = 5;
inline constexpr int32_t gradeNoData = 6;
inline constexpr int32_t gradeNone = 7;

// "" for a number outside 0..7.
std::string rankText(int32_t grade);
// Exact texts only; anything else (lower case, "-", "") is 7.
int32_t     rankFromText(const std::string& text);
