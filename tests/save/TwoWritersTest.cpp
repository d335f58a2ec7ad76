// Two processes replacing one file at once, as two copies of the game saving
// into one folder, with a third reading it all the while: every read finds a
// whole file of one writer or the other (never empty, cut short or mixed), and
// no write fails.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/os/SafeFile.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr int    kWritesEach = 1000;
constexpr size_t kFileBytes = 6000; // about a save file with a full campaign

// A file only this writer makes: its letter throughout, then the write's number.
std::string contentsOf(char writer, int write)
{
    std::string text(kFileBytes, writer);
    const std::string number = std::to_string(write);
    text.replace(0, number.size(), number);
    return text;
}

// What a reader may find: a whole file of one of the two writers.
bool isWholeFile(const std::string& text)
{
    if (text.size() != kFileBytes) return false;
    const char writer = text.back();
    if (writer != 'A' && writer != 'B') return false;
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    return digits > 0 && text.find_first_not_of(writer, digits) == std::string::npos;
}

// Child exit codes: the number of failed writes (or bad reads), capped.
int cap(int count) { return count > 100 ? 100 : count; }

} // namespace

TEST(TwoWriters, EveryReadFindsAWholeFileAndNoWriteFails)
{
    TempDir     dir;
    const std::string path = dir.file("savedata.xml");
    std::string error;
    ASSERT_TRUE(os::replaceFileAtomically(path, contentsOf('A', 0).data(), kFileBytes, error)) << error;

    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        if (writers[w] == 0) {
            int failed = 0;
            for (int i = 1; i <= kWritesEach; ++i) {
                const std::string text = contentsOf(w == 0 ? 'A' : 'B', i);
                std::string why;
                if (!os::replaceFileAtomically(path, text.data(), text.size(), why)) {
                    if (failed == 0) fprintf(stderr, "writer %d: %s\n", w, why.c_str());
                    ++failed;
                }
            }
            _exit(cap(failed));
        }
    }
    const pid_t reader = fork();
    if (reader == 0) {
        // Reads until both writers are done (the parent then stops it).
        int bad = 0, reads = 0;
        for (;;) {
            std::string bytes, why;
            const os::ReadStatus status = os::readRegularFile(path, kFileBytes * 2, bytes, why);
            ++reads;
            if (status != os::ReadStatus::ok || !isWholeFile(bytes)) {
                if (bad == 0) fprintf(stderr, "read %d found %zu bytes: %s\n", reads, bytes.size(), why.c_str());
                if (++bad >= 100) _exit(100);
            }
            if (getppid() == 1) _exit(cap(bad));
            if (access((path + ".done").c_str(), F_OK) == 0) _exit(cap(bad));
        }
    }
    for (pid_t writer : writers) {
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "writes failed";
    }
    std::string done;
    os::replaceFileAtomically(path + ".done", "", 0, done);
    int status = 0;
    waitpid(reader, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "reads found a file that was not whole";

    // Nothing is left beside the file but the file and the reader's signal.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 2);
    std::string last, why;
    ASSERT_EQ(os::readRegularFile(path, kFileBytes * 2, last, why), os::ReadStatus::ok);
    EXPECT_TRUE(isWholeFile(last));
}
