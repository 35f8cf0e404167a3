/*
 * Keeps the player's own controls apart from the shipped ones and saves only the former.
 * overrides_ holds the inputs the player has changed, and merge() rebuilds merged_ from shipped_
 * and overrides_ after each change. load() fills the overrides from a JSON file, rebind() and
 * resetAll() change them together with that file, and label() reads the merged result.
 */
#include "platform/input/user_bindings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/gamepad.h"
#include "platform/input/keys.h"
#include "platform/prefs/durable_file.h"

namespace rf {
namespace {

constexpr std::size_t kMaxBindingsFileBytes = 1024 * 1024;

// Fields at their defaults are left out: negative when false, scale when 1, gamepad when any pad
// will do. Keys and pad controls are stored by name rather than by number, so the file does not
// depend on the order of the key table.
nlohmann::json bindingJson(const InputBinding& b) {
    nlohmann::json j = nlohmann::json::object();
    switch (b.source) {
        case BindingSource::Key:
            j["key"] = std::string(keyName(KeyId{int16_t(b.code)}));
            break;
        case BindingSource::MouseButton:
            j["mouseButton"] = b.code;
            break;
        case BindingSource::GamepadButton:
            j["gamepadButton"] = std::string(gamepadButtonName(GamepadButton(b.code)));
            break;
        case BindingSource::MouseAxis:
            j["mouseAxis"] = b.code == uint16_t(MouseAxis::X)   ? "x"
                             : b.code == uint16_t(MouseAxis::Y) ? "y"
                                                                : "wheel";
            break;
        case BindingSource::GamepadAxis:
            j["gamepadAxis"] = std::string(gamepadAxisName(GamepadAxis(b.code)));
            break;
    }
    if (b.negative) {
        j["negative"] = true;
    }
    if (!b.digital() && b.scale != 1) {
        j["scale"] = b.scale;
    }
    if ((b.source == BindingSource::GamepadButton || b.source == BindingSource::GamepadAxis) &&
        b.gamepad != kAnyGamepad) {
        j["gamepad"] = b.gamepad;
    }
    return j;
}

// The first player's controls: the other players' gamepad slots are no part of a rebinding.
bool firstPlayers(const InputBinding& b, BindingDevice device) {
    return deviceOf(b) == device && (device == BindingDevice::KeyboardAndMouse ||
                                     b.gamepad == kAnyGamepad || b.gamepad == 0);
}

// How a pad's control is printed on its buttons.
std::string padLabel(std::string_view sdlName) {
    static constexpr std::pair<std::string_view, std::string_view> kShort[] = {
        {"righttrigger", "RT"}, {"lefttrigger", "LT"}, {"rightshoulder", "RB"},
        {"leftshoulder", "LB"}, {"leftstick", "L3"},   {"rightstick", "R3"},
        {"dpup", "D-UP"},       {"dpdown", "D-DOWN"},  {"dpleft", "D-LEFT"},
        {"dpright", "D-RIGHT"}};
    for (const auto& [name, shown] : kShort) {
        if (name == sdlName) {
            return std::string(shown);
        }
    }
    std::string out(sdlName);
    for (char& c : out) {
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

BindingDevice deviceOf(const InputBinding& binding) {
    return binding.source == BindingSource::GamepadButton ||
                   binding.source == BindingSource::GamepadAxis
               ? BindingDevice::Gamepad
               : BindingDevice::KeyboardAndMouse;
}

std::string inputMapJson(const InputMap& map) {
    nlohmann::json inputs = nlohmann::json::array();
    for (const NamedInput& input : map.inputs) {
        // One entry per binding: each keeps its own dead zone, and entries of a name add up.
        for (const InputBinding& b : input.bindings) {
            inputs.push_back({{"name", input.name},
                              {"sensitivity", input.sensitivity},
                              {"gravity", input.gravity},
                              {"snap", input.snap},
                              {"deadZone", b.deadZone},
                              {"bindings", nlohmann::json::array({bindingJson(b)})}});
        }
        // Without this entry an input whose bindings are all gone would vanish from the file, and
        // merge() would give it the shipped controls again after a load.
        if (input.bindings.empty()) {
            inputs.push_back({{"name", input.name}, {"bindings", nlohmann::json::array()}});
        }
    }
    return nlohmann::json{{"version", 1}, {"inputs", std::move(inputs)}}.dump(1) + "\n";
}

UserBindings::UserBindings(std::filesystem::path directory, InputMap shipped)
    : path_(std::move(directory) / kFileName), shipped_(std::move(shipped)) {
    merged_ = shipped_;
}

// A missing file is normal and leaves no overrides. One that cannot be read or parsed is ignored
// as a whole, even if parts of it were valid, and is moved aside if possible so that the next save
// does not overwrite it.
const InputMap& UserBindings::load() {
    overrides_ = {};
    const FileReadResult file = readSmallFile(path_, kMaxBindingsFileBytes);
    std::string problem;
    if (file.status == FileReadStatus::Ok) {
        InputMap read;
        if (parseInputMap(file.bytes, path_.string(), read) == 0) {
            overrides_ = std::move(read);
        } else {
            problem = "it is not a valid bindings file";
        }
    } else if (file.status != FileReadStatus::Missing) {
        problem = file.error;
    }
    if (!problem.empty()) {
        std::string error;
        const std::filesystem::path keptAt = moveAside(path_, corruptFileSuffix(), error);
        logWarning("bindings: ignoring '" + path_.string() + "' (" + problem +
                   "); using the shipped controls" +
                   (keptAt.empty() ? "; " + error : "; kept as '" + keptAt.string() + "'"));
    }
    merge();
    return merged_;
}

// Starts over from shipped_ each time, so an override that is gone leaves no trace. Only the
// bindings are taken over: sensitivity, gravity and snap keep the shipped values even though the
// file lists them.
void UserBindings::merge() {
    merged_ = shipped_;
    for (const NamedInput& own : overrides_.inputs) {
        const auto shipped = std::find_if(merged_.inputs.begin(), merged_.inputs.end(),
                                          [&](const NamedInput& i) { return i.name == own.name; });
        if (shipped == merged_.inputs.end()) {
            logWarningOnce("bindings: \"" + own.name + "\" is no input of the game; ignored");
            continue;
        }
        shipped->bindings = own.bindings;
    }
}

// Replaces the first player's bindings on the new binding's device and leaves the rest. With key
// W, a pad axis on any slot and a pad button on slot 1, a new key replaces W alone. False means an
// unknown input or a failed save; after a failed save the new control still applies in memory.
bool UserBindings::rebind(std::string_view input, const InputBinding& binding) {
    const NamedInput* current = merged_.find(input);
    if (current == nullptr) {
        logError("bindings: no input named \"" + std::string(input) + "\" to rebind");
        return false;
    }
    // Starts from a copy of the merged input, not just the new binding, since merge() replaces the
    // whole binding list.
    NamedInput changed = *current;
    std::erase_if(changed.bindings,
                  [&](const InputBinding& b) { return firstPlayers(b, deviceOf(binding)); });
    // Goes in front because label() shows the first match.
    changed.bindings.insert(changed.bindings.begin(), binding);
    auto own = std::find_if(overrides_.inputs.begin(), overrides_.inputs.end(),
                            [&](const NamedInput& i) { return i.name == input; });
    if (own == overrides_.inputs.end()) {
        overrides_.inputs.push_back(std::move(changed));
    } else {
        *own = std::move(changed);
    }
    merge();
    return save();
}

// The shipped controls are back in memory before the file is touched, so they apply even if it
// cannot be removed; in that case a later load() can bring the old bindings back.
bool UserBindings::resetAll() {
    overrides_ = {};
    merge();
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    // Removing a file that does not exist sets no error, so a reset without saved bindings
    // succeeds.
    if (ec) {
        logError("bindings: could not remove '" + path_.string() + "': " + ec.message());
        return false;
    }
    return true;
}

bool UserBindings::save() {
    std::string error;
    const std::filesystem::path temp = path_.string() + ".tmp";
    if (replaceFileDurably(path_, temp, inputMapJson(overrides_), error) ==
        FileReplaceResult::Failed) {
        logError("bindings: could not save '" + path_.string() + "': " + error);
        return false;
    }
    return true;
}

std::string UserBindings::label(std::string_view input, BindingDevice device) const {
    const NamedInput* in = merged_.find(input);
    if (in == nullptr) {
        return "-";
    }
    for (const InputBinding& b : in->bindings) {
        if (!firstPlayers(b, device)) {
            continue;
        }
        switch (b.source) {
            case BindingSource::Key:
                return std::string(keyName(KeyId{int16_t(b.code)}));
            case BindingSource::MouseButton:
                // Codes count from 0, labels from 1: code 0 reads "Mouse 1".
                return "Mouse " + std::to_string(b.code + 1);
            case BindingSource::GamepadButton:
                return padLabel(gamepadButtonName(GamepadButton(b.code)));
            case BindingSource::GamepadAxis:
                return padLabel(gamepadAxisName(GamepadAxis(b.code)));
            case BindingSource::MouseAxis:
                // Leaves the switch, not the loop: a mouse axis has no label, so the search goes
                // on to the next binding.
                break;
        }
    }
    return "-";
}

UserBindings* userBindings() {
    return Engine::runningService<UserBindings>();
}

}  // namespace rf
