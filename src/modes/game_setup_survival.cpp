// VexGameSetup: the survival mode's waves, clock and wave label.
#include <algorithm>
#include <string>

#include "enemies/vex_enemy_spawner.h"
#include "modes/vex_game_setup.h"
#include "modes/vex_survival_waves.h"
#include "modes/vex_utils.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace modes {

namespace {

// Does nothing when the label is not set, so a level may leave out any of the survival labels.
void setText(const rf::Ref<rf::UiText>& label, std::string text) {
    if (rf::UiText* t = label.get()) {
        t->text = std::move(text);
    }
}

}  // namespace

// Hands the spawners over to the waves. Their own spawning is switched off, and UpdateSurvivalGame
// then asks for enemies one at a time.
void VexGameSetup::StartSurvivalMode() {
    if (!survivalSetup || enemySpawners.empty()) {
        return;
    }
    survivalStage = SurvivalStage::Start;
    for (const rf::Ref<enemies::VexEnemySpawner>& spawner : enemySpawners) {
        if (!spawner) {
            continue;
        }
        // Under the setup, the "EnemyDead" of its enemies travels up to here.
        spawner->object().setParent(&object(), true);
        spawner->SearchPlayerAfterSpawn = true;
        spawner->SpawnerEnabled = false;
        spawner->SpawnStartDelay = 0;
    }
}

// Advances the mode by one frame: Start leads to InWave, then InWave and WaitingWave alternate.
// SetSurvivalWave enters a wave when a timer runs out, and EnemyDead ends it.
void VexGameSetup::UpdateSurvivalGame() {
    if (stage != GameStage::inGame) {
        return;
    }
    survivalTimer += rf::Time::deltaTime();
    setText(HUDSurvivalTimer, VexUtils::floatToTimerString(survivalTimer));
    if (survivalStage == SurvivalStage::Start) {
        // Overwrites the time set just above, so the clock stays blank until the first wave.
        // survivalTimer is not reset then: after an initial wait of 5 seconds the clock first
        // shows about 5 seconds.
        setText(HUDSurvivalTimer, "");
        setText(HUDSurvivalActualWave, "");
        if (!survivalSetup || survivalTimer < survivalSetup->initialTimer ||
            enemySpawners.empty()) {
            return;
        }
        // Switches the stage to InWave, so the block below already runs in this same frame.
        SetSurvivalWave();
    }
    if (survivalStage == SurvivalStage::InWave) {
        setText(HUDSurvivalActualWave, "Wave " + std::to_string(actualWaveHUD));
        actualWaveTimer += rf::Time::deltaTime();
        waveSpawnTimer += rf::Time::deltaTime();
        const VexSurvivalWave* wave = currentWave();
        // At most one enemy per frame. Once enemiesCount have been spawned the wave stays open
        // until they are dead.
        if (wave && waveEnemiesSpawned < wave->enemiesCount && waveSpawnTimer >= timeBetweenSpawn) {
            SurvivalSpawnEnemy();
        }
    } else if (survivalStage == SurvivalStage::WaitingWave) {
        setText(HUDSurvivalActualWave, "");
        interWavesTimer += rf::Time::deltaTime();
        if (survivalSetup && interWavesTimer >= survivalSetup->timeBetweenWaves) {
            SetSurvivalWave();
        }
    }
}

// Null without a setup, with an index outside the list or for an empty entry, so callers must test
// the result.
const VexSurvivalWave* VexGameSetup::currentWave() const {
    if (!survivalSetup || actualWave < 0 ||
        static_cast<size_t>(actualWave) >= survivalSetup->waves.size()) {
        return nullptr;
    }
    return survivalSetup->waves[static_cast<size_t>(actualWave)].get();
}

void VexGameSetup::SetSurvivalWave() {
    survivalStage = SurvivalStage::InWave;
    ++actualWave;
    ++actualWaveHUD;
    const int waves = survivalSetup ? static_cast<int>(survivalSetup->waves.size()) : 0;
    // Past the end, the last waves repeat. With 5 waves and repeatLastWaves 2, index 4 goes to 5
    // and back to 3, so waves 3 and 4 alternate from then on, while actualWaveHUD keeps counting
    // up.
    if (actualWave >= waves) {
        // Out-of-range repeat counts are clamped, so the index stays inside the set.
        const int repeat =
            std::clamp(survivalSetup ? survivalSetup->repeatLastWaves : 1, 1, std::max(waves, 1));
        actualWave -= repeat;
    }
    actualWaveTimer = 0;
    waveEnemiesSpawned = 0;
    waveEnemiesDeath = 0;
    if (const VexSurvivalWave* wave = currentWave()) {
        // Drawn once per wave, so all its enemies come at the same interval.
        timeBetweenSpawn = rf::random::range(wave->timeBetweenSpawn.x, wave->timeBetweenSpawn.y);
    }
}

void VexGameSetup::SurvivalSpawnEnemy() {
    // Reset before the checks, so a failed attempt waits a full interval instead of trying and
    // logging again every frame.
    waveSpawnTimer = 0;
    const VexSurvivalWave* wave = currentWave();
    if (!wave || wave->Enemies.empty() || enemySpawners.empty()) {
        return;
    }
    const auto spawnerIndex = rf::random::range(0, static_cast<int>(enemySpawners.size()));
    const auto enemyIndex = rf::random::range(0, static_cast<int>(wave->Enemies.size()));
    enemies::VexEnemySpawner* spawner = enemySpawners[static_cast<size_t>(spawnerIndex)].get();
    const rf::SceneObject* enemy = wave->Enemies[static_cast<size_t>(enemyIndex)].get();
    if (!spawner || !enemy) {
        rf::logWarning("VexGameSetup: an empty enemy spawner or wave enemy");
        return;
    }
    spawner->SurvivalSpawnEnemy(*enemy);
    // Counted only after a real spawn; an empty entry does not use up one of the wave's enemies.
    ++waveEnemiesSpawned;
    ++totalEnemiesSpawned;
}

void VexGameSetup::EnemyDead() {
    if (mode != GameMode::Survival) {
        return;
    }
    ++waveEnemiesDeath;
    const VexSurvivalWave* wave = currentWave();
    // Equality makes the wave end once: with 10 enemies the tenth death starts the pause, and a
    // further death does not restart it.
    if (wave && waveEnemiesDeath == wave->enemiesCount) {
        InterWaveSetup();
    }
}

void VexGameSetup::InterWaveSetup() {
    survivalStage = SurvivalStage::WaitingWave;
    interWavesTimer = 0;
}

void VexGameSetup::SetSurvivalStage(SurvivalStage sStage) {
    survivalStage = sStage;
}

}  // namespace modes
