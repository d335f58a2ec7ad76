/*
 * Ties a score waiting for upload to a hash over its level id, value and salt, so an entry whose
 * id or score has changed no longer matches. Validation and the menu label only read the save.
 */
#include "game/online/ScoreHash.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "engine/core/TextUtil.h"
#include "game/save/SaveData.h"
#include "game/online/Sha1.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int kTextPendingOne = 53;  // "Upload Scores ({0} pending)", one score
constexpr int kTextPendingMany = 54; // the same for several
static_assert(sizeof("Qv7rMorvik#2Fw9x") == 17, "the salt is 16 characters");

} // namespace

std::string scoreUploadHash(const std::string& levelId, int64_t score)
{
    // Level id "a" with score 500 hashes "a_500_" followed by the salt. Changing the order or
    // separators would make hashes already saved fail validation.
    return sha1Hex(levelId + "_" + std::to_string(static_cast<long long>(score)) + "_" + scoreHashSalt);
}

bool isPendingScoreValid(const std::string& levelId, int64_t score, const std::string& hash)
{
    return hash == scoreUploadHash(levelId, score);
}

bool hasPendingScores(const SaveData& save) { return save.pendingUploadCount() > 0; }

std::string pendingScoresLabel(const SaveData& save)
{
    const int32_t count = save.pendingUploadCount();
    // Only a count of exactly 1 takes the singular text; 0 takes the plural.
    return getTextWith1Arg(count == 1 ? kTextPendingOne : kTextPendingMany, intToString(count));
}

int validatePendingScores(const SaveData& save)
{
    const std::vector<PendingScore> pending = save.pendingUploads();
    int failed = 0;
    // Adds 1 for each mismatch; failing entries are counted and reported, not removed.
    for (const PendingScore& score : pending) failed += isPendingScoreValid(score.levelId, score.score, score.hash) ? 0 : 1;
    if (failed > 0) {
        std::printf("warning: %d scores could not validate!\n", failed);
        std::fflush(stdout);
    }
    return failed;
}
