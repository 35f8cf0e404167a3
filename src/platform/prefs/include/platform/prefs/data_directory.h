// Where the application keeps its writable data (the preference store): the folder given on the
// command line (--data-dir), else $XDG_DATA_HOME/rotorfall, else ~/.local/share/rotorfall.
#pragma once

#include <filesystem>
#include <string>

namespace rf {

// The inputs of the choice, so that it can be made without touching the process environment.
struct DataDirectorySources {
    std::string commandLine;  // --data-dir as given, relative to the working folder; empty: none
    std::string xdgDataHome;  // $XDG_DATA_HOME; ignored unless absolute, as the XDG rules say
    std::string home;         // the user's home folder; empty: unknown
};

// Reads $XDG_DATA_HOME and $HOME (or, without $HOME, the home folder of the user database).
DataDirectorySources dataDirectorySourcesFromEnvironment(std::string commandLineDir);

// Picks the data directory and creates it, and any missing parent, with mode 0700 (an existing
// folder keeps its mode). Returns the absolute path, or an empty path when no folder can be
// chosen or created (logged as an error).
std::filesystem::path resolveDataDirectory(const DataDirectorySources& sources);

}  // namespace rf
