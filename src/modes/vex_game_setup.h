// VexGameSetup: the match controller of a toolkit level. It spawns up to four top-down player
// characters from templates as its own children (so their upward reports reach it: "PlayerDied",
// "NewFrag", "PlayerReachedEndZone", "UpdateLastPlayerPosObjective", "GameOver", and the
// enemies' "EnemyDead"), gives each its number, team, colours and, in split screen, a viewport,
// or makes the shared camera; then it runs the rules of its mode:
//   SinglePlayer, Coop   end zones complete the level (objectives gate them in single player);
//                        a death shows the game-over panel and continues at the last objective
//                        while lives remain
//   DeathMatch           the first player to fragsToWin frags wins; start respawns the dead
//   TeamDeathMatch       four players, slots 0-1 red and 2-3 blue; the first team to fragsToWin
//   Survival             numbered waves from the level's enemy spawners, repeating the last ones
//   TowerDefense         no rule here beyond its level list and camera
// There are always four slots, 0-3 in here; characters and their messages carry 1-4.
//
// A level opened directly (no selection was made in the front end) plays as if player 1 had
// joined with the first available character, plus one player for each gamepad beyond the first
// (game_setup_selection.h has the details).
//
// Keys and buttons come from the input map: "Player1Start".."Player4Start", "NewMatch1"..
// "NewMatch4" (a new match with that many players) and "SplitScreenToggle".
//
// The code is split by job: vex_game_setup.cpp (creation, the frame, describe),
// game_setup_spawning.cpp, game_setup_cameras.cpp, game_setup_frags.cpp, game_setup_lives.cpp
// (death, continue, end zones, levels), game_setup_objectives.cpp, game_setup_survival.cpp and
// game_setup_selection.cpp (who plays without a selection).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modes/player_settings.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_text.h"

namespace toolkit {
class VexTopDownCharController;
class VexTopDownCharInventory;
class VexWeaponList;
}  // namespace toolkit
namespace enemies {
class VexEnemySpawner;
class VexTopDownMutiplayerCam;
}  // namespace enemies

namespace modes {

class VexObjectivesManager;
class VexSurvivalWave;
class VexSurvivalWavesSetup;

class VexGameSetup : public rf::Component {
  public:
    enum class GameMode : int32_t {
        SinglePlayer,
        Coop,
        DeathMatch,
        TeamDeathMatch,
        TowerDefense,
        Survival
    };
    enum class GameStage : int32_t { inGame, EndedMatch, levelComplete };
    enum class SurvivalStage : int32_t { Start, InWave, WaitingWave, EndedMatch };

    static constexpr int kSlots = 4;
    // Lives stored per slot when the settings say "no limit".
    static constexpr int kUnlimitedLives = 99999;

    GameMode mode = GameMode::Coop;
    int actualPlayerCount = 4;
    std::vector<rf::ObjectRef> playersPrefabs;  // character templates, by slot
    // The per-slot lists hold four entries from the start, so that a message arriving before
    // the match starts finds its slot.
    std::vector<rf::ObjectRef> actualPlayerPrefabs = std::vector<rf::ObjectRef>(kSlots);
    std::vector<rf::Ref<toolkit::VexTopDownCharController>> playersControllers =
        std::vector<rf::Ref<toolkit::VexTopDownCharController>>(kSlots);
    std::vector<rf::Ref<toolkit::VexTopDownCharInventory>> playersInventorys =
        std::vector<rf::Ref<toolkit::VexTopDownCharInventory>>(kSlots);
    std::vector<rf::ObjectRef> playersForCamera;  // living players the shared camera follows
    std::vector<rf::ObjectRef> playersSpawnPos;   // player starts; at least four
    std::vector<bool> spawnPointFull;             // copied each frame from the points
    rf::Ref<VexPlayerSettings> playersSettings;   // the selection
    rf::Ref<VexLevelSettings> levelSettings;
    rf::Ref<toolkit::VexWeaponList> weaponList;
    rf::Ref<VexObjectivesManager> objectivesManager;  // found on this object in single player
    std::vector<std::string> weaponNames;             // WeaponName of each weapon in the list
    GameStage stage = GameStage::inGame;
    int actualLevel = 0;
    std::vector<rf::ObjectRef> pickups;  // every "Pickup" at creation
    std::vector<rf::Vec3> playersDeathPos = std::vector<rf::Vec3>(kSlots);  // where each died
    bool useLives = false;
    std::vector<int> livesPerPlayer = std::vector<int>(kSlots, 0);
    std::vector<bool> playerReachedEndZone = std::vector<bool>(kSlots, false);
    rf::ObjectRef LevelCompleteUI;  // panel template
    rf::ObjectRef GameOverUI;       // panel template
    rf::ObjectRef actualGameOverUI;
    int fragsToWin = 10;
    std::vector<rf::Ref<rf::UiText>> fragCounter;  // one per player, under one parent
    std::vector<int> playersFrags = std::vector<int>(kSlots, 0);
    rf::Ref<rf::UiText> playerWinsText;
    rf::Ref<VexPlayerSettings> playerSettings;            // colours and lives
    std::vector<rf::Ref<rf::UiText>> teamfragCounter;     // red, blue; under one parent
    std::vector<int> teamFrags = std::vector<int>(2, 0);  // 0 red, 1 blue

