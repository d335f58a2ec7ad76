// The store's files in the user's folder, read and written through the game's
// online services: the signed-in user, the users it knows, the user's
// achievements and the leaderboard of level 1_2. The store starts on them, the
// stats arrive, achievements unlock, the level's leaderboard pages open with
// every filter over the title screen (drawn), and a score goes up before the
// pages open again. The input holds the four files, split by zero bytes, in
// that order; a missing part leaves its file out.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/ViewStack.h"
#include "game/online/Achievements.h"
#include "game/online/Leaderboards.h"
#include "game/online/SteamServices.h"
#include "game/online/UploadScoreRequest.h"
#include "game/screens/AppMenuView.h"
#include "game/screens/MainMenuView.h"
#include "game/screens/NetworkRequestView.h"
#include "platform/store/Store.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLevel = "1_2";
constexpr const char* kBoardFile = "board_leaderboard_2.txt"; // 1_2's board
constexpr int         kPageSteps = 20;   // a request's results and the page's slide-in
constexpr int         kUploadSteps = 4;  // the find and the upload answered
constexpr int32_t     kUploadedScore = 4321;

// The user's folder of the game, for one input.
class UserFolder {
public:
    UserFolder() : home_(fuzzing::scratchFolder() + "/home")
    {
        if (const char* old = std::getenv("XDG_DATA_HOME")) old_ = old, hadOld_ = true;
        std::error_code ignored;
        fs::remove_all(home_, ignored);
        setenv("XDG_DATA_HOME", home_.c_str(), 1);
    }
    ~UserFolder()
    {
        if (hadOld_) setenv("XDG_DATA_HOME", old_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    void put(const std::string& name, const std::string& bytes) const
    {
        fuzzing::writeScratchFile("home/Quelvaro/store/" + name, reinterpret_cast<const uint8_t*>(bytes.data()),
                                  bytes.size());
    }

private:
    std::string home_;
    std::string old_;
    bool        hadOld_ = false;
};

void openPages(fuzzing::FuzzGame& game)
{
    auto* title = static_cast<AppMenuView*>(game.views().find("v_mainmenu"));
    if (!title) return;
    for (const int filter : {kLeaderboardFilterWorld, kLeaderboardFilterFriends, kLeaderboardFilterAroundUser}) {
        pushLeaderboardRequestView(kLevel, filter, "1-2", &title->menuStack(), false);
        game.step(kPageSteps, 5);
    }
}

int fuzzStoreFiles(const uint8_t* data, size_t size)
{
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && parts.size() < 4) parts.emplace_back();
        else parts.back() += char(data[i]);
    }
    const UserFolder folder;
    const char*      names[] = {"user.txt", "users.txt", nullptr, kBoardFile};
    for (size_t i = 0; i < parts.size(); ++i) {
        if (names[i]) folder.put(names[i], parts[i]);
    }

    fuzzing::FuzzGame game(fuzzing::seedOf(data, size));
    // A fresh start of the game: nothing awarded and no board found yet.
    achievementsAwarded.clear();
    leaderboardHandles.clear();
    initSteam();
    // The achievements are the signed-in user's, whoever the user file says that is.
    if (parts.size() > 2 && store::isRunning())
        folder.put("achievements_" + std::to_string(store::currentUser()) + ".txt", parts[2]);
    game.step(2); // the stats the start asked for
    for (int id = 0; id < kAchievementCount; id += 3) unlockAchievementById(id);
    openPages(game);
    UploadScoreRequest upload(kLevel, kUploadedScore);
    if (upload.start()) game.step(kUploadSteps, 0);
    openPages(game);
    shutdownSteam();
    return 0;
}

} // namespace

QV_FUZZ_TARGET("store_files", fuzzStoreFiles)
