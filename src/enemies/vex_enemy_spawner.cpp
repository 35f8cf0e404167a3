/*
 * Runs a spawner from two timers and three counters. onFrame works off the start delay and then
 * the interval, SpawnEnemy turns an expired interval into a cycle, and placeClone places each
 * clone and sets up its AI, both for a cycle and for SurvivalSpawnEnemy. TotalSpawned stops the
 * timer, actualWaveCount holds back a cycle, and EnemyDead lowers the latter and counts deaths
 * towards completion. onStart makes the root object that clones are parented to, so it comes
 * before the first spawn.
 */
#include "enemies/vex_enemy_spawner.h"

#include <cmath>
#include <string>

#include "combat/combat_contract.h"
#include "enemies/vex_enemy_ai.h"
#include "enemies/vex_waypoints_route.h"
#include "platform/core/engine.h"
#include "platform/core/message.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace enemies {

// The names are string literals, so renaming a member leaves the registered field or op name as it
// was.
void VexEnemySpawner::describe(rf::TypeBuilder<VexEnemySpawner>& t) {
    using S = VexEnemySpawner;
    t.field("Enemy", &S::Enemy).field("actualEnemy", &S::actualEnemy);
    t.field("EnemyParent", &S::EnemyParent).field("EnemyPatrolRoute", &S::EnemyPatrolRoute);
    t.field("startInRandomWaypoint", &S::startInRandomWaypoint);
    t.field("SearchPlayerAfterSpawn", &S::SearchPlayerAfterSpawn);
    t.field("towerDefenseAI", &S::towerDefenseAI);
    t.field("towerDefenseTarget", &S::towerDefenseTarget);
    t.field("SpawnerRadius", &S::SpawnerRadius).field("spawnInCircle", &S::spawnInCircle);
    t.field("SpawnPerCycle", &S::SpawnPerCycle).field("waveCount", &S::waveCount);
    t.field("actualWaveCount", &S::actualWaveCount).field("MaxCount", &S::MaxCount);
    t.field("SpawnerEnabled", &S::SpawnerEnabled).field("SpawnRate", &S::SpawnRate);
    t.field("SpawnRateAcceleration", &S::SpawnRateAcceleration);
    t.field("SpawnStartDelay", &S::SpawnStartDelay).field("SpawnTimer", &S::SpawnTimer);
    t.field("TotalSpawned", &S::TotalSpawned).field("TotalSpawnedDead", &S::TotalSpawnedDead);
    t.op("SpawnEnemy", &S::SpawnEnemy).op("EnemyDead", &S::EnemyDead);
    t.op("SetRandomEnemy", &S::SetRandomEnemy);
}

void VexEnemySpawner::onStart() {
    const rf::SceneObject* first = Enemy.empty() ? nullptr : Enemy.front().get();
    // A spawner "Gate" whose first template is "Orc" gets a root "Gate-Orc_ROOT"; without a first
    // template it is "Gate-_ROOT".
    const std::string name = object().name() + "-" + (first ? first->name() : "") + "_ROOT";
    rf::SceneObject& root = object().scene().createObject(name);
    root.transform().setPosition(transform().position());
    root.transform().setRotation(transform().rotation());
    root.setParent(&object(), true);
    EnemyParent = root.ref();
}

void VexEnemySpawner::onFrame() {
    if (TotalSpawned >= MaxCount || !SpawnerEnabled) {
        return;
    }
    // The frame that brings the delay to zero or below still returns, so SpawnTimer starts on the
    // frame after it.
    if (SpawnStartDelay > 0) {
        SpawnStartDelay -= rf::Time::deltaTime();
        return;
    }
    SpawnTimer += rf::Time::deltaTime();
    if (SpawnTimer >= SpawnRate) {
        SpawnEnemy();
    }
}

// Gives a point on the rim, not inside it, at the centre's height. A random value of 0.25 is 90
// degrees, which with radius 2 lands 2 units along +x.
rf::Vec3 VexEnemySpawner::RandomCircle(rf::Vec3 center, float radius) {
    const float angle = rf::random::value() * 360.0f * rf::kDegToRad;
    return {center.x + std::sin(angle) * radius, center.y, center.z + std::cos(angle) * radius};
}

