// VexObjective: one task of a level's objective chain: reach a place, kill a set of enemies,
// destroy a set of actors, collect a set of pickups, or hold a zone for a time, optionally
// under a time limit. It sits below the objectives manager's object (it moves there at
// creation) and, once activated, moves the things it watches below itself, so that their
// upward reports ("EnemyDead", "ActorDestroyed", "CollectablePickup", "ObjComplete") reach it.
// On success the watched things go back to the objective's own parent, so they stay active
// when the manager deactivates the objective's object.
//
// A completion report that arrives while the objective is not active (a late "ObjComplete"
// after a time-out, a kill after the chain moved on) is ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace enemies {
class VexEnemySpawner;
class VexEnemyAI;
class VexDestroyableActor;
}  // namespace enemies

namespace toolkit {
class VexPickupObject;
}

namespace modes {

class VexGameSetup;
class VexObjectivesManager;

class VexObjective : public rf::Component {
  public:
    enum class objectives : int32_t { Reach, Kill, Destroy, Collect, Wait };

    std::string missionTitle;
    std::string missionDescription;
    std::string missionCompleteText;  // empty: the complete panel keeps its own text
    bool isImportant = true;          // failing it ends the attempt
    bool objectiveActive = false;     // between activation and completion
    float timeBeforeStarts = 3;       // seconds; the delay applied is the manager's delayTimer
    objectives ObjectiveType = objectives::Reach;
    bool useTimeLimit = false;  // Wait forces it on
    bool reachedTimeLimit = false;
    float timeLimit = 10;       // seconds, > 0
    float actualTimeLimit = 0;  // remaining seconds
    bool usePlayerCompass = true;
    rf::Ref<VexObjectivesManager> objectivesManager;  // found at creation
    rf::ObjectRef reachTarget;                        // Reach: carries a VexReachTarget
    std::vector<rf::Ref<enemies::VexEnemySpawner>> enemySpawners;
    std::vector<rf::Ref<enemies::VexEnemyAI>> enemies;
    int32_t enemiesToKill = 0;
    int32_t actualEnemiesKilled = 0;
    std::vector<rf::Ref<enemies::VexDestroyableActor>> detroyableTargets;
    int32_t actorsToDestroy = 0;
    int32_t actualActorsDestroyed = 0;
    std::vector<rf::Ref<toolkit::VexPickupObject>> pickupableObjects;
    int32_t actorsToPickup = 0;
    int32_t actualPickups = 0;
    rf::ObjectRef resistZone;  // Wait: carries a VexReachTarget

    void ActivateObjective();
    void ActivateCompass();
    void ObjComplete(bool isComplete);
    static std::string floatToTimerString(float timer);

    void EnemyDead();
    void ActorDestroyed();
    void CollectablePickup();
    // Players who join while this objective runs: their compass points at its target, and a
    // held zone waits for them too.
    void SeatPlayers(int32_t playerCount);

    void onCreate() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexObjective>& t);

  private:
    // The game setup beside the manager, whose player count a resist zone waits for.
    const VexGameSetup* gameSetup() const;
    // The compass of a finished objective would keep pointing where its target was (the next
    // objective may show none), so it goes off with it.
    void hideCompass();

    bool compassStale_ = false;  // a target went: point at the remaining ones next frame
};

}  // namespace modes

namespace rf {
template <>
struct EnumNames<modes::VexObjective::objectives> {
    static constexpr const char* names[] = {"Reach", "Kill", "Destroy", "Collect", "Wait"};
};
}  // namespace rf
