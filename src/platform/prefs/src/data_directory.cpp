/*
 * Turns the candidate places for the data folder into one directory that exists. The raw strings
 * are gathered first and may be empty; resolveDataDirectory then picks one by precedence, creates
 * the missing folders and returns the path. An empty path signals failure at each stage, and the
 * reason goes to the log. The disk is changed only in the creation step.
 */
#include "platform/prefs/data_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace rf {
namespace {

constexpr const char* kApplicationFolder = "rotorfall";

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeFromUserDatabase() {
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, so a fixed size stands in for it.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir) {
        return {};
    }
    return found->pw_dir;
}

// Without "." and ".." steps and without a trailing separator.
std::filesystem::path tidy(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    // Normalising keeps a final separator: "/a/b/" has no file name, so its parent "/a/b" is
    // returned. "/" is kept as it is.
    return normal.has_filename() || normal == normal.root_path() ? normal : normal.parent_path();
}

std::filesystem::path chooseDirectory(const DataDirectorySources& sources) {
    if (!sources.commandLine.empty()) {
        std::error_code ec;
        // A relative folder is resolved against the current directory once, so a later change of
        // directory cannot move it. If this fails, the other sources are not tried.
        const std::filesystem::path chosen = std::filesystem::absolute(sources.commandLine, ec);
        return ec ? std::filesystem::path() : tidy(chosen);
    }
    const std::filesystem::path xdg = sources.xdgDataHome;
    // An unset or relative value is passed over and the home folder is tried next.
    if (xdg.is_absolute()) {
        return tidy(xdg / kApplicationFolder);
    }
    const std::filesystem::path home = sources.home;
    if (home.is_absolute()) {
        return tidy(home / ".local" / "share" / kApplicationFolder);
    }
    return {};
}

// Creates each missing folder along path with mode 0700.
bool createPrivateFolders(const std::filesystem::path& path, std::string& error) {
    std::filesystem::path partial;
    // For "/a/b" partial is "/", then "/a", then "/a/b", so each parent exists before its child is
    // made.
    for (const std::filesystem::path& part : path) {
        partial /= part;
        // The root always exists (and some file systems refuse to even try to make it).
        if (part.empty() || partial == partial.root_path()) {
            continue;
        }
        if (::mkdir(partial.c_str(), 0700) == 0) {
            continue;
        }
        // Saved at once, because the stat call below can overwrite errno.
        const int code = errno;
        struct stat info {};
        // stat follows links, so a link to a folder counts as a folder. Folders that already exist
        // keep their mode.
        if (code == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        error = "cannot create data directory '" + partial.string() + "': " +
                (code == EEXIST ? std::string("a file is in the way") : std::strerror(code));
        return false;
    }
    return true;
}

}  // namespace

DataDirectorySources dataDirectorySourcesFromEnvironment(std::string commandLineDir) {
    DataDirectorySources sources;
    sources.commandLine = std::move(commandLineDir);
    sources.xdgDataHome = environmentValue("XDG_DATA_HOME");
    sources.home = environmentValue("HOME");
    if (sources.home.empty()) {
        sources.home = homeFromUserDatabase();
    }
    return sources;
}

std::filesystem::path resolveDataDirectory(const DataDirectorySources& sources) {
    const std::filesystem::path chosen = chooseDirectory(sources);
    if (chosen.empty()) {
        logError(
            "no data directory: give --data-dir, or set XDG_DATA_HOME or HOME to an absolute "
            "path");
        return {};
    }
    std::string error;
    if (!createPrivateFolders(chosen, error)) {
        logError(error);
        return {};
    }
    return chosen;
}

}  // namespace rf
