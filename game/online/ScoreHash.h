#pragma once
// Scores kept in the save data for a later leaderboard upload carry a hash of
// "<level id>_<score>_<salt>", so the game can tell the scores it stored itself
// from edited ones. The salt is built in and must never change: stored save
// files hold hashes made with it. It guards no secret. The main menu's upload
// command only checks the hashes and reports the scores that do not match;
// nothing is uploaded and the save data stays as it is.

#include <cstdint>
#include <string>

class SaveData;

inline constexpr const char* scoreHashSalt = "Qv7rMorvik#2Fw9x";

std::string scoreUploadHash(const std::string& levelId, int64_t score);
// The hash is exactly scoreUploadHash of the id and score.
bool        isPendingScoreValid(const std::string& levelId, int64_t score, const std::string& hash);
bool        hasPendingScores(const SaveData& save);
// "Upload Scores ({0} pending)" in the current language, for the main menu.
std::string pendingScoresLabel(const SaveData& save);
// Checks every pending score and prints "warning: <n> scores could not
// validate!" on standard output when n of them fail; returns n.
int         validatePendingScores(const SaveData& save);
