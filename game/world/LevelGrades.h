#pragma once
// Stand-ins until the level score table lands: the badge region of a grade and
// the next grade threshold above a score.

#include <cstdint>
#include <string>

// "levelrank_" + size + "_splus", "_s", "_a", "_b", "_c", "_d" for grades 0..5,
// "_done" for 6 (and for anything else).
std::string levelRankKey(int32_t grade, const std::string& size);
// The next threshold above score and the grade it gives; false when there is
// none (always, until the score table is read).
bool        nextRankThreshold(const std::string& levelId, int64_t score, int64_t& threshold, int32_t& grade);
