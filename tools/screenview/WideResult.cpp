/*
 * Fills one level result with fixed values, so the tally can be shown without a level being
 * played.
 */
#include "tools/screenview/WideResult.h"

#include "game/save/LevelGrade.h"

LevelResult wideLevelResult()
{
    LevelResult r;
    r.baseScore = 88888;
    r.timeBonus = true;
    r.timeMultiplier = 1.1f;
    r.continues = 2;
    r.noContinues = false;
    r.continueMultiplier = 0.6f;
    r.hitsTaken = 0;
    r.noHits = true;
    r.noHitMultiplier = 1.2f;
    r.allPerfect = true;
    r.perfectStages = {true, true, true};
    r.perfectMultiplier = 1.25f;
    // Repeats the four multipliers set above; change both together or the rows and total disagree.
    r.finalScore = applyScoreMultipliers(r.baseScore, {1.1f, 0.6f, 1.2f, 1.25f});
    r.grade = gradeS;
    r.frames = 59 * 3600 + 59 * 60 + 59;
    return r;
}
