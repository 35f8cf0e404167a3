// Starting a helper program (such as the desktop's link opener) without a shell and without
// waiting for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rf {

// Starts the program argv[0], looked up on PATH, with exactly the arguments argv. True when it
// started; the caller never waits for it to end.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// The real launcher: posix_spawnp with stdin from /dev/null, default signal handling, an empty
// signal mask and a session of its own (a Ctrl-C meant for the game does not reach it). The
// child is reaped in the background. Failures are logged as warnings.
bool launchDetachedProgram(const std::vector<std::string>& argv);

}  // namespace rf
