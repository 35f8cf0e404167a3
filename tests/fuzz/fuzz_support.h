// What the fuzz targets share: a scratch folder per process and quiet logging.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace rf::fuzz {

// A folder of this process's own under the system's temporary folder, made on first use.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("rotorfall-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Faults in the input are expected: only errors are printed, and the kept lines are dropped
// after each input so memory stays flat.
struct QuietLog {
    QuietLog() { setLogPrintLevel(LogLevel::Error); }
    ~QuietLog() { clearLog(); }
};

}  // namespace rf::fuzz
