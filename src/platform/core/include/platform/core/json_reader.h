// The one reader for JSON from outside the program: game data, the preference file and input
// scripts. It parses within a size and a nesting limit, keeps the JSON pointer of every value it
// hands out, and reports each fault into a DataReport as file, pointer and what was expected.
// Numbers are only taken when the field can hold them (no wrap, no infinity, no NaN), unknown
// keys and wrong types are faults, and names of data files are checked to stay in their folder.
//
// A loader reads a document like this:
//
//     DataReport report;
//     JsonReader reader("assets/things/crate.json", report);
//     const std::optional<nlohmann::json> doc = reader.parseFile(path);  // or parse(text)
//     if (!doc) return false;                      // unreadable, too big, too deep, not JSON
//     const JsonValue root = reader.root(*doc);
//     if (!root.object({"name", "mass", "parts"})) return false;  // unknown keys are reported
//     std::string name = "Crate";
//     root["name"].read(name);                     // absent: unchanged; wrong: reported
//     float mass = 1;
//     root["mass"].read(mass, 0.0f, 1e4f);         // finite and within the range
//     if (const JsonValue parts = root["parts"]; parts.array()) {
//         for (size_t i = 0; i < parts.size(); ++i) readPart(parts[i]);  // pointers "/parts/3"
//     }
//     return report.ok();
//
// `fail("what was expected")` reports at a value's place; `require()` reports a missing key.
// Field readers that see only a bare nlohmann::json use the free functions at the bottom.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/data_error.h"
#include "platform/core/json.h"

namespace rf {

struct JsonLimits {
    // Longer text is refused before it is parsed.
    size_t maxBytes = 16 * 1024 * 1024;
    // Arrays and objects nested deeper are refused while parsing, before any reader recurses.
    int maxDepth = 96;
};

// The longest name of a data file (template, scene, texture, sound, controller), bytes.
inline constexpr size_t kMaxDataNameBytes = 128;

class JsonReader;

// A value of the document with its place; an absent key gives a value that is not present.
class JsonValue {
  public:
    bool present() const { return value_ != nullptr; }
    const nlohmann::json& json() const;
    const std::string& pointer() const { return pointer_; }
    JsonReader& reader() const { return *reader_; }

    // A member (absent when this is not an object or has no such key) or an element.
    JsonValue operator[](std::string_view key) const;
    JsonValue operator[](size_t index) const;
    size_t size() const { return value_ ? value_->size() : 0; }

    // True when the value is an object; reports a value of another type (`expected`) and every
    // key not in `known`. An absent value is false with no report.
    bool object(std::initializer_list<std::string_view> known,
                std::string_view expected = "an object") const;
    // True when the value is an array; reports a value of another type.
    bool array(std::string_view expected = "an array") const;

    // Each read leaves `out` unchanged and returns false when the value is absent (no report) or
    // unfit (reported, with `expected` or a text made from the range).
    bool read(std::string& out, std::string_view expected = "a string") const;
    bool read(bool& out, std::string_view expected = "true or false") const;
    bool read(float& out, float lo = -std::numeric_limits<float>::max(),
              float hi = std::numeric_limits<float>::max(), std::string_view expected = {}) const;
    bool read(double& out, double lo = -std::numeric_limits<double>::max(),
              double hi = std::numeric_limits<double>::max(), std::string_view expected = {}) const;
    template <std::integral T>
    requires(!std::same_as<T, bool>) bool read(T& out, T lo = std::numeric_limits<T>::min(),
                                               T hi = std::numeric_limits<T>::max(),
                                               std::string_view expected = {}) const {
        int64_t v = 0;
        if (!readInteger(v, static_cast<int64_t>(lo), clampHigh(hi), expected)) {
            return false;
        }
        out = static_cast<T>(v);
        return true;
    }
    // A name of a data file inside its folder (see checkDataName); `what` says which kind.
    bool readName(std::string& out, std::string_view what) const;

    // Reports a fault at this value's place.
    void fail(std::string_view expected) const;
    // True when present; otherwise reports that `expected` is missing here.
    bool require(std::string_view expected) const;

  private:
    friend class JsonReader;
    JsonValue(JsonReader& reader, const nlohmann::json* value, std::string pointer)
        : reader_(&reader), value_(value), pointer_(std::move(pointer)) {}
    template <typename T>
    static int64_t clampHigh(T hi) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
            return hi > static_cast<T>(std::numeric_limits<int64_t>::max())
                       ? std::numeric_limits<int64_t>::max()
                       : static_cast<int64_t>(hi);
        } else {
            return static_cast<int64_t>(hi);
        }
    }
    bool readInteger(int64_t& out, int64_t lo, int64_t hi, std::string_view expected) const;

    JsonReader* reader_;
    const nlohmann::json* value_;
    std::string pointer_;
};

class JsonReader {
  public:
    JsonReader(std::string file, DataReport& report, JsonLimits limits = {})
        : file_(std::move(file)), report_(report), limits_(limits) {}

    // The document, or nothing with the fault reported at the document's place.
    std::optional<nlohmann::json> parse(std::string_view text);
    std::optional<nlohmann::json> parseFile(const std::filesystem::path& path);

    // The document's root, or a value at `pointer` of it (for a part read on its own).
    JsonValue root(const nlohmann::json& doc, std::string pointer = "") {
        return JsonValue(*this, &doc, std::move(pointer));
    }

    void error(const std::string& pointer, std::string_view expected);
    void warning(const std::string& pointer, std::string_view expected);
    const std::string& file() const { return file_; }
    DataReport& report() { return report_; }

  private:
    std::string file_;
    DataReport& report_;
    JsonLimits limits_;
};

// The pointer of a member or an element below `base`, with "~" and "/" escaped.
std::string jsonPointer(std::string_view base, std::string_view key);
std::string jsonPointer(std::string_view base, size_t index);

// Parses `text` within `limits`; on failure returns nothing and sets `reason` (what was expected).
std::optional<nlohmann::json> parseJsonText(std::string_view text, const JsonLimits& limits,
                                            std::string& reason);
// Reads and parses a file; faults are reported under the file's name.
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path, DataReport& report,
                                           const JsonLimits& limits = {});

// Nothing when `name` is a plain relative name inside its folder ("Enemy", "toolkit/Bullet");
// otherwise why not: empty, too long, absolute, "." or ".." parts, empty parts, a backslash,
// NUL or control bytes, or not UTF-8.
std::optional<std::string> checkDataName(std::string_view name);

// Numbers for field readers: true and `out` set only when the value is a number the type holds
// (integers exactly, from an integral float too; floats finite and within range).
bool jsonToInteger(const nlohmann::json& j, int64_t lo, int64_t hi, int64_t& out);
bool jsonToFloat(const nlohmann::json& j, float& out);
bool jsonToDouble(const nlohmann::json& j, double& out);
template <std::integral T>
requires(std::is_signed_v<T> ||
         sizeof(T) < sizeof(int64_t)) bool jsonToInteger(const nlohmann::json& j, T& out) {
    int64_t v = 0;
    if (!jsonToInteger(j, static_cast<int64_t>(std::numeric_limits<T>::min()),
                       static_cast<int64_t>(std::numeric_limits<T>::max()), v)) {
        return false;
    }
    out = static_cast<T>(v);
    return true;
}

}  // namespace rf
