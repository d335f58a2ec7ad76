#pragma once
// The optional log file. With no log open (the game configures none), logMessage
// drops its line. Content and I/O errors that a player or maintainer must see go
// through logError, which always reaches standard error as well.

#include <string>

void openLog(const std::string& fileName);
void closeLog();
bool logIsOpen();
void logMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logMessageNoFlush(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line to standard error and, when a log is open, to the log.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Lines of the game's debug output: dropped.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
