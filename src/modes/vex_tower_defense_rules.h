// VexTowerDefenseRules: how a tower-defense level ends. It sits below the game setup's object,
// with the defended target (a VexDestroyableActor) and the enemy spawners whose waves attack it
// below itself, so that their reports reach it.
//   - The target destroyed loses: the lost panel (a template cloned below this object) comes up,
//     "CallEnemiesToStop" goes up to the game setup, and "Player1Start" then reloads the level.
//   - Every spawner completed (each has seen all its enemies die) with the target standing wins:
//     "SetLevelComplete" goes up to the game setup, whose start button leads to the next level.
// Only the first of the two counts.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace enemies {
class VexDestroyableActor;
}

namespace modes {

class VexTowerDefenseRules : public rf::Component {
  public:
    rf::Ref<enemies::VexDestroyableActor> target;
    rf::ObjectRef lostPanel;        // template of the panel shown when the target falls
    rf::ObjectRef actualLostPanel;  // its clone
    int32_t spawnersLeft = 0;       // counted at start from the spawners below
    bool targetDestroyed = false;
    bool wavesDefeated = false;

    void ActorDestroyed();
    void SpawnerCompleted();

    void onStart() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexTowerDefenseRules>& t);
};

}  // namespace modes
