// Reading the input map format documented at the bottom of input_map.h.
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unordered_map>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_map.h"
#include "platform/input/keys.h"

namespace rf {
namespace {

using Json = nlohmann::json;

// The error text in readEntry spells this limit out as "1 to 4", so the two must change together.
constexpr int kMaxPlayers = 4;
// Must match the bound of the same name in input_state.cpp, or the map would accept buttons whose
// state is never recorded.
constexpr int kMouseButtonCount = 3;
// Numbers the map accepts fit a float.
constexpr float kLargest = std::numeric_limits<float>::max();

// A binding as written, before per-player expansion.
struct ParsedBinding {
    InputBinding binding;
    int player = 0;  // 0 = every player of the entry
    // Set when the binding names its own pad slot, which the per-player expansion then leaves
    // alone.
    bool gamepadGiven = false;
};

// Walks the parsed document and fills the map, reporting each problem to the JsonReader and
// carrying on where it can, so one pass shows many mistakes. Serves one document and one output
// map: firstDefinedAt_ holds indices into that map.
class InputMapReader {
  public:
    explicit InputMapReader(JsonReader& reader) : reader_(reader) {}

    void error(const std::string& pointer, std::string_view expected) {
        reader_.error(pointer, expected);
    }

    // An error about a value that is there but wrong: says what was found as well.
    void error(const std::string& pointer, std::string_view expected, const Json& found) {
        std::string text(expected);
        text += ", not ";
        // Enough of the value to recognise it.
        constexpr size_t kShown = 80;
        const std::string shown = found.dump();
        // Long values, such as a whole object in place of a number, are cut to 80 bytes plus
        // "...".
        text += shown.size() > kShown ? shown.substr(0, kShown) + "..." : shown;
        error(pointer, text);
    }

    // A wrong version is reported but the inputs are still read, so their errors show in the same
    // pass. Entries that pass go into `out` even when others fail, so success is judged by the
    // error count and not by the map's contents.
    void read(const Json& doc, InputMap& out) {
        if (!doc.is_object()) {
            error("", "an object with \"version\" and \"inputs\"");
            return;
        }
        rejectUnknownFields(doc, "", {"version", "inputs"});
        const auto version = doc.find("version");
        // The type test refuses 1.0, which JSON parsing stores as a floating-point number although
        // it compares equal to 1.
        if (version == doc.end() || !version->is_number_integer() || *version != 1) {
            error("/version", "the format version 1");
        }
        const auto inputs = doc.find("inputs");
        if (inputs == doc.end() || !inputs->is_array()) {
            error("/inputs", "an array of input entries");
            return;
        }
        for (size_t i = 0; i < inputs->size(); ++i) {
            readEntry((*inputs)[i], jsonPointer("/inputs", i), out);
        }
    }

  private:
    // Reports fields outside `known`, so a misspelling such as "deadzone" is not silently taken as
    // an omitted "deadZone". It returns nothing, and the caller goes on to read the fields it does
    // know.
    void rejectUnknownFields(const Json& object, const std::string& pointer,
                             std::initializer_list<std::string_view> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool isKnown = false;
            for (std::string_view k : known) {
                isKnown = isKnown || it.key() == k;
            }
            if (!isKnown) {
                std::string expected = "no field \"" + it.key() + "\" here; known fields:";
                for (std::string_view k : known) {
                    expected += " ";
                    expected += k;
                }
                error(jsonPointer(pointer, it.key()), expected);
            }
        }
    }

    // Reads an optional number in [lo, hi] (hi inclusive unless hiOpen) into `value`; false (with
    // an error) when present and wrong.
    bool readNumber(const Json& object, const std::string& pointer, std::string_view field,
                    float lo, float hi, bool hiOpen, std::string_view expected, float& value) {
        const auto it = object.find(field);
        if (it == object.end()) {
            return true;
        }
        if (double v = 0; jsonToDouble(*it, v)) {
            // The range test runs on the double, so 1e300 is refused against kLargest before the
            // cast to float could overflow. With hiOpen, a dead zone of 1 fails while 0.5 passes.
            // `value` is written only on success, so an absent or refused number leaves the
            // caller's default.
            if (v >= lo && (hiOpen ? v < hi : v <= hi)) {
                value = static_cast<float>(v);
                return true;
            }
        }
        error(jsonPointer(pointer, field), expected, *it);
        return false;
    }

