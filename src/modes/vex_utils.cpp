/*
 * Formats a time as text and builds per-player input names, working from the arguments alone.
 */
#include "modes/vex_utils.h"

#include <cmath>
#include <cstdio>

namespace modes {

std::string VexUtils::floatToTimerString(float timer) {
    // Must precede the casts below, since converting NaN or infinity to an integer is undefined.
    if (!std::isfinite(timer) || timer < 0) {
        timer = 0;
    }
    // Both parts round down, so 59.9 gives 00:59 and never 00:60.
    const auto minutes = static_cast<long long>(std::floor(timer / 60.0f));
    const auto seconds = static_cast<long long>(std::floor(std::fmod(timer, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
    return text;
}

std::vector<std::string>& VexUtils::SetMultiplayerInputs(int playerNmb,
                                                         std::vector<std::string>& settingsCtrlMap,
                                                         std::vector<std::string>& playerCtrlMap) {
    if (playerNmb < 2) {
        return settingsCtrlMap;
    }
    // Also cuts entries left from a longer earlier list, keeping the result matched to the
    // settings index by index.
    playerCtrlMap.resize(settingsCtrlMap.size());
    const std::string suffix = std::to_string(playerNmb);
    for (size_t i = 0; i < settingsCtrlMap.size(); ++i) {
        playerCtrlMap[i] = settingsCtrlMap[i] + suffix;
    }
    return playerCtrlMap;
}

}  // namespace modes
