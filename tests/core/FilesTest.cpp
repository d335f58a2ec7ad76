// Folders, whole-file reads and the log. Every test works in a temporary folder
// with HOME and XDG_DATA_HOME pointed into it, never in the real home.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

using testing_support::readFile;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using Names = std::vector<std::string>;

namespace fs = std::filesystem;

namespace {

// Runs a test from inside a folder and puts the working folder and the data
// folders back afterwards.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : oldCwd_(fs::current_path()), oldRoot_(rootPath())
    {
        fs::current_path(folder);
    }
    ~InFolder()
    {
        fs::current_path(oldCwd_);
        setDataFolders(oldRoot_);
    }

private:
    fs::path    oldCwd_;
    std::string oldRoot_;
};

} // namespace

TEST(Files, ListDirectorySortsByteWiseAndFiltersByExtension)
{
    TempDir dir;
    dir.write("b.png", "b");
    dir.write("A.png", "a");
    dir.write("a.txt", "t");
    dir.write("sub/inner.png", "i");
    dir.write("png", "no dot");
    EXPECT_EQ(listDirectory(dir.path(), "png"), (Names{"A.png", "b.png"}));
    EXPECT_EQ(listDirectory(dir.path(), ""), (Names{"A.png", "a.txt", "b.png", "png", "sub"}));
    EXPECT_EQ(listDirectory(dir.file("missing"), ""), Names{});
    EXPECT_EQ(listDirectory(dir.file("a.txt"), ""), Names{}); // a file is no folder
}

TEST(Files, ReadFileToString)
{
    TempDir dir;
    EXPECT_EQ(readFileToString(dir.write("text.txt", "line 1\r\nline 2\n")), "line 1\r\nline 2\n");
    EXPECT_EQ(readFileToString(dir.write("empty.txt", "")), "");
    EXPECT_EQ(readFileToString(dir.file("missing.txt")), "");
    EXPECT_EQ(readFileToString(dir.write("zero.bin", std::string("ab\0cd", 5))), "ab");
    // A folder opens like a file on Linux but is no text.
    testing::internal::CaptureStderr();
    EXPECT_EQ(readFileToString(dir.path()), "");
    EXPECT_EQ(readFileToString(""), "");
    // A named pipe is no text either, and is refused without waiting for a
    // writer (in a child, so a wait fails the test instead of hanging it).
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_EQ(testing_support::exitCodeInChild([&] { return readFileToString(pipe).empty() ? 0 : 1; }, 20), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("it is a folder"), std::string::npos) << log;
}

TEST(Files, ExistenceTests)
{
    TempDir dir;
    const std::string file = dir.write("f.txt", "x");
    EXPECT_TRUE(fileExists(file));
    EXPECT_TRUE(fileExists(dir.path()));
    EXPECT_FALSE(fileExists(dir.file("nope")));
    EXPECT_TRUE(isDirectory(dir.path()));
    EXPECT_FALSE(isDirectory(file));
    EXPECT_FALSE(isDirectory(dir.file("nope")));
}

TEST(Files, DataFolderIsTheWorkingFolderWhenItHoldsTheMarker)
{
    TempDir dir;
    dir.write("data/enemy.dat", "##,a\n");
    const std::string expected = fs::canonical(dir.path()).string();
    InFolder inside(dir.path());
    findDataFolders();
    EXPECT_EQ(rootPath(), expected);
    EXPECT_EQ(dataPath(), expected + "/data");
}

TEST(Files, DataFolderFallsBackToTheExecutablesFolder)
{
    TempDir dir;
    dir.write("data/other.dat", "");
    InFolder inside(dir.path());
    findDataFolders();
    EXPECT_EQ(rootPath(), executableDirectory());
    EXPECT_EQ(dataPath(), executableDirectory() + "/data");

    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(executableDirectory(), fs::path(exe).parent_path().string());
    EXPECT_NE(executableDirectory().back(), '/');
}

TEST(Files, LevelFilePathIsBuiltOnTheDataPath)
{
    const std::string oldRoot = rootPath();
    setDataFolders("C:/game");
    EXPECT_EQ(dataPath(), "C:/game/data");
    EXPECT_EQ(levelFilePath("1_boss"), "C:/game/data/levels/1_boss.xml");
    setDataFolders(oldRoot);
}

TEST(Files, DocumentsPathLivesUnderTheUsersDataFolder)
{
    TempDir dir;
    {
        ScopedEnv xdg("XDG_DATA_HOME", dir.path() + "/xdg");
        ScopedEnv home("HOME", dir.path() + "/home");
        EXPECT_EQ(gameDocumentsPath("savedata.xml"), dir.path() + "/xdg/Quelvaro/savedata.xml");
        EXPECT_TRUE(isDirectory(dir.path() + "/xdg/Quelvaro")); // created with its parents
        EXPECT_EQ(documentsPath("Other/Deep", "f.txt"), dir.path() + "/xdg/Other/Deep/f.txt");
        EXPECT_TRUE(isDirectory(dir.path() + "/xdg/Other/Deep"));
    }
    {
        // No usable XDG_DATA_HOME: HOME/.local/share.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path");
        ScopedEnv home("HOME", dir.path() + "/home");
        EXPECT_EQ(gameDocumentsPath("savedata.xml"), dir.path() + "/home/.local/share/Quelvaro/savedata.xml");
        EXPECT_TRUE(isDirectory(dir.path() + "/home/.local/share/Quelvaro"));
    }
}

TEST(Log, WritesLinesOnlyWhileOpen)
{
    TempDir dir;
    const std::string path = dir.file("game.log");
    logMessage("dropped %d", 1); // nothing open: nothing written anywhere
    EXPECT_FALSE(logIsOpen());

    openLog(path);
    ASSERT_TRUE(logIsOpen());
    logMessage("Open Log");
    logMessageNoFlush("value %d", 42);
    testing::internal::CaptureStderr();
    logError("bad table %s", "enemy.dat");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "bad table enemy.dat\n");
    closeLog();
    EXPECT_FALSE(logIsOpen());
    logMessage("after close");
    EXPECT_EQ(readFile(path), "Open Log\nvalue 42\nbad table enemy.dat\n");

    // Opening truncates.
    openLog(path);
    logMessage("second run");
    closeLog();
    EXPECT_EQ(readFile(path), "second run\n");

    // A log that cannot be opened stays closed.
    openLog(dir.file("no/such/folder/game.log"));
    EXPECT_FALSE(logIsOpen());
    logMessage("nowhere");
}
