#pragma once
// The level checker's output as an author reads it: findings as the tool
// prints them, and the levelcheck tool of the test build, run as an author
// runs it.

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/levelcheck/LevelCheck.h"

namespace levelcheck_test {

// One line per finding, as the tool prints them.
inline std::string listed(const std::vector<levelcheck::Finding>& findings)
{
    std::string out;
    for (const levelcheck::Finding& f : findings) out += levelcheck::formatFinding(f) + "\n";
    return out;
}

// Runs the tool; its exit status and its findings on standard output (the
// tables' "Read datafile" lines left out), and what it wrote to standard
// error when errors is given.
inline int runTool(const std::string& args, std::string& output, std::string* errors = nullptr)
{
    const std::string errorFile = testing_support::binaryDir() + "/levelcheck-stderr-" + std::to_string(getpid());
    const std::string command = testing_support::binaryDir() + "/tools/levelcheck/levelcheck " + args + " 2>" +
                                (errors ? errorFile : std::string("/dev/null"));
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        if (std::string(buffer).rfind("Read datafile", 0) != 0) output += buffer;
    const int status = pclose(pipe);
    if (errors) {
        if (FILE* f = std::fopen(errorFile.c_str(), "r")) {
            while (fgets(buffer, sizeof buffer, f)) *errors += buffer;
            std::fclose(f);
        }
        std::remove(errorFile.c_str());
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace levelcheck_test
