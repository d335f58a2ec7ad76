#pragma once
// A per-user data folder of its own for each test, the store stopped and its
// injections cleared before and after, and helpers that seed the store's files
// the way the store writes them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/level/LevelList.h"
#include "game/online/Achievements.h"
#include "game/online/Leaderboards.h"
#include "game/online/SteamServices.h"
#include "platform/store/Store.h"
#include "platform/store/StoreTesting.h"
#include "tests/support/TestSupport.h"

class OnlineFixture : public ::testing::Test {
protected:
    OnlineFixture() : dataHome_("XDG_DATA_HOME", home_.path()) {}

    void SetUp() override
    {
        resetStore();
        levelEntries.build();
    }
    void TearDown() override { resetStore(); }

    std::string storeDir() const { return home_.path() + "/Quelvaro/store"; }
    std::string storeFile(const std::string& name) const { return storeDir() + "/" + name; }
    std::string put(const std::string& name, const std::string& contents) const
    {
        return home_.write("Quelvaro/store/" + name, contents);
    }
    // The signed-in user's file.
    void putUser(store::UserId id, const std::string& name) const
    {
        put("user.txt", "quelvaro-store user 1\n" + std::to_string(id) + "\t" + name + "\n");
    }
    // A descending numeric board of (user, score) rows, best first.
    void putBoard(const std::string& name, const std::vector<std::pair<store::UserId, int32_t>>& rows) const
    {
        std::string text = "quelvaro-store leaderboard 1\ndescending\t1\n";
        for (const auto& [user, score] : rows) text += std::to_string(user) + "\t" + std::to_string(score) + "\n";
        put("board_" + name + ".txt", text);
    }

    static void pump(int steps = 1)
    {
        for (int i = 0; i < steps; ++i) runSteamCallbacks();
    }

    testing_support::TempDir home_;

private:
    static void resetStore()
    {
        shutdownSteam();
        store::testing::resetInjections();
        store::setLogSink(nullptr);
        achievementsAwarded.clear();
        leaderboardHandles.clear();
    }

    testing_support::ScopedEnv dataHome_;
};
