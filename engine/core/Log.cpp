/*
 * Writes printf-style lines through one shared file handle, whose null state means that no log is
 * open. Errors go to standard error whatever that state is.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace {

FILE* theLog = nullptr;

void writeLine(FILE* file, const char* format, va_list args, bool flush)
{
    std::vfprintf(file, format, args);
    std::fputc('\n', file);
    if (flush) std::fflush(file);
}

} // namespace

void openLog(const std::string& fileName)
{
    closeLog();
    // A failed open leaves the handle null, so later messages are dropped; "w" empties an existing
    // file.
    theLog = std::fopen(fileName.c_str(), "w");
}

void closeLog()
{
    if (!theLog) return;
    std::fclose(theLog);
    theLog = nullptr;
}

bool logIsOpen() { return theLog != nullptr; }

void logMessage(const char* format, ...)
{
    if (!theLog) return;
    va_list args;
    va_start(args, format);
    writeLine(theLog, format, args, true);
    va_end(args);
}

void logMessageNoFlush(const char* format, ...)
{
    if (!theLog) return;
    va_list args;
    va_start(args, format);
    writeLine(theLog, format, args, false);
    va_end(args);
}

void logError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    if (theLog) {
        // Formatting consumes an argument list, so the log gets a copy and args stays fresh for
        // standard error.
        va_list copy;
        va_copy(copy, args);
        writeLine(theLog, format, copy, true);
        va_end(copy);
    }
    writeLine(stderr, format, args, true);
    va_end(args);
}

void debugLog(const char*, ...) {}