void VexEnemySpawner::SetRandomEnemy() {
    // The upper bound is exclusive: three templates give 0, 1 or 2. SpawnEnemy rules out an empty
    // list first.
    actualEnemy = rf::random::range(0, static_cast<int>(Enemy.size()));
}

void VexEnemySpawner::placeClone(const rf::SceneObject& source) {
    const rf::Vec3 centre = transform().position();
    rf::Vec3 position;
    rf::Quat rotation = transform().rotation();
    if (spawnInCircle) {
        position = RandomCircle(centre, SpawnerRadius);
        const rf::Vec3 inwards = centre - position;
        // Turns forward towards the centre. With radius 0 the clone stands on the centre and has
        // no inward direction, so plain forward is used.
        rotation = rf::Quat::fromToRotation({0, 0, 1},
                                            inwards.sqrLength() > 0 ? inwards : rf::Vec3{0, 0, 1});
    } else {
        position = centre + rf::Vec3{rf::random::range(-SpawnerRadius, SpawnerRadius), 0.1f,
                                     rf::random::range(-SpawnerRadius, SpawnerRadius)};
    }
    // The clone is made at the zero position and moved at the end, because a patrol point may
    // still replace the position chosen above.
    rf::SceneObject& clone = rf::instantiate(source, rf::Vec3{}, rotation);
    clone.setName(source.name() + "_" + std::to_string(TotalSpawned));
    if (auto* ai = clone.getComponent<VexEnemyAI>()) {
        if (EnemyPatrolRoute) {
            ai->waypointRoute = EnemyPatrolRoute;
        }
        if (SearchPlayerAfterSpawn) {
            ai->FindPlayers();
            ai->lookForPlayer = true;
        }
        if (towerDefenseAI) {
            ai->towerDefenseAI = true;
            if (towerDefenseTarget) {
                ai->towerDefenseTarget = towerDefenseTarget;
            }
        }
        // Comes after the route and tower-defense settings are handed over and before waypoints is
        // read below.
        ai->SetWaypoints();
        if (EnemyPatrolRoute && startInRandomWaypoint && !ai->waypoints.empty()) {
            // The last point is never a start.
            const int last = static_cast<int>(ai->waypoints.size()) - 1;
            // With four points last is 3 and the pick is 0, 1 or 2. If the picked point no longer
            // exists, the position chosen earlier stands.
            const int pick = rf::random::range(0, last);
            if (const rf::SceneObject* point = ai->waypoints[static_cast<size_t>(pick)].get()) {
                position = point->transform().position();
            }
        }
    }
    clone.transform().setPosition(position);
    clone.setParent(EnemyParent.get(), true);
}

void VexEnemySpawner::SpawnEnemy() {
    if (!Enemy.empty() && actualWaveCount < waveCount && SpawnPerCycle >= 1) {
        for (int i = 0; i < SpawnPerCycle; ++i) {
            if (Enemy.size() == 1) {
                actualEnemy = 0;
            } else {
                SetRandomEnemy();
            }
            // A template that no longer exists uses up its turn in the cycle but raises neither
            // count.
            if (const rf::SceneObject* source = Enemy[static_cast<size_t>(actualEnemy)].get()) {
                placeClone(*source);
                ++TotalSpawned;
                ++actualWaveCount;
            }
        }
    }
    // Also reached when the wave was full, so the next try waits a whole interval, and each expiry
    // shortens that interval: 5 with an acceleration of 0.5 becomes 4.5, then 4.
    SpawnTimer = 0;
    SpawnRate -= SpawnRateAcceleration;
}

void VexEnemySpawner::SurvivalSpawnEnemy(const rf::SceneObject& enemyToSpawn) {
    placeClone(enemyToSpawn);
    std::vector<rf::SceneObject*> friends;
    object().scene().findWithTag(combat::tags::kAIPlayer, friends);
    for (rf::SceneObject* f : friends) {
        rf::sendMessage(*f, combat::messages().findPlayers);
    }
}

void VexEnemySpawner::EnemyDead() {
    ++TotalSpawnedDead;
    --actualWaveCount;
    // Equality rather than "at least" makes the completion message go out on the one report that
    // reaches MaxCount.
    if (TotalSpawnedDead == MaxCount) {
        SpawnerEnabled = false;
        rf::sendMessageUpwards(object(), combat::messages().spawnerCompleted);
    }
}

}  // namespace enemies
