/*
 * Keeps integer preferences in memory and saves them to a main file with one backup. Construction
 * loads the map, changes touch only the map and set dirty_, and flush does the writing, so a
 * change that has not been flushed is lost with the process. lastGoodFile_ holds the exact bytes
 * of the last main file that was loaded or written; flush stores them as the backup before it
 * replaces the main file. A file that cannot be used is moved aside, and the backup is tried in
 * its place.
 */
#include "platform/prefs/preference_store.h"

#include <ctime>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/prefs/durable_file.h"
#include "preference_file.h"

namespace rf {
namespace {

constexpr std::string_view kTempSuffix = ".tmp";

// Appends to the whole path, so "a/b.json" becomes "a/b.json.tmp" in the same folder, where a
// rename over the original can work.
std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.string() + std::string(suffix));
}

// A temporary file left by a save that never finished: its content is unknown, so it is removed.
void removeUnfinishedSave(const std::filesystem::path& tempPath) {
    std::error_code ec;
    if (std::filesystem::remove_all(tempPath, ec) > 0) {
        logInfo("preferences: removed the unfinished save '" + tempPath.string() + "'");
    } else if (ec) {
        logWarning("preferences: cannot remove the unfinished save '" + tempPath.string() +
                   "': " + ec.message());
    }
}

void clearStaleTemp(const std::filesystem::path& tempPath) {
    std::error_code ec;
    // A regular file may stay, since the writer truncates it. A folder or a link would make the
    // writer's open fail. The link itself is examined, not what it points at.
    const auto type = std::filesystem::symlink_status(tempPath, ec).type();
    if (type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::regular && std::filesystem::remove_all(tempPath, ec)) {
        logWarning("preferences: removed what was in the way of saving at '" + tempPath.string() +
                   "'");
    }
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path directory)
    : directory_(std::move(directory)),
      filePath_(directory_ / kFileName),
      backupPath_(directory_ / kBackupFileName) {
    load();
}

// A missing key yields the default without storing it, so hasKey stays false.
int32_t PreferenceStore::getInt(std::string_view key, int32_t defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void PreferenceStore::setInt(std::string_view key, int32_t value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        // Setting the value a key already has leaves dirty_ alone, which spares the next flush a
        // needless write.
        if (found->second != value) {
            found->second = value;
            dirty_ = true;
        }
        return;
    }
    // Only new keys need the check: those in the map passed it earlier or came from a decoded
    // file. A bad key let in here would make encoding throw at every flush.
    if (!isValidUtf8(key)) {
        logWarning("preferences: refused a key that is not valid UTF-8");
        return;
    }
    values_.emplace(std::string(key), value);
    dirty_ = true;
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

void PreferenceStore::deleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
        dirty_ = true;
    }
}

bool PreferenceStore::flush() {
    // Nothing has changed since the last full save, so this counts as success without touching the
    // disk.
    if (!dirty_) {
        return true;
    }
    std::string error;
    clearStaleTemp(withSuffix(backupPath_, kTempSuffix));
    // Empty until a main file has been loaded or written, and then there is nothing to back up.
    // Only Failed stops the save, leaving the main file untouched and dirty_ set for another try;
    // a backup that was replaced but not synced is good enough to go on.
    if (!lastGoodFile_.empty() &&
        replaceFileDurably(backupPath_, withSuffix(backupPath_, kTempSuffix), lastGoodFile_,
                           error) == FileReplaceResult::Failed) {
        logError("preferences not saved: " + error);
        return false;
    }
    std::string content = encodePreferenceFile(values_);
    // dirty_ stays set, so a later flush tries again and can succeed once keys have been deleted.
    if (content.size() > kMaxFileBytes) {
        // The reader would refuse it and fall back to older progress: keep the last good file.
        logError("preferences not saved: " + std::to_string(content.size()) +
                 " bytes is over the limit of " + std::to_string(kMaxFileBytes));
        return false;
    }
    // A temporary file or folder left by something else would make the save fail every time.
    clearStaleTemp(withSuffix(filePath_, kTempSuffix));
    const FileReplaceResult result =
        replaceFileDurably(filePath_, withSuffix(filePath_, kTempSuffix), content, error);
    if (result != FileReplaceResult::Replaced) {
        logError("preferences not saved: " + error);
    }
    // After an unsynced rename the file holds the new content all the same; the save still counts
    // as failed so that the next flush makes it durable.
    if (result != FileReplaceResult::Failed) {
        // Becomes the backup at the next save. With A loaded, saving B leaves backup A and main B;
        // saving C then leaves backup B and main C.
        lastGoodFile_ = std::move(content);
    }
    dirty_ = result != FileReplaceResult::Replaced;
    return !dirty_;
}

void PreferenceStore::load() {
    removeUnfinishedSave(withSuffix(filePath_, kTempSuffix));
    removeUnfinishedSave(withSuffix(backupPath_, kTempSuffix));

    std::string goodBytes;
    // When both files fail, the map stays empty and getInt answers with the defaults.
    if (loadFile(filePath_, values_, goodBytes)) {
        lastGoodFile_ = std::move(goodBytes);
        return;
    }
    // lastGoodFile_ is left empty here, so the next flush skips the backup step and the backup
    // file keeps these bytes while the main file is rebuilt.
    if (loadFile(backupPath_, values_, goodBytes)) {
        logWarning("preferences: using the backup '" + backupPath_.string() + "'");
        // The main file is rewritten from the backup's values at the next flush.
        dirty_ = true;
    }
}

// Returns true only with both out and goodBytes filled. The raw bytes are kept as they were read,
// not encoded again, so the backup is an exact copy.
bool PreferenceStore::loadFile(const std::filesystem::path& path, PreferenceValues& out,
                               std::string& goodBytes) {
    // The same limit flush applies before writing, so a file it saved is not refused for its size.
    FileReadResult read = readSmallFile(path, kMaxFileBytes);
    std::string reason;
    switch (read.status) {
        // Normal on a first start, so it is not logged and there is nothing to move aside.
        case FileReadStatus::Missing:
            return false;
        case FileReadStatus::Ok:
            if (decodePreferenceFile(read.bytes, out, reason)) {
                goodBytes = std::move(read.bytes);
                return true;
            }
            break;
        case FileReadStatus::Unreadable:
        case FileReadStatus::TooLarge:
            reason = read.error;
            break;
    }
    std::string error;
    // Renamed rather than deleted, so the content can still be examined and the next flush does
    // not overwrite it.
    const std::filesystem::path keptAt = moveAside(path, corruptFileSuffix(), error);
    if (keptAt.empty()) {
        logWarning("preferences: ignoring '" + path.string() + "' (" + reason + "); " + error);
    } else {
        logWarning("preferences: ignoring '" + path.string() + "' (" + reason + "); kept as '" +
                   keptAt.string() + "'");
    }
    return false;
}

}  // namespace rf
