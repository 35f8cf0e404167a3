// VexGameSetup: lives, death and the continue after it, the game-over and level-complete panels,
// end zones and the move to the next level.
#include <string>

#include "enemies/top_down_camera.h"
#include "enemies/vex_enemy_ai.h"
#include "enemies/vex_enemy_spawner.h"
#include "modes/player_info.h"
#include "modes/vex_game_setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace modes {

// Gives each slot its spawn point as the first death position, so there is a usable place before
// anybody has died; a slot without a spawn point gets the default vector. Without player settings,
// lives are off and every count is 0.
void VexGameSetup::ResetLives() {
    useLives = playerSettings && playerSettings->useLives;
    playersDeathPos.assign(kSlots, rf::Vec3{});
    livesPerPlayer.assign(kSlots, 0);
    for (int i = 0; i < kSlots; ++i) {
        if (static_cast<size_t>(i) < playersSpawnPos.size() && playersSpawnPos[i]) {
            playersDeathPos[i] = playersSpawnPos[i]->transform().position();
        }
        if (playerSettings) {
            livesPerPlayer[i] =
                playerSettings->unlimitedLives() ? kUnlimitedLives : playerSettings->livesPerPlayer;
        }
    }
}

// Takes the 1-based player number. The inventory must already report the player dead, or
// SetPlayersForCamera() keeps the character in the list the shared camera follows.
void VexGameSetup::PlayerDied(int playerNumber) {
    const int slot = playerNumber - 1;
    if (slot < 0 || slot >= kSlots) {
        return;
    }
    if (mode == GameMode::Coop || mode == GameMode::DeathMatch ||
        mode == GameMode::TeamDeathMatch || mode == GameMode::Survival) {
        SetPlayersForCamera();
        if (!ownViews() && actualCameraScript) {
            actualCameraScript->MultiplayerCam(playersForCamera, actualPlayerCount);
        }
    }
    UpdateLastPlayerPos(slot);
    // In the remaining modes, or with lives off or unlimited, a death changes no more than the
    // camera list and the saved position.
    if ((mode == GameMode::SinglePlayer || mode == GameMode::Coop) && useLives &&
        livesPerPlayer[slot] > 0 && playerSettings && !playerSettings->unlimitedLives()) {
        GameOver();
    }
}

void VexGameSetup::UpdateLastPlayerPos(int thePlayer) {
    if (thePlayer < 0 || thePlayer >= kSlots) {
        return;
    }
    // When the character is gone, the previous position stays.
    if (const rf::SceneObject* character = actualPlayerPrefabs[thePlayer].get()) {
        playersDeathPos[thePlayer] = character->transform().position();
    }
}

// The objectives manager names player 1 as 0: the number is a slot, unlike the 1-based player
// numbers of the characters' own messages.
void VexGameSetup::UpdateLastPlayerPosObjective(int thePlayer) {
    const int slot = thePlayer;
    VexPlayerInfo* record = VexPlayerInfo::player1.get();
    if (!record || slot < 0 || slot >= kSlots) {
        return;
    }
    if (const rf::SceneObject* character = actualPlayerPrefabs[slot].get()) {
        // continueAfterDeath() puts the first player back at this position.
        record->lastPlayerPosition = character->transform().position();
    }
}

// Shows the panel, stops the enemies and characters, and fills the player record that
// continueAfterDeath() reads. The panel is instantiated once and then reused, since continuing
// just hides it.
void VexGameSetup::GameOver() {
    if (actualGameOverUI) {
        actualGameOverUI->setActive(true);
    } else if (GameOverUI) {
        actualGameOverUI = rf::instantiate(*GameOverUI, rf::Vec3{}, rf::Quat{}).ref();
    }
    rf::logInfo("You Lose");
    CallEnemiesToStop();
    VexPlayerInfo* record = VexPlayerInfo::player1.get();
    for (const rf::Ref<toolkit::VexTopDownCharController>& controller : playersControllers) {
        if (!controller) {
            continue;
        }
        if (record) {
            record->loadPrevSettings = true;
            if (hasObjectives()) {
                record->lastObjectiveActive = currentObjective();
            }
            if (useLives) {
                // Computed from the match's own count rather than decremented in the record, so
                // repeating it for each controller takes one life: with 3 lives and two
                // controllers the record still ends at 2.
                record->lives = livesPerPlayer[0] - 1;
            }
        }
        controller->StopMoving("GameOver");
    }
}

