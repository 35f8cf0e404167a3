// The rotorfall application: sets up the engine, the preference store and the game data from
// the command line, runs the frame loop (headless or windowed) and the test harness.
#pragma once

#include <memory>

#include "app/command_line.h"

namespace rf::app {

enum ExitCode { kExitOk = 0, kExitNoDisplay = 1, kExitBadCommandLine = 2, kExitBadData = 3 };

// Runs the whole program; returns the process exit code.
int runApplication(const Options& options);

}  // namespace rf::app
