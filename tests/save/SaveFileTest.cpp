// The save file on disk: where it lives, the text it holds (no zero byte),
// missing, empty, broken and oversized files (and the notice the title screen
// gives of a broken one), things other than a file under its name, failed
// writes, links planted where it writes, and a writer killed mid-save. Each
// test gets its own per-user data folder.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/save/SaveData.h"
#include "platform/os/SafeFile.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

class SaveFileTest : public ::testing::Test {
protected:
    SaveFileTest() : dataHome_("XDG_DATA_HOME", home_.path()) {}

    std::string folder() const { return home_.path() + "/Quelvaro"; }
    std::string file() const { return folder() + "/savedata.xml"; }
    void        put(const std::string& bytes) const { home_.write("Quelvaro/savedata.xml", bytes); }

    // A save data that differs from the defaults everywhere it is easy to see.
    static SaveData progress()
    {
        SaveData data;
        data.setSoundVolume(3);
        data.setLanguage("es");
        data.submitLevelRecord("1_1", LevelRecord::withValues(5000, 2, 3000, {true, false}, true, ""));
        data.setAbility("dash", true);
        return data;
    }

    // Runs a writer in a child process whose files may not grow beyond
    // limitBytes, as on a full disk; returns the child's wait status.
    static int writeInChildWithFileLimit(const SaveData& data, rlim_t limitBytes, bool survive)
    {
        const pid_t child = fork();
        if (child == 0) {
            rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
            if (survive) signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG
            rlimit small{limitBytes, limitBytes};
            setrlimit(RLIMIT_FSIZE, &small);
            _exit(writeSaveFile(data) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    TempDir   home_;
    ScopedEnv dataHome_;
};

} // namespace

TEST_F(SaveFileTest, FreshInstallLoadsDefaultsAndFirstSaveCreatesTheFile)
{
    EXPECT_EQ(savePath(), file());
    SaveData data = progress();
    EXPECT_TRUE(loadSaveFile(data));
    EXPECT_EQ(data.soundVolume(), 10);
    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_FALSE(fs::exists(file()));

    data.setMusicVolume(2);
    EXPECT_TRUE(flushSaveData(data));
    EXPECT_EQ(data.dirtyLevel(), 0);
    // The text alone: no zero byte at its end.
    EXPECT_EQ(readFile(file()), data.toText());
    EXPECT_FALSE(fs::exists(file() + ".tmp"));
}

TEST_F(SaveFileTest, RoundTripThroughTheFile)
{
    const SaveData original = progress();
    ASSERT_TRUE(writeSaveFile(original));
    SaveData loaded;
    ASSERT_TRUE(loadSaveFile(loaded));
    EXPECT_EQ(loaded.toText(), original.toText());
    EXPECT_EQ(loaded.dirtyLevel(), 0);
}

TEST_F(SaveFileTest, TextAfterTheZeroByteIsIgnored)
{
    put(std::string("<savedata><version>11</version><soundVolume>4</soundVolume></savedata>") + '\0' + "junk<<<");
    SaveData data;
    EXPECT_TRUE(loadSaveFile(data));
    EXPECT_EQ(data.soundVolume(), 4);
    EXPECT_FALSE(fs::exists(file() + ".bad"));
}

TEST_F(SaveFileTest, EmptyFileLeavesTheDataAsTheCallerHadItAndIsSaidOnce)
{
    put("");
    SaveData data = progress();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadSaveFile(data));
    EXPECT_FALSE(loadSaveFile(data)); // the game loads twice at start-up
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(data.soundVolume(), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_FALSE(takeSaveFileNotice().damaged) << "an empty file held nothing to lose";
}

TEST_F(SaveFileTest, UnreadableFilesAreKeptBesideBeforeAnySave)
{
    const std::string broken = "<savedata><version>11</version><levels><level name=\"1_1\" score=\"9";
    put(broken);
    SaveData data;
    EXPECT_TRUE(loadSaveFile(data));
    EXPECT_EQ(data.toText(), SaveData().toText());
    EXPECT_EQ(readFile(file() + ".bad"), broken);
    EXPECT_FALSE(fs::exists(file())) << "moved aside, so a second load keeps no second copy";
    // The title screen is told once, with the name it is kept under.
    EXPECT_TRUE(loadSaveFile(data));
    SaveFileNotice notice = takeSaveFileNotice();
    EXPECT_TRUE(notice.damaged);
    EXPECT_EQ(notice.keptAs, "savedata.xml.bad");
    EXPECT_FALSE(takeSaveFileNotice().damaged);

    // A second broken file does not overwrite the first copy.
    const std::string old = "<savedata><version>9</version><soundVolume>1</soundVolume></savedata>";
    put(old);
    EXPECT_TRUE(loadSaveFile(data));
    EXPECT_EQ(readFile(file() + ".bad"), broken);
    EXPECT_EQ(readFile(file() + ".bad1"), old);
    EXPECT_EQ(takeSaveFileNotice().keptAs, "savedata.xml.bad1");

    data.setSoundVolume(5);
    EXPECT_TRUE(flushSaveData(data));
    EXPECT_EQ(readFile(file() + ".bad"), broken);
}

TEST_F(SaveFileTest, OversizedFileIsNotReadButKept)
{
    const std::string big = "<savedata><version>11</version><language>" + std::string(size_t(kSaveBufferBytes), 'x') +
                            "</language></savedata>";
    put(big);
    SaveData data = progress();
    EXPECT_FALSE(loadSaveFile(data));
    EXPECT_EQ(data.soundVolume(), 3);
    EXPECT_EQ(fs::file_size(file() + ".bad"), big.size());
    EXPECT_TRUE(takeSaveFileNotice().damaged);
}

// A named pipe would hold the read (and the game's start) for ever, a folder
// has no text: each is read as a damaged file, at once, and kept aside.
TEST_F(SaveFileTest, SomethingOtherThanAFileIsKeptAsideWithoutWaitingOnIt)
{
    struct Case {
        const char* what;
        fs::file_type type;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a named pipe", fs::file_type::fifo, [](const std::string& path) { mkfifo(path.c_str(), 0644); }},
        {"a folder", fs::file_type::directory, [](const std::string& path) { fs::create_directories(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder());
        fs::create_directories(folder());
        c.make(file());
        // In a child, so a read that waits fails the test instead of hanging it.
        const int code = exitCodeInChild(
            [] {
                SaveData data = progress();
                testing::internal::CaptureStderr();
                const bool loaded = loadSaveFile(data);
                const std::string log = testing::internal::GetCapturedStderr();
                if (loaded || data.soundVolume() != 3) return 2;
                return log.find("savedata.xml.bad") != std::string::npos ? 0 : 3;
            },
            20);
        EXPECT_EQ(code, 0) << "-1: the load hung; 2: it read something; 3: no log line";
        EXPECT_EQ(fs::symlink_status(file() + ".bad").type(), c.type);
        EXPECT_FALSE(fs::exists(fs::symlink_status(file())));
        // The next save writes a file of its own.
        ASSERT_TRUE(writeSaveFile(progress()));
        SaveData loaded;
        EXPECT_TRUE(loadSaveFile(loaded));
        EXPECT_EQ(loaded.toText(), progress().toText());
    }
}

// Whatever stands at the names the writer's temporaries take (a link to a
// file elsewhere, a named pipe) is stepped past and left alone: nothing
// outside the folder changes, and the write neither waits nor fails.
TEST_F(SaveFileTest, AnythingPlantedAtTheTemporaryNameIsNotWrittenThrough)
{
    TempDir elsewhere;
    const std::string victim = elsewhere.write("victim.txt", "not the game's");
    struct Case {
        const char* what;
        void (*plant)(const std::string& path, const std::string& victim);
    };
    const Case cases[] = {
        {"a link to a file elsewhere",
         [](const std::string& path, const std::string& target) { fs::create_symlink(target, path); }},
        {"a link to a missing file",
         [](const std::string& path, const std::string& target) { fs::create_symlink(target + ".new", path); }},
        {"a named pipe", [](const std::string& path, const std::string&) { mkfifo(path.c_str(), 0644); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder());
        fs::create_directories(folder());
        const std::vector<std::string> planted = nextTemporaryNames(file(), 3);
        for (const std::string& name : planted) c.plant(name, victim);
        EXPECT_EQ(exitCodeInChild([] { return writeSaveFile(progress()) ? 0 : 1; }, 20), 0);
        EXPECT_EQ(readFile(victim), "not the game's");
        EXPECT_FALSE(fs::exists(victim + ".new"));
        for (const std::string& name : planted) EXPECT_TRUE(fs::exists(fs::symlink_status(name))) << "not ours";
        SaveData loaded;
        EXPECT_TRUE(loadSaveFile(loaded));
        EXPECT_EQ(loaded.toText(), progress().toText());
    }
}

TEST_F(SaveFileTest, LargestTextTheWriterMakesReadsBack)
{
    // Pad the language so the text fills the buffer, its zero byte included.
    SaveData data;
    data.setLanguage("x");
    const size_t base = data.toText().size() + 1;
    data.setLanguage(std::string(size_t(kSaveBufferBytes) - base + 1, 'x'));
    ASSERT_EQ(data.toText().size() + 1, size_t(kSaveBufferBytes));
    ASSERT_TRUE(writeSaveFile(data));
    SaveData loaded;
    EXPECT_TRUE(loadSaveFile(loaded));
    EXPECT_EQ(loaded.language(), data.language());

    data.setLanguage(data.language() + "x"); // one byte too many: not written, old file kept
    EXPECT_FALSE(flushSaveData(data));
    EXPECT_EQ(data.dirtyLevel(), 1);
    EXPECT_EQ(fs::file_size(file()), size_t(kSaveBufferBytes) - 1);
}

TEST_F(SaveFileTest, RepairedFileIsMarkedForSaving)
{
    put("<savedata><version>11</version><screenWidth>0</screenWidth><screenHeight>0</screenHeight>"
        "<fullscreen>0</fullscreen></savedata>");
    SaveData data;
    EXPECT_TRUE(loadSaveFile(data));
    EXPECT_EQ(data.screenWidth(), 1280);
    EXPECT_EQ(data.dirtyLevel(), 1);
    EXPECT_TRUE(flushSaveData(data));
    SaveData again;
    loadSaveFile(again);
    EXPECT_EQ(again.screenWidth(), 1280);
    EXPECT_EQ(again.dirtyLevel(), 0);
}

// A save folder with a file under its name: the load says the folder cannot
// be used (naming it) and moves nothing aside, where it used to promise a
// replacement at the next save that could never come.
TEST_F(SaveFileTest, ASaveFolderThatIsAFileIsToldAsSuch)
{
    home_.write("Quelvaro", "not a folder");
    testing::internal::CaptureStderr();
    for (int load = 0; load < 2; ++load) {
        SaveData data;
        data.setSoundVolume(2);
        EXPECT_FALSE(loadSaveFile(data));
        EXPECT_EQ(data.soundVolume(), 10) << "the defaults";
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(log, "Save folder " + folder() + " cannot be made or used"), 1u) << log;
    const SaveFileNotice notice = takeSaveFileNotice();
    EXPECT_FALSE(notice.damaged);
    EXPECT_EQ(notice.unusableFolder, folder());
    EXPECT_EQ(readFile(folder()), "not a folder");
}

TEST_F(SaveFileTest, FailedWriteKeepsTheDirtyLevelAndTheOldFile)
{
    ASSERT_TRUE(writeSaveFile(progress()));
    const std::string before = readFile(file());

    // The game's folder is replaced by a plain file: nothing can be created in it.
    TempDir otherHome;
    otherHome.write("Quelvaro", "not a folder");
    {
        ScopedEnv elsewhere("XDG_DATA_HOME", otherHome.path());
        SaveData data;
        data.setAbility("shoot", true);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(flushSaveData(data));
        EXPECT_EQ(data.dirtyLevel(), 2); // tried again at a later check
        EXPECT_FALSE(flushSaveData(data));
        EXPECT_EQ(data.dirtyLevel(), 2);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line for a run of failures:\n" << log;
    }
    EXPECT_EQ(readFile(file()), before);
    // A success ends the run: the next failure is said again.
    ASSERT_TRUE(writeSaveFile(progress()));
    {
        ScopedEnv elsewhere("XDG_DATA_HOME", otherHome.path());
        testing::internal::CaptureStderr();
        EXPECT_FALSE(writeSaveFile(progress()));
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    }
}

TEST_F(SaveFileTest, FullDiskMidSaveLeavesTheOldFileIntact)
{
    const SaveData old = progress();
    ASSERT_TRUE(writeSaveFile(old));
    const std::string before = readFile(file());

    SaveData bigger = old;
    for (int i = 0; i < 200; ++i) bigger.setTutorialViewSeen("page_" + std::to_string(i), true);
    const int status = writeInChildWithFileLimit(bigger, 512, true);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1); // the failure is reported
    EXPECT_EQ(readFile(file()), before);
    for (const auto& entry : fs::directory_iterator(folder()))
        EXPECT_EQ(entry.path().filename(), "savedata.xml") << "a failed write removes its temporary";
}

TEST_F(SaveFileTest, WriterKilledMidSaveLeavesTheOldFileIntact)
{
    const SaveData old = progress();
    ASSERT_TRUE(writeSaveFile(old));
    const std::string before = readFile(file());

    SaveData bigger = old;
    for (int i = 0; i < 200; ++i) bigger.setTutorialViewSeen("page_" + std::to_string(i), true);
    // Growing a file past the limit kills the process (SIGXFSZ) inside write().
    const int status = writeInChildWithFileLimit(bigger, 512, false);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(readFile(file()), before);

    // The half-written temporary file is left behind; the next start and the
    // next save are not disturbed by it, and once it is older than a run the
    // start clears it.
    const auto leftovers = [&] { return temporariesBeside(file()); };
    ASSERT_EQ(leftovers().size(), 1u);
    const std::string leftover = leftovers()[0];
    EXPECT_LT(fs::file_size(leftover), bigger.toText().size());
    SaveData loaded;
    EXPECT_TRUE(loadSaveFile(loaded));
    EXPECT_EQ(loaded.toText(), old.toText());
    EXPECT_TRUE(writeSaveFile(bigger));
    SaveData reloaded;
    EXPECT_TRUE(loadSaveFile(reloaded));
    EXPECT_EQ(reloaded.toText(), bigger.toText());
    EXPECT_EQ(leftovers(), std::vector<std::string>{leftover}) << "young: it may be another copy's live write";

    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::seconds(os::kLeftoverSeconds + 5));
    fs::create_symlink(leftover, file() + ".tmp-planted"); // not the game's: stays
    EXPECT_TRUE(loadSaveFile(reloaded));
    EXPECT_TRUE(leftovers() == std::vector<std::string>{file() + ".tmp-planted"});
}

// The start clears only what a killed write of the game left: old regular
// files of the user's own named exactly as its temporaries are. Anything else
// beside the save (the user's own files of like names, links, folders, another
// user's file, a young temporary of a copy writing now) stays.
TEST_F(SaveFileTest, OnlyTheGamesOwnOldTemporariesAreCleared)
{
    fs::create_directories(folder());
    const auto old = [](const std::string& path) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(os::kLeftoverSeconds + 5));
    };
    const auto oldFile = [&](const std::string& name) {
        const std::string path = home_.write("Quelvaro/" + name, "half a save");
        old(path);
        return path;
    };
    const std::vector<std::string> cleared = {oldFile("savedata.xml.tmp"), oldFile("savedata.xml.tmp-4242-0"),
                                              oldFile("savedata.xml.tmp-1-17")};
    std::vector<std::string> kept;
    for (const char* name : {"savedata.xml.tmp-", "savedata.xml.tmp-4242", "savedata.xml.tmp-4242-", "savedata.xml.tmp--1",
                             "savedata.xml.tmp-1-2-3", "savedata.xml.tmp-a-1", "savedata.xml.tmp-1-1.bak",
                             "savedata.xml.tmpx", "savedata.xml.tmp.old", "other.xml.tmp-1-1", "savedata.xml.bad"})
        kept.push_back(oldFile(name));
    kept.push_back(home_.write("Quelvaro/savedata.xml.tmp-7-7", "a copy writing now"));
    const std::string target = oldFile("target.txt");
    kept.push_back(target);
    kept.push_back(folder() + "/savedata.xml.tmp-8-8");
    fs::create_symlink(target, kept.back());
    kept.push_back(folder() + "/savedata.xml.tmp-9-9");
    fs::create_directory(kept.back());
    old(kept.back());
    if (geteuid() == 0) {
        kept.push_back(oldFile("savedata.xml.tmp-6-6"));
        ASSERT_EQ(chown(kept.back().c_str(), 65534, 65534), 0);
    }

    EXPECT_EQ(os::clearLeftoverTemporaries(file()), int(cleared.size()));
    for (const std::string& path : cleared) EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
    for (const std::string& path : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;
    EXPECT_EQ(readFile(target), "half a save");
}
