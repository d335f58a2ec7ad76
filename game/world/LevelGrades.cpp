/*
 * Turns a grade and a size into a badge region name.
 */
#include "game/world/LevelGrades.h"

#include <iterator>

namespace {

constexpr const char* kGradeSuffix[] = {"_splus", "_s", "_a", "_b", "_c", "_d"};

} // namespace

std::string levelRankKey(int32_t grade, const std::string& size)
{
    // Both bounds guard the array index: 2 gives "_a", -1 gives "_done".
    const char* suffix = grade >= 0 && grade < int32_t(std::size(kGradeSuffix)) ? kGradeSuffix[grade] : "_done";
    return "levelrank_" + size + suffix;
}

bool nextRankThreshold(const std::string&, int64_t, int64_t&, int32_t&) { return false; }
