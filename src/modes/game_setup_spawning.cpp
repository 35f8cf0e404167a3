// VexGameSetup: spawning and removing the players, their numbers, teams, colours and viewports.
#include <string>

#include "enemies/top_down_camera.h"
#include "modes/game_setup_selection.h"
#include "modes/vex_game_setup.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace modes {

namespace {

// Redraws allowed when a random spawn point is taken; the last draw is kept even if full.
constexpr int kSpawnRedraws = 12;

// Split-screen viewports (x, y, width, height from the bottom left) by player count and slot.
struct Viewport {
    float x, y, width, height;
};
// Gives false and leaves `out` untouched for a single player or more than four. With three players
// slot 0 sits centred in the top half and slots 1 and 2 share the bottom half.
bool splitViewport(int players, int slot, Viewport& out) {
    static constexpr Viewport kTwo[] = {{0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}};
    static constexpr Viewport kThree[] = {
        {0.25f, 0.5f, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}};
    static constexpr Viewport kFour[] = {
        {0, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}};
    // Must come before the switch: it keeps the slot inside the table chosen by the player count.
    if (slot < 0 || slot >= players) {
        return false;
    }
    switch (players) {
        case 2:
            out = kTwo[slot];
            return true;
        case 3:
            out = kThree[slot];
            return true;
        case 4:
            out = kFour[slot];
            return true;
        default:
            return false;
    }
}

}  // namespace

// The result is used directly as an index into playersSpawnPos, so the list must not be empty. The
// last number is ignored, so the same point can come up twice running.
int VexGameSetup::RandomNum(int /*lastRandNum*/) {
    return rf::random::range(0, static_cast<int>(playersSpawnPos.size()));
}

// Creates the character of slot `playerNumber` (counted from 0) and then sets it up in a fixed
// order: references, number, team, colours, camera. colourPlayer reads the team, and placeCamera
// reads actualPlayerCount, so both must be current by then.
void VexGameSetup::SpawnPlayer(int playerNumber, bool randomPos) {
    const int n = playerNumber;
    if (!inGameSlot(n) || static_cast<size_t>(n) >= playersPrefabs.size() ||
        playersSpawnPos.empty()) {
        return;
    }
    const rf::SceneObject* source = playersPrefabs[n].get();
    if (!source) {
        rf::logWarning("VexGameSetup: no character template for player " + std::to_string(n + 1));
        return;
    }
    // A slot without a point of its own shares point 0: with two points, slot 2 starts there.
    int point = static_cast<size_t>(n) < playersSpawnPos.size() ? n : 0;
    if (randomPos) {
        point = RandomNum(point);
        for (int redraw = 0; redraw < kSpawnRedraws && spawnPointFull[point]; ++redraw) {
            point = RandomNum(point);
        }
    }
    const rf::SceneObject* spawn = playersSpawnPos[point].get();
    // The slot's regular point, looked up even after a random draw, because the death position
    // below is compared with it.
    const rf::SceneObject* own =
        playersSpawnPos[static_cast<size_t>(n) < playersSpawnPos.size() ? n : 0].get();
    if (!spawn || !own) {
        rf::logWarning("VexGameSetup: an empty player spawn point");
        return;
    }
    rf::Vec3 position = spawn->transform().position();
    // A player with lives returns where it died.
    if (useLives && playersDeathPos[n] != own->transform().position()) {
        position = playersDeathPos[n];
    }
    rf::SceneObject& character =
        rf::instantiate(*source, position, spawn->transform().rotation(), &object());
    character.setName("Player " + std::to_string(n + 1));
    actualPlayerPrefabs[n] = character.ref();
    auto* controller = character.getComponentInChildren<toolkit::VexTopDownCharController>(true);
    auto* inventory = character.getComponentInChildren<toolkit::VexTopDownCharInventory>(true);
    // Stored even when null, so the slot does not go on referring to the parts of an earlier
    // character.
    playersControllers[n] = controller;
    playersInventorys[n] = inventory;
    if (controller) {
        // Slots count from 0, player numbers from 1.
        controller->playerNmb = n + 1;
    }
    // Without an inventory there is no team to set, nothing to colour and no camera placement.
    if (!inventory) {
        return;
    }
    inventory->splitScreen = useSplitScreen && hasOwnRig(controller);
    inventory->totalPlayers = actualPlayerCount;
    if (mode == GameMode::TeamDeathMatch) {
        // Slots 0 and 1 form team 1, slots 2 and 3 team 2.
        inventory->team = n < 2 ? 1 : 2;
    } else if (mode == GameMode::DeathMatch) {
        // Every slot gets a different team number, so each player stands alone.
        inventory->team = n;
    }
    if (controller && (mode == GameMode::TeamDeathMatch || mode == GameMode::DeathMatch)) {
        controller->JoystickEnabled = true;
    }
    colourPlayer(*inventory, n);
    if (mode != GameMode::SinglePlayer) {
        placeCamera(controller, *inventory, n);
    }
}

