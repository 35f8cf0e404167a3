// Reading small files whole and replacing them so that a crash at any moment leaves either the
// old or the new content in place, never a mix. The storage steps under the preference store
// and the player's bindings.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace rf {

enum class FileReadStatus {
    Ok,          // bytes hold the whole file
    Missing,     // nothing at that path
    Unreadable,  // present but not a readable regular file, or a read failed
    TooLarge,    // longer than the given limit
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;  // the content when status is Ok
    std::string error;  // what went wrong, for the log, when status is Unreadable or TooLarge
};

// Reads a regular file of at most maxBytes bytes.
FileReadResult readSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

enum class FileReplaceResult {
    Replaced,          // target holds the new bytes, synced
    Failed,            // target keeps its old content; the temporary file is removed
    ReplacedUnsynced,  // target holds the new bytes but the folder could not be synced
};

// Writes bytes to tempPath (same folder as target), checks every write, syncs the file, renames
// it over target and syncs the folder. Unless the result is Replaced, error names the step that
// failed and the reason.
FileReplaceResult replaceFileDurably(const std::filesystem::path& target,
                                     const std::filesystem::path& tempPath, std::string_view bytes,
                                     std::string& error);

// ".corrupt-20240131T142501Z" for now: the suffix a damaged file is kept aside under. Sorts by
// time and never collides with a store's own names.
std::string corruptFileSuffix();

// Renames path to the first free name of the form "<path><suffix>", "<path><suffix>-1", ...
// Returns the new path, or an empty path (error set) when the rename failed.
std::filesystem::path moveAside(const std::filesystem::path& path, std::string_view suffix,
                                std::string& error);

}  // namespace rf
