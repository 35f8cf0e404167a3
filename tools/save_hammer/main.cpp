// Saves the preference store in a loop so that tools/kill-saves can kill it mid-save.
//   save_hammer save DIR   raises "Level" by one and saves, again and again; after each save
//                          that flush() reports done it prints "saved LEVEL" (unbuffered)
//   save_hammer check DIR  opens the store and prints "level LEVEL keys COUNT"
// Each save also rewrites a few thousand other keys (about 150 kB), so that a save takes a while.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace {

constexpr int kFillerKeys = 5000;

int save(const std::string& dir) {
    rf::PreferenceStore prefs(dir);
    for (int32_t level = prefs.getInt("Level", 0) + 1;; ++level) {
        prefs.setInt("Level", level);
        for (int k = 0; k < kFillerKeys; ++k) {
            prefs.setInt("Filler/" + std::to_string(k), level * kFillerKeys + k);
        }
        if (prefs.flush()) {
            char line[32];
            const int length = std::snprintf(line, sizeof line, "saved %d\n", level);
            if (::write(STDOUT_FILENO, line, static_cast<size_t>(length)) != length) {
                return 1;
            }
        }
    }
}

int check(const std::string& dir) {
    const rf::PreferenceStore prefs(dir);
    const int32_t level = prefs.getInt("Level", 0);
    // Every filler key belongs to the same save as the level.
    for (int k = 0; level > 0 && k < kFillerKeys; ++k) {
        if (prefs.getInt("Filler/" + std::to_string(k), -1) != level * kFillerKeys + k) {
            std::printf("mixed save at Filler/%d\n", k);
            return 1;
        }
    }
    std::printf("level %d keys %zu\n", level, prefs.values().size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "save") != 0 && std::strcmp(argv[1], "check") != 0)) {
        std::fprintf(stderr, "usage: save_hammer save|check DIR\n");
        return 2;
    }
    rf::setLogPrintLevel(rf::LogLevel::Warning);
    return std::strcmp(argv[1], "save") == 0 ? save(argv[2]) : check(argv[2]);
}
