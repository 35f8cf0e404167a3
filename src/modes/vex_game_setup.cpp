/*
 * Drives a match from creation through its frame loop. onCreate settles who plays, sizes the
 * per-slot lists, prepares the pickups and ends in StartGame, which resets the scores, spawns the
 * seated slots, sets up the camera and starts the mode's own rules. Each frame then polls joins,
 * match keys and start buttons; a rematch clears the old characters in NewMultiplayerMatch and
 * goes through StartGame again. Which slots spawn is decided by playersSettings->playersInGame,
 * not by actualPlayerCount.
 */
#include "modes/vex_game_setup.h"

#include <algorithm>

#include "combat/combat_contract.h"
#include "enemies/top_down_camera.h"
#include "enemies/vex_enemy_spawner.h"
#include "enemies/vex_spawn_point.h"
#include "modes/game_setup_selection.h"
#include "modes/vex_survival_waves.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"
#include "toolkit/vex_items_spawner.h"
#include "toolkit/vex_pickup_object.h"
#include "toolkit/vex_weapon.h"
#include "toolkit/vex_weapon_list.h"

namespace modes {

void VexGameSetup::onCreate() {
    readSelection();
    // Must follow readSelection, which may overwrite the count: a selection of 2 becomes 4 here.
    if (mode == GameMode::TeamDeathMatch) {
        actualPlayerCount = kSlots;
    }
    // The slot lists are emptied and sized before StartGame, because spawning and the start
    // buttons index them by slot.
    playersControllers.assign(kSlots, {});
    playersInventorys.assign(kSlots, {});
    actualPlayerPrefabs.assign(kSlots, {});
    spawnPointFull.assign(playersSpawnPos.size(), false);
    if (playersSettings) {
        configurePickups();
    }
    initializeEndzones();
    if (levelSettings) {
        actualLevel = levelSettings->actualLevel;
    }
    StartGame();
}

// Settles templates and player count before anything is spawned. Without playersSettings it leaves
// both as the level set them, but inGameSlot then refuses every slot.
void VexGameSetup::readSelection() {
    if (!playersSettings) {
        rf::logWarning("VexGameSetup on '" + object().name() +
                       "' has no playersSettings: nobody can join");
        return;
    }
    VexPlayerSettings& settings = *playersSettings;
    impliedSelection_ = !hasSelection(settings);
    // Saved before playersPrefabs may be replaced below, since implied joins need the level's own
    // templates.
    levelPrefabs_ = playersPrefabs;
    if (impliedSelection_) {
        joinImplied(settings, levelPrefabs_, impliedSeats());
        settings.TypeSelected = menuModeOf(static_cast<int>(mode));
    }
    // playerSettings is only tested here; the values come from playersSettings. With a real
    // selection but no playerSettings, the level's own templates and count stay in force.
    if (playerSettings || impliedSelection_) {
        playersPrefabs = settings.selectedCharacters;
        actualPlayerCount = settings.finalPlayerCount;
    }
}

void VexGameSetup::configurePickups() {
    weaponNames.clear();
    if (weaponList) {
        for (const rf::ObjectRef& weapon : weaponList->weapons) {
            const auto* w =
                weapon ? weapon->getComponentInChildren<toolkit::VexWeapon>(true) : nullptr;
            // A missing weapon still adds an empty name, so that index i here stays the index of
            // weapon i in the list.
            weaponNames.push_back(w ? w->WeaponName : std::string());
        }
    }
    pickups.clear();
    std::vector<rf::SceneObject*> found;
    object().scene().findWithTag(combat::tags::kPickup, found);
    for (rf::SceneObject* p : found) {
        // Every tagged object is listed, even one without the pickup component, which is then
        // simply not configured.
        pickups.push_back(p->ref());
        if (auto* pickup = p->getComponent<toolkit::VexPickupObject>()) {
            // The colours and names are handed over before Initialize so that it can already use
            // them.
            pickup->ColorSetup = playerSettings;
            pickup->weaponNames = weaponNames;
            pickup->Initialize();
        }
    }
    std::vector<toolkit::VexItemsSpawner*> spawners;
    object().scene().findComponents(spawners);
    for (toolkit::VexItemsSpawner* s : spawners) {
        s->settings = playerSettings;
        s->weaponNames = weaponNames;
    }
}

// Serves both the first start and each rematch, so it resets lives, frags and stage before
// spawning.
void VexGameSetup::StartGame() {
    ResetLives();
    playersFrags.assign(kSlots, 0);
    teamFrags.assign(2, 0);
    stage = GameStage::inGame;
    // A negative count is raised to 0 first, since converting -1 to size_t would give a huge
    // number. If there are fewer templates or start points than count, nobody is spawned, yet the
    // rest of the start still runs.
    const auto count = static_cast<size_t>(std::max(actualPlayerCount, 0));
    if (playersPrefabs.size() >= count && playersSpawnPos.size() >= count) {
        for (int i = 0; i < kSlots; ++i) {
            if (inGameSlot(i)) {
                SpawnPlayer(i, false);
            }
        }
    }
    const bool sharedView = mode == GameMode::Coop || mode == GameMode::DeathMatch ||
                            mode == GameMode::TeamDeathMatch || mode == GameMode::Survival;
    // SinglePlayer and TowerDefense skip this block. It comes after spawning, so the characters a
    // camera may follow already exist.
    if (sharedView) {
        if (playerWinsText) {
            playerWinsText->object().setActive(false);
        }
        CreateCamera();
    }
    switch (mode) {
        case GameMode::DeathMatch:
        case GameMode::TeamDeathMatch:
            ResetFragHUD();
            UpdateFragHUD();
            OrganizeFragHUD();
            break;
        case GameMode::Survival:
            StartSurvivalMode();
            break;
        case GameMode::SinglePlayer:
        case GameMode::Coop:
            // A co-op level may carry the same chain as single player; its end zones wait too.
            startObjectives();
            break;
        default:
            break;
    }
    continueAfterDeath();
}

// Clears all four slots whatever playerCount is, so nobody from a larger earlier match is left
// behind. The HUD is removed through the inventory, separately from the character.
void VexGameSetup::NewMultiplayerMatch(int playerCount) {
    for (int i = 0; i < kSlots; ++i) {
        if (rf::SceneObject* character = actualPlayerPrefabs[i].get()) {
            rf::destroy(*character);
        }
        if (toolkit::VexTopDownCharInventory* inventory = playersInventorys[i].get()) {
            inventory->DestroyHUD();
        }
    }
    // Team deathmatch ignores the requested number: asking for 2 still gives 4.
    actualPlayerCount = mode == GameMode::TeamDeathMatch ? kSlots : playerCount;
    StartGame();
}

void VexGameSetup::onFrame() {
    joinGamepadPlayers();
    readMatchKeys();
    readStartButtons();
    // Copied after the buttons are handled, so a respawn in this frame still finds the flags of
    // the previous one.
    copySpawnPointsFull();
    if (mode == GameMode::Survival) {
        UpdateSurvivalGame();
    }
}

void VexGameSetup::readMatchKeys() {
    static const char* const kNewMatch[] = {"NewMatch1", "NewMatch2", "NewMatch3", "NewMatch4"};
    // The lowest number wins if several keys go down in one frame, and the return keeps the
    // split-screen toggle from starting a second match. Count 3 reads entry 2, "NewMatch3".
    for (int count = 1; count <= kSlots; ++count) {
        if (rf::Input::getButtonDown(kNewMatch[count - 1])) {
            NewMultiplayerMatch(count);
            return;
        }
    }
    // The cameras are set up during a match start, so the new setting is applied by restarting
    // with the same count.
    if (rf::Input::getButtonDown("SplitScreenToggle")) {
        useSplitScreen = !useSplitScreen;
        NewMultiplayerMatch(actualPlayerCount);
    }
}

void VexGameSetup::readStartButtons() {
    static const char* const kStart[] = {"Player1Start", "Player2Start", "Player3Start",
                                         "Player4Start"};
    // In these modes only the first player's button counts, and what it does depends on the stage:
    // a finished level moves on, an ended match restarts, and otherwise it acts only if slot 0 is
    // dead.
    if (mode == GameMode::SinglePlayer || mode == GameMode::Coop) {
        if (actualPlayerCount < 1 || !rf::Input::getButtonDown(kStart[0])) {
            return;
        }
        if (stage == GameStage::levelComplete) {
            LevelDone();
        } else if (stage == GameStage::EndedMatch) {
            NewMultiplayerMatch(1);
        } else if (slotDead(0)) {
            DestroyPlayer(0);
            // Continuing takes both useLives and a life left in slot 0: with 1 left the level
            // restarts from the last objective, with 0 only the log line is written.
            if (useLives && livesPerPlayer[0] > 0) {
                RestartLvlFromLastObjective(actualPlayerCount);
            } else {
                rf::logInfo("Player can\xC2\xB4t respawn, you must restart the game using F5");
            }
        }
        return;
    }
    if (mode != GameMode::DeathMatch && mode != GameMode::TeamDeathMatch) {
        return;
    }
    for (int k = 0; k < kSlots; ++k) {
        if (!inGameSlot(k) || !rf::Input::getButtonDown(kStart[k])) {
            continue;
        }
        // The new match replaces every character, so the remaining buttons of this frame are
        // dropped.
        if (stage == GameStage::EndedMatch) {
            NewMultiplayerMatch(actualPlayerCount);
            return;
        }
        if (slotDead(k)) {
            // The dead character is removed before its slot is filled again. Unlike the match
            // start, a respawn asks for a random position; PlayerSpawned follows once the new
            // character exists.
            DestroyPlayer(k);
            SpawnPlayer(k, true);
            PlayerSpawned();
        }
    }
}

void VexGameSetup::copySpawnPointsFull() {
    // Follows changes to the start list during play. A missing point, or one without a marker,
    // counts as free.
    spawnPointFull.resize(playersSpawnPos.size());
    for (size_t i = 0; i < playersSpawnPos.size(); ++i) {
        const rf::SceneObject* point = playersSpawnPos[i].get();
        const auto* marker = point ? point->getComponent<enemies::VexSpawnPoint>() : nullptr;
        spawnPointFull[i] = marker && marker->isFull;
    }
}

// The tests run left to right, so the slot is known to be non-negative and within the stored list
// before it is used as an index. A slot beyond the end of playersInGame counts as not playing.
bool VexGameSetup::inGameSlot(int slot) const {
    return slot >= 0 && slot < kSlots && playersSettings &&
           static_cast<size_t>(slot) < playersSettings->playersInGame.size() &&
           playersSettings->playersInGame[static_cast<size_t>(slot)];
}

// An empty slot counts as not dead, so a start button does nothing for a seat that has no
// character. A negative slot becomes a huge size_t, fails the size test and also gives false.
bool VexGameSetup::slotDead(int slot) const {
    const toolkit::VexTopDownCharInventory* inventory =
        static_cast<size_t>(slot) < playersInventorys.size() ? playersInventorys[slot].get()
                                                             : nullptr;
    return inventory && inventory->isDead;
}

void VexGameSetup::describe(rf::TypeBuilder<VexGameSetup>& t) {
    using G = VexGameSetup;
    t.field("mode", &G::mode).field("actualPlayerCount", &G::actualPlayerCount);
    t.field("playersPrefabs", &G::playersPrefabs);
    t.field("actualPlayerPrefabs", &G::actualPlayerPrefabs);
    t.field("playersControllers", &G::playersControllers);
    t.field("playersInventorys", &G::playersInventorys);
    t.field("playersForCamera", &G::playersForCamera);
    t.field("playersSpawnPos", &G::playersSpawnPos).field("spawnPointFull", &G::spawnPointFull);
    t.field("playersSettings", &G::playersSettings).field("levelSettings", &G::levelSettings);
    t.field("weaponList", &G::weaponList);
    // VexObjectivesManager is only forward-declared for this code, so its field is registered by a
    // helper.
    describeObjectivesManager(t);
    t.field("weaponNames", &G::weaponNames).field("stage", &G::stage);
    t.field("actualLevel", &G::actualLevel).field("pickups", &G::pickups);
    t.field("playersDeathPos", &G::playersDeathPos).field("useLives", &G::useLives);
    t.field("livesPerPlayer", &G::livesPerPlayer);
    t.field("playerReachedEndZone", &G::playerReachedEndZone);
    t.field("LevelCompleteUI", &G::LevelCompleteUI).field("GameOverUI", &G::GameOverUI);
    t.field("actualGameOverUI", &G::actualGameOverUI).field("fragsToWin", &G::fragsToWin);
    t.field("fragCounter", &G::fragCounter).field("playersFrags", &G::playersFrags);
    t.field("playerWinsText", &G::playerWinsText).field("playerSettings", &G::playerSettings);
    t.field("teamfragCounter", &G::teamfragCounter).field("teamFrags", &G::teamFrags);
    t.field("survivalStage", &G::survivalStage).field("survivalSetup", &G::survivalSetup);
    t.field("enemySpawners", &G::enemySpawners).field("actualWave", &G::actualWave);
    t.field("actualWaveHUD", &G::actualWaveHUD);
    t.field("waveEnemiesSpawned", &G::waveEnemiesSpawned);
    t.field("waveEnemiesDeath", &G::waveEnemiesDeath);
    t.field("totalEnemiesSpawned", &G::totalEnemiesSpawned);
    t.field("displayTimer", &G::displayTimer).field("HUDSurvivalTimer", &G::HUDSurvivalTimer);
    t.field("HUDSurvivalActualWave", &G::HUDSurvivalActualWave);
    t.field("survivalTimer", &G::survivalTimer).field("interWavesTimer", &G::interWavesTimer);
    t.field("actualWaveTimer", &G::actualWaveTimer).field("waveSpawnTimer", &G::waveSpawnTimer);
    t.field("timeBetweenSpawn", &G::timeBetweenSpawn);
    t.field("useSplitScreen", &G::useSplitScreen);
    t.field("useSingleScreenCameraLimits", &G::useSingleScreenCameraLimits);
    t.field("multiplayerCam", &G::multiplayerCam);
    t.field("targetHeightVariation", &G::targetHeightVariation);
    t.field("targetHeightDistanceFactor", &G::targetHeightDistanceFactor);
    t.field("targetHeightCorrection", &G::targetHeightCorrection);
    t.field("actualCameraScript", &G::actualCameraScript);
    t.field("areaMesh", &G::areaMesh).field("targetArrow", &G::targetArrow);

    // Characters, enemies and end zones report by these names, so a renamed entry would no longer
    // match the message sent. SpawnPlayer and SetSurvivalStage are not registered and can only be
    // called directly.
    t.op("StartGame", &G::StartGame).op("NewMultiplayerMatch", &G::NewMultiplayerMatch);
    t.op("DestroyPlayer", &G::DestroyPlayer).op("PlayerSpawned", &G::PlayerSpawned);
    t.op("PlayerDied", &G::PlayerDied).op("NewFrag", &G::NewFrag);
    t.op("PlayerReachedEndZone", &G::PlayerReachedEndZone);
    t.op("UpdateLastPlayerPosObjective", &G::UpdateLastPlayerPosObjective);
    t.op("GameOver", &G::GameOver).op("SetLevelComplete", &G::SetLevelComplete);
    t.op("LevelDone", &G::LevelDone).op("LoadNextLevel", &G::LoadNextLevel);
    t.op("RestartLvlFromLastObjective", &G::RestartLvlFromLastObjective);
    t.op("CallEnemiesToStop", &G::CallEnemiesToStop).op("CreateCamera", &G::CreateCamera);
    t.op("SetPlayersForCamera", &G::SetPlayersForCamera);
    t.op("ResetFragHUD", &G::ResetFragHUD).op("UpdateFragHUD", &G::UpdateFragHUD);
    t.op("OrganizeFragHUD", &G::OrganizeFragHUD).op("SetPlayerWin", &G::SetPlayerWin);
    t.op("SetTeamWin", &G::SetTeamWin).op("ResetLives", &G::ResetLives);
    t.op("initializeEndzones", &G::initializeEndzones);
    t.op("UpdateLastPlayerPos", &G::UpdateLastPlayerPos);
    t.op("StartSurvivalMode", &G::StartSurvivalMode);
    t.op("UpdateSurvivalGame", &G::UpdateSurvivalGame);
    t.op("SetSurvivalWave", &G::SetSurvivalWave);
    t.op("SurvivalSpawnEnemy", &G::SurvivalSpawnEnemy).op("EnemyDead", &G::EnemyDead);
    t.op("InterWaveSetup", &G::InterWaveSetup);
}

}  // namespace modes
