// The texts the menu and result screens show.
#pragma once

#include <cstdint>
#include <string>

namespace menus {

// "MISSION: " followed by the mission number in decimal.
std::string missionText(int64_t missionNumber);
// "$" followed by the coins in decimal.
std::string coinsText(int64_t coins);

}  // namespace menus