    // ---- survival ----
    SurvivalStage survivalStage = SurvivalStage::Start;
    rf::Ref<VexSurvivalWavesSetup> survivalSetup;
    std::vector<rf::Ref<enemies::VexEnemySpawner>> enemySpawners;
    int actualWave = -1;    // index into the wave set's waves
    int actualWaveHUD = 0;  // wave number shown; never wraps
    int waveEnemiesSpawned = 0;
    int waveEnemiesDeath = 0;
    int totalEnemiesSpawned = 0;
    bool displayTimer = true;  // carried; the clock is always written
    rf::Ref<rf::UiText> HUDSurvivalTimer;
    rf::Ref<rf::UiText> HUDSurvivalActualWave;
    float survivalTimer = 0;     // seconds since the match started
    float interWavesTimer = 0;   // seconds of the current pause
    float actualWaveTimer = 0;   // seconds of the current wave
    float waveSpawnTimer = 0;    // seconds since the last spawn
    float timeBetweenSpawn = 0;  // this wave's spawn pause

    bool useSplitScreen = false;
    bool useSingleScreenCameraLimits = false;
    rf::ObjectRef multiplayerCam;  // shared camera rig template
    rf::Vec2 targetHeightVariation{8, 50};
    float targetHeightDistanceFactor = 1;
    float targetHeightCorrection = -3;
    rf::Ref<enemies::VexTopDownMutiplayerCam> actualCameraScript;
    rf::MeshKind areaMesh = rf::MeshKind::Cylinder;  // editing markers; no rule reads them
    rf::MeshKind targetArrow = rf::MeshKind::Cube;

    // ---- match ----
    void StartGame();
    void NewMultiplayerMatch(int playerCount);
    void SpawnPlayer(int playerNumber, bool randomPos);
    void DestroyPlayer(int playerNumber);
    void PlayerSpawned();
    int RandomNum(int lastRandNum);

    // ---- cameras ----
    void CreateCamera();
    void SetPlayersForCamera();
    rf::Vec3 GetCameraCenter() const;
    static void SetCamSplitScreen(rf::SceneObject& cam, float x, float y, float width,
                                  float height);

    // ---- death, continue, end zones, levels ----
    void ResetLives();
    void PlayerDied(int playerNumber);
    void UpdateLastPlayerPos(int thePlayer);
    void UpdateLastPlayerPosObjective(int thePlayer);
    void GameOver();
    void CallEnemiesToStop();
    void initializeEndzones();
    void PlayerReachedEndZone(int playerNumber);
    void SetLevelComplete();
    void LevelDone();
    void LoadNextLevel();
    void RestartLvlFromLastObjective(int playerCount);

    // ---- frags ----
    void NewFrag(int team);
    void ResetFragHUD();
    void UpdateFragHUD();
    void OrganizeFragHUD();
    void SetPlayerWin(int playerToWin);
    void SetTeamWin(int teamToWin);

    // ---- survival ----
    void StartSurvivalMode();
    void UpdateSurvivalGame();
    void SetSurvivalWave();
    void SurvivalSpawnEnemy();
    void EnemyDead();
    void InterWaveSetup();
    void SetSurvivalStage(SurvivalStage sStage);

    void onCreate() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexGameSetup>& t);

  private:
    bool inGameSlot(int slot) const;
    bool slotDead(int slot) const;
    void readSelection();
    void configurePickups();
    void continueAfterDeath();
    void readStartButtons();
    void readMatchKeys();
    void copySpawnPointsFull();
    void joinGamepadPlayers();
    int impliedSeats() const;  // players of a level opened without a selection
    // The objectives manager, seen only through these (game_setup_objectives.cpp).
    void startObjectives();
    bool hasObjectives() const;
    bool objectivesOpen() const;  // a working manager still has objectives to do
    int currentObjective() const;
    void resumeObjectivesAt(int objective);
    void objectivesSeatPlayers();  // players who joined mid-objective get its compass and count
    const VexSurvivalWave* currentWave() const;
    void colourPlayer(toolkit::VexTopDownCharInventory& inventory, int slot);
    void shareCameraView();
    // Split screen needs a camera rig on every seated character; without one the shared camera
    // stays, so F4 on such a level never leaves a frozen view.
    bool ownViews() const;
    rf::SceneObject* sharedCameraRig() const;  // the clone of multiplayerCam, or null
    static bool hasOwnRig(const toolkit::VexTopDownCharController* controller);
    void placeCamera(toolkit::VexTopDownCharController* controller,
                     toolkit::VexTopDownCharInventory& inventory, int slot);
    static void describeObjectivesManager(rf::TypeBuilder<VexGameSetup>& t);

    bool impliedSelection_ = false;            // nobody joined through the selection screen
    std::vector<rf::ObjectRef> levelPrefabs_;  // the level's own templates, for implied joins
};

}  // namespace modes

template <>
struct rf::EnumNames<modes::VexGameSetup::GameMode> {
    static constexpr const char* names[] = {"SinglePlayer",   "Coop",         "DeathMatch",
                                            "TeamDeathMatch", "TowerDefense", "Survival"};
};
template <>
struct rf::EnumNames<modes::VexGameSetup::GameStage> {
    static constexpr const char* names[] = {"inGame", "EndedMatch", "levelComplete"};
};
template <>
struct rf::EnumNames<modes::VexGameSetup::SurvivalStage> {
    static constexpr const char* names[] = {"Start", "InWave", "WaitingWave", "EndedMatch"};
};