    bool readBool(const Json& object, const std::string& pointer, std::string_view field,
                  bool& value) {
        const auto it = object.find(field);
        if (it == object.end()) {
            return true;
        }
        // Only a JSON boolean passes; 0, 1 and "true" are errors and leave `value` unchanged.
        if (it->is_boolean()) {
            value = it->get<bool>();
            return true;
        }
        error(jsonPointer(pointer, field), "true or false", *it);
        return false;
    }

    // Reads an optional integer in [lo, hi]; false (with an error) when present and wrong.
    bool readInt(const Json& object, const std::string& pointer, std::string_view field, int lo,
                 int hi, std::string_view expected, int& value) {
        const auto it = object.find(field);
        if (it == object.end()) {
            return true;
        }
        // The type test comes first, so 2.0 is refused even where 2 is in range. As with
        // readNumber, an absent or refused field leaves `value` as the caller set it.
        if (int64_t v = 0; it->is_number_integer() && jsonToInteger(*it, lo, hi, v)) {
            value = static_cast<int>(v);
            return true;
        }
        error(jsonPointer(pointer, field), expected, *it);
        return false;
    }

    // Reads the settings shared by the whole entry, then its bindings, and last writes one input
    // per player. A wrong setting is reported and keeps its default, and a wrong binding is
    // dropped; the rest of the entry still reaches the map.
    void readEntry(const Json& entry, const std::string& pointer, InputMap& out) {
        if (!entry.is_object()) {
            error(pointer, "an input entry object with a \"name\"");
            return;
        }
        rejectUnknownFields(
            entry, pointer,
            {"name", "players", "deadZone", "sensitivity", "gravity", "snap", "bindings"});
        const auto name = entry.find("name");
        // Without a name there is nothing to look the input up by, so the entry is given up here,
        // before its other fields are checked.
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
            error(jsonPointer(pointer, "name"), "the input's name, a non-empty string");
            return;
        }
        NamedInput base;
        base.name = name->get<std::string>();
        // 0 stands for an entry without "players". A refused count leaves 0 too, so the entry then
        // yields a single input and any "player" in its bindings is reported as well.
        int players = 0;
        readInt(entry, pointer, "players", 1, kMaxPlayers, "a player count from 1 to 4", players);
        // Written once per entry but stored in each binding, so it is read before the bindings.
        // The default comes from InputBinding itself, so leaving the field out gives the same
        // value as a binding built in code.
        float deadZone = InputBinding{}.deadZone;
        readNumber(entry, pointer, "deadZone", 0, 1, true,
                   "a number from 0 up to (not including) 1", deadZone);
        readNumber(entry, pointer, "sensitivity", 0, kLargest, false,
                   "a number >= 0 (units per second)", base.sensitivity);
        readNumber(entry, pointer, "gravity", 0, kLargest, false,
                   "a number >= 0 (units per second)", base.gravity);
        readBool(entry, pointer, "snap", base.snap);

        std::vector<ParsedBinding> bindings;
        const auto list = entry.find("bindings");
        if (list != entry.end()) {
            const std::string listPointer = jsonPointer(pointer, "bindings");
            if (!list->is_array()) {
                error(listPointer, "an array of bindings");
            } else {
                for (size_t i = 0; i < list->size(); ++i) {
                    ParsedBinding b;
                    b.binding.deadZone = deadZone;
                    if (readBinding((*list)[i], jsonPointer(listPointer, i), players, b)) {
                        bindings.push_back(b);
                    }
                }
            }
        }

        // Take "Fire" with "players" 2, a gamepad button without a slot, and a key with "player"
        // 2. Player 1 gets the input "Fire" with the button on slot 0; player 2 gets "Fire2" with
        // the button on slot 1 and the key.
        const int count = players == 0 ? 1 : players;
        for (int player = 1; player <= count; ++player) {
            NamedInput input = base;
            input.name = playerInputName(base.name, player);
            for (const ParsedBinding& b : bindings) {
                if (b.player != 0 && b.player != player) {
                    continue;
                }
                InputBinding binding = b.binding;
                const bool padSource = binding.source == BindingSource::GamepadButton ||
                                       binding.source == BindingSource::GamepadAxis;
                // Only a pad binding without its own slot, in an entry with "players", is tied to
                // the player's slot. In an entry without "players" it keeps the default slot of
                // InputBinding.
                if (padSource && !b.gamepadGiven && players > 0) {
                    binding.gamepad = static_cast<int8_t>(player - 1);
                }
                input.bindings.push_back(binding);
            }
            addInput(std::move(input), pointer, out);
        }
    }

