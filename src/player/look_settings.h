// The player's look settings from the preference store: the sensitivity (a percentage of the
// rig's own degrees per pixel) and whether the vertical look is inverted.
#pragma once

namespace player {

struct LookSettings {
    float sensitivity = 1;  // 1 = as the rig ships
    bool invert = false;
};

// The stored settings; the defaults when nothing (or no store) is there. A stored sensitivity
// outside the settings screen's range is brought into it.
LookSettings readLookSettings();

}  // namespace player
