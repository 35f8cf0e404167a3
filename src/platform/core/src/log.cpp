/*
 * Prints messages to stderr and keeps a bounded history of those above debug level. Both, along
 * with the record of one-time warnings, live in one process-wide state.
 */
#include "platform/core/log.h"
#include "platform/core/utf8.h"

#include <cstdio>
#include <string>
#include <unordered_set>

namespace rf {
namespace {

struct LogState {
    LogLevel printLevel = LogLevel::Info;
    std::vector<LogEntry> entries;
    std::unordered_set<std::string> onceSeen;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

// Only the exact lower-case names match; otherwise out is left alone.
bool parseLogLevel(std::string_view name, LogLevel& out) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (name == logLevelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void setLogPrintLevel(LogLevel level) {
    state().printLevel = level;
}

void logWrite(LogLevel level, std::string_view raw) {
    LogState& s = state();
    // Lines may quote broken data: what is printed and kept is always valid UTF-8.
    const std::string text = escapeInvalidUtf8(raw);
    // The print level governs stderr only; a message too minor to print is still kept below unless
    // it is a debug one.
    if (level >= s.printLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    if (level == LogLevel::Debug) {
        return;
    }
    // Dropping the oldest quarter at once avoids shifting the whole vector for every new line. A
    // limit of 1000 would drop 250.
    if (s.entries.size() >= kLogKeptLines) {
        s.entries.erase(s.entries.begin(), s.entries.begin() + kLogKeptLines / 4);
    }
    s.entries.push_back({level, text});
}

void logWarningOnce(std::string_view text) {
    // The insertion succeeds only the first time a text is seen; clearLog() makes it new again.
    if (state().onceSeen.emplace(text).second) {
        logWarning(text);
    }
}

// This is the live list: later logging can move or drop its entries.
const std::vector<LogEntry>& logEntries() {
    return state().entries;
}

void clearLog() {
    state().entries.clear();
    state().onceSeen.clear();
}

}  // namespace rf
