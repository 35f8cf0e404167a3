// The named inputs the first-person guns read, all from the input map
// (assets/input/input_map.json gives the keyboard and mouse defaults in brackets). Firing is not
// among them: the guns fire from the on-screen ShootButton.
#pragma once

#include <string_view>

namespace player::gun_input {

inline constexpr std::string_view kAim = "Fire2";         // held: aim (right mouse button)
inline constexpr std::string_view kReload = "Reload";     // went down: reload (R)
inline constexpr std::string_view kInspect = "Inspect";   // went down: inspect the gun (T)
inline constexpr std::string_view kHolster = "Holster";   // went down: holster or take out (E)
inline constexpr std::string_view kKnife1 = "Knife1";     // went down: first knife attack (Q)
inline constexpr std::string_view kKnife2 = "Knife2";     // went down: second knife attack (F)
inline constexpr std::string_view kGrenade = "Throw";     // went down: throw a grenade (G)
inline constexpr std::string_view kMoveX = "Horizontal";  // held either way: walking (A, D)
inline constexpr std::string_view kMoveY = "Vertical";    // held either way: walking (W, S)
inline constexpr std::string_view kRun = "Fire3";         // held with forward: running (Left Shift)
inline constexpr std::string_view kLookX = "Mouse X";     // axis: sway
inline constexpr std::string_view kLookY = "Mouse Y";     // axis: sway

// Went down: set the time scale and its text (keys 1..5).
struct TimeScaleStep {
    std::string_view input;
    float scale;
    const char* text;
};
inline constexpr TimeScaleStep kTimeScaleSteps[] = {
    {"TimeScale1", 1.0f, "1.0"}, {"TimeScale2", 0.5f, "0.5"}, {"TimeScale3", 0.25f, "0.25"},
    {"TimeScale4", 0.1f, "0.1"}, {"TimeScale5", 0.0f, "0.0"},
};

}  // namespace player::gun_input