    // Adds an input, or merges its bindings into the earlier input of the same name.
    void addInput(NamedInput input, const std::string& entryPointer, InputMap& out) {
        // emplace copies the name before `input` is moved away below. If the name is already
        // there, nothing is inserted and `it` points to the earlier definition.
        const auto [it, fresh] = firstDefinedAt_.emplace(input.name, Defined{entryPointer, 0});
        if (fresh) {
            // The size before push_back is the index the new input will get.
            it->second.index = out.inputs.size();
            out.inputs.push_back(std::move(input));
            return;
        }
        NamedInput& earlier = out.inputs[it->second.index];
        // Merged entries share one input, so these settings must agree exactly. An omitted field
        // counts as its default and conflicts with another entry's different value. Only the first
        // difference is reported, and none of this entry's bindings are then added. The dead zone
        // is not compared because each binding carries its own.
        const char* differing = earlier.sensitivity != input.sensitivity ? "sensitivity"
                                : earlier.gravity != input.gravity       ? "gravity"
                                : earlier.snap != input.snap             ? "snap"
                                                                         : nullptr;
        if (differing != nullptr) {
            error(jsonPointer(entryPointer, differing),
                  std::string("the same ") + differing + " as the other entry named \"" +
                      input.name + "\" at " + it->second.pointer);
            return;
        }
        // Later bindings go after the earlier ones, which keeps the file's order.
        earlier.bindings.insert(earlier.bindings.end(), input.bindings.begin(),
                                input.bindings.end());
    }

    // `out` arrives with the entry's dead zone already set. A wrong source returns at once, since
    // the checks after it depend on the source; mistakes in the optional fields are gathered in
    // `ok`, so one pass reports them all. On false the caller discards the binding.
    bool readBinding(const Json& json, const std::string& pointer, int players,
                     ParsedBinding& out) {
        if (!json.is_object()) {
            error(pointer, "a binding object such as {\"key\": \"Space\"}");
            return false;
        }
        rejectUnknownFields(json, pointer,
                            {"key", "mouseButton", "gamepadButton", "mouseAxis", "gamepadAxis",
                             "negative", "scale", "gamepad", "player"});
        // An empty object counts 0 and one with both "key" and "mouseAxis" counts 2; both are
        // refused. readSource relies on there being exactly one.
        int sources = 0;
        for (const char* s : {"key", "mouseButton", "gamepadButton", "mouseAxis", "gamepadAxis"}) {
            sources += json.contains(s) ? 1 : 0;
        }
        if (sources != 1) {
            error(pointer,
                  "exactly one source: \"key\", \"mouseButton\", \"gamepadButton\", "
                  "\"mouseAxis\" or \"gamepadAxis\"");
            return false;
        }
        InputBinding& b = out.binding;
        if (!readSource(json, pointer, b)) {
            return false;
        }
        bool ok = readBool(json, pointer, "negative", b.negative);
        if (json.contains("scale")) {
            if (b.digital()) {
                error(jsonPointer(pointer, "scale"),
                      "no scale on a digital source (scale applies to mouseAxis and gamepadAxis)");
                ok = false;
            } else {
                // `ok` stands last so that the read, and its error report, still runs when an
                // earlier field has failed.
                ok = readNumber(json, pointer, "scale", -kLargest, kLargest, false,
                                "a finite number", b.scale) &&
                     ok;
            }
        }
        if (json.contains("gamepad")) {
            const bool padSource =
                b.source == BindingSource::GamepadButton || b.source == BindingSource::GamepadAxis;
            int slot = 0;
            if (!padSource) {
                error(jsonPointer(pointer, "gamepad"), "no gamepad slot on a key or mouse source");
                ok = false;
            } else if (readInt(json, pointer, "gamepad", 0, kMaxGamepads - 1,
                               "a gamepad slot from 0 to 3", slot)) {
                b.gamepad = static_cast<int8_t>(slot);
                // Recorded apart from the slot number, because an explicit slot 0 could not
                // otherwise be told from a slot left out.
                out.gamepadGiven = true;
            } else {
                ok = false;
            }
        }
        if (json.contains("player")) {
            if (players == 0) {
                error(jsonPointer(pointer, "player"),
                      "no \"player\" in an entry without \"players\"");
                ok = false;
            } else {
                // The upper limit is the entry's own count. With "players" 2, a binding for player
                // 3 would match no round of the expansion loop and vanish without a word.
                ok = readInt(json, pointer, "player", 1, players,
                             "a player number from 1 to the entry's \"players\"", out.player) &&
                     ok;
            }
        }
        return ok;
    }

