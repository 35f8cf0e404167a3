/*
 * Runs the selection screen as four steps per frame: joining, flipping, confirming, then comparing
 * the confirmations with the joined players and loading a level when they match. The order lets a
 * press count in the same frame it is made. Slots are numbered 0 to 3 in the lists, while input
 * names use player numbers 1 to 4. onCreate has to run first, since it sizes the per-slot lists
 * and builds the input names that the steps read without checks.
 */
#include "modes/vex_player_selection.h"

#include "modes/player_info.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/input/input_map.h"

namespace modes {

namespace {

// Positions in playerCtrlMap, which must therefore hold at least 14 entries when onCreate builds
// the slot names.
constexpr size_t kHorizontalInput = 0, kUseInput = 11, kChangeWeaponInput = 13;

}  // namespace

void VexPlayerSelection::onCreate() {
    if (levelSettings) {
        levelSettings->actualLevel = 0;
    }
    actualPlayerPrefabs.assign(kSlots, rf::ObjectRef());
    if (playersSettings) {
        playersSettings->finalPlayerCount = 0;
        // The shared settings replace the characters and input names set on this component;
        // without shared settings its own are used.
        allPlayerPrefabs = playersSettings->availableCharacters;
        playerCtrlMap = playersSettings->playerCtrlMap;
        playersSettings->playersInGame.assign(kSlots, false);
        playersSettings->selectedCharacters.assign(kSlots, rf::ObjectRef());
    }
    completeInputNames(playerCtrlMap, "VexPlayerSelection");
    for (int slot = 0; slot < kSlots; ++slot) {
        const int player = slot + 1;
        // Built once here so that the per-frame steps need no string work. Slot 0 belongs to
        // player 1 and reads "Player1Start"; slot 3 reads "Player4Start".
        inputs_[static_cast<size_t>(slot)] = {
            "Player" + std::to_string(player) + "Start",
            rf::playerInputName(playerCtrlMap[kHorizontalInput], player),
            rf::playerInputName(playerCtrlMap[kUseInput], player),
            rf::playerInputName(playerCtrlMap[kChangeWeaponInput], player)};
    }
    playerCount = 0;
    playerReadyCount = 0;
    actualPlayerSelected.assign(kSlots, 0);
    playersInGame.assign(kSlots, false);
    characterSelected.assign(kSlots, false);
    // A match chosen here starts afresh: a continue left pending by an earlier attempt (a game
    // over, then back to the title) must not put the new match at that attempt's objective.
    if (VexPlayerInfo* record = VexPlayerInfo::player1.get()) {
        record->loadPrevSettings = false;
    }
    // Has to follow the resets above, which would otherwise wipe the joined flag and the count
    // that join sets.
    if (autoStartPlayer1) {
        join(0);
    }
}

void VexPlayerSelection::onFrame() {
    GetPlayerStart();
    GetChangePlayer();
    GetPlayerSelected();
    GetAllPlayersState();
}

// Does not test whether the slot has already joined, so the caller must: a second call would count
// the player twice, and the confirmations would no longer match the number of real players.
void VexPlayerSelection::join(int slot) {
    SpawnPrefab(slot, 0);
    playersInGame[static_cast<size_t>(slot)] = true;
    if (playersSettings) {
        playersSettings->playersInGame[static_cast<size_t>(slot)] = true;
    }
    ++playerCount;
    if (playersSettings) {
        playersSettings->finalPlayerCount = playerCount;
    }
}

void VexPlayerSelection::GetPlayerStart() {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (rf::Input::getButtonDown(inputs_[static_cast<size_t>(slot)].start) &&
            !playersInGame[static_cast<size_t>(slot)]) {
            join(slot);
        }
    }
    if (playersSettings) {
        playersSettings->finalPlayerCount = playerCount;
    }
}

// Returns a reference, so GetChangePlayer writes straight into the slot's own flag. The slot must
// be 0 to 3; it is not checked here.
bool& VexPlayerSelection::axisInUse(int slot) {
    bool* flags[kSlots] = {&m_isAxisInUse, &m_isAxisInUse2, &m_isAxisInUse3, &m_isAxisInUse4};
    return *flags[slot];
}

void VexPlayerSelection::GetChangePlayer() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const size_t s = static_cast<size_t>(slot);
        if (!playersInGame[s] || characterSelected[s]) {
            continue;
        }
        // A push steps once and sets the flag; holding it does nothing more until the axis reads
        // exactly 0 again. Swinging from right to left without a frame at 0 therefore gives no
        // second step.
        const float axis = rf::Input::getAxisRaw(inputs_[s].horizontal);
        bool& inUse = axisInUse(slot);
        if (axis == 0) {
            inUse = false;
        } else if (!inUse) {
            inUse = true;
            ChangeActualSelectedPlayer(slot, axis > 0 ? 1 : 0);
        }
    }
}

void VexPlayerSelection::ChangeActualSelectedPlayer(int playerNmb, int Add) {
    const int count = static_cast<int>(allPlayerPrefabs.size());
    // An empty character list must stop here, because the wrap below divides by the count.
    if (playerNmb < 0 || playerNmb >= kSlots || count == 0) {
        return;
    }
    int& current = actualPlayerSelected[static_cast<size_t>(playerNmb)];
    // Adding the count before subtracting keeps the value from going negative. With four
    // characters, stepping back from 0 gives (0 + 4 - 1) % 4 = 3, and stepping on from 3 gives 0.
    // An Add other than 1 steps back.
    const int next = Add == 1 ? (current + 1) % count : (current + count - 1) % count;
    DestroyPlayerPrefab(playerNmb);
    SpawnPrefab(playerNmb, next);
}

