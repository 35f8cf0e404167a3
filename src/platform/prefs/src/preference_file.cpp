#include "preference_file.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace rf {
namespace {

using Json = nlohmann::json;

bool readInt32(const Json& value, int32_t& out) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(kMax)) {
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < kMin || v > kMax) {
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    return false;
}

// The JSON pointer of a key's value; the key is escaped as pointers require ("~" and "/").
std::string pointerToValue(std::string_view key) {
    std::string pointer = "/values/";
    for (const char c : key) {
        if (c == '~') {
            pointer += "~0";
        } else if (c == '/') {
            pointer += "~1";
        } else {
            pointer += c;
        }
    }
    return pointer;
}

}  // namespace

std::string encodePreferenceFile(const PreferenceValues& values) {
    Json document = {{"version", kPreferenceFileVersion}, {"values", Json::object()}};
    Json& stored = document["values"];
    for (const auto& [key, value] : values) {
        stored[key] = value;
    }
    return document.dump(2) + "\n";
}

bool decodePreferenceFile(std::string_view text, PreferenceValues& out, std::string& reason) {
    out.clear();
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& e) {
        reason = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    if (!document.is_object()) {
        reason = "the document is not an object";
        return false;
    }
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer()) {
        reason = "/version is missing or not an integer";
        return false;
    }
    if (version->get<int64_t>() != kPreferenceFileVersion) {
        reason = "/version is " + version->dump() + ", expected " +
                 std::to_string(kPreferenceFileVersion);
        return false;
    }
    const auto values = document.find("values");
    if (values == document.end() || !values->is_object()) {
        reason = "/values is missing or not an object";
        return false;
    }
    for (const auto& [key, value] : values->items()) {
        int32_t number = 0;
        if (!readInt32(value, number)) {
            reason = "the value at " + Json(pointerToValue(key)).dump() +
                     " is not a 32-bit signed integer";
            out.clear();
            return false;
        }
        out.emplace(key, number);
    }
    return true;
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        constexpr uint32_t kSmallestOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallestOfLength[length] || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace rf
