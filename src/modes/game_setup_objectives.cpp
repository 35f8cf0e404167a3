// VexGameSetup: what the match asks of the objectives manager of single player and co-op.
#include "modes/vex_game_setup.h"
#include "modes/vex_objective.h"
#include "modes/vex_objectives_manager.h"

namespace modes {

void VexGameSetup::describeObjectivesManager(rf::TypeBuilder<VexGameSetup>& t) {
    t.field("objectivesManager", &VexGameSetup::objectivesManager);
}

// Looks for the manager on this same object. The reference is set before InitializeManager() runs,
// so the queries below already work if initialisation calls back into the match. Without a manager
// there, the field keeps its value.
void VexGameSetup::startObjectives() {
    if (auto* manager = object().getComponent<VexObjectivesManager>()) {
        objectivesManager = manager;
        manager->InitializeManager();
    }
}

bool VexGameSetup::hasObjectives() const {
    return static_cast<bool>(objectivesManager);
}

// A missing or disabled manager counts as nothing left to do, which lets end zones register
// arrivals.
bool VexGameSetup::objectivesOpen() const {
    const VexObjectivesManager* manager = objectivesManager.get();
    return manager && manager->isActiveAndEnabled() && !manager->allObjectivesClear;
}

// 0 is also the answer without a manager; ask hasObjectives() first to tell the two apart.
int VexGameSetup::currentObjective() const {
    return objectivesManager ? objectivesManager->actualObjective : 0;
}

// Sets the starting and the current index together so they agree after a continue.
void VexGameSetup::resumeObjectivesAt(int objective) {
    if (VexObjectivesManager* manager = objectivesManager.get()) {
        manager->startingObjective = objective;
        manager->actualObjective = objective;
    }
}

void VexGameSetup::objectivesSeatPlayers() {
    const VexObjectivesManager* manager = objectivesManager.get();
    VexObjective* objective = manager ? manager->currentObjective() : nullptr;
    if (objective && objective->objectiveActive) {
        objective->SeatPlayers(actualPlayerCount);
    }
}

}  // namespace modes
