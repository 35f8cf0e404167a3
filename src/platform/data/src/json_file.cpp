/*
 * Reads the whole file into memory and parses it, turning a failed open or a parse exception into
 * a report entry and an empty result, so callers needn't catch syntax errors.
 */
#include "platform/data/json_file.h"

#include <fstream>
#include <sstream>

namespace rf {

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path, DataReport& report) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.error(path.string(), "", "a readable file");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        report.error(path.string(), "", std::string("valid JSON (") + e.what() + ")");
        return std::nullopt;
    }
}

}  // namespace rf