// Searches the scene at the time of the call, so an enemy or spawner added later is not stopped by
// it.
void VexGameSetup::CallEnemiesToStop() {
    std::vector<enemies::VexEnemyAI*> ais;
    object().scene().findComponents(ais);
    for (enemies::VexEnemyAI* ai : ais) {
        ai->StopAllActivities();
    }
    std::vector<enemies::VexEnemySpawner*> spawners;
    object().scene().findComponents(spawners);
    for (enemies::VexEnemySpawner* spawner : spawners) {
        spawner->SpawnerEnabled = false;
    }
}

// Does nothing unless loadPrevSettings is set, as GameOver() does. Position and lives are restored
// for slot 0 alone; the flag itself stays set.
void VexGameSetup::continueAfterDeath() {
    VexPlayerInfo* record = VexPlayerInfo::player1.get();
    if (!record || !record->loadPrevSettings) {
        return;
    }
    if (hasObjectives()) {
        resumeObjectivesAt(record->lastObjectiveActive);
    }
    if (rf::SceneObject* first = actualPlayerPrefabs[0].get()) {
        first->transform().setPosition(record->lastPlayerPosition);
    }
    if (useLives) {
        livesPerPlayer[0] = record->lives;
    }
    if (actualGameOverUI) {
        rf::logInfo("Turning Off GameOver UI");
        actualGameOverUI->setActive(false);
    }
}

// Must run before the first PlayerReachedEndZone(), which writes into this list by slot.
void VexGameSetup::initializeEndzones() {
    playerReachedEndZone.assign(kSlots, false);
}

void VexGameSetup::PlayerReachedEndZone(int playerNumber) {
    const int slot = playerNumber - 1;
    // Once the level is complete, further arrivals are ignored, so the completion panel is not
    // created twice.
    if (stage == GameStage::levelComplete || slot < 0 || slot >= kSlots) {
        return;
    }
    // An arrival while objectives are open is not remembered; the player has to be reported again
    // after they are cleared.
    if (!objectivesOpen()) {
        if (actualPlayerPrefabs[slot]) {
            rf::logInfo("player is here " + std::to_string(playerNumber));
            playerReachedEndZone[slot] = true;
        }
    }
    int reached = 0;
    for (const bool in : playerReachedEndZone) {
        reached += in ? 1 : 0;
    }
    // Flags are kept per slot, so one player arriving twice counts once: with two players, the
    // level completes when both slots are set.
    if (reached >= actualPlayerCount) {
        SetLevelComplete();
    }
}

void VexGameSetup::SetLevelComplete() {
    if (LevelCompleteUI) {
        rf::instantiate(*LevelCompleteUI, rf::Vec3{}, rf::Quat{});
    }
    CallEnemiesToStop();
    stage = GameStage::levelComplete;
}

void VexGameSetup::LevelDone() {
    rf::logInfo("Level Complete - Loading Next Level");
    // Player state is saved before the next level is requested, and in single player only.
    if (mode == GameMode::SinglePlayer) {
        for (const rf::Ref<toolkit::VexTopDownCharController>& controller : playersControllers) {
            if (controller) {
                controller->SavePlayerInfo();
            }
        }
    }
    LoadNextLevel();
}

void VexGameSetup::LoadNextLevel() {
    if (!levelSettings) {
        return;
    }
    VexLevelSettings& levels = *levelSettings;
    const int next = actualLevel + 1;
    // The new index goes into the level settings even when no level follows. With three levels,
    // going from index 1 loads the last one, index 2; going from 2 stores 3 and loads nothing.
    // TeamDeathMatch has no list, so it also loads nothing.
    levels.actualLevel = next;
    const std::vector<std::string>* list = nullptr;
    switch (mode) {
        case GameMode::SinglePlayer:
            list = &levels.availableSinglePlayerLevels;
            break;
        case GameMode::Coop:
            list = &levels.availableCoopLevels;
            break;
        case GameMode::DeathMatch:
            list = &levels.availableMultiplayerLevels;
            break;
        case GameMode::Survival:
            list = &levels.availableSurvivalLevels;
            break;
        case GameMode::TowerDefense:
            list = &levels.availableTowerDefenseLevels;
            break;
        case GameMode::TeamDeathMatch:
            break;
    }
    if (list && next >= 0 && static_cast<size_t>(next) < list->size()) {
        rf::Engine::get().requestLoad((*list)[static_cast<size_t>(next)]);
    }
}

void VexGameSetup::RestartLvlFromLastObjective(int /*playerCount*/) {
    const rf::Scene& scene = object().scene();
    // A scene with a negative build index cannot be requested by number, so its name is used
    // instead.
    if (scene.buildIndex() >= 0) {
        rf::Engine::get().requestLoad(scene.buildIndex());
    } else {
        rf::Engine::get().requestLoad(scene.name());
    }
}

}  // namespace modes
