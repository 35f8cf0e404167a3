/*
 * Reads both look settings into a fresh LookSettings; without a store the struct's own initial
 * values are returned.
 */
#include "player/look_settings.h"

#include <algorithm>

#include "mission/stored_progress.h"
#include "platform/prefs/preferences.h"

namespace player {

LookSettings readLookSettings() {
    LookSettings settings;
    if (!rf::hasPreferences()) {
        return settings;
    }
    const int32_t percent = std::clamp(
        mission::readStored(mission::keys::kLookSensitivity, mission::defaults::kLookSensitivity),
        mission::limits::kLookSensitivityMin, mission::limits::kLookSensitivityMax);
    // A percentage of 100 becomes 1.0, the rig's own speed.
    settings.sensitivity = float(percent) / 100.0f;
    // Only a stored 1 inverts; any other number reads as false.
    settings.invert =
        mission::readStored(mission::keys::kInvertLook, mission::defaults::kInvertLook) == 1;
    return settings;
}

}  // namespace player
