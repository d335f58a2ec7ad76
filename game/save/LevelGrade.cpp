/*
 * Maps grade numbers to their rank texts and back through one table indexed by grade; a number
 * outside the table gives an empty string, and an unmatched text gives gradeNone.
 */
#include "game/save/LevelGrade.h"

#include <iterator>

namespace {

constexpr const char* kRankTexts[] = {"S+", "S", "A", "B", "C", "D", "X", "-"};
static_assert(std::size(kRankTexts) == size_t(gradeNone) + 1);

} // namespace

std::string rankText(int32_t grade)
{
    if (grade < 0 || grade > gradeNone) return {};
    return kRankTexts[grade];
}

int32_t rankFromText(const std::string& text)
{
    for (int32_t grade = 0; grade < gradeNone; ++grade)
        if (text == kRankTexts[grade]) return grade;
    return gradeNone;
}
