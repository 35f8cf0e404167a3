/*
 * Turns the number of connected pads into seated players inside a VexPlayerSettings.
 * impliedJoinCount limits what connectedGamepads finds, joinImplied writes the seats and
 * characters, and menuModeOf translates a level's mode into the menu's enum. The functions keep no
 * state of their own, so joinImplied can run again with a larger count.
 */
#include "modes/game_setup_selection.h"

#include <algorithm>
#include <iterator>

#include "platform/input/gamepad.h"
#include "platform/input/input_system.h"

namespace modes {

bool hasSelection(const VexPlayerSettings& settings) {
    return std::find(settings.playersInGame.begin(), settings.playersInGame.end(), true) !=
           settings.playersInGame.end();
}

int connectedGamepads() {
    const rf::InputSystem* input = rf::inputSystem();
    if (!input) {
        return 0;
    }
    int count = 0;
    for (int slot = 0; slot < rf::kMaxGamepads; ++slot) {
        count += input->state().gamepadConnected(slot) ? 1 : 0;
    }
    return count;
}

// No pad or one pad gives 1, three give 3 and six give 4.
int impliedJoinCount(int gamepads) {
    constexpr int kSlots = 4;
    return std::clamp(gamepads, 1, kSlots);
}

void joinImplied(VexPlayerSettings& settings, const std::vector<rf::ObjectRef>& levelPrefabs,
                 int count) {
    constexpr size_t kSlots = 4;
    settings.playersInGame.resize(kSlots, false);
    settings.selectedCharacters.resize(kSlots);
    const std::vector<rf::ObjectRef>& available = settings.availableCharacters;
    for (size_t i = 0; i < static_cast<size_t>(count) && i < kSlots; ++i) {
        if (settings.playersInGame[i]) {
            continue;
        }
        settings.playersInGame[i] = true;
        // With two available characters, slots 0 to 3 take entries 0, 1, 0, 1; an empty entry
        // falls back to the level's template.
        if (!available.empty() && available[i % available.size()]) {
            settings.selectedCharacters[i] = available[i % available.size()];
        } else if (i < levelPrefabs.size()) {
            settings.selectedCharacters[i] = levelPrefabs[i];
        }
    }
    // Recounted over all slots, because some may have been seated before this call.
    settings.finalPlayerCount = static_cast<int>(
        std::count(settings.playersInGame.begin(), settings.playersInGame.end(), true));
}

// The two enums number their modes differently (Survival is 5 in the setup, 3 in the menu), so a
// cast would pick the wrong mode.
VexPlayerSettings::GameMode menuModeOf(int setupMode) {
    using M = VexPlayerSettings::GameMode;
    // SinglePlayer, Coop, DeathMatch, TeamDeathMatch, TowerDefense, Survival.
    static constexpr M kMenuMode[] = {M::SinglePlayer, M::Cooperative,  M::DeathMatch,
                                      M::DeathMatch,   M::TowerDefense, M::Survival};
    if (setupMode < 0 || setupMode >= static_cast<int>(std::size(kMenuMode))) {
        return M::SinglePlayer;
    }
    return kMenuMode[setupMode];
}

}  // namespace modes
