#include "platform/services/program_launcher.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "platform/core/log.h"
#include "platform/services/link_opener.h"

namespace rf {

// A page starts no programs. The one thing the game asks of one, the opener with a web address
// (already checked to be http or https), becomes a new tab.
bool launchDetachedProgram(const std::vector<std::string>& argv) {
    if (argv.size() != 2 || argv[0] != LinkOpener::kOpenerProgram) {
        logWarning("cannot start a program in a browser");
        return false;
    }
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, argv[1].c_str());
    return true;
}

}  // namespace rf

#else

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace rf {
namespace {

// Owns the spawn settings for one launch.
class SpawnSettings {
  public:
    SpawnSettings() {
        ok_ = ::posix_spawn_file_actions_init(&actions_) == 0;
        ok_ = ::posix_spawnattr_init(&attributes_) == 0 && ok_;
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        ok_ = ok_ &&
              ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY,
                                                 0) == 0 &&
              ::posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
              ::posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
              ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK |
                                                           POSIX_SPAWN_SETSIGDEF |
                                                           POSIX_SPAWN_SETSID) == 0;
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
    ~SpawnSettings() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    bool ok() const { return ok_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    posix_spawn_file_actions_t actions_{};
    posix_spawnattr_t attributes_{};
    bool ok_ = false;
};

// Waits for the child in a thread of its own so that it leaves no zombie behind and the frame
// loop never blocks on it (some openers stay until the browser closes).
void reapInBackground(pid_t child) {
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool launchDetachedProgram(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) {
        logWarning("cannot start a program: no program name given");
        return false;
    }
    SpawnSettings settings;
    if (!settings.ok()) {
        logWarning("cannot start '" + argv.front() + "': spawn settings failed");
        return false;
    }
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        pointers.push_back(const_cast<char*>(arg.c_str()));
    }
    pointers.push_back(nullptr);

    pid_t child = 0;
    const int code = ::posix_spawnp(&child, argv.front().c_str(), settings.actions(),
                                    settings.attributes(), pointers.data(), environ);
    if (code != 0) {
        logWarning("cannot start '" + argv.front() + "': " + std::strerror(code));
        return false;
    }
    reapInBackground(child);
    return true;
}

}  // namespace rf

#endif
