// Reads a JSON document from a file, reporting an unreadable file or bad syntax as a data error.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/json.h"
#include "platform/data/data_error.h"

namespace rf {

// The parsed document, or nothing (with the error added to the report).
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path, DataReport& report);

}  // namespace rf
