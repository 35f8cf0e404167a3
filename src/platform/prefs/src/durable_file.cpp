/*
 * Reads small files whole and replaces files so that an interrupted save leaves the old or the new
 * content under the target name. A replacement is written and synced under a temporary name,
 * renamed over the target, and then the folder is synced. That order matters: renaming before the
 * data is on disk could leave an empty or partial target after a power loss. Failures come back as
 * a status or an empty value with a text for the log, and moveAside keeps an unwanted file under a
 * free name.
 */
#include "platform/prefs/durable_file.h"

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace rf {

// The stamp is UTC and takes 16 characters, well within the buffer. Two calls in the same second
// give the same suffix; moveAside settles that clash with a number.
std::string corruptFileSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(".corrupt-") + stamp;
}
namespace {

std::string quoted(const std::filesystem::path& path) {
    std::string text = "'";
    text += path.string();
    text += "'";
    return text;
}

// The code arrives by value, so the string work in here cannot change the error being described.
std::string describeErrno(std::string_view step, const std::filesystem::path& path, int code) {
    std::string text(step);
    text += " ";
    text += quoted(path);
    text += ": ";
    text += std::strerror(code);
    return text;
}

// Closes the descriptor on every path out of a function.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    // A copy would close the same descriptor number twice, and the second close could hit a file
    // opened in between.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports the result: a failed close can mean lost data.
    int closeChecked() {
        const int result = ::close(fd_);
        // Cleared even after a failed close, so that the destructor does not close the number
        // again.
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    // write may accept only part of the data: if it takes 4 of 10 bytes, the next round offers the
    // other 6. On false, errno still holds the reason for the caller's message.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// In a browser the files live in memory, mounted over IndexedDB: the page copies them there
// (asynchronously, see the page's save script) so that a closed tab keeps what was saved.
void copyToBrowserStorage() {
#ifdef __EMSCRIPTEN__
    // The hook is optional; without it the files stay in memory only.
    EM_ASM({
        if (Module.rotorfallPersist) {
            Module.rotorfallPersist();
        }
    });
#endif
}

// A rename changes the folder's entry, which syncing the file itself does not cover. Until the
// folder is synced, a crash may bring the old file back.
bool syncFolder(const std::filesystem::path& folder, std::string& error) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        error = describeErrno("cannot open folder", folder, errno);
        return false;
    }
    // Some file systems cannot sync a folder and say so with EINVAL; the rename stands anyway.
    if (::fsync(dir.get()) != 0 && errno != EINVAL) {
        error = describeErrno("cannot sync folder", folder, errno);
        return false;
    }
    return true;
}

bool writeSyncedFile(const std::filesystem::path& path, std::string_view bytes,
                     std::string& error) {
    // O_TRUNC lets a leftover regular file be reused, and O_NOFOLLOW makes the open fail on a link
    // instead of writing to the file it points at. The mode 0600 applies only when the file is
    // created.
    FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.valid()) {
        error = describeErrno("cannot create", path, errno);
        return false;
    }
    if (!writeAll(file.get(), bytes)) {
        error = describeErrno("cannot write", path, errno);
        return false;
    }
    // Must come before the caller's rename, since write alone may leave the data in the system's
    // cache.
    if (::fsync(file.get()) != 0) {
        error = describeErrno("cannot sync", path, errno);
        return false;
    }
    if (file.closeChecked() != 0) {
        error = describeErrno("cannot close", path, errno);
        return false;
    }
    return true;
}

}  // namespace

// The result carries bytes only with status Ok; the failing branches clear whatever was read so
// far.
FileReadResult readSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileReadResult result;
    // Non-blocking so that a pipe placed at the path cannot hang the reader.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        if (errno == ENOENT) {
            result.status = FileReadStatus::Missing;
            return result;
        }
        result.status = FileReadStatus::Unreadable;
        result.error = describeErrno("cannot open", path, errno);
        return result;
    }
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the file examined is the one that is
    // read. A folder can be opened for reading too and is turned away here.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = FileReadStatus::Unreadable;
        result.error = quoted(path) + " is not a regular file";
        return result;
    }
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = FileReadStatus::Unreadable;
            result.error = describeErrno("cannot read", path, errno);
            result.bytes.clear();
            return result;
        }
        if (got == 0) {
            break;
        }
        // The limit is counted while reading, so a file that grows after opening is still caught.
        // It is inclusive: with maxBytes 4096, a file of 4096 bytes passes and one of 4097 is too
        // large.
        if (result.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            result.status = FileReadStatus::TooLarge;
            result.error = quoted(path) + " is larger than " + std::to_string(maxBytes) + " bytes";
            result.bytes.clear();
            return result;
        }
        result.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    result.status = FileReadStatus::Ok;
    return result;
}

FileReplaceResult replaceFileDurably(const std::filesystem::path& target,
                                     const std::filesystem::path& tempPath, std::string_view bytes,
                                     std::string& error) {
    if (!writeSyncedFile(tempPath, bytes, error)) {
        ::unlink(tempPath.c_str());
        return FileReplaceResult::Failed;
    }
    // rename swaps the name in one step but works only within one file system, so tempPath has to
    // be on the same one as target.
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        error = describeErrno("cannot rename " + quoted(tempPath) + " over", target, errno);
        ::unlink(tempPath.c_str());
        return FileReplaceResult::Failed;
    }
    const std::filesystem::path folder = target.parent_path();
    // A bare file name has an empty parent, which means the current folder. The new content is
    // already in place here, so a failed sync is reported as ReplacedUnsynced and not as Failed.
    const bool synced = syncFolder(folder.empty() ? std::filesystem::path(".") : folder, error);
    copyToBrowserStorage();
    return synced ? FileReplaceResult::Replaced : FileReplaceResult::ReplacedUnsynced;
}

std::filesystem::path moveAside(const std::filesystem::path& path, std::string_view suffix,
                                std::string& error) {
    const std::string base = path.string() + std::string(suffix);
    std::filesystem::path destination = base;
    std::error_code ec;
    // rename would silently overwrite an existing file, so the names base, base-1, base-2 and so
    // on are tried until one is free. symlink_status looks at the link itself, so a dangling link
    // also counts as taken.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(destination, ec));
         ++n) {
        destination = base + "-" + std::to_string(n);
    }
    if (::rename(path.c_str(), destination.c_str()) != 0) {
        error = describeErrno("cannot move aside", path, errno);
        // The empty path tells the caller that the file is still at its old place.
        return {};
    }
    return destination;
}

}  // namespace rf