// The first argument of SetPlayerColors depends on the mode, the second is the index within that
// choice. Needs the inventory's team to be set already in a team match.
void VexGameSetup::colourPlayer(toolkit::VexTopDownCharInventory& inventory, int slot) {
    if (!playerSettings) {
        return;
    }
    switch (mode) {
        case GameMode::SinglePlayer:
            inventory.SetPlayerColors(0, slot, *playerSettings);
            break;
        case GameMode::Coop:
        case GameMode::Survival:
            inventory.SetPlayerColors(2, slot, *playerSettings);
            break;
        case GameMode::DeathMatch:
            inventory.SetPlayerColors(1, slot, *playerSettings);
            break;
        case GameMode::TeamDeathMatch:
            // Teams count from 1 and the index from 0, so teams 1 and 2 pass 0 and 1; both members
            // of a team get the same colours.
            inventory.SetPlayerColors(3, inventory.team - 1, *playerSettings);
            break;
        case GameMode::TowerDefense:
            break;
    }
}

// Chooses between the player's own camera rig and the shared view. It can run again for a player
// already in the game, which is how joinGamepadPlayers refits the viewports when the count grows.
void VexGameSetup::placeCamera(toolkit::VexTopDownCharController* controller,
                               toolkit::VexTopDownCharInventory& inventory, int slot) {
    rf::SceneObject* rig =
        controller && controller->CamScript ? &controller->CamScript->object() : nullptr;
    // In the shared view the player's own rig and full-screen damage overlay are switched off. A
    // split-screen player without a rig also ends here, with the shared camera left as it is.
    if (!useSplitScreen || !rig) {
        if (rig) {
            rig->setActive(false);
        }
        if (inventory.HUDDamageFullScreen) {
            inventory.HUDDamageFullScreen->setActive(false);
        }
        return;
    }
    // One listener at a time: the shared view goes before the first own view comes, and only
    // player 1's view hears (the other rigs' listeners are off from the start).
    if (rf::SceneObject* shared = sharedCameraRig()) {
        shared->setActive(false);
    }
    if (slot > 0) {
        if (auto* listener = rig->getComponentInChildren<rf::AudioListener>(true)) {
            listener->setEnabled(false);
        }
    }
    rig->setActive(true);
    if (const rf::Camera* camera = controller->CamScript->rigCamera()) {
        controller->m_Cam = camera->object().ref();  // the stick moves by this player's own view
    }
    Viewport v{};
    // When the count goes from 2 to 3, slot 0 changes from the left half (0, 0, 0.5, 1) to the top
    // centre (0.25, 0.5, 0.5, 0.5). For a count without a layout the camera keeps its present
    // viewport.
    if (splitViewport(actualPlayerCount, slot, v)) {
        SetCamSplitScreen(*rig, v.x, v.y, v.width, v.height);
    }
}

void VexGameSetup::SetCamSplitScreen(rf::SceneObject& cam, float x, float y, float width,
                                     float height) {
    if (auto* camera = cam.getComponentInChildren<rf::Camera>(true)) {
        camera->viewport = {x, y, width, height};
    }
}

// A slot out of range, or one whose character is already gone, is ignored.
void VexGameSetup::DestroyPlayer(int playerNumber) {
    if (playerNumber < 0 || playerNumber >= kSlots) {
        return;
    }
    if (rf::SceneObject* character = actualPlayerPrefabs[playerNumber].get()) {
        rf::destroy(*character);
    }
}

// Call after players were added: the list of players is refreshed first, because the shared camera
// is then given that list together with the count.
void VexGameSetup::PlayerSpawned() {
    SetPlayersForCamera();
    if (actualCameraScript) {
        actualCameraScript->MultiplayerCam(playersForCamera, actualPlayerCount);
        shareCameraView();
    }
}

// Only the modes without a fixed number of seats look at the connected pads.
int VexGameSetup::impliedSeats() const {
    switch (mode) {
        case GameMode::TeamDeathMatch:
            return kSlots;
        case GameMode::SinglePlayer:
            return 1;
        default:
            return impliedJoinCount(connectedGamepads());
    }
}

// Seats players for pads plugged in during the match. The new seats go into the settings first,
// then into playersPrefabs and actualPlayerCount, and only then are characters spawned, since
// SpawnPlayer works from those two.
void VexGameSetup::joinGamepadPlayers() {
    if (!impliedSelection_ || !playersSettings || stage != GameStage::inGame) {
        return;
    }
    VexPlayerSettings& settings = *playersSettings;
    const int wanted = impliedSeats();
    // Seats are only added: with four players seated and one pad pulled out, 3 <= 4 returns here
    // and nobody is removed.
    if (wanted <= settings.finalPlayerCount) {
        return;
    }
    // A copy, because joinImplied sets the flags in place and the loop below must tell new players
    // from old ones.
    const std::vector<bool> before = settings.playersInGame;
    joinImplied(settings, levelPrefabs_, wanted);
    playersPrefabs = settings.selectedCharacters;
    // Must be set before the loop: both the new characters and the resized viewports use the full
    // count.
    actualPlayerCount = mode == GameMode::TeamDeathMatch ? kSlots : settings.finalPlayerCount;
    for (int i = 0; i < kSlots; ++i) {
        if (!inGameSlot(i)) {
            continue;
        }
        if (!before[static_cast<size_t>(i)]) {
            SpawnPlayer(i, false);
        } else if (useSplitScreen && playersInventorys[i]) {
            // The others' viewports shrink to make room.
            placeCamera(playersControllers[i].get(), *playersInventorys[i], i);
        }
    }
    // Runs once after the loop, so the shared camera receives all the new players together.
    PlayerSpawned();
    objectivesSeatPlayers();
    if (mode == GameMode::DeathMatch || mode == GameMode::TeamDeathMatch) {
        UpdateFragHUD();
        OrganizeFragHUD();
    }
}

}  // namespace modes
