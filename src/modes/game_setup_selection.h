// Who plays when a level is opened directly, without the front end's selection screen (a
// "--scene" run, a script, a developer loading the level): the shared player settings then carry
// no selection, and the level must still be playable.
//
// The rule: player 1 joins, plus one player for every connected gamepad beyond the first (so
// four pads give four players); team deathmatch always seats four and single player one. Slot i
// plays the available characters in turn (player 1 the first, player 2 the second, wrapping
// round); with no available characters at all it keeps the level's own template for that slot. The
// implied selection is written into the settings as the selection screen would write it, so every
// rule (and the reload after a death) reads one consistent choice. Pads plugged in later, while the
// match runs on an implied selection, join the next free slot. The settings' mode becomes the
// level's own, as the title menu would have chosen it: otherwise a match level would keep player
// 1's single-player record and every new match would hand player 1 back the empty weapons stored at
// its first start.
#pragma once

#include <vector>

#include "modes/player_settings.h"
#include "platform/core/scene_object.h"

namespace modes {

// True when somebody joined through the selection screen.
bool hasSelection(const VexPlayerSettings& settings);
// Gamepads connected now (0 without an input system).
int connectedGamepads();
// Players of a directly opened level with `gamepads` connected: 1 + pads beyond the first, 1..4.
int impliedJoinCount(int gamepads);
// Seats slots 0..count-1 (keeping any already seated): playersInGame, selectedCharacters,
// finalPlayerCount.
void joinImplied(VexPlayerSettings& settings, const std::vector<rf::ObjectRef>& levelPrefabs,
                 int count);
// The title menu's mode that leads to a level of setup mode `setupMode` (a VexGameSetup::GameMode
// value); the team match is a death match there.
VexPlayerSettings::GameMode menuModeOf(int setupMode);

}  // namespace modes
