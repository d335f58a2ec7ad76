#pragma once
// The level checker's output as an author reads it: findings as the tool
// prints them, and the levelcheck tool of the test build, run as an author
// runs it.

#include <cstdio>
#include <string>
#include <sys/wait.h>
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
// tables' "Read datafile" lines left out).
inline int runTool(const std::string& args, std::string& output)
{
    const std::string command = testing_support::binaryDir() + "/tools/levelcheck/levelcheck " + args + " 2>/dev/null";
    FILE*             pipe    = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        if (std::string(buffer).rfind("Read datafile", 0) != 0) output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace levelcheck_test
