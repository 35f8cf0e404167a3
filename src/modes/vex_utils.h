// VexUtils: two stateless helpers of the toolkit.
#pragma once

#include <string>
#include <vector>

namespace modes {

struct VexUtils {
    // "MM:SS" with at least two digits each: 75.5 -> "01:15", 3600 -> "60:00". Negative or
    // non-finite times read "00:00".
    static std::string floatToTimerString(float timer);

    // The input names of a player. Player 1 (any number below 2) gets the settings' own array
    // (shared: later changes to it are seen); any other player gets `playerCtrlMap`, filled with
    // each of the settings' names followed by the player number ("Horizontal" -> "Horizontal2").
    static std::vector<std::string>& SetMultiplayerInputs(int playerNmb,
                                                          std::vector<std::string>& settingsCtrlMap,
                                                          std::vector<std::string>& playerCtrlMap);
};

}  // namespace modes
