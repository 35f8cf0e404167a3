/*
 * Runs one mission goal from its activation to the report to its manager. ActivateObjective
 * switches it on, gathers the targets below this object and counts them. EnemyDead, ActorDestroyed
 * and CollectablePickup then raise a tally until it reaches that count, while onFrame handles the
 * time limit. These paths end in ObjComplete, which acts once per activation because
 * objectiveActive gates it. The compass lives in the inventories of the tagged players;
 * compassStale_ carries a refresh from an event over to the next onFrame.
 */
#include "modes/vex_objective.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/combat_contract.h"
#include "enemies/vex_destroyable_actor.h"
#include "enemies/vex_enemy_ai.h"
#include "enemies/vex_enemy_spawner.h"
#include "modes/vex_game_setup.h"
#include "modes/vex_objectives_manager.h"
#include "modes/vex_reach_target.h"
#include "modes/vex_utils.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "toolkit/top_down_char_inventory.h"
#include "toolkit/vex_pickup_object.h"

namespace modes {

namespace {

// Moves each set entry below `parent`; returns how many were set.
template <typename C>
int32_t adopt(const std::vector<rf::Ref<C>>& list, rf::SceneObject* parent) {
    int32_t count = 0;
    for (const rf::Ref<C>& entry : list) {
        // Unset entries are skipped and not counted: a list of three with one unset returns 2.
        if (C* c = entry.get()) {
            c->object().setParent(parent);
            ++count;
        }
    }
    return count;
}

// Takes the targets of a Destroy or Collect objective below it and counts them; an objective
// with none completes at once (false).
template <typename C>
bool takeTargets(VexObjective& objective, const std::vector<rf::Ref<C>>& list, int32_t& count) {
    // An empty list and a list of unset entries are told apart only for the log; both complete the
    // objective, and false tells the caller to stop its own set-up.
    if (list.empty()) {
        rf::logWarning("No Targets Assigned");
        objective.ObjComplete(true);
        return false;
    }
    count += adopt(list, &objective.object());
    if (count == 0) {
        rf::logWarning("All targets are null");
        objective.ObjComplete(true);
        return false;
    }
    return true;
}

// A target that was taken or destroyed goes at the end of its frame; until then it answers.
bool stillThere(const rf::Component& c) {
    return !c.object().destroyRequested();
}

}  // namespace

void VexObjective::describe(rf::TypeBuilder<VexObjective>& t) {
    using O = VexObjective;
    t.field("missionTitle", &O::missionTitle).field("missionDescription", &O::missionDescription);
    t.field("missionCompleteText", &O::missionCompleteText);
    t.field("isImportant", &O::isImportant).field("objectiveActive", &O::objectiveActive);
    t.field("timeBeforeStarts", &O::timeBeforeStarts).field("ObjectiveType", &O::ObjectiveType);
    t.field("useTimeLimit", &O::useTimeLimit).field("reachedTimeLimit", &O::reachedTimeLimit);
    t.field("timeLimit", &O::timeLimit).field("actualTimeLimit", &O::actualTimeLimit);
    t.field("usePlayerCompass", &O::usePlayerCompass);
    t.field("objectivesManager", &O::objectivesManager).field("reachTarget", &O::reachTarget);
    t.field("enemySpawners", &O::enemySpawners).field("enemies", &O::enemies);
    t.field("enemiesToKill", &O::enemiesToKill);
    t.field("actualEnemiesKilled", &O::actualEnemiesKilled);
    t.field("detroyableTargets", &O::detroyableTargets);
    t.field("actorsToDestroy", &O::actorsToDestroy);
    t.field("actualActorsDestroyed", &O::actualActorsDestroyed);
    t.field("pickupableObjects", &O::pickupableObjects);
    t.field("actorsToPickup", &O::actorsToPickup).field("actualPickups", &O::actualPickups);
    t.field("resistZone", &O::resistZone);
    t.op("ActivateObjective", &O::ActivateObjective).op("ActivateCompass", &O::ActivateCompass);
    t.op("ObjComplete", &O::ObjComplete).op("EnemyDead", &O::EnemyDead);
    t.op("ActorDestroyed", &O::ActorDestroyed).op("CollectablePickup", &O::CollectablePickup);
}

std::string VexObjective::floatToTimerString(float timer) {
    return VexUtils::floatToTimerString(timer);
}

void VexObjective::onCreate() {
    // A manager assigned beforehand is kept; the scene is searched only when there is none.
    if (!objectivesManager) {
        objectivesManager = object().scene().findComponent<VexObjectivesManager>();
    }
    if (VexObjectivesManager* manager = objectivesManager.get()) {
        // Being a child of the manager's object matters later: ObjComplete hands targets back to
        // this object's parent.
        if (object().parent() != &manager->object()) {
            object().setParent(&manager->object());
        }
    }
}

const VexGameSetup* VexObjective::gameSetup() const {
    // The setup is looked up on the manager's own object, so the result is null without a manager
    // or when that object has no setup.
    const VexObjectivesManager* manager = objectivesManager.get();
    return manager ? manager->getComponent<VexGameSetup>() : nullptr;
}

void VexObjective::ActivateObjective() {
    rf::logInfo("Objective activated " + object().name());
    // Set before the targets are counted, because ObjComplete ignores an inactive objective and
    // the branches without targets rely on it to finish at once.
    objectiveActive = true;
    if (usePlayerCompass) {
        ActivateCompass();
    }
    rf::SceneObject& self = object();
    switch (ObjectiveType) {
        case objectives::Kill:
            for (const auto& spawner : enemySpawners) {
                if (enemies::VexEnemySpawner* s = spawner.get()) {
                    s->object().setParent(&self);
                    // A spawner adds the deaths it still owes: a MaxCount of 10 with 4 already
                    // dead adds 6. The lower bound of 0 keeps a spawner past its maximum from
                    // cancelling out other enemies.
                    enemiesToKill += std::max(0, s->MaxCount - s->TotalSpawnedDead);
                }
            }
            for (const auto& enemy : enemies) {
                // Enemies already dead are left out, since no later EnemyDead call could be
                // expected to make up for them in the tally.
                if (enemies::VexEnemyAI* e = enemy.get(); e && !e->dead) {
                    e->object().setParent(&self);
                    enemiesToKill += 1;
                }
            }
            if (enemiesToKill == 0) {
                rf::logWarning("No Enemies assigned to Kill");
                ObjComplete(true);
                // Leaves before the time limit is set up, as the objective is already over.
                return;
            }
            break;
        case objectives::Destroy:
            for (const auto& target : detroyableTargets) {
                if (enemies::VexDestroyableActor* a = target.get()) {
                    // Targets become destroyable when the objective starts, whatever they were set
                    // to before.
                    a->Destroyable = true;
                }
            }
            if (!takeTargets(*this, detroyableTargets, actorsToDestroy)) {
                return;
            }
            break;
        case objectives::Collect:
            if (!takeTargets(*this, pickupableObjects, actorsToPickup)) {
                return;
            }
            break;
        case objectives::Wait:
            if (rf::SceneObject* zone = resistZone.get()) {
                zone->setParent(&self);
                // A zone forces the time limit on, even if it was not ticked, because onFrame
                // shows the timer only with it. The limit is also copied into the zone's own
                // timer.
                useTimeLimit = true;
                if (auto* reach = zone->getComponent<VexReachTarget>()) {
                    reach->isResistZone = true;
                    reach->actualTimer = timeLimit;
                    if (const VexGameSetup* setup = gameSetup()) {
                        reach->totalPlayers = setup->actualPlayerCount;
                    }
                }
            }
            break;
        case objectives::Reach:
            break;
    }
    // Stands after the switch so that it also sees the flag a Wait objective has just set. Each
    // activation starts again from the full limit.
    if (useTimeLimit) {
        reachedTimeLimit = false;
        actualTimeLimit = timeLimit;
    }
}

void VexObjective::onFrame() {
    // A taken pickup reports before it asks to be removed, so the compass is pointed again
    // here, when the one taken can be told from the rest.
    if (compassStale_) {
        // Cleared first, so several events within one frame cost a single refresh.
        compassStale_ = false;
        ActivateCompass();
    }
    if (!useTimeLimit || reachedTimeLimit) {
        return;
    }
    VexObjectivesManager* manager = objectivesManager.get();
    // A Wait objective displays the zone's timer and returns before the countdown below, so
    // running out of time here never fails it.
    if (ObjectiveType == objectives::Wait) {
        rf::SceneObject* zone = resistZone.get();
        auto* reach = zone ? zone->getComponent<VexReachTarget>() : nullptr;
        if (reach && manager) {
            manager->ShowTimer(floatToTimerString(std::fabs(reach->actualTimer)));
        }
        return;
    }
    // The failure comes one frame after the limit is used up: 0.2 s left minus a 0.3 s frame gives
    // about -0.1, and the next frame takes the other branch. A limit of 0 fails on the first
    // frame.
    if (actualTimeLimit > 0) {
        actualTimeLimit -= rf::Time::deltaTime();
    } else {
        reachedTimeLimit = true;
        actualTimeLimit = 0;
        ObjComplete(false);
    }
    if (manager) {
        // The remaining time can be slightly negative for that one frame; fabs keeps a minus sign
        // out of the display.
        manager->ShowTimer(floatToTimerString(std::fabs(actualTimeLimit)));
    }
}

void VexObjective::ObjComplete(bool isComplete) {
    // Lets only the first result through: a kill after the time ran out, or a surplus kill, cannot
    // report to the manager again.
    if (!objectiveActive) {
        return;
    }
    objectiveActive = false;
    // Watched things go back before the manager deactivates this object, so their own timed
    // sequences (a dying enemy's, a spawner's) never see a deactivation.
    if (isComplete) {
        // The parent is read before the targets move; they become siblings of this objective
        // rather than its children.
        rf::SceneObject* home = object().parent();
        if (ObjectiveType == objectives::Destroy) {
            adopt(detroyableTargets, home);
        } else if (ObjectiveType == objectives::Kill) {
            adopt(enemySpawners, home);
            adopt(enemies, home);
        }
    }
    // Done on success and failure alike, so no player keeps a compass pointing at a finished goal.
    if (usePlayerCompass) {
        hideCompass();
    }
    if (VexObjectivesManager* manager = objectivesManager.get()) {
        manager->ObjectiveComplete(object().name(), isComplete);
    } else {
        // The objective is over even without a manager; the warning is then the only sign of it.
        rf::logWarning("Objective " + object().name() + " has no objectives manager");
    }
}

void VexObjective::EnemyDead() {
    actualEnemiesKilled += 1;
    // With three enemies to kill, the third death completes the objective. A fourth would still
    // raise the tally, but ObjComplete ignores it.
    if (actualEnemiesKilled >= enemiesToKill) {
        ObjComplete(true);
    }
}

void VexObjective::ActorDestroyed() {
    rf::logInfo("Actor Detroyed");
    actualActorsDestroyed += 1;
    if (actualActorsDestroyed >= actorsToDestroy) {
        ObjComplete(true);
    } else if (usePlayerCompass) {
        // Only marks the compass; the next onFrame points it again. On completion this is not
        // needed, as ObjComplete hides the compass.
        compassStale_ = true;
    }
}

void VexObjective::CollectablePickup() {
    actualPickups += 1;
    if (actualPickups >= actorsToPickup) {
        ObjComplete(true);
    } else if (usePlayerCompass) {
        rf::logInfo("actual pickups " + std::to_string(actualPickups));
        compassStale_ = true;
    }
}

void VexObjective::SeatPlayers(int32_t playerCount) {
    // The compass is stored per player, so it has to be pointed again for the players now in the
    // scene.
    if (usePlayerCompass) {
        ActivateCompass();
    }
    // ActivateObjective gave the zone the player count known at that moment; this replaces it with
    // the new one. Objectives of other types have no zone to update.
    rf::SceneObject* zone = ObjectiveType == objectives::Wait ? resistZone.get() : nullptr;
    if (auto* reach = zone ? zone->getComponent<VexReachTarget>() : nullptr) {
        reach->SetTotalPlayers(playerCount);
    }
}

void VexObjective::hideCompass() {
    std::vector<rf::SceneObject*> players;
    object().scene().findWithTag(combat::tags::kPlayer, players);
    for (rf::SceneObject* player : players) {
        if (auto* inventory = player->getComponent<toolkit::VexTopDownCharInventory>()) {
            // Clears the flag and the target as well as the visible object, so the inventory keeps
            // no trace of the old goal. Tagged objects without this inventory are passed over.
            inventory->CompassActive = false;
            inventory->CompassTarget.reset();
            if (rf::SceneObject* compass = inventory->Compass.get()) {
                compass->setActive(false);
            }
        }
    }
}

void VexObjective::ActivateCompass() {
    std::vector<rf::SceneObject*> players;
    object().scene().findWithTag(combat::tags::kPlayer, players);
    for (rf::SceneObject* player : players) {
        auto* inventory = player->getComponent<toolkit::VexTopDownCharInventory>();
        if (!inventory) {
            continue;
        }
        switch (ObjectiveType) {
            case objectives::Reach:
                inventory->ActivateCompass(reachTarget);
                break;
            case objectives::Destroy:
                // Several targets have no single direction to show.
                if (detroyableTargets.size() == 1) {
                    if (enemies::VexDestroyableActor* a = detroyableTargets[0].get()) {
                        inventory->ActivateCompass(a->object().ref());
                    }
                }
                break;
            case objectives::Collect:
                for (const auto& pickup : pickupableObjects) {
                    // A pickup just taken can still be reached through its reference until its
                    // frame ends, so its pending removal is checked as well; otherwise the compass
                    // could point at it again.
                    if (toolkit::VexPickupObject* p = pickup.get(); p && stillThere(*p)) {
                        rf::logInfo("A name " + p->object().name());
                        inventory->ActivateCompass(p->object().ref());
                    }
                }
                break;
            // These two types give the compass no target, so a call for them changes nothing.
            case objectives::Kill:
            case objectives::Wait:
                break;
        }
    }
}

}  // namespace modes
