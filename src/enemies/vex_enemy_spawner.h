// VexEnemySpawner: clones enemy templates around itself on a timer, hands each a patrol route or
// a tower-defense target, and keeps them under EnemyParent (its child) so that their "EnemyDead"
// reports reach it. Spawning runs while fewer than MaxCount clones were made (0: never); a cycle
// starts only while fewer than waveCount clones live and makes SpawnPerCycle of them (the counts
// are tested before the cycle, so one cycle may pass either). When MaxCount deaths have been
// reported the spawner switches off and sends "SpawnerCompleted" upwards.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace enemies {

class VexWaypointsRoute;

class VexEnemySpawner : public rf::Component {
  public:
    std::vector<rf::ObjectRef> Enemy;  // templates, each with a VexEnemyAI
    int actualEnemy = 0;
    rf::ObjectRef EnemyParent;  // made at creation
    rf::Ref<VexWaypointsRoute> EnemyPatrolRoute;
    bool startInRandomWaypoint = false;
    bool SearchPlayerAfterSpawn = false;
    bool towerDefenseAI = false;
    rf::ObjectRef towerDefenseTarget;
    float SpawnerRadius = 1;
    bool spawnInCircle = false;
    int SpawnPerCycle = 1;
    int waveCount = 1;
    int actualWaveCount = 0;  // clones alive
    int MaxCount = 0;
    bool SpawnerEnabled = true;
    float SpawnRate = 1;
    float SpawnRateAcceleration = 0;
    float SpawnStartDelay = 0;
    float SpawnTimer = 0;
    int TotalSpawned = 0;
    int TotalSpawnedDead = 0;

    void SpawnEnemy();
    // One clone of `enemyToSpawn` placed as a cycle places it, with no count or timer changed;
    // friendly AI then hears "FindPlayers".
    void SurvivalSpawnEnemy(const rf::SceneObject& enemyToSpawn);
    void EnemyDead();
    static rf::Vec3 RandomCircle(rf::Vec3 center, float radius);
    void SetRandomEnemy();

    void onStart() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexEnemySpawner>& t);

  private:
    void placeClone(const rf::SceneObject& source);
};

}  // namespace enemies