    // Sets the source and a code whose meaning depends on it: a key index, a mouse button number
    // or an enumerator's value. On false the source may already be set without a matching code, so
    // the binding must not be used.
    bool readSource(const Json& json, const std::string& pointer, InputBinding& b) {
        if (const auto it = json.find("key"); it != json.end()) {
            b.source = BindingSource::Key;
            // A value that is not a string takes the default KeyId, so a wrong type and an unknown
            // name share one error.
            const KeyId key = it->is_string() ? findKey(it->get<std::string>()) : KeyId{};
            if (!key.valid()) {
                error(jsonPointer(pointer, "key"),
                      "a key name as SDL writes it, such as \"A\", \"1\", \"Space\", \"Left "
                      "Shift\" or \"F1\"",
                      *it);
                return false;
            }
            b.code = static_cast<uint16_t>(key.index);
            return true;
        }
        if (json.contains("mouseButton")) {
            b.source = BindingSource::MouseButton;
            // The field is known to be present, so readInt either stores 0 to 2 or fails; the -1
            // never reaches the unsigned cast.
            int button = -1;
            if (!readInt(json, pointer, "mouseButton", 0, kMouseButtonCount - 1,
                         "a mouse button: 0 left, 1 right, 2 middle", button)) {
                return false;
            }
            b.code = static_cast<uint16_t>(button);
            return true;
        }
        if (const auto it = json.find("gamepadButton"); it != json.end()) {
            b.source = BindingSource::GamepadButton;
            GamepadButton button{};
            if (!it->is_string() || !parseGamepadButton(it->get<std::string>(), button)) {
                error(jsonPointer(pointer, "gamepadButton"),
                      "a gamepad button name such as \"a\", \"start\", \"leftshoulder\" or "
                      "\"dpup\"",
                      *it);
                return false;
            }
            b.code = static_cast<uint16_t>(button);
            return true;
        }
        if (const auto it = json.find("mouseAxis"); it != json.end()) {
            b.source = BindingSource::MouseAxis;
            // A value that is not a string becomes empty text, which matches none of the three
            // names and falls through to the error.
            const std::string axis = it->is_string() ? it->get<std::string>() : std::string();
            if (axis == "x" || axis == "y" || axis == "wheel") {
                b.code = static_cast<uint16_t>(axis == "x"   ? MouseAxis::X
                                               : axis == "y" ? MouseAxis::Y
                                                             : MouseAxis::Wheel);
                return true;
            }
            error(jsonPointer(pointer, "mouseAxis"), "\"x\", \"y\" or \"wheel\"", *it);
            return false;
        }
        // Not compared with end(): readBinding has found exactly one source and the four others
        // were ruled out above, so this one is present.
        const auto it = json.find("gamepadAxis");
        b.source = BindingSource::GamepadAxis;
        GamepadAxis axis{};
        if (!it->is_string() || !parseGamepadAxis(it->get<std::string>(), axis)) {
            error(jsonPointer(pointer, "gamepadAxis"),
                  "a gamepad axis name: \"leftx\", \"lefty\", \"rightx\", \"righty\", "
                  "\"lefttrigger\" or \"righttrigger\"",
                  *it);
            return false;
        }
        b.code = static_cast<uint16_t>(axis);
        return true;
    }

    // Held by reference, so the reader must outlive this object.
    JsonReader& reader_;
    struct Defined {
        std::string pointer;  // the entry that first defined the name
        // An index and not a pointer, because out.inputs may move its elements as it grows.
        size_t index;         // its input in the map
    };
    std::unordered_map<std::string, Defined> firstDefinedAt_;
};

}  // namespace

// Returns the number of errors reported, each of which is logged. `out` is emptied first, so
// nothing of an earlier map remains, and then takes whatever was valid: a nonzero result can still
// come with part of a map. If the text gives no document, `out` stays empty.
int parseInputMap(std::string_view jsonText, std::string_view fileName, InputMap& out) {
    out.inputs.clear();
    DataReport report;
    JsonReader reader{std::string(fileName), report};
    if (const std::optional<Json> doc = reader.parse(jsonText)) {
        InputMapReader(reader).read(*doc, out);
    }
    for (const DataError& e : report.errors) {
        logError("input map " + e.describe());
    }
    return static_cast<int>(report.errors.size());
}

int loadInputMapFile(const std::string& path, InputMap& out) {
    // Binary mode hands the parser the file's bytes unchanged, without line-end translation on
    // Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // An unreadable file ends like unparsable text, with an empty map and a nonzero count, so
        // callers need only one check.
        out.inputs.clear();
        logError("input map " + path + ": (document): expected a readable file");
        return 1;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseInputMap(text.str(), path, out);
}

}  // namespace rf
