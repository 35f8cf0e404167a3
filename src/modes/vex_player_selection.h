// VexPlayerSelection: the character selection of up to four local players. Each player joins with
// their start button ("Player1Start".."Player4Start"), which puts a still preview of the first
// offered character on their stand; their horizontal input flips through the characters (one
// step per push), "Use" confirms and "ChangeWeapon" takes the confirmation back (each with the
// player's suffix: "Use2" for player 2). When as many confirmations as joined players are
// counted, the first level of the chosen mode's list loads (or a random one, see LoadLevel).
//
// Opening the screen resets the shared settings' join and selection lists and the level index,
// and drops a continue still pending in the player record; what the players choose is written
// into the shared settings for the level's game setup.
//
// Every press counts: one player pressing "Use" twice with two players joined starts the level,
// and "ChangeWeapon" lowers the count also for a player who had not confirmed. A player who
// joined but never confirmed plays the character on their stand.
//
// By name: DestroyPlayerPrefab (int), GetPlayerStart, GetChangePlayer, GetPlayerSelected,
// GetAllPlayersState, LoadLevel.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "modes/player_settings.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "toolkit/vex_weapon_list.h"

namespace modes {

class VexPlayerSelection : public rf::Component {
  public:
    static constexpr int kSlots = 4;

    rf::Ref<VexPlayerSettings> playersSettings;
    rf::Ref<toolkit::VexWeaponList> weaponList;  // its weapon 1 is shown in the previews' hands
    rf::Ref<VexLevelSettings> levelSettings;
    // One stand per player; the first child of a stand with a text (UI or world) is its label.
    std::vector<rf::ObjectRef> playerSelectPos;
    std::vector<rf::ObjectRef> allPlayerPrefabs;  // the offered character templates
    std::vector<rf::ObjectRef> actualPlayerPrefabs = std::vector<rf::ObjectRef>(kSlots);
    int playerCount = 0;       // players who joined
    int playerReadyCount = 0;  // confirmations counted
    bool autoStartPlayer1 = false;
    std::vector<int> actualPlayerSelected = std::vector<int>(kSlots, 0);  // character per slot
    std::vector<bool> playersInGame = std::vector<bool>(kSlots, false);
    std::vector<bool> characterSelected = std::vector<bool>(kSlots, false);
    std::vector<std::string> playerCtrlMap = defaultPlayerCtrlMap();
    bool m_isAxisInUse = false;  // one per player: the horizontal input has stepped
    bool m_isAxisInUse2 = false;
    bool m_isAxisInUse3 = false;
    bool m_isAxisInUse4 = false;
    rf::ObjectRef targetArrow;  // marker mesh of the stands (not shown in the game)

    // Builds a still preview of character `playerPrefabInt` on stand `x` (0-3).
    void SpawnPrefab(int x, int playerPrefabInt);
    // Puts the preview on its stand with its behaviour switched off and the shown weapon in hand.
    void DeactivateAllComponents(rf::SceneObject& playerPrefab, rf::SceneObject& spawnPos);
    void SpawnWeaponAndDeactivate(const rf::SceneObject& weapon, rf::SceneObject& weaponNode,
                                  rf::SceneObject& playerNode);
    void DestroyPlayerPrefab(int playerNmb);
    // The next (Add = 1) or previous character for slot `playerNmb`, wrapping at both ends.
    void ChangeActualSelectedPlayer(int playerNmb, int Add);
    void GetPlayerStart();
    void GetChangePlayer();
    void GetPlayerSelected();
    void GetAllPlayersState();
    void LoadLevel();

    void onCreate() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexPlayerSelection>& t);

  private:
    struct SlotInputs {
        std::string start, horizontal, use, changeWeapon;
    };
    bool& axisInUse(int slot);
    void join(int slot);
    void setLabel(int slot, const std::string& text, bool selected);
    VexPlayerSettings::GameMode mode() const;
    const std::vector<std::string>* levelsOf(VexPlayerSettings::GameMode mode) const;

    std::array<SlotInputs, kSlots> inputs_;
};

}  // namespace modes
