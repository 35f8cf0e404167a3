/*
 * Parses JSON under size and depth limits and reads values from it, reporting each problem with
 * the file and a JSON pointer to the spot. A file passes through a size check, then the same parse
 * as plain text. JsonValue then steps through the document by key or index; a missing step gives
 * an absent value instead of an error. Typed reads return false quietly when the value is absent,
 * report it when it is wrong, and write to the output only on success, so a caller's default
 * survives. JsonValues point into the document and the reader, so both must outlive them.
 */
#include "platform/core/json_reader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/utf8.h"

namespace rf {

using nlohmann::json;

namespace {

// Thrown from the parser callback to stop parsing at once. It is not a JSON library exception, so
// it gets a handler and message of its own.
struct TooDeep {};

// Bounds are named only when at least one is tighter than the type's own limits: 0 and 1 give "a
// number in [0, 1]", while the full int64 range gives just "an integer".
std::string rangeText(double lo, double hi, bool integer) {
    std::ostringstream text;
    text << (integer ? "an integer" : "a number");
    const double widest = integer ? 9.2e18 : std::numeric_limits<float>::max();
    if (lo > -widest || hi < widest) {
        text << " in [" << lo << ", " << hi << "]";
    }
    return text.str();
}

}  // namespace

// Escapes the key one character at a time, so the "~" of an escape just written is not escaped
// again. Base "/a" with key "x/y~z" gives "/a/x~1y~0z".
std::string jsonPointer(std::string_view base, std::string_view key) {
    std::string out(base);
    out += '/';
    for (const char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string jsonPointer(std::string_view base, size_t index) {
    std::string out(base);
    out += '/';
    out += std::to_string(index);
    return out;
}

std::optional<json> parseJsonText(std::string_view text, const JsonLimits& limits,
                                  std::string& reason) {
    if (text.size() > limits.maxBytes) {
        reason = "at most " + std::to_string(limits.maxBytes) + " bytes of JSON (the text has " +
                 std::to_string(text.size()) + ")";
        return std::nullopt;
    }
    // Checked as each array or object opens, so nothing later recurses deeper than the limit.
    const json::parser_callback_t depthCheck = [&limits](int depth, json::parse_event_t event,
                                                         json&) {
        // The outermost array or object arrives with depth 0. With a limit of 2, [[1]] opens at
        // depths 0 and 1 and passes, while the third bracket of [[[1]]] arrives at depth 2 and
        // throws.
        if ((event == json::parse_event_t::object_start ||
             event == json::parse_event_t::array_start) &&
            depth >= limits.maxDepth) {
            throw TooDeep{};
        }
        // True keeps the value; false would make the parser drop it from the result.
        return true;
    };
    // The out_of_range type derives from json::exception, so its handler has to come first.
    // Library messages can quote bytes of the input, hence the escaping. Each reason is worded as
    // what was expected, the form that error() takes.
    try {
        return json::parse(text, depthCheck);
    } catch (const TooDeep&) {
        reason = "arrays and objects nested at most " + std::to_string(limits.maxDepth) + " deep";
    } catch (const json::out_of_range& e) {
        // A number beyond a double's range, such as 1e400.
        reason = "numbers within the range of a double (" + escapeInvalidUtf8(e.what()) + ")";
    } catch (const json::exception& e) {
        reason = "valid JSON (" + escapeInvalidUtf8(e.what()) + ")";
    }
    return std::nullopt;
}

std::optional<json> readJsonFile(const std::filesystem::path& path, DataReport& report,
                                 const JsonLimits& limits) {
    JsonReader reader(path.string(), report, limits);
    return reader.parseFile(path);
}

std::optional<json> JsonReader::parse(std::string_view text) {
    std::string reason;
    std::optional<json> doc = parseJsonText(text, limits_, reason);
    if (!doc) {
        // An empty pointer stands for the whole document.
        error("", reason);
    }
    return doc;
}

std::optional<json> JsonReader::parseFile(const std::filesystem::path& path) {
    std::error_code ec;
    // Asking for the size first refuses an oversized file before any of it is loaded.
    const auto bytes = std::filesystem::file_size(path, ec);
    if (!ec && bytes > limits_.maxBytes) {
        error("", "a file of at most " + std::to_string(limits_.maxBytes) + " bytes (it has " +
                      std::to_string(bytes) + ")");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // A failed size query is handled here together with a failed open, so both give the same
    // single error.
    if (ec || !in) {
        error("", "a readable file");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The limit is applied again to the bytes actually read, which covers a file that grew after
    // the size check.
    return parse(buffer.str());
}

void JsonReader::error(const std::string& pointer, std::string_view expected) {
    report_.error(file_, pointer, std::string(expected));
}

void JsonReader::warning(const std::string& pointer, std::string_view expected) {
    report_.warning(file_, pointer, std::string(expected));
}

// An absent value reads as a shared JSON null, so the returned reference is valid either way.
const json& JsonValue::json() const {
    static const nlohmann::json absent;
    return value_ ? *value_ : absent;
}

// The pointer is extended even when the member is missing or this value is no object. Chained
// lookups therefore work through absent parts, and a later require() can still name the full path,
// such as "/a/b".
JsonValue JsonValue::operator[](std::string_view key) const {
    const nlohmann::json* member = nullptr;
    if (value_ && value_->is_object()) {
        const auto it = value_->find(key);
        member = it == value_->end() ? nullptr : &*it;
    }
    return JsonValue(*reader_, member, jsonPointer(pointer_, key));
}

JsonValue JsonValue::operator[](size_t index) const {
    const nlohmann::json* element =
        value_ && value_->is_array() && index < value_->size() ? &(*value_)[index] : nullptr;
    return JsonValue(*reader_, element, jsonPointer(pointer_, index));
}

// Unknown keys are reported but do not make the result false, so the known members can still be
// read and one pass finds several mistakes. With x and y known, a key z reports "one of the keys
// x, y (unknown key)".
bool JsonValue::object(std::initializer_list<std::string_view> known,
                       std::string_view expected) const {
    if (!value_) {
        return false;
    }
    if (!value_->is_object()) {
        fail(expected);
        return false;
    }
    for (const auto& [key, value] : value_->items()) {
        bool isKnown = false;
        for (const std::string_view k : known) {
            isKnown = isKnown || key == k;
        }
        if (!isKnown) {
            std::string list;
            for (const std::string_view k : known) {
                list += list.empty() ? "" : ", ";
                list += k;
            }
            reader_->error(jsonPointer(pointer_, key),
                           known.size() == 0 ? std::string("no keys here (unknown key)")
                                             : "one of the keys " + list + " (unknown key)");
        }
    }
    return true;
}

bool JsonValue::array(std::string_view expected) const {
    if (!value_) {
        return false;
    }
    if (!value_->is_array()) {
        fail(expected);
        return false;
    }
    return true;
}

bool JsonValue::read(std::string& out, std::string_view expected) const {
    if (!value_) {
        return false;
    }
    if (!value_->is_string()) {
        fail(expected);
        return false;
    }
    out = value_->get<std::string>();
    return true;
}

bool JsonValue::read(bool& out, std::string_view expected) const {
    if (!value_) {
        return false;
    }
    if (!value_->is_boolean()) {
        fail(expected);
        return false;
    }
    out = value_->get<bool>();
    return true;
}

// The range is checked as a double before narrowing. Both bounds are floats, so rounding an
// accepted value cannot carry it past them.
bool JsonValue::read(float& out, float lo, float hi, std::string_view expected) const {
    double v = 0;
    if (!read(v, lo, hi, expected)) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// An empty expected text is replaced by one made from the bounds.
bool JsonValue::read(double& out, double lo, double hi, std::string_view expected) const {
    if (!value_) {
        return false;
    }
    double v = 0;
    if (!jsonToDouble(*value_, v) || !(v >= lo && v <= hi)) {
        fail(expected.empty() ? rangeText(lo, hi, false) : std::string(expected));
        return false;
    }
    out = v;
    return true;
}

bool JsonValue::readInteger(int64_t& out, int64_t lo, int64_t hi, std::string_view expected) const {
    if (!value_) {
        return false;
    }
    if (!jsonToInteger(*value_, lo, hi, out)) {
        // The bounds become doubles only for the message; the check itself used exact integers.
        fail(expected.empty() ? rangeText(static_cast<double>(lo), static_cast<double>(hi), true)
                              : std::string(expected));
        return false;
    }
    return true;
}

// The name is checked in a local, so out never receives one that breaks the rules. The error joins
// what was wanted with the reason for refusal.
bool JsonValue::readName(std::string& out, std::string_view what) const {
    std::string name;
    if (!read(name, what)) {
        return false;
    }
    if (const std::optional<std::string> why = checkDataName(name)) {
        fail(std::string(what) + " (" + *why + ")");
        return false;
    }
    out = std::move(name);
    return true;
}

void JsonValue::fail(std::string_view expected) const {
    reader_->error(pointer_, expected);
}

// Only absence fails here: a member that is present but holds null passes.
bool JsonValue::require(std::string_view expected) const {
    if (!value_) {
        fail(std::string(expected) + " (missing)");
        return false;
    }
    return true;
}

// Returns the first broken rule as text, or nothing when the name is acceptable. Names are
// relative, with parts separated by "/".
std::optional<std::string> checkDataName(std::string_view name) {
    if (name.empty()) {
        return "a name is needed";
    }
    if (name.size() > kMaxDataNameBytes) {
        return "at most " + std::to_string(kMaxDataNameBytes) + " bytes";
    }
    if (!isValidUtf8(name)) {
        return "not UTF-8";
    }
    for (const char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would look like control
        // bytes without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return "no control bytes";
        }
        // On Windows a backslash separates path parts and a colon can follow a drive letter.
        if (c == '\\' || c == ':') {
            return "no backslash or colon";
        }
    }
    // The loop below would refuse a leading slash as an empty part; testing it here gives a
    // clearer reason.
    if (name.front() == '/') {
        return "a relative name, not an absolute path";
    }
    size_t start = 0;
    // The test is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, and finds an empty part. For "a/b" the last round sets start to 4, past the size
    // of 3, and the loop ends.
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") {
            return "no empty, \".\" or \"..\" parts";
        }
        start = slash + 1;
    }
    return std::nullopt;
}

bool jsonToInteger(const json& j, int64_t lo, int64_t hi, int64_t& out) {
    // Unsigned values also count as integers in the library, so this case must come first. Values
    // above the int64 maximum are refused before the cast could turn them negative.
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ||
            static_cast<int64_t>(v) < lo || static_cast<int64_t>(v) > hi) {
            return false;
        }
        out = static_cast<int64_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < lo || v > hi) {
            return false;
        }
        out = v;
        return true;
    }
    if (j.is_number_float()) {
        // 3.0 is an integer; the bounds are compared as doubles before any conversion.
        const double v = j.get<double>();
        // As a double, the int64 maximum rounds up to 2^63, so the test against hi alone could let
        // 2^63 through to a cast that overflows. The last comparison stops it. A value such as 3.5
        // differs from its floor and is refused.
        if (!std::isfinite(v) || std::floor(v) != v || v < static_cast<double>(lo) ||
            v > static_cast<double>(hi) || v >= 9.2233720368547758e18) {
            return false;
        }
        out = static_cast<int64_t>(v);
        return true;
    }
    return false;
}

bool jsonToDouble(const json& j, double& out) {
    if (!j.is_number()) {
        return false;
    }
    const double v = j.get<double>();
    if (!std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

// A finite double can still be too large: 1e39 passes jsonToDouble but exceeds the float maximum
// of about 3.4e38.
bool jsonToFloat(const json& j, float& out) {
    double v = 0;
    if (!jsonToDouble(j, v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

}  // namespace rf
