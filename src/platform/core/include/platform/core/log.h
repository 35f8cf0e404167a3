// The engine's log: info, warning and error lines printed to stderr and kept for the state dump.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rf {

enum class LogLevel { Debug, Info, Warning, Error };

// One kept line of the log.
struct LogEntry {
    LogLevel level;
    std::string text;
};

// Returns the level for "debug", "info", "warning" or "error"; false for anything else.
bool parseLogLevel(std::string_view name, LogLevel& out);
const char* logLevelName(LogLevel level);

// Lines below the print level are kept but not printed (default: Info).
void setLogPrintLevel(LogLevel level);
void logWrite(LogLevel level, std::string_view text);
inline void logDebug(std::string_view text) {
    logWrite(LogLevel::Debug, text);
}
inline void logInfo(std::string_view text) {
    logWrite(LogLevel::Info, text);
}
inline void logWarning(std::string_view text) {
    logWrite(LogLevel::Warning, text);
}
inline void logError(std::string_view text) {
    logWrite(LogLevel::Error, text);
}
// Writes a warning the first time a given text is seen, and nothing after: for faults that
// would otherwise repeat every frame.
void logWarningOnce(std::string_view text);

// Kept lines at Info and above, oldest first; at most kLogKeptLines, older lines are dropped.
inline constexpr size_t kLogKeptLines = 4096;
const std::vector<LogEntry>& logEntries();
void clearLog();

}  // namespace rf
