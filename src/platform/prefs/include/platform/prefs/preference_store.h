// The preference store: progress and settings that outlive a scene and the application run, as
// 32-bit signed integers under string keys. Reads name their default; writes stay in memory until
// flush() saves them to one file in the data directory (see data_directory.h).
//
//     PreferenceStore prefs(dataDir);
//     const int32_t level = prefs.getInt("Level", 0);
//     prefs.setInt("Level", level + 1);
//     prefs.flush();  // also called by the application on scene change, background and quit
//
// Not thread-safe: one owner, the main loop. The file's layout and its crash safety are
// described at the bottom of this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace rf {

// Key to value, sorted by key. Transparent comparison: lookups by string_view allocate nothing.
using PreferenceValues = std::map<std::string, int32_t, std::less<>>;

class PreferenceStore {
  public:
    // File names inside the data directory.
    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr std::string_view kBackupFileName = "prefs.json.bak";
    // A file longer than this is treated as corrupt, bytes.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    // Reads the store from directory, which should exist. A missing file gives an empty store; a
    // corrupt or unreadable one is reported with a warning, moved aside and replaced by the
    // backup or, failing that, by an empty store.
    explicit PreferenceStore(std::filesystem::path directory);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The stored value, or defaultValue when key has none.
    int32_t getInt(std::string_view key, int32_t defaultValue) const;
    // Stores value under key (any string of valid UTF-8; anything else is refused with a
    // warning). Writing the value already stored changes nothing.
    void setInt(std::string_view key, int32_t value);
    bool hasKey(std::string_view key) const;
    // Removes key and its value; nothing happens when key has none.
    void deleteKey(std::string_view key);

    // Saves the values when they changed since the last successful save. Returns true when the
    // file now holds them; false when saving failed (logged as an error): the values stay in
    // memory, readable, and the next flush tries again.
    bool flush();
    // True when there are changes that flush() has not saved yet.
    bool hasUnsavedChanges() const { return dirty_; }

    // Every stored value, for the state dump.
    const PreferenceValues& values() const { return values_; }
    const std::filesystem::path& filePath() const { return filePath_; }

  private:
    void load();
    // Reads and checks one file; a bad one is moved aside. True when out holds its values.
    bool loadFile(const std::filesystem::path& path, PreferenceValues& out, std::string& goodBytes);

    std::filesystem::path directory_;
    std::filesystem::path filePath_;
    std::filesystem::path backupPath_;
    PreferenceValues values_;
    // The content of the main file as last read or written, when it was valid: it becomes the
    // backup at the next save. Empty when the main file is missing or was bad.
    std::string lastGoodFile_;
    bool dirty_ = false;
};

}  // namespace rf

// The file
// --------
// prefs.json holds {"version": 1, "values": {"COINS": 40, "Level": 3}}. Keys are only ever JSON
// strings inside that document: no key becomes a file name or a path.
//
// Saving
// ------
// A save first turns the previous good content of prefs.json into prefs.json.bak, then the new
// content into prefs.json. Each of the two goes through a temporary file in the same folder
// (prefs.json.bak.tmp, prefs.json.tmp): every write checked, the file synced, renamed over the
// old one, the folder synced. A crash at any moment therefore leaves a complete prefs.json (old
// or new) and a complete backup; an unfinished temporary file is removed when the store is next
// opened, never read.
//
// Reading
// -------
// prefs.json is used when it is a valid document. When it is missing or bad, prefs.json.bak is
// used instead, and the next flush writes prefs.json again. A bad file (not JSON, another
// version, a value that is not a 32-bit integer, unreadable, over kMaxFileBytes) is renamed to
// "<name>.corrupt-<UTC time>" and kept for inspection; it is never deleted.
