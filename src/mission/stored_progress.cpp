/*
 * Wraps the installed preference store so that callers work without one: reads fall back to the
 * caller's default, writes are dropped and flushes do nothing.
 */
#include "mission/stored_progress.h"

#include "platform/core/log.h"
#include "platform/prefs/preferences.h"

namespace mission {

// The sum is done in 64 bits, so a stored 2147483647 gives 2147483648 instead of overflowing.
// Stored -5 and 0 both give 1.
int64_t missionNumber(int64_t storedLevel) {
    return storedLevel < 0 ? 1 : storedLevel + 1;
}

std::string unlockKey(std::string_view characterObjectName) {
    std::string key(characterObjectName);
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

int32_t readStored(std::string_view key, int32_t defaultValue) {
    if (!rf::hasPreferences()) {
        rf::logWarningOnce("no preference store is installed: stored progress reads its defaults");
        return defaultValue;
    }
    return rf::preferences().getInt(key, defaultValue);
}

void writeStored(std::string_view key, int32_t value) {
    if (!rf::hasPreferences()) {
        rf::logWarningOnce("no preference store is installed: stored progress is not kept");
        return;
    }
    rf::preferences().setInt(key, value);
}

void flushStored() {
    if (rf::hasPreferences()) {
        rf::preferences().flush();
    }
}

}  // namespace mission
