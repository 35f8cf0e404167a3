/*
 * Converts between the map of preference values and the file's JSON text. Decoding gathers faults
 * in a report and judges them at the end, so that one fault rejects the whole document and the
 * caller never receives part of the values.
 */
#include "preference_file.h"

#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"

namespace rf {

// Keys must be valid UTF-8, because dump throws on anything else; PreferenceStore::setInt checks
// new keys for this reason.
std::string encodePreferenceFile(const PreferenceValues& values) {
    nlohmann::json document = {{"version", kPreferenceFileVersion},
                               {"values", nlohmann::json::object()}};
    // A reference into document, so the loop below fills the document itself.
    nlohmann::json& stored = document["values"];
    for (const auto& [key, value] : values) {
        stored[key] = value;
    }
    // Compact: the file must stay within the limit its reader applies.
    return document.dump() + "\n";
}

bool decodePreferenceFile(std::string_view text, PreferenceValues& out, std::string& reason) {
    out.clear();
    DataReport report;
    JsonReader reader("", report, {.maxBytes = PreferenceStore::kMaxFileBytes, .maxDepth = 4});
    const std::optional<nlohmann::json> document = reader.parse(text);
    if (document) {
        const JsonValue root = reader.root(*document);
        // Wider than the constant it is compared with, so that a number such as 3000000000 still
        // gets as far as the version check.
        int64_t version = 0;
        if (root.object({"version", "values"}, "an object with \"version\" and \"values\"") &&
            root["version"].require("the format version") &&
            root["version"].read(version, int64_t{0}, std::numeric_limits<int64_t>::max(),
                                 "the format version, an integer")) {
            if (version != kPreferenceFileVersion) {
                root["version"].fail(std::to_string(kPreferenceFileVersion) + ", not " +
                                     std::to_string(version));
            }
        }
        // Looked at even when the version was wrong; the report already holds that fault, so
        // nothing read here survives.
        const JsonValue values = root["values"];
        if (values.require("an object of values") && values.json().is_object()) {
            for (const auto& [key, value] : values.json().items()) {
                int32_t number = 0;
                // The bounds are those of int32_t, so 2147483648 is one past the range and is not
                // wrapped to a negative number.
                if (values[key].read(number, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max(),
                                     "a 32-bit signed integer")) {
                    out.emplace(key, number);
                }
            }
        } else if (values.present()) {
            values.fail("an object of values");
        }
    }
    if (!report.ok()) {
        // Only the first fault is passed on. An empty pointer stands for the document as a whole.
        const DataError& first = report.errors.front();
        reason = (first.pointer.empty() ? std::string("the document") : first.pointer) +
                 ": expected " + first.expected;
        out.clear();
        return false;
    }
    return true;
}

}  // namespace rf
