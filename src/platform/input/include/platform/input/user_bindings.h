// The player's own bindings: "bindings.json" in the data directory, beside the save, in the input
// map's format (see input_map.h). Each input the file names takes the file's bindings in place of
// the shipped ones; every other input keeps the shipped map's. Saved crash-safe like the save (a
// temporary file, synced, renamed over the old one). A damaged file is reported with a warning,
// kept aside as "bindings.json.corrupt-<time>" and the shipped map is used.
//
//     UserBindings bindings(dataDir, shippedMap);
//     input.setMap(bindings.load());
//     if (bindings.rebind("Reload", keyBinding)) input.setMap(bindings.map());
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_map.h"

namespace rf {

// Which devices a rebinding replaces: keys and mouse buttons, or a gamepad's controls.
enum class BindingDevice { KeyboardAndMouse, Gamepad };
BindingDevice deviceOf(const InputBinding& binding);

class UserBindings {
  public:
    static constexpr std::string_view kFileName = "bindings.json";

    UserBindings(std::filesystem::path directory, InputMap shipped);

    // Reads the file and returns the map to play with.
    const InputMap& load();
    // The shipped map with the player's bindings applied.
    const InputMap& map() const { return merged_; }

    // Gives `input` this binding in place of its first player's bindings of the same device (keys
    // and mouse; or pads of any slot or slot 0), and saves. False
    // (logged) when the map has no such input or the file could not be written; the map in
    // memory keeps the change either way, so the player can go on.
    bool rebind(std::string_view input, const InputBinding& binding);
    // Back to the shipped bindings: the file is removed.
    bool resetAll();

    // A short name of the input's first binding of that device for the settings screen ("R",
    // "Mouse 2", "X", "RT"); "-" when it has none.
    std::string label(std::string_view input, BindingDevice device) const;

    const std::filesystem::path& path() const { return path_; }

  private:
    void merge();
    bool save();

    std::filesystem::path path_;
    InputMap shipped_;
    InputMap overrides_;  // only the inputs the player changed
    InputMap merged_;
};

// The JSON text of a map (input map format), as the bindings file keeps it.
std::string inputMapJson(const InputMap& map);

// The running engine's bindings (`engine.provide<UserBindings>(&bindings)`), for the settings
// screen; null when it has none.
UserBindings* userBindings();

}  // namespace rf
