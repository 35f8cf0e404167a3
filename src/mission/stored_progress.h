// Stored progress: the preference-store keys the game's own components read and write, the
// defaults their readers use, and the names of the scenes they load. Everything that must outlive
// a scene goes through these functions, and so through the installed preference store.
//
//     const int32_t next = mission::readStored(mission::keys::kLevel, mission::defaults::kLevel);
//     mission::writeStored(mission::keys::kLevel, next + 1);
//
// Values are 32-bit signed integers. The mission's writes rely on the store's own saving (the
// application flushes on scene change); the character key and the unlock keys are flushed at once
// by their writers in the shop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mission {

namespace keys {
// 0-based index of the next mission to play; shown to the player 1-based. Only ever raised.
inline constexpr std::string_view kLevel = "Level";
// Sequence number of the chosen character: the index into the mission's player rigs.
inline constexpr std::string_view kPlayer = "Player";
// The same sequence number as the character library keeps it.
inline constexpr std::string_view kCurrentCharacter = "KOPA_CURRENT_CHARACTER";
// Total coins owned.
inline constexpr std::string_view kCoins = "COINS";
// 1 = sound muted, 0 = not muted.
inline constexpr std::string_view kMute = "MutePreference";
// 1 = music on, 0 = music off.
inline constexpr std::string_view kMusic = "MusicPreference";
// Look sensitivity in percent of the rig's own (see limits).
inline constexpr std::string_view kLookSensitivity = "LookSensitivity";
// 1 = the vertical look is inverted, 0 = not.
inline constexpr std::string_view kInvertLook = "InvertLook";
}  // namespace keys

// The default each reader names for a missing key.
namespace defaults {
inline constexpr int32_t kLevel = 0;
inline constexpr int32_t kPlayer = 0;
inline constexpr int32_t kCurrentCharacter = 0;
inline constexpr int32_t kCoins = 0;
inline constexpr int32_t kMute = 0;
inline constexpr int32_t kMusic = 1;
inline constexpr int32_t kLookSensitivity = 100;
inline constexpr int32_t kInvertLook = 0;
// A character's unlock key (see unlockKey): 1 = unlocked, anything else locked.
inline constexpr int32_t kUnlocked = 0;
}  // namespace defaults

// Ranges of the settings.
namespace limits {
inline constexpr int32_t kLookSensitivityMin = 25;
inline constexpr int32_t kLookSensitivityMax = 400;
}  // namespace limits

// Scenes the game loads by name.
namespace scenes {
inline constexpr std::string_view kGame = "Game";
inline constexpr std::string_view kGameWin = "GameWin";
inline constexpr std::string_view kGameOver = "GameOver";
inline constexpr std::string_view kMenu = "Menu";
inline constexpr std::string_view kShop = "Shop";
}  // namespace scenes

// Coins one enemy kill pays, into the run and into the stored total.
inline constexpr int32_t kCoinsPerKill = 10;

// The 1-based number of the mission a stored "Level" plays: a negative one plays mission 1, so
// every screen shows the number the mission itself shows.
int64_t missionNumber(int64_t storedLevel);

// The unlock key of a character: the name of its scene object with ASCII letters upper-cased
// (other bytes, UTF-8 included, are kept as they are).
std::string unlockKey(std::string_view characterObjectName);

// The stored value, or defaultValue when the key has none. Without an installed store: the
// default, with a warning the first time.
int32_t readStored(std::string_view key, int32_t defaultValue);
// Stores the value (kept in memory until the store saves). Without a store: a warning, nothing.
void writeStored(std::string_view key, int32_t value);
// Saves the store now. Without a store: nothing.
void flushStored();

}  // namespace mission
