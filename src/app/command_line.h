// The rotorfall command line: what a run should do, parsed from argv.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace rf::app {

struct Options {
    std::string scene;  // empty: index 0 of the scene list
    bool headless = false;
    std::optional<float> dt;  // fixed frame time, seconds
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::vector<std::pair<std::string, int32_t>> setPrefs;
    std::string inputScript;
    bool autoplay = false;
    std::string dumpFile;
    int width = 1280, height = 720;
    std::string screenshot;
    std::optional<int64_t> shotFrame;
    LogLevel logLevel = LogLevel::Info;
    bool fullscreen = false;
    bool help = false;
    bool version = false;
};

// Fills `out` from argv; on a bad command line returns false with `error` set.
bool parseCommandLine(int argc, const char* const* argv, Options& out, std::string& error);
const char* usageText();

}  // namespace rf::app