void VexPlayerSelection::GetPlayerSelected() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const size_t s = static_cast<size_t>(slot);
        if (!playersInGame[s]) {
            continue;
        }
        if (rf::Input::getButtonDown(inputs_[s].use)) {
            characterSelected[s] = true;
            setLabel(slot, "", true);
            // The bounds test matters when no characters are offered: the index is 0 and so is the
            // size, and nothing is stored.
            if (playersSettings &&
                static_cast<size_t>(actualPlayerSelected[s]) < allPlayerPrefabs.size()) {
                playersSettings->selectedCharacters[s] =
                    allPlayerPrefabs[static_cast<size_t>(actualPlayerSelected[s])];
            }
            ++playerReadyCount;
        }
        // Tested after the confirmation, so pressing both in one frame ends unconfirmed with the
        // count unchanged.
        if (rf::Input::getButtonDown(inputs_[s].changeWeapon)) {
            characterSelected[s] = false;
            setLabel(slot, "", false);
            --playerReadyCount;
        }
    }
}

void VexPlayerSelection::GetAllPlayersState() {
    // Without the first test the screen would try to load at once, as zero confirmations equal
    // zero players. The counts must be equal, so a count above the number of players does not
    // pass.
    if (playerCount > 0 && playerReadyCount == playerCount && levelSettings &&
        !levelSettings->availableMultiplayerLevels.empty()) {
        LoadLevel();
    }
}

VexPlayerSettings::GameMode VexPlayerSelection::mode() const {
    return playersSettings ? playersSettings->TypeSelected
                           : VexPlayerSettings::GameMode::SinglePlayer;
}

// Reads levelSettings without a check, so LoadLevel tests it first. The result points into the
// settings' own list, and a mode outside the listed ones gives null.
const std::vector<std::string>* VexPlayerSelection::levelsOf(VexPlayerSettings::GameMode m) const {
    using Mode = VexPlayerSettings::GameMode;
    switch (m) {
        case Mode::SinglePlayer:
            return &levelSettings->availableSinglePlayerLevels;
        case Mode::Cooperative:
            return &levelSettings->availableCoopLevels;
        case Mode::DeathMatch:
            return &levelSettings->availableMultiplayerLevels;
        case Mode::Survival:
            return &levelSettings->availableSurvivalLevels;
        case Mode::TowerDefense:
            return &levelSettings->availableTowerDefenseLevels;
    }
    return nullptr;
}

void VexPlayerSelection::LoadLevel() {
    if (!levelSettings) {
        return;
    }
    const std::vector<std::string>* levels = levelsOf(mode());
    if (levels == nullptr || levels->empty()) {
        // Logged once, because GetAllPlayersState calls LoadLevel again on each frame while the
        // counts match.
        rf::logWarningOnce("VexPlayerSelection: no level to load for the chosen mode");
        return;
    }
    // A player who joined but never confirmed (another player's extra press started the level)
    // plays the character on their stand.
    if (playersSettings) {
        // Only empty entries are filled, so a choice already stored by a confirmation is kept.
        for (size_t s = 0; s < kSlots; ++s) {
            if (playersInGame[s] && !playersSettings->selectedCharacters[s] &&
                static_cast<size_t>(actualPlayerSelected[s]) < allPlayerPrefabs.size()) {
                playersSettings->selectedCharacters[s] =
                    allPlayerPrefabs[static_cast<size_t>(actualPlayerSelected[s])];
            }
        }
    }
    // With three levels a random draw gives 0 or 1; without the random option the first level is
    // taken.
    const int count = static_cast<int>(levels->size());
    // The last level of the list is never drawn.
    const int index = levelSettings->selectRandomLevel ? rf::random::range(0, count - 1) : 0;
    // The index counts within the chosen mode's list, so it only means something together with
    // that mode.
    levelSettings->actualLevel = index;
    rf::Engine::get().requestLoad((*levels)[static_cast<size_t>(index)]);
}

// The input names in inputs_ are not registered, as onCreate builds them from playerCtrlMap.
void VexPlayerSelection::describe(rf::TypeBuilder<VexPlayerSelection>& t) {
    using S = VexPlayerSelection;
    t.field("playersSettings", &S::playersSettings).field("weaponList", &S::weaponList);
    t.field("levelSettings", &S::levelSettings).field("playerSelectPos", &S::playerSelectPos);
    t.field("allPlayerPrefabs", &S::allPlayerPrefabs);
    t.field("actualPlayerPrefabs", &S::actualPlayerPrefabs);
    t.field("playerCount", &S::playerCount).field("playerReadyCount", &S::playerReadyCount);
    t.field("autoStartPlayer1", &S::autoStartPlayer1);
    t.field("actualPlayerSelected", &S::actualPlayerSelected);
    t.field("playersInGame", &S::playersInGame).field("characterSelected", &S::characterSelected);
    t.field("playerCtrlMap", &S::playerCtrlMap);
    t.field("m_isAxisInUse", &S::m_isAxisInUse).field("m_isAxisInUse2", &S::m_isAxisInUse2);
    t.field("m_isAxisInUse3", &S::m_isAxisInUse3).field("m_isAxisInUse4", &S::m_isAxisInUse4);
    t.field("targetArrow", &S::targetArrow);
    t.op("DestroyPlayerPrefab", &S::DestroyPlayerPrefab);
    t.op("GetPlayerStart", &S::GetPlayerStart).op("GetChangePlayer", &S::GetChangePlayer);
    t.op("GetPlayerSelected", &S::GetPlayerSelected);
    t.op("GetAllPlayersState", &S::GetAllPlayersState).op("LoadLevel", &S::LoadLevel);
}

}  // namespace modes
